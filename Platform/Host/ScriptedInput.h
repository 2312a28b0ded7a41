// The scripted input feed of headless runs and replays: a JSON file of input events by frame
// number (keys, text, mouse, fingers, game controllers; the format is in Platform/Host/README.md),
// read and checked whole before the run starts, then pushed into SDL's event queue one frame at
// a time after the frame before it, so the host's own event handlers deliver it exactly as a
// window's events would come. Controllers are SDL virtual joysticks. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Host/HostViews.h"

struct _SDL_GameController;

enum class ScriptedInputKind
{
    kKeyDown,
    kKeyUp,
    kText,
    kMouseMove,
    kMouseButtonDown,
    kMouseButtonUp,
    kFingerBegan,
    kFingerMoved,
    kFingerEnded,
    kControllerAttached,
    kControllerDetached,
    kControllerAxis,
    kControllerButtonDown,
    kControllerButtonUp,
};

struct ScriptedInputEvent
{
    int frame = 0;
    // The line of the event's opening brace in the feed.
    int line = 0;
    ScriptedInputKind kind = ScriptedInputKind::kKeyDown;
    // SDL's key code, mouse button, controller axis or controller button.
    int32_t code = 0;
    int32_t scancode = 0;
    // The text typed, or the controller's name.
    std::string text;
    int64_t finger = 0;
    // View pixels from the top-left corner; a mouse button's position is its own only when
    // hasPosition is set, else the pointer stays where it is.
    double x = 0;
    double y = 0;
    bool hasPosition = false;
    // A controller axis, -1 .. 1.
    double value = 0;
};

struct ScriptedInputFeed
{
    // Seconds of each frame's exact step; 0 when the feed names none.
    double frameTime = 0;
    // In frame order; one frame's events in the order of the file.
    std::vector<ScriptedInputEvent> events;
};

// The first frame a feed may name: the host's start-up runs frames 1 and 2 in one go (the frame
// that shows the game and its first repaint), so no event can come before them.
constexpr int kFirstScriptedInputFrame = 3;

// The whole feed, or false with "<fileName>:<line>: <reason>" in error (a file that cannot be
// read: "<fileName>: <reason>").
bool ParseScriptedInput(std::string_view text, const std::string& fileName, ScriptedInputFeed& feed,
                        std::string& error);
bool ReadScriptedInputFile(const std::string& path, ScriptedInputFeed& feed, std::string& error);

class ScriptedInput
{
public:
    // Starts SDL's events (and its game controllers when the feed has some) for its lifetime.
    // frameTime: the run's exact frame step, which times the events (0: they take the real time).
    ScriptedInput(ScriptedInputFeed feed, double frameTime);
    // Detaches the controllers it attached.
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    const ScriptedInputFeed& GetFeed() const { return m_Feed; }
    // Pushes the events of that frame (and, late, with a line on the standard error, those of
    // earlier frames not pushed yet), measured in the main view (its points and content scale),
    // and applies its controller changes, which SDL reports at its next event pump.
    void PushFrame(int frame, const HostView& mainView);
    // The next frame that has events, or 0 when none is left.
    int GetNextFrame() const;

private:
    void Push(const ScriptedInputEvent& event, const HostView& mainView);
    void ApplyController(const ScriptedInputEvent& event);
    uint32_t Timestamp(int frame) const;

    ScriptedInputFeed m_Feed;
    double m_FrameTime;
    size_t m_Next = 0;
    bool m_ControllersStarted = false;
    // The virtual controllers by name, opened here so values can be set at once.
    std::map<std::string, _SDL_GameController*> m_Controllers;
    // The scripted mouse: its position in window points and its held buttons.
    int32_t m_MouseX = 0;
    int32_t m_MouseY = 0;
    uint32_t m_MouseButtons = 0;
    // The scripted fingers' last positions, as SDL's window fractions.
    std::map<int64_t, HostPoint> m_Fingers;
};
