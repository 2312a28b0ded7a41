#include "Classes/HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
bool ParseHostSwitchNumber(const char* text, const char* end, int& value)
{
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && value > 0;
}
} // namespace

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    options.headless = (display == nullptr || display[0] == '\0') && (wayland == nullptr || wayland[0] == '\0');
    if (argc > 0)
        options.engineArguments.push_back(argv[0]);
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--headless")
            options.headless = true;
        else if (argument == "--frames" || argument == "--screenshot" || argument == "--size" || argument == "--bundle")
        {
            if (!hasValue)
            {
                error = argument + " needs a value";
                return false;
            }
            const char* value = argv[++i];
            const char* end = value + std::strlen(value);
            if (argument == "--frames")
            {
                if (!ParseHostSwitchNumber(value, end, options.frames))
                {
                    error = "--frames needs a positive number, not \"" + std::string(value) + "\"";
                    return false;
                }
            }
            else if (argument == "--size")
            {
                const char* separator = std::strchr(value, 'x');
                if (separator == nullptr || !ParseHostSwitchNumber(value, separator, options.width) ||
                    !ParseHostSwitchNumber(separator + 1, end, options.height))
                {
                    error = "--size needs WIDTHxHEIGHT, not \"" + std::string(value) + "\"";
                    return false;
                }
            }
            else if (argument == "--screenshot")
                options.screenshotPath = value;
            else
                // Made absolute here: the engine's data paths must not depend on the working folder.
                options.bundlePath = std::filesystem::absolute(value).lexically_normal().string();
        }
        else
            options.engineArguments.push_back(argument);
    }
    return true;
}
