/*
 * Each change records the variable's earlier state just before touching the environment, and
 * destruction walks those records backwards.
 */
#include "tests/ScopedEnvironment.h"

#include <cstdlib>  // Required for: getenv(), setenv(), unsetenv()

namespace TestSupport {

ScopedEnvironment::~ScopedEnvironment() {
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        if (change->wasSet) {
            setenv(change->name.c_str(), change->value.c_str(), 1);
        } else {
            unsetenv(change->name.c_str());
        }
    }
}

void ScopedEnvironment::Remember(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An unset variable is stored with an empty value, since a std::string cannot be built from a
    // null pointer; wasSet alone tells it from a variable that was set to an empty string.
    changes.push_back({name, value != nullptr, value != nullptr ? value : ""});
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value) {
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name) {
    Remember(name);
    unsetenv(name.c_str());
}

void ScopedEnvironment::SetDefault(const std::string& name, const std::string& value) {
    if (std::getenv(name.c_str()) == nullptr) {
        Set(name, value);
    }
}

}  // namespace TestSupport
