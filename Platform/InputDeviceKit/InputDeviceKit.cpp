/*
 * Polls SDL's controllers on demand and answers with the one the player is using. Each call opens
 * newly attached controllers, drops detached ones, copies the state of the rest into plain devices
 * and then chooses among them. One reader, created on the first call, keeps the open handles and
 * the choice between calls, and the device it returns lives inside it.
 */
#include "Platform/InputDeviceKit/InputDeviceKit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Platform/GameController/SDLGameControllers.h"

namespace InputDeviceKit
{
constexpr float kInputThreshold = 0.1f;

class DeviceReader
{
public:
    // Every controller is read, not just the active one, because input on another is what moves
    // the choice to it. If two have input in the same pass, the one with the higher instance id
    // wins, since the map is walked in id order.
    const InputDevice& Refresh()
    {
        if (!Start())
            return m_NullDevice;
        // Opening comes before the loop so that a controller attached since the last call is
        // already read in this one.
        OpenAttached();
        bool activeSeen = false;
        for (auto it = m_Open.begin(); it != m_Open.end();)
        {
            Entry& entry = it->second;
            if (SDL_GameControllerGetAttached(entry.sdl) == SDL_FALSE)
            {
                SDL_GameControllerClose(entry.sdl);
                // erase gives the next element, so this path must skip the increment; entry refers
                // to freed memory from here on.
                it = m_Open.erase(it);
                continue;
            }
            Read(entry);
            if (HasInput(entry.device))
                m_Active = it->first;
            // Stays false when the active controller was erased above or none was chosen yet,
            // which triggers the fallback below.
            activeSeen = activeSeen || it->first == m_Active;
            ++it;
        }
        // Before any controller has had input, the first attached one stands for the player's.
        if (!activeSeen)
            m_Active = m_Open.empty() ? -1 : m_Open.begin()->first;
        // With nothing open the id is -1, which matches no entry, and the null device is returned.
        const auto active = m_Open.find(m_Active);
        return active != m_Open.end() ? active->second.device : m_NullDevice;
    }

private:
    struct Entry
    {
        SDL_GameController* sdl = nullptr;
        InputDevice device;
    };

    // The start is attempted once and its result kept: after a failure each later call gets the
    // null device without another attempt.
    bool Start()
    {
        if (!m_Tried)
        {
            m_Tried = true;
            m_Started = StartSDLGameControllers();
        }
        return m_Started;
    }

    void OpenAttached()
    {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
        {
            if (SDL_IsGameController(index) == SDL_FALSE)
                continue;
            // A device index shifts as controllers come and go, while the instance id stays with a
            // controller as long as it is attached, so the map is keyed by the id.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            if (m_Open.count(id) != 0)
                continue;
            // The entry is created only after a successful open, so the map holds no null handle,
            // and a failed open is tried again on the next refresh.
            if (SDL_GameController* sdl = SDL_GameControllerOpen(index))
                m_Open[id].sdl = sdl;
        }
    }

    // SDL's range is -32768 to 32767, so a full negative push divides to slightly below -1 and is
    // clamped to it. The low bound is -1 for sticks and 0 for triggers.
    static float Axis(SDL_GameController* sdl, SDL_GameControllerAxis axis, float low)
    {
        return std::clamp(SDL_GameControllerGetAxis(sdl, axis) / 32767.0f, low, 1.0f);
    }

    static void Set(InputDevice& device, InputControlType type, float value, bool pressed)
    {
        device.m_Controls[static_cast<size_t>(type)] = InputControl{value, pressed};
    }

    static void SetButton(InputDevice& device, InputControlType type, SDL_GameController* sdl,
                          SDL_GameControllerButton button)
    {
        const bool pressed = SDL_GameControllerGetButton(sdl, button) != 0;
        Set(device, type, pressed ? 1.0f : 0.0f, pressed);
    }

    // The magnitude decides the press, so -0.5 counts as pressed; 0.08 keeps its value but does
    // not count as input.
    static void SetAnalog(InputDevice& device, InputControlType type, float value)
    {
        Set(device, type, value, std::fabs(value) > kInputThreshold);
    }

    // SDL's y axes grow downwards, the kit's upwards.
    static void Read(Entry& entry)
    {
        using T = InputControlType;
        SDL_GameController* sdl = entry.sdl;
        InputDevice& device = entry.device;
        const char* name = SDL_GameControllerName(sdl);
        // SDL may have no name for a controller, and a std::string must not be assigned from null.
        device.m_Name = name != nullptr ? name : "";
        device.m_Null = false;
        SetAnalog(device, T::LeftStickX, Axis(sdl, SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
        // A stick pushed fully up reads -1 from SDL and becomes 1 here.
        SetAnalog(device, T::LeftStickY, -Axis(sdl, SDL_CONTROLLER_AXIS_LEFTY, -1.0f));
        SetAnalog(device, T::RightStickX, Axis(sdl, SDL_CONTROLLER_AXIS_RIGHTX, -1.0f));
        SetAnalog(device, T::RightStickY, -Axis(sdl, SDL_CONTROLLER_AXIS_RIGHTY, -1.0f));
        SetAnalog(device, T::LeftTrigger, Axis(sdl, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f));
        SetAnalog(device, T::RightTrigger, Axis(sdl, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f));
        SetButton(device, T::DPadUp, sdl, SDL_CONTROLLER_BUTTON_DPAD_UP);
        SetButton(device, T::DPadDown, sdl, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        SetButton(device, T::DPadLeft, sdl, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        SetButton(device, T::DPadRight, sdl, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        SetButton(device, T::Action1, sdl, SDL_CONTROLLER_BUTTON_A);
        SetButton(device, T::Action2, sdl, SDL_CONTROLLER_BUTTON_B);
        SetButton(device, T::Action3, sdl, SDL_CONTROLLER_BUTTON_X);
        SetButton(device, T::Action4, sdl, SDL_CONTROLLER_BUTTON_Y);
        SetButton(device, T::LeftBumper, sdl, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        SetButton(device, T::RightBumper, sdl, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        SetButton(device, T::LeftStickButton, sdl, SDL_CONTROLLER_BUTTON_LEFTSTICK);
        SetButton(device, T::RightStickButton, sdl, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
        // One physical button answers to both names of each pair.
        SetButton(device, T::Start, sdl, SDL_CONTROLLER_BUTTON_START);
        // Copies the control set on the line before, so the order of the two matters; Select below
        // depends on Back in the same way.
        device.m_Controls[static_cast<size_t>(T::Pause)] = device.GetControl(T::Start);
        SetButton(device, T::Back, sdl, SDL_CONTROLLER_BUTTON_BACK);
        device.m_Controls[static_cast<size_t>(T::Select)] = device.GetControl(T::Back);
        SetButton(device, T::Menu, sdl, SDL_CONTROLLER_BUTTON_GUIDE);
    }

    static bool HasInput(const InputDevice& device)
    {
        for (size_t i = 0; i < static_cast<size_t>(InputControlType::Count); ++i)
        {
            if (device.GetControl(static_cast<InputControlType>(i)).isPressed)
                return true;
        }
        return false;
    }

    bool m_Tried = false;
    bool m_Started = false;
    std::map<SDL_JoystickID, Entry> m_Open;
    SDL_JoystickID m_Active = -1;
    InputDevice m_NullDevice;
};

const InputDevice& ActiveDevice()
{
    static DeviceReader reader;
    return reader.Refresh();
}
}
