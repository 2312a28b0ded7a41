// Game controllers as numbered joysticks: once per unpaused frame every connected controller's
// sticks and buttons are written into the engine's input manager through the host interface
// (controller i is joystick i + 1; axes 0-3, buttons 0 and 4-15 by profile, button 0 being the
// pause button seen since the last poll). Names for scripts: "[profile,attachment] joystick n by
// vendor". Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GCController;
class GCControllerClass;

class GameControllers
{
public:
    // controllerClass null: no controller framework, every operation does nothing.
    explicit GameControllers(GCControllerClass* controllerClass) : m_Class(controllerClass) {}
    // Takes back the pause handlers its polls installed.
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    void Poll();
    // Flips the controller's pause flag (controllers 1-4 only): a second pause before the next
    // poll cancels the first.
    void OnControllerPaused(const GCController& controller);
    int GetJoystickCount() const;
    // "unknown" when there is no controller at the index; cut to the buffer's size.
    void GetJoystickName(int index, char* buffer, size_t size) const;
    void GetJoystickNames(std::vector<std::string>& names) const;

    static constexpr int kPauseFlagCount = 4;

private:
    GCControllerClass* m_Class;
    bool m_PauseFlags[kPauseFlagCount] = {};
};

// The key of "joystick j button b" and the shared "joystick button b", both set to the state.
void SetJoystickButtonState(int joystick, int button, bool pressed);

// The process's controllers, found by LoadGameControllerFramework (repeated calls do nothing);
// before it, a set without the framework.
void LoadGameControllerFramework();
GameControllers& GetGameControllers();
