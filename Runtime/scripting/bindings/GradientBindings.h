// The internal calls of RevazErevav.Gradient: Init makes the engine gradient a script
// Gradient owns (opaque white, two keys of each kind) and stores it in m_Ptr; Cleanup frees it
// and clears m_Ptr, so a repeated Cleanup frees nothing. Uses the engine gradient and memory.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetGradientBindingGroups();
