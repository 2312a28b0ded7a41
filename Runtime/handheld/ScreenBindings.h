// Internal calls of RevazErevav.Screen (each one virtual operation of the screen manager) and
// RevazErevav.Display (forwarded to the host's display functions by native screen handle).
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetScreenBindingGroups();
