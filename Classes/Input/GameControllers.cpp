/*
 * Reports connected controllers to the host as numbered joysticks. Poll reads the controller
 * class's list, where position 0 is joystick 1, and sends axes and button states through the host
 * interface. Pause arrives differently, through a handler that sets a flag which the next Poll
 * turns into button 0. The process holds one GameControllers, which does nothing until
 * LoadGameControllerFramework replaces it with one that has a controller class.
 */
#include "Classes/Input/GameControllers.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Platform/GameController/GameController.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/KeyNames.h"

namespace game_controllers
{
// Without a host interface the value is dropped, not queued; the next Poll reports the current
// state again.
void SetAxis(int joystick, int axis, float value)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetJoystickAxis(joystick, axis, value);
}

void SetKey(int key, bool pressed)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetKeyState(key, pressed);
}

// Buttons 4-9 and 12-15, which both profiles have.
void ReportCommonButtons(int joystick, const GCGamepad& pad)
{
    // States are sent whether pressed or not, so a release reaches the host without any memory of
    // the previous poll.
    SetJoystickButtonState(joystick, 4, pad.dpad.up);
    SetJoystickButtonState(joystick, 5, pad.dpad.right);
    SetJoystickButtonState(joystick, 6, pad.dpad.down);
    SetJoystickButtonState(joystick, 7, pad.dpad.left);
    SetJoystickButtonState(joystick, 8, pad.leftShoulder.pressed);
    SetJoystickButtonState(joystick, 9, pad.rightShoulder.pressed);
    SetJoystickButtonState(joystick, 12, pad.buttonY.pressed);
    SetJoystickButtonState(joystick, 13, pad.buttonB.pressed);
    SetJoystickButtonState(joystick, 14, pad.buttonA.pressed);
    SetJoystickButtonState(joystick, 15, pad.buttonX.pressed);
}

// The y axes are reported negated: a stick pushed up reads negative, as on every platform.
void ReportController(int joystick, const GCController& controller)
{
    if (controller.hasExtendedGamepad)
    {
        const GCExtendedGamepad& pad = controller.extendedGamepad;
        SetAxis(joystick, 0, pad.leftThumbstick.x);
        SetAxis(joystick, 1, -pad.leftThumbstick.y);
        SetAxis(joystick, 2, pad.rightThumbstick.x);
        SetAxis(joystick, 3, -pad.rightThumbstick.y);
        ReportCommonButtons(joystick, pad);
        SetJoystickButtonState(joystick, 10, pad.leftTrigger.pressed);
        SetJoystickButtonState(joystick, 11, pad.rightTrigger.pressed);
    }
    else
    {
        const GCGamepad& pad = controller.gamepad;
        // The basic profile reports its directional pad as axes 0 and 1 in place of a left stick.
        // Axes 2 and 3 and buttons 10 and 11 are not reported for it.
        SetAxis(joystick, 0, pad.dpad.axes.x);
        SetAxis(joystick, 1, -pad.dpad.axes.y);
        ReportCommonButtons(joystick, pad);
    }
}

// Starts with an instance that has a null class, so GetGameControllers can dereference the pointer
// before the framework is loaded.
std::unique_ptr<GameControllers>& ProcessControllers()
{
    static std::unique_ptr<GameControllers> controllers = std::make_unique<GameControllers>(nullptr);
    return controllers;
}
} // namespace game_controllers

void SetJoystickButtonState(int joystick, int button, bool pressed)
{
    // The joystick's own key, then the key all joysticks share ("joystick %d button %d", then
    // "joystick button %d"); a joystick without keys of its own writes key 0, which is ignored.
    game_controllers::SetKey(joystick >= 1 ? JoystickButtonKey(joystick, button) : 0, pressed);
    // Joystick number 0 selects the shared key: button 14 of joystick 2 sets "joystick 2 button
    // 14" and then "joystick button 14".
    game_controllers::SetKey(JoystickButtonKey(0, button), pressed);
}

// The handlers Poll installed capture this object, and the controllers can outlive it, so they are
// cleared before the pointer goes stale.
GameControllers::~GameControllers()
{
    if (m_Class != nullptr)
        for (const std::shared_ptr<GCController>& controller : m_Class->controllers())
            controller->controllerPausedHandler = nullptr;
}

void GameControllers::Poll()
{
    if (m_Class == nullptr)
        return;
    // The list is read anew each time round: a handler may disconnect a controller.
    for (size_t i = 0; i < m_Class->controllers().size(); ++i)
    {
        // A copy of the shared pointer, not a reference into the list, keeps the controller alive
        // if it is disconnected during this round.
        const std::shared_ptr<GCController> controller = m_Class->controllers()[i];
        // Checked on each poll, so a controller connected later gets its handler the first time it
        // is seen.
        if (!controller->controllerPausedHandler)
            controller->controllerPausedHandler = [this](GCController& paused) { OnControllerPaused(paused); };
        const int joystick = static_cast<int>(i) + 1;
        game_controllers::ReportController(joystick, *controller);
        bool paused = false;
        if (i < kPauseFlagCount)
        {
            // Reading clears the flag: one pause event shows button 0 as pressed for one poll and
            // released on the next. Controllers past kPauseFlagCount always report it released.
            paused = m_PauseFlags[i];
            m_PauseFlags[i] = false;
        }
        SetJoystickButtonState(joystick, 0, paused);
    }
}

void GameControllers::OnControllerPaused(const GCController& controller)
{
    if (m_Class == nullptr)
        return;
    const int index = m_Class->IndexOf(&controller);
    // Toggles the flag, so a second event before the next Poll cancels the first. A negative index
    // or one past the flags is ignored.
    if (index >= 0 && index < kPauseFlagCount)
        m_PauseFlags[index] = !m_PauseFlags[index];
}

int GameControllers::GetJoystickCount() const
{
    return m_Class != nullptr ? static_cast<int>(m_Class->controllers().size()) : 0;
}

// The index counts from 0 but the text from 1: index 0 of a wired basic controller gives
// "[basic,wired] joystick 1 by " and the vendor name. A result too long for the buffer is cut and
// still terminated.
void GameControllers::GetJoystickName(int index, char* buffer, size_t size) const
{
    if (size == 0)
        return;
    if (index < 0 || index >= GetJoystickCount())
    {
        std::snprintf(buffer, size, "%s", "unknown");
        return;
    }
    const GCController& controller = *m_Class->controllers()[index];
    // The vendor name is tested first, so a forwarded controller reads "unknown" even when it is
    // attached to the device.
    const char* attachment = controller.vendorName.find("Forwarded") != std::string::npos ? "unknown"
                             : controller.attachedToDevice                                ? "wired"
                                                                                          : "wireless";
    std::snprintf(buffer, size, "[%s,%s] joystick %d by %s", controller.hasExtendedGamepad ? "extended" : "basic",
                  attachment, index + 1, controller.vendorName.c_str());
}

void GameControllers::GetJoystickNames(std::vector<std::string>& names) const
{
    names.clear();
    for (int index = 0; index < GetJoystickCount(); ++index)
    {
        // Names in the list are therefore cut at 127 characters.
        char name[128] = {};
        GetJoystickName(index, name, sizeof(name));
        names.emplace_back(name);
    }
}

void LoadGameControllerFramework()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // Destroys the instance held until now, so a reference from GetGameControllers taken before
    // the first load must not be kept. Later calls return early and leave the instance in place.
    game_controllers::ProcessControllers() = std::make_unique<GameControllers>(LoadGCControllerClass());
}

GameControllers& GetGameControllers()
{
    return *game_controllers::ProcessControllers();
}
