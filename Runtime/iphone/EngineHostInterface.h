// The engine's side of the host interface: the host's lifecycle and frame calls become player
// entry points (PlayerEntryPoints.h), settings and screen state come from the player settings and
// the screen manager, and the OpenGL ES surfaces become the OpenGL ES device's records. While it
// lives it installs the device facts the device asks for (GfxHostQueries.h, from the device
// information) and registers the OpenGL ES 2.0 device; it puts the previous ones back when it goes.
#pragma once

#include <memory>

#include "Runtime/iphone/HostInterface.h"

std::unique_ptr<DarevHostInterface> CreateEngineHostInterface();
