// Internal calls of RevazErevav.Input answered by the input manager (keys, axes, buttons,
// mouse, text, the frame's touches) and the host's sensors (acceleration, gyroscope attitude,
// device orientation, joystick names), of RevazErevav.Gyroscope and RevazErevav.LocationService
// (the host's location service), and RevazErevav.Application::Quit, which sets its quit request.
// Without an input manager the manager's calls answer as if nothing were held and store nothing.
// Also the host's reset of the input axes, which the player calls too.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

// One group per script-side class, in the internal-call list's order.
std::span<const InternalCallGroup> GetInputBindingGroups();
void RegisterInputBindings();

// The host's reset of the input axes: called when focus is lost, before a level is activated and
// by scripts' Input.ResetInputAxes. It does nothing on this platform, so the input manager keeps
// every held key, axis and joystick value.
void ResetInputAxes();
