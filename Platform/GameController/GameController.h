// Game controllers as the host reads them: a list of controllers, each with its profile (the
// extended one: two thumbsticks, a directional pad, face buttons, shoulders and triggers; or the
// basic one without sticks and triggers), its vendor name, whether it is attached to the device and
// a pause handler. SDL's game controllers are the source here (SDLGameControllers.h); tests may
// also add controllers of their own. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GCControllerButtonInput
{
    float value = 0.0f;
    bool pressed = false;
};

// Axis values -1..1; y is positive upwards.
struct GCControllerAxisPair
{
    float x = 0.0f;
    float y = 0.0f;
};

struct GCControllerDirectionPad
{
    GCControllerAxisPair axes;
    bool up = false;
    bool right = false;
    bool down = false;
    bool left = false;
};

// The basic profile is the extended one without its thumbsticks and triggers.
struct GCGamepad
{
    GCControllerDirectionPad dpad;
    GCControllerButtonInput buttonA;
    GCControllerButtonInput buttonB;
    GCControllerButtonInput buttonX;
    GCControllerButtonInput buttonY;
    GCControllerButtonInput leftShoulder;
    GCControllerButtonInput rightShoulder;
};

struct GCExtendedGamepad : GCGamepad
{
    GCControllerAxisPair leftThumbstick;
    GCControllerAxisPair rightThumbstick;
    GCControllerButtonInput leftTrigger;
    GCControllerButtonInput rightTrigger;
};

class GCController
{
public:
    using PausedHandler = std::function<void(GCController&)>;

    std::string vendorName;
    bool attachedToDevice = false;
    // Without it, only `gamepad` is read; an extended controller keeps both up to date.
    bool hasExtendedGamepad = false;
    GCExtendedGamepad extendedGamepad;
    GCGamepad gamepad;
    PausedHandler controllerPausedHandler;

    // Runs the pause handler, when there is one (the controller's pause button was pressed).
    void Pause();
};

// The connected controllers in connection order, the class object of the controller framework.
class GCControllerClass
{
public:
    const std::vector<std::shared_ptr<GCController>>& controllers() const { return m_Controllers; }
    void AddController(std::shared_ptr<GCController> controller);
    void RemoveController(const GCController* controller);
    // -1 when the controller is not connected.
    int IndexOf(const GCController* controller) const;

private:
    std::vector<std::shared_ptr<GCController>> m_Controllers;
};

// The controller class, or null when controllers cannot be read here (SDL's game-controller
// subsystem fails to start). The first successful call starts the SDL source; the class lives
// for the process.
GCControllerClass* LoadGCControllerClass();
