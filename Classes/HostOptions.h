// The program's own switches; the rest of the command line goes to the engine.
//   --headless        render offscreen, no window (also when neither DISPLAY nor WAYLAND_DISPLAY is set)
//   --metal           the rendering-API selection may find Metal (its stand-in)
//   --frames N        terminate after frame N
//   --screenshot FILE write the last presented frame as PNG before the engine shuts down
//   --screenshot-at N:FILE  write frame N as PNG once it is presented (repeatable)
//   --size WxH        the view's size in pixels (default: 375x667 points at scale 2, which the game
//                     turns to landscape: 1334x750 pixels)
//   --bundle DIR      the application folder holding Data/ (default: the program's folder)
//   --input FILE      the scripted input feed that drives the run (Platform/Host/ScriptedInput.h)
//   --frame-time S    every frame advances the engine's time by exactly S seconds (0 < S <= 1),
//                     and frames are not paced to the display; with --input too, the scripts'
//                     random generator starts from a fixed seed (main.cpp)
//   --draw-shots-only only the frames a screenshot writes are drawn (--screenshot-at's; for
//                     --screenshot those from the last of --frames on); every
//                     other frame runs whole but its drawing is discarded before any pixel (OpenGL
//                     ES 3) and it is not presented. For the program checks, which read nothing else
//   --help            the usage (HostUsageText)
// Any other argument starting with "--" is refused; single-dash ones go to the engine.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct HostOptions
{
    bool headless = false;
    bool metal = false;
    bool help = false;
    int frames = 0;
    std::string screenshotPath;
    // Frames written as they are presented, in the order given: frame number and file.
    std::vector<std::pair<int, std::string>> screenshotsAt;
    int width = 0;
    int height = 0;
    std::string bundlePath;
    std::string inputPath;
    // 0: the real elapsed time (or the input feed's own step).
    double frameTime = 0;
    bool drawShotsOnly = false;
    // argv[0] and every argument that is not a host switch, for the engine.
    std::vector<std::string> engineArguments;
};

// False with the reason in error for a malformed or unknown switch.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);
// The switches, their defaults, where preferences and caches live and the exit statuses.
const char* HostUsageText();
