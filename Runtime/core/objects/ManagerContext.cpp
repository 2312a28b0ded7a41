/*
 * Holds the single process-wide context: manager pointers, which start null, and class ids, which
 * InitializeManagerContext fills in. A slot number indexes both arrays and the name list.
 */
#include "Runtime/core/objects/ManagerContext.h"

ManagerContext gManagerContext;

// Follows the order of ManagerSlot: entry 13, NetworkManager, is kNetworkManagerSlot.
const char* const kManagerSlotClassNames[kManagerSlotCount] = {
    "PlayerSettings",  "InputManager",   "TagManager",           "AudioManager",      "ScriptMapper",
    "ScriptClassManager", "GraphicsSettings", "TimeManager",     "DelayedCallManager", "PhysicsManager",
    "BuildSettings",   "QualitySettings", "ResourceManager",      "NetworkManager",    "MasterServerInterface",
    "NavMeshLayers",   "Physics2DSettings", "SceneSettings",      "RenderSettings",    "HaloManager",
    "LightmapSettings", "NavMeshSettings"};

ManagerContext& GetManagerContext()
{
    return gManagerContext;
}

void InitializeManagerContext()
{
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        gManagerContext.m_ManagerClassIDs[slot] = ClassNameToID(kManagerSlotClassNames[slot]);
}

bool IsManagerInContext(int slot)
{
    return gManagerContext.m_Managers[slot] != nullptr;
}

// Stores the pointer without taking ownership; slot must be 0 to 21, as nothing checks it.
void SetManagerInContext(int slot, Object* manager)
{
    gManagerContext.m_Managers[slot] = manager;
}
