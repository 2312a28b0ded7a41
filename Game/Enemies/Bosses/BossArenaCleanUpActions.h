// What ends a boss fight: the clean-up actions that send the minions away and kill every enemy that
// evolves the hero without reward and for good, and the step to the ending cinematic after the last
// fight.
//
// Holds ForestBossDespawnAllEnemiesAction, DespawnAllBitBeastsAction and GoToEndingCinematicAction.
#pragma once

#include "Game/Characters/NpcAction.h"

namespace Corvane::Speck
{
// Despawns every minion on an active object that is not dying.
class ForestBossDespawnAllEnemiesAction : public NpcAction
{
    SCRIPT_CLASS(ForestBossDespawnAllEnemiesAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "ForestBossDespawnAllEnemiesAction")
public:
    void OnEnter() override;
};

// Kills every enabled enemy that evolves the hero, without rewards, and keeps each from respawning
// (also one that was dying already).
class DespawnAllBitBeastsAction : public NpcAction
{
    SCRIPT_CLASS(DespawnAllBitBeastsAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "DespawnAllBitBeastsAction")
public:
    void OnEnter() override;
};

// Asks the application controller for the ending cut scene and finishes.
class GoToEndingCinematicAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(GoToEndingCinematicAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "Corvane.Speck", "GoToEndingCinematicAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* m_finishedEvent = nullptr;
};
}
