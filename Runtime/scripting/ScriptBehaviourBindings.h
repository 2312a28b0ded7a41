// Script-facing entry points of script components: ScriptBehaviour's internal calls that are
// not coroutines, as an internal-call list group. Uses ScriptBehaviour and the call groups.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

// "RevazErevav.ScriptBehaviour::.ctor", "Invoke", "InvokeRepeating", "CancelInvoke", "set_useGUILayout".
std::span<const InternalCallGroup> GetScriptBehaviourBindingGroups();
