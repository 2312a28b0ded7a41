// Level-script changes to the player's progress, each done on entry: items given, an ability
// granted, the hero's level or level cap raised, a building repaired, a quiet save (then the
// achievement testers), the level's rescued villagers committed for the next save, progress toward
// an achievement.
//
// Holds GiveItemAction, UnlockAbilityAction, LevelTobbin, RaiseTobbinMaxLevel,
// RepairBuildingAction, InvisibleSaveAction, LockInRescuedVillagersAction and AchievementAction.
#pragma once

#include "Game/Characters/ScriptedAction.h"

namespace StateWorks::StateKit
{
class FsmFloat;
class FsmInt;
class FsmString;
}

namespace Corvane::Speck
{
class GiveItemAction : public ScriptedAction
{
    SCRIPT_CLASS(GiveItemAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "GiveItemAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_itemIdToGive = nullptr;
    StateWorks::StateKit::FsmInt* m_quantity = nullptr;
};

class UnlockAbilityAction : public ScriptedAction
{
    SCRIPT_CLASS(UnlockAbilityAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "UnlockAbilityAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_abilityId = nullptr;
};

class LevelTobbin : public ScriptedAction
{
    SCRIPT_CLASS(LevelTobbin, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "LevelTobbin")
public:
    void OnEnter() override;
};

class RaiseTobbinMaxLevel : public ScriptedAction
{
    SCRIPT_CLASS(RaiseTobbinMaxLevel, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "RaiseTobbinMaxLevel")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmInt* m_desiredLevel = nullptr;
};

class RepairBuildingAction : public ScriptedAction
{
    SCRIPT_CLASS(RepairBuildingAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "RepairBuildingAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_buildingIdToRepair = nullptr;
};

class InvisibleSaveAction : public ScriptedAction
{
    SCRIPT_CLASS(InvisibleSaveAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "InvisibleSaveAction")
public:
    void OnEnter() override;
};

class LockInRescuedVillagersAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(LockInRescuedVillagersAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "LockInRescuedVillagersAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
};

// A level script's progress toward an achievement.
class AchievementAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(AchievementAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "AchievementAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_achievementId = nullptr;
    StateWorks::StateKit::FsmFloat* m_progress = nullptr;
};
}
