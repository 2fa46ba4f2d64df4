#pragma once

#include <functional>

namespace TestSupport {

// Runs prepare and then capped in a forked child whose address space is capped, between the
// two, at what the child then uses plus headroom bytes: an allocation of more than that in
// capped fails as it would on a machine out of memory, while the test process goes on
// unharmed. The child exits with capped's result, which this returns; a child killed by a
// signal fails the test and gives -1. The child must touch no SDL state that the parent still
// needs, and must not use gtest's assertions (they would report in the child only).
int RunWithMemoryCap(const std::function<void()>& prepare, const std::function<int()>& capped,
                     long headroom = 6L << 20);

}  // namespace TestSupport
