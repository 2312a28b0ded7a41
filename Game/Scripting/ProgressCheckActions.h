// Level-script branches on the player's progress: all upgrades bought, enough of an item, the
// hero's level, a building repaired, a villager rescued ("yes"/"no" checks finish; pass/fail checks
// finish on a pass and send "fail" otherwise).
//
// Holds HasAllUpgradesCheck, ItemQuantityCheck, LevelRequirementAction, RepairedCheck,
// RequireAllOnAction, VillagerRescuedCheck and RequireItemAction.
#pragma once

#include "Game/Characters/ScriptedAction.h"

namespace StateWorks::StateKit
{
class FsmInt;
class FsmString;
}

namespace Corvane::Speck
{
class HasAllUpgradesCheck : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(HasAllUpgradesCheck, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "HasAllUpgradesCheck")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
};

class ItemQuantityCheck : public ScriptedAction
{
    SCRIPT_CLASS(ItemQuantityCheck, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "ItemQuantityCheck")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmInt* m_quantity = nullptr;
    StateWorks::StateKit::FsmString* m_itemIdToCheck = nullptr;
};

class LevelRequirementAction : public ScriptedAction
{
    SCRIPT_CLASS(LevelRequirementAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "LevelRequirementAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmInt* m_minLevel = nullptr;
};

class RepairedCheck : public ScriptedAction
{
    SCRIPT_CLASS(RepairedCheck, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "RepairedCheck")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmString* m_buildingIdToCheck = nullptr;
};

class RequireAllOnAction : public RepairedCheck
{
    SCRIPT_CLASS(RequireAllOnAction, RepairedCheck, kGameAssemblyName, "Corvane.Speck", "RequireAllOnAction")
};

class VillagerRescuedCheck : public ScriptedAction
{
    SCRIPT_CLASS(VillagerRescuedCheck, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "VillagerRescuedCheck")
public:
    void Reset() override;
    void OnEnter() override;
    // Found in the level in play, else rescued in the saved level records.
    static bool VillagerIsRescued(ScriptString* villagerId);

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmString* m_villagerIdToCheck = nullptr;
};

// Lets its state go one frame after entry; the item is not consulted.
class RequireItemAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(RequireItemAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "RequireItemAction")
public:
    void OnUpdate() override { Finish(); }

    StateWorks::StateKit::FsmString* m_itemId = nullptr;
};
}
