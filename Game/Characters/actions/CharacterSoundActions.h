// The character actions that play a one-shot sound only when the character can be heard: while
// the action's character's art is on screen, or while the hero's level lies within a range. Each
// finishes on the frame it enters.
//
// Holds PlayVisibleSfxAction and LevelRequiredPlayOneShot.
#pragma once

#include "Game/Characters/CharacterAction.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"

namespace Corvane::Speck
{
// The clip of the object variable through AudioManager.PlayOneShot, only while the action's
// character's art reports itself on the main camera.
class PlayVisibleSfxAction : public CharacterAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PlayVisibleSfxAction, CharacterAction, kGameAssemblyName, "Corvane.Speck",
                                   "PlayVisibleSfxAction")
public:
    PlayVisibleSfxAction();
    void OnEnter() override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmObject* m_audioClip = nullptr;
};

// Every clip of the list, at once and in order, when all three variables are set and the hero's
// level lies within [min, max].
class LevelRequiredPlayOneShot : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(LevelRequiredPlayOneShot, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "LevelRequiredPlayOneShot")
public:
    void OnEnter() override;

    ScriptArrayOf<StateWorks::StateKit::FsmObject*>* m_audioClip = nullptr;
    StateWorks::StateKit::FsmInt* m_minLevelRequirement = nullptr;
    StateWorks::StateKit::FsmInt* m_maxLevelRequirement = nullptr;
};
}
