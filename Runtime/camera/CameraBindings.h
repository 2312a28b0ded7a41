// The internal calls of RevazErevav.Camera: the properties and operations of the camera
// component, and the static main, current, allCameras and allCamerasCount.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetCameraBindingGroups();
