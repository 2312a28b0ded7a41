// Internal calls of the terrain for scripts: RevazErevav.Terrain's native instance and its
// settings, the active terrains, RevazErevav.TerrainData::HasUser and the terrain collider's
// terrain data. The terrain's calls use the handle the script side keeps without checking it
// (only Construct makes one, only Cleanup destroys it). Uses the terrain instances and manager,
// the terrain collider and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetTerrainBindingGroups();
