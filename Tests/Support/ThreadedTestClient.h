// The device client a threaded test device draws through: made with the given renderer's
// creation registered for the call (the previous one put back), its creation text kept.
#pragma once

#include <cstddef>
#include <string>

#include "Runtime/gfxdevice/GfxDeviceCreation.h"

class GfxDeviceClient;

GfxDeviceClient* CreateThreadedTestClient(int rendererId, GfxDeviceCreateFunction create, unsigned flags,
                                          size_t streamSize, std::string& creationText);
