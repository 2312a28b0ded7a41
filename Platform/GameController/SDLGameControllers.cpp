/*
 * Mirrors SDL's controllers into the records that the controller class lists. Open reads a
 * controller's values, adds its record to the class and files it with the SDL handle under the
 * instance id; Close undoes this. HandleGCControllerEvent finds the entry for an event and has
 * ReadValues refresh the whole record from SDL's current state. AddConnectedSDLGameControllers has
 * to run first, because it sets the class that Open and Close work on.
 */
#include "Platform/GameController/SDLGameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Platform/GameController/GameController.h"

namespace sdl_game_controllers
{
struct OpenController
{
    SDL_GameController* sdl = nullptr;
    std::shared_ptr<GCController> record;
};

// By joystick instance id.
std::map<SDL_JoystickID, OpenController>& OpenControllers()
{
    static std::map<SDL_JoystickID, OpenController> open;
    return open;
}

GCControllerClass* gControllerClass = nullptr;

float StickValue(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    // The raw range is lopsided, -32768 to 32767, so the lowest value divides to slightly below -1
    // and the clamp brings it back.
    return std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, -1.0f, 1.0f);
}

GCControllerButtonInput Button(SDL_GameController* controller, SDL_GameControllerButton button)
{
    const bool pressed = SDL_GameControllerGetButton(controller, button) != 0;
    return {pressed ? 1.0f : 0.0f, pressed};
}

GCControllerButtonInput Trigger(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    const float value = std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, 0.0f, 1.0f);
    // Strictly above half: a raw 16383 gives about 0.49998 and is not pressed, 16384 gives about
    // 0.50002 and is.
    return {value, value > 0.5f};
}

bool IsWired(SDL_GameController* controller)
{
    // Any other level, an unknown one included, counts as not attached.
    return SDL_JoystickCurrentPowerLevel(SDL_GameControllerGetJoystick(controller)) == SDL_JOYSTICK_POWER_WIRED;
}

// SDL's y axes grow downwards, the profile's upwards.
void ReadValues(const OpenController& open)
{
    SDL_GameController* sdl = open.sdl;
    GCController& record = *open.record;
    GCExtendedGamepad& pad = record.extendedGamepad;
    pad.leftThumbstick = {StickValue(sdl, SDL_CONTROLLER_AXIS_LEFTX), -StickValue(sdl, SDL_CONTROLLER_AXIS_LEFTY)};
    pad.rightThumbstick = {StickValue(sdl, SDL_CONTROLLER_AXIS_RIGHTX), -StickValue(sdl, SDL_CONTROLLER_AXIS_RIGHTY)};
    pad.leftTrigger = Trigger(sdl, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.rightTrigger = Trigger(sdl, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    pad.buttonA = Button(sdl, SDL_CONTROLLER_BUTTON_A);
    pad.buttonB = Button(sdl, SDL_CONTROLLER_BUTTON_B);
    pad.buttonX = Button(sdl, SDL_CONTROLLER_BUTTON_X);
    pad.buttonY = Button(sdl, SDL_CONTROLLER_BUTTON_Y);
    pad.leftShoulder = Button(sdl, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    pad.rightShoulder = Button(sdl, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    GCControllerDirectionPad& dpad = pad.dpad;
    dpad.up = SDL_GameControllerGetButton(sdl, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    dpad.right = SDL_GameControllerGetButton(sdl, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    dpad.down = SDL_GameControllerGetButton(sdl, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    dpad.left = SDL_GameControllerGetButton(sdl, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    // Opposite directions cancel: up alone gives (0, 1), left and right together give x = 0.
    dpad.axes = {static_cast<float>(dpad.right) - static_cast<float>(dpad.left),
                 static_cast<float>(dpad.up) - static_cast<float>(dpad.down)};
    // Copies just the basic part of the extended pad, so it has to follow the button and pad
    // assignments above.
    record.gamepad = pad;
    record.attachedToDevice = IsWired(sdl);
}

// Takes a position in SDL's device list, which shifts as devices come and go; the instance id
// derived from it stays with the connection and is the key from here on.
void Open(int deviceIndex)
{
    if (gControllerClass == nullptr || !SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller opened at load can be announced again by an added event. Opening it twice would
    // list it twice and raise SDL's open count, which the single close would not bring back to
    // zero.
    if (OpenControllers().contains(id))
        return;
    SDL_GameController* sdl = SDL_GameControllerOpen(deviceIndex);
    if (sdl == nullptr)
        return;
    OpenController open{sdl, std::make_shared<GCController>()};
    const char* name = SDL_GameControllerName(sdl);
    open.record->vendorName = name != nullptr ? name : "";
    open.record->hasExtendedGamepad = true;
    // Read before the record joins the class, so the list does not show it with default values.
    ReadValues(open);
    gControllerClass->AddController(open.record);
    OpenControllers().emplace(id, std::move(open));
}

void Close(SDL_JoystickID id)
{
    const auto found = OpenControllers().find(id);
    if (found == OpenControllers().end())
        return;
    // The map entry still holds the record and the handle here, so it is erased last.
    gControllerClass->RemoveController(found->second.record.get());
    SDL_GameControllerClose(found->second.sdl);
    OpenControllers().erase(found);
}

// The pointer stays good until that entry is erased, as map nodes do not move when others are
// added or removed.
OpenController* Find(SDL_JoystickID id)
{
    const auto found = OpenControllers().find(id);
    return found != OpenControllers().end() ? &found->second : nullptr;
}
} // namespace sdl_game_controllers

bool StartSDLGameControllers()
{
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void AddConnectedSDLGameControllers(GCControllerClass& controllerClass)
{
    // Set before the loop, since Open does nothing without a class.
    sdl_game_controllers::gControllerClass = &controllerClass;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        sdl_game_controllers::Open(index);
}

bool HandleGCControllerEvent(const SDL_Event& event)
{
    using namespace sdl_game_controllers;
    if (gControllerClass == nullptr)
        return false;
    switch (event.type)
    {
    // For an added device `which` is a device index; for a removed one it is the instance id.
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION:
        if (OpenController* open = Find(event.caxis.which))
            ReadValues(*open);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (OpenController* open = Find(event.cbutton.which))
        {
            // Refreshed before the pause handler runs, so the handler sees the values of this
            // press.
            ReadValues(*open);
            // The record may go with the handler's doings; hold it for the call.
            if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                std::shared_ptr<GCController>(open->record)->Pause();
        }
        return true;
    // Updates whether the controller is attached when its power source changes, yet answers false
    // so the caller still handles the event.
    case SDL_JOYBATTERYUPDATED:
        if (OpenController* open = Find(event.jbattery.which))
            ReadValues(*open);
        return false;
    default: return false;
    }
}
