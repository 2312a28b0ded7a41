// The internal calls of RevazErevav.ScriptableObject: binding an object made with `new`, and
// making one by class name or by type. Uses ScriptableObjectCreation.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetScriptableObjectBindingGroups();
