// The script side's level loading: RevazErevav.Application's level calls,
// RevazErevav.Object::DontDestroyOnLoad, RevazErevav.Resources::UnloadUnusedAssets and the
// RevazErevav.AsyncOperation accessors over the engine's reference-counted operations.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

class AsyncOperation;
class ScriptObject;

std::span<const InternalCallGroup> GetLevelLoadingBindingGroups();

// A script RevazErevav.AsyncOperation that holds one reference to the operation (given up
// when the script object is finalised or destroyed); null for none.
ScriptObject* WrapAsyncOperationForScripts(AsyncOperation* operation);
