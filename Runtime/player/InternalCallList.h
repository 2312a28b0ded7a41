// The internal-call list: binds the engine functions that script code calls to their
// script-side names, one group per script-side class, groups in case-insensitive
// alphabetical order of the full class name. Runs once, before the scripting domain exists.
#pragma once

#include "Runtime/scripting/InternalCallGroups.h"

void RegisterInternalCallList();
// The scripting start's first step: the internal-call list, then the module hooks (RunModuleHooks).
void RegisterAllInternalCalls();
