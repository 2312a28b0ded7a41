// SDL's game controllers as extended controllers: stick values -1..1 with y turned upwards, a
// trigger pressed past half its travel, Start as the pause button and a wired power source as
// attached to the device. Connections, disconnections and value changes arrive as SDL events, which
// the host's event loop hands to HandleGCControllerEvent.
#pragma once

union SDL_Event;
class GCControllerClass;

// Starts SDL's game-controller subsystem; false when it cannot start.
bool StartSDLGameControllers();
// Opens the controllers already connected and adds them to the class.
void AddConnectedSDLGameControllers(GCControllerClass& controllerClass);
// True when the event was a game controller's (and so consumed); nothing before the class is loaded.
bool HandleGCControllerEvent(const SDL_Event& event);
