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
        else if (argument == "--metal")
            options.metal = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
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
        else if (argument.rfind("--", 0) == 0)
        {
            // A mistyped switch must not be dropped: "--frame 10" would run for ever.
            error = "unknown switch \"" + argument + "\"";
            return false;
        }
        else
            options.engineArguments.push_back(argument);
    }
    return true;
}

const char* HostUsageText()
{
    return "usage: brambleton [--headless] [--metal] [--frames N] [--screenshot FILE] [--size WxH] [--bundle DIR] "
           "[--help]\n"
           "  --headless         render offscreen, no window (also when neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
           "  --metal            let the rendering-API selection find Metal (a CPU stand-in here; it clears and\n"
           "                     reads back but does not draw); without it OpenGL ES 3, else 2\n"
           "  --frames N         quit after frame N (default: run until closed or signalled)\n"
           "  --screenshot FILE  write the last frame as PNG before the engine shuts down\n"
           "  --size WxH         the view's size in pixels, at most the largest render buffer of the device\n"
           "                     (default: headless 750x1334, 375x667 points at scale 2; windowed 375x667)\n"
           "  --bundle DIR       the folder holding Data/ (default: the program's folder)\n"
           "  --help             print this and exit\n"
           "Other arguments starting with a single - go to the engine.\n"
           "Preferences: $XDG_DATA_HOME/brambleton (default ~/.local/share/brambleton); caches:\n"
           "$XDG_CACHE_HOME/brambleton (default ~/.cache/brambleton). Without HOME the folders come from\n"
           "the password database; without either, preferences and caches are off.\n"
           "Exit status: 0 after a quit, --frames or a window close; 1 when start-up, the first scene's\n"
           "scripts or the screenshot failed; 2 for a bad switch; 130 or 143 when a second SIGINT or SIGTERM\n"
           "(or one while a frame is stuck for 5 s) ended the run.\n";
}
