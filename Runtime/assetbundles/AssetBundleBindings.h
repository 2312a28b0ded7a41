// The internal calls of RevazErevav.AssetBundle and RevazErevav.AssetBundleCreateRequest:
// loading a bundle's asset by name and type, and the creation request's bundle and check flag.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetAssetBundleBindingGroups();
