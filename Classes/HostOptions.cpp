/*
 * Turns the command line into a HostOptions and supplies the matching usage text. ParseHostOptions
 * walks the arguments once, filling the options as it goes and handing what is not a host switch
 * to the engine's list, then checks the combinations of switches that depend on each other.
 * Numbers go through two strict helpers that accept a text only when all of it is a value in
 * range. The first problem ends the parse with false and a message in error, and the options read
 * up to then stay filled in.
 */
#include "Classes/HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
// Accepts the range from text to end only when from_chars consumes all of it, so "10x", an empty
// range, "+5" and a number too large for int are refused. The end pointer lets a caller parse part
// of a string, as --size does. A refused "0" or "-3" has already been written to value, so value
// counts only when the answer is true.
bool ParseHostSwitchNumber(const char* text, const char* end, int& value)
{
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && value > 0;
}

// A frame step longer than a second is no frame, and would run thousands of fixed steps in one.
bool ParseHostFrameTime(const char* text, const char* end, double& seconds)
{
    // The range check also refuses the words from_chars reads as floating point: "inf" is above 1,
    // and "nan" fails both comparisons.
    const auto result = std::from_chars(text, end, seconds);
    return result.ec == std::errc() && result.ptr == end && seconds > 0.0 && seconds <= 1.0;
}
} // namespace

// Expects options freshly constructed: the two lists are appended to, not cleared. For a repeated
// switch with a single value the last one wins, while --screenshot-at adds an entry each time.
// --help just sets its flag, so a bad switch after it still makes the parse fail.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset. This is assigned before the switches are
    // read, so --headless can turn offscreen rendering on but no switch turns it off.
    options.headless = (display == nullptr || display[0] == '\0') && (wayland == nullptr || wayland[0] == '\0');
    // The program's name goes in first, so the engine's list keeps the usual argv layout; argc may
    // be 0, and then the list starts empty.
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
        else if (argument == "--draw-shots-only")
            options.drawShotsOnly = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--frames" || argument == "--screenshot" || argument == "--size" || argument == "--bundle" ||
                 argument == "--input" || argument == "--frame-time" || argument == "--screenshot-at")
        {
            // Only the presence of a next argument is checked, not its look: in "--screenshot
            // --headless" the file is named "--headless" and the switch is not seen.
            if (!hasValue)
            {
                error = argument + " needs a value";
                return false;
            }
            // The increment consumes the value, so the loop does not read it again as an argument
            // of its own.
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
                // For "1334x750" the width is the text before the first x and the height
                // everything after it. "x750" fails on the empty width, and "1334x750x2" fails
                // because the height "750x2" is not wholly a number.
                const char* separator = std::strchr(value, 'x');
                if (separator == nullptr || !ParseHostSwitchNumber(value, separator, options.width) ||
                    !ParseHostSwitchNumber(separator + 1, end, options.height))
                {
                    error = "--size needs WIDTHxHEIGHT, not \"" + std::string(value) + "\"";
                    return false;
                }
            }
            else if (argument == "--frame-time")
            {
                if (!ParseHostFrameTime(value, end, options.frameTime))
                {
                    error = "--frame-time needs seconds above 0 and at most 1, not \"" + std::string(value) + "\"";
                    return false;
                }
            }
            else if (argument == "--screenshot-at")
            {
                // The first colon splits the value, so the file name may hold more of them:
                // "12:out/a:b.png" is frame 12 and file "out/a:b.png".
                const char* separator = std::strchr(value, ':');
                int frame = 0;
                // The order of the tests matters: separator must be known not to be null before
                // the character after it is read. That character being the terminator means an
                // empty file name.
                if (separator == nullptr || separator[1] == '\0' || !ParseHostSwitchNumber(value, separator, frame))
                {
                    error = "--screenshot-at needs FRAME:FILE, not \"" + std::string(value) + "\"";
                    return false;
                }
                // Added only after the whole value has passed. The same frame may be given twice
                // with different files, and both entries are kept.
                options.screenshotsAt.emplace_back(frame, std::string(separator + 1));
            }
            else if (argument == "--screenshot")
                options.screenshotPath = value;
            else if (argument == "--input")
                options.inputPath = value;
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
    // The run ends after --frames: a later frame would never be written, and nothing would say so.
    if (options.frames > 0)
        for (const auto& [frame, file] : options.screenshotsAt)
            if (frame > options.frames)
            {
                // This runs after the whole command line is read, so the order of the switches
                // does not matter: "--screenshot-at 20:a.png --frames 10" is refused either way
                // round, while frame 10 itself is accepted.
                error = "--screenshot-at " + std::to_string(frame) + ":" + file + " is past --frames " +
                        std::to_string(options.frames) + ": the run ends before frame " + std::to_string(frame);
                return false;
            }
    // --screenshot writes the last frame run: without --frames no frame is known to be drawn for it.
    if (options.drawShotsOnly && !options.screenshotPath.empty() && options.frames == 0)
    {
        // A frames value of 0 can only mean the switch was not given, because the parser refuses 0
        // as a value.
        error = "--draw-shots-only with --screenshot needs --frames: the last frame must be known to be drawn";
        return false;
    }
    return true;
}

// Returns a string literal, which lives as long as the program and is not the caller's to free. A
// switch added to ParseHostOptions needs its line here as well, since nothing ties the two
// together.
const char* HostUsageText()
{
    return "usage: brambleton [--headless] [--metal] [--frames N] [--screenshot FILE] [--size WxH] [--bundle DIR]\n"
           "                  [--input FILE] [--frame-time SECONDS] [--screenshot-at N:FILE ...] [--draw-shots-only]\n"
           "                  [--help]\n"
           "  --headless         render offscreen, no window (also when neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
           "  --metal            let the rendering-API selection find Metal (a CPU stand-in here; it clears and\n"
           "                     reads back but does not draw); without it OpenGL ES 3, else 2\n"
           "  --frames N         quit after frame N (default: run until closed or signalled)\n"
           "  --screenshot FILE  write the last frame as PNG before the engine shuts down\n"
           "  --screenshot-at N:FILE\n"
           "                     write frame N as PNG once it is presented; give it once per frame\n"
           "  --size WxH         the view's size in pixels, at most the largest render buffer of the device\n"
           "                     (default: headless 1334x750, 667x375 points at scale 2; windowed 667x375);\n"
           "                     the game plays in landscape, so a taller size is turned on its side\n"
           "  --bundle DIR       the folder holding Data/ (default: the program's folder)\n"
           "  --input FILE       drive the run with a scripted input feed: keys, text, mouse, fingers and\n"
           "                     controllers by frame number, as JSON (Platform/Host/README.md gives the format)\n"
           "  --frame-time SECONDS\n"
           "                     every frame advances the game's clock by exactly SECONDS (above 0, at most 1)\n"
           "                     and no frame waits for the display (default: the feed's frameTime, else the\n"
           "                     time that passed); with --input too, the scripts' random numbers start from a\n"
           "                     fixed seed instead of the clock, so every such run draws the same ones\n"
           "  --draw-shots-only  draw only the frames a screenshot writes (each --screenshot-at's, and from\n"
           "                     the last of --frames on for --screenshot, which then needs --frames and\n"
           "                     fails if the run ends sooner): every other frame runs whole, the same frame\n"
           "                     for the game, but its drawing is discarded before any pixel and nothing is\n"
           "                     shown (OpenGL ES 3; ES 2 draws every frame). For checks reading no other frame\n"
           "  --help             print this and exit\n"
           "Other arguments starting with a single - go to the engine.\n"
           "Preferences: $XDG_DATA_HOME/brambleton (default ~/.local/share/brambleton); caches:\n"
           "$XDG_CACHE_HOME/brambleton (default ~/.cache/brambleton). Without HOME the folders come from\n"
           "the password database; without either, preferences and caches are off.\n"
           "Exit status: 0 after a quit, --frames or a window close; 1 when start-up, the first scene's\n"
           "scripts or the screenshot failed; 2 for a bad switch or an input feed that does not read (before\n"
           "the first frame; the message names the file, the line and the reason); 130 or 143 when a second\n"
           "SIGINT or SIGTERM (or one while a frame is stuck for 5 s) ended the run; 255 were the engine to refuse\n"
           "its arguments (it takes any). SIGUSR1 is a memory warning, told to the application at its next turn.\n";
}
