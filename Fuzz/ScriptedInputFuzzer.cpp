// libFuzzer entry over the scripted input feed's reader: each input is a feed file. A feed that
// reads must hold only what a run can push (frames from the first that takes input, never going
// backwards; known names and codes; values in range; a step above 0 and at most 1); one that does
// not must be refused with "<file>:<line>: <reason>" for a line the input has.
// Seeds: the demo's sample feed, a game replay (a feed with its checks) and a feed of every kind of event.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/Host/ScriptedInput.h"

namespace
{
// This one constant is both the name given to ParseScriptedInput and the prefix CheckRefusal
// expects, so the two cannot drift apart.
const char* const kScriptedInputFuzzFile = "fuzz.json";

// Callers rely on this not returning. The abort is what makes libFuzzer report the input as a
// crash.
void FailScriptedInputFuzz(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "scripted input fuzzer: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Both ends are included, and NaN is refused because its comparisons are false.
bool InRange(double value, double lowest, double highest)
{
    return value >= lowest && value <= highest;
}

void CheckReadFeed(const ScriptedInputFeed& feed)
{
    // A step of 0 passes unchecked. Since InRange includes its ends, 1e-300 serves as the lowest
    // step above 0; a negative step or NaN differs from 0 and then fails the range.
    if (feed.frameTime != 0 && !InRange(feed.frameTime, 1e-300, 1.0))
        FailScriptedInputFuzz("a step out of range was kept", std::to_string(feed.frameTime));
    // Starting from the first allowed frame lets one comparison catch both an early first event
    // and a later step backwards. Equal frames pass, so 3, 3, 4 is fine and 4, 3 is not.
    int lastFrame = kFirstScriptedInputFrame;
    for (const ScriptedInputEvent& event : feed.events)
    {
        const std::string at = "frame " + std::to_string(event.frame) + ", line " + std::to_string(event.line);
        if (event.frame < lastFrame)
            FailScriptedInputFuzz("a frame too early or going backwards was kept", at);
        lastFrame = event.frame;
        if (!std::isfinite(event.x) || !std::isfinite(event.y))
            FailScriptedInputFuzz("a position that is not finite was kept", at);
        switch (event.kind)
        {
        case ScriptedInputKind::kKeyDown:
        case ScriptedInputKind::kKeyUp:
            if (event.code == SDLK_UNKNOWN)
                FailScriptedInputFuzz("a key without a code was kept", at);
            break;
        case ScriptedInputKind::kMouseButtonDown:
        case ScriptedInputKind::kMouseButtonUp:
            // SDL numbers mouse buttons from 1, so a code of 0 fails here too.
            if (!InRange(event.code, SDL_BUTTON_LEFT, SDL_BUTTON_X2))
                FailScriptedInputFuzz("an unknown mouse button was kept", at);
            break;
        case ScriptedInputKind::kFingerBegan:
        case ScriptedInputKind::kFingerMoved:
        case ScriptedInputKind::kFingerEnded:
            if (event.finger < 0)
                FailScriptedInputFuzz("a negative finger was kept", at);
            break;
        case ScriptedInputKind::kControllerButtonDown:
        case ScriptedInputKind::kControllerButtonUp:
            // SDL's MAX values count the entries, so the last valid code is one less; the axis
            // check below does the same.
            if (!InRange(event.code, 0, SDL_CONTROLLER_BUTTON_MAX - 1))
                FailScriptedInputFuzz("an unknown controller button was kept", at);
            break;
        case ScriptedInputKind::kControllerAxis:
            if (!InRange(event.code, 0, SDL_CONTROLLER_AXIS_MAX - 1) || !InRange(event.value, -1.0, 1.0))
                FailScriptedInputFuzz("an unknown axis or a value out of range was kept", at);
            break;
        // The remaining kinds have no code or finger to check here; the tests outside the switch
        // still apply to them.
        default: break;
        }
        const bool controller = event.kind == ScriptedInputKind::kControllerAttached ||
                                event.kind == ScriptedInputKind::kControllerDetached ||
                                event.kind == ScriptedInputKind::kControllerAxis ||
                                event.kind == ScriptedInputKind::kControllerButtonDown ||
                                event.kind == ScriptedInputKind::kControllerButtonUp;
        // SDL mapping strings separate their fields with commas, so a comma inside the name would
        // end it early.
        if (controller && (event.text.empty() || event.text.find(',') != std::string::npos))
            FailScriptedInputFuzz("a controller name SDL's mapping cannot hold was kept", at);
    }
}

// "fuzz.json:<line>: <reason>" with a line of the input.
void CheckRefusal(const uint8_t* data, size_t size, const std::string& error)
{
    const std::string prefix = std::string(kScriptedInputFuzzFile) + ":";
    // For "fuzz.json:12: bad" the prefix is 10 long and the scan stops at 12, where ": " must
    // stand with at least one character after it.
    size_t digits = prefix.size();
    while (digits < error.size() && error[digits] >= '0' && error[digits] <= '9')
        ++digits;
    // The prefix test must come first: with an error shorter than the prefix, compare would start
    // past the end and throw.
    if (error.rfind(prefix, 0) != 0 || digits == prefix.size() || error.compare(digits, 2, ": ") != 0 ||
        error.size() == digits + 2)
        FailScriptedInputFuzz("a refusal without its line and reason", error);
    // strtol stops at the colon, and a number too large for long becomes LONG_MAX, which the upper
    // bound then refuses.
    const long line = std::strtol(error.c_str() + prefix.size(), nullptr, 10);
    // Empty input counts as one line, and a final newline opens one more: "a\nb\n" has 3.
    const long lines = 1 + std::count(data, data + size, static_cast<uint8_t>('\n'));
    if (line < 1 || line > lines)
        FailScriptedInputFuzz("a refusal names a line the input does not have", error);
}
} // namespace


void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.AddSourceFile("sample.json", "/Assets/Demos/EngineTour/input/sample.json", "the demo's sample feed");
    // A replay: a feed whose checks the run passes over.
    seeds.AddSourceFile("pause-options.json", "/Assets/Demos/Game/replays/pause-options.json",
                "the game's pause-options replay");
    seeds.Add("every-kind.json", R"({
  "frameTime": 0.05,
  "description": "every kind",
  "events": [
    {"frame": 3, "key": "Left Shift", "action": "down"},
    {"frame": 3, "text": "B\u00f6b"},
    {"frame": 4, "mouse": "move", "x": 10, "y": 20.5},
    {"frame": 4, "mouse": "right", "action": "down", "x": 1, "y": 2},
    {"frame": 5, "finger": 3, "action": "began", "x": 100, "y": 200},
    {"frame": 6, "finger": 3, "action": "ended", "x": 20, "y": 200},
    {"frame": 7, "controller": "Pad", "action": "attached"},
    {"frame": 7, "controller": "Pad", "button": "dpup", "action": "down"},
    {"frame": 8, "controller": "Pad", "axis": "lefttrigger", "value": 0.75},
    {"frame": 9, "controller": "Pad", "action": "detached"}
  ]
})");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The feed and error are new for each input, so no result carries over to the next.
    ScriptedInputFeed feed;
    std::string error;
    // The view carries the length because libFuzzer's data has no terminating null and may hold
    // null bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ParseScriptedInput(text, kScriptedInputFuzzFile, feed, error))
        CheckReadFeed(feed);
    else
        CheckRefusal(data, size, error);
    return 0;
}
