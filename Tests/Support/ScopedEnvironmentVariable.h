// An environment variable as a test found it, put back (or unset again) when the guard goes; the
// second form also sets it for the test.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnvironmentVariable
{
public:
    explicit ScopedEnvironmentVariable(const char* name) : m_Name(name)
    {
        if (const char* value = std::getenv(name))
            m_Old = value;
    }
    ScopedEnvironmentVariable(const char* name, const std::string& value) : ScopedEnvironmentVariable(name)
    {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_Old)
            setenv(m_Name, m_Old->c_str(), 1);
        else
            unsetenv(m_Name);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};
