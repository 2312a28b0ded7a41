// The manager context: one slot per manager kind (0-16 global managers, 17-21 level
// managers) and the class id of each slot, through which the engine reaches them.
#pragma once

#include "Runtime/core/objects/Object.h"

enum ManagerSlot : int
{
    kPlayerSettingsSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kAudioManagerSlot = 3,
    kScriptMapperSlot = 4,
    kScriptClassManagerSlot = 5,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kPhysicsManagerSlot = 9,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kResourceManagerSlot = 12,
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kNavMeshLayersSlot = 15,
    kPhysics2DSettingsSlot = 16,
    kSceneSettingsSlot = 17,
    kRenderSettingsSlot = 18,
    kHaloManagerSlot = 19,
    kLightmapSettingsSlot = 20,
    kNavMeshSettingsSlot = 21,
    kGlobalManagerSlotCount = 17,
    kManagerSlotCount = 22,
};

struct ManagerContext
{
    Object* m_Managers[kManagerSlotCount];
    ClassID m_ManagerClassIDs[kManagerSlotCount];
};

// The class name of each slot.
extern const char* const kManagerSlotClassNames[kManagerSlotCount];

// Defined in ManagerContext.cpp; visible here so that reaching a manager, which per-frame
// code does often, is a load rather than a call.
extern ManagerContext gManagerContext;

ManagerContext& GetManagerContext();
// Looks each slot's class up by name; -1 for classes this player does not contain.
void InitializeManagerContext();
inline Object* GetManagerFromContext(int slot) { return gManagerContext.m_Managers[slot]; }
inline Object* GetManagerPointerFromContext(int slot) { return gManagerContext.m_Managers[slot]; }
bool IsManagerInContext(int slot);
void SetManagerInContext(int slot, Object* manager);
