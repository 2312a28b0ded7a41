// Waits of level scripts: each holds its state until something happens in play (kills of one
// kind, the hero's death, the hero and first room ready, a hero level, a room entered, an item
// changing hands), subscribing on entry and unsubscribing on exit.
//
// Holds WaitForEnemyKills, WaitForTobbinDeath, WaitForTobbinInit, WaitForTobbinLevel,
// WaitForRoomAction and WaitToGetItem.
#pragma once

#include "Game/Characters/ScriptedAction.h"

namespace StateWorks::StateKit
{
class FsmInt;
class FsmString;
}

namespace Corvane::Speck
{
class TobbinStats;

class WaitForEnemyKills : public ScriptedAction
{
    SCRIPT_CLASS(WaitForEnemyKills, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitForEnemyKills")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleEnemyDied(ScriptObject* e);
    int32_t get_killCount() const { return killCount; }
    void set_killCount(int32_t value) { killCount = value; }

    StateWorks::StateKit::FsmString* m_enemyId = nullptr;
    StateWorks::StateKit::FsmInt* m_quantityRequired = nullptr;
    int32_t killCount = 0;
};

class WaitForTobbinDeath : public ScriptedAction
{
    SCRIPT_CLASS(WaitForTobbinDeath, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitForTobbinDeath")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleTobbinDeath(ScriptObject* e);
};

class WaitForTobbinInit : public ScriptedAction
{
    SCRIPT_CLASS(WaitForTobbinInit, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitForTobbinInit")
public:
    void OnUpdate() override;
};

class WaitForTobbinLevel : public ScriptedAction
{
    SCRIPT_CLASS(WaitForTobbinLevel, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitForTobbinLevel")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleLevelChangeEvent();

    StateWorks::StateKit::FsmInt* m_level = nullptr;
    // The statistics subscribed to, so exit leaves the same ones.
    TobbinStats* m_subscribedStats = nullptr;
};

class WaitForRoomAction : public ScriptedAction
{
    SCRIPT_CLASS(WaitForRoomAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitForRoomAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleNewRoom(ScriptObject* e);

    StateWorks::StateKit::FsmString* m_zoneName = nullptr;
    StateWorks::StateKit::FsmString* m_sectionName = nullptr;
    StateWorks::StateKit::FsmString* m_roomName = nullptr;
};

class WaitToGetItem : public ScriptedAction
{
    SCRIPT_CLASS(WaitToGetItem, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitToGetItem")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleInventoryEvent(ScriptObject* e);
    int32_t get_quantityGotten() const { return quantityGotten; }
    void set_quantityGotten(int32_t value) { quantityGotten = value; }

    StateWorks::StateKit::FsmInt* m_quantity = nullptr;
    StateWorks::StateKit::FsmString* m_itemIdToCheck = nullptr;
    int32_t quantityGotten = 0;
};
}
