// The engine side of RevazErevav.ParticleSystem's internal calls. Each converts its particle
// system (a null or destroyed one raises the null-reference error), finishes a pending threaded
// particle update, then reads or writes one value or calls one playback operation. Uses the
// component and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetParticleSystemBindingGroups();
