// The script side's web requests: RevazErevav.WWW's internal calls over the engine's
// reference-counted request, the Texture2D made from a download and the coroutine wait for a
// yielded request. The script object's m_Ptr holds its one reference; every call but InitWWW and
// DestroyWWW raises "WWW class has already been disposed." once it is gone.
#pragma once

#include <span>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingGlue.h"

class Texture2D;

std::span<const InternalCallGroup> GetWWWBindingGroups();

// Installs the coroutine's wait for yielded requests.
void InstallWWWBindingHooks();

// A new, reset Texture2D with an instance id, awoken with the mode.
Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemLabel label);
