#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// Changes environment variables for as long as it lives and then puts each back as it was,
// set to its earlier value or unset, so that tests pass in any order within one process.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);
    // Sets name only when it is unset: a default that whoever runs the tests may override.
    void SetDefault(const std::string& name, const std::string& value);

private:
    struct Earlier {
        std::string name;
        bool wasSet;
        std::string value;
    };

    void Remember(const std::string& name);

    // In the order of the changes; undone from the last, so a name changed twice ends as it
    // was before the first change.
    std::vector<Earlier> changes;
};

}  // namespace TestSupport
