// Environment variables set for one test and put back as they were: the
// value given, or unset for NULL.
#ifndef NYTEST_SCOPED_ENVIRONMENT_H
#define NYTEST_SCOPED_ENVIRONMENT_H

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nytest {

class ScopedEnvironment
{
public:
    // Each variable's old value is saved before it is set. A variable that was unset is saved as
    // nullopt, so it is unset again rather than set to empty.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> variables)
    {
        for (const auto& [name, value] : variables) {
            const char* old = std::getenv(name);
            // The name and the old value are copied into strings, so restoring does not depend on
            // the caller's pointers or on later environment changes.
            m_saved.emplace_back(name,
                                 old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            put(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        // Restoring runs in reverse, so when a name appears twice, the value from before its first
        // setting is what remains.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            put(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // NULL unsets the variable; any other value overwrites it.
    static void put(const char* name, const char* value)
    {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace nytest

#endif
