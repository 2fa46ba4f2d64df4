#pragma once

#include <cstddef>

namespace Vireo {

// A block of memory that starts out all zero, straight from the system. A large one costs no
// pass to clear it, and is laid out in large pages where the system offers them: a block of
// megabytes then faults in a few times instead of once for every 4 KB page, which a level of
// millions of tiles would otherwise spend much of its load time on.
class ZeroedBlock {
public:
    ZeroedBlock() = default;
    // Throws std::bad_alloc when the system has no memory for it.
    explicit ZeroedBlock(std::size_t size);
    ~ZeroedBlock();
    ZeroedBlock(ZeroedBlock&& other) noexcept;
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    unsigned char* Data() { return data; }
    const unsigned char* Data() const { return data; }
    std::size_t Size() const { return size; }
    // What the block holds on to, rounded up to whole pages.
    std::size_t Reserved() const { return mappedSize; }

private:
    void Release() noexcept;

    unsigned char* data = nullptr;
    std::size_t size = 0;
    void* mapped = nullptr;
    std::size_t mappedSize = 0;
};

}  // namespace Vireo
