// Level-script actions on characters and props: a clip on every object with a tag, a clip queued
// on the hero, the owner's clip (waited for when asked), objects turned left, right or toward the
// hero, and the hero held in place.
//
// Holds AnimAction, TobbinQueueAnimAction, PlacementAnimAction, PlacementAnimFaceTobbinAction,
// FaceLeftRightAction, FaceTobbinAction and FreezeTobbinPosition.
#pragma once

#include "Game/Characters/ScriptedAction.h"

namespace StateWorks::StateKit
{
class FsmBool;
class FsmString;
}

namespace Corvane::Speck
{
class CvAnim;

// The first animation under the owner, else above it; one tagged "EditorOnly" is destroyed and
// counts as none.
CvAnim* FindOwnerAnim(StateWorks::StateKit::FsmStateAction* action);

class AnimAction : public ScriptedAction
{
    SCRIPT_CLASS(AnimAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "AnimAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_tagName = nullptr;
    StateWorks::StateKit::FsmString* m_animName = nullptr;
};

class TobbinQueueAnimAction : public ScriptedAction
{
    SCRIPT_CLASS(TobbinQueueAnimAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "TobbinQueueAnimAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_animName = nullptr;
};

// Waits (silently) for its owner to have an animation; finishes at once or when the clip ends on
// the game clock. Art destroyed while waiting counts as none and is looked for again.
class PlacementAnimAction : public ScriptedAction
{
    SCRIPT_CLASS(PlacementAnimAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "PlacementAnimAction")
public:
    void OnEnter() override;
    void OnUpdate() override;
    CvAnim* FindAnim() { return FindOwnerAnim(this); }

    StateWorks::StateKit::FsmString* m_animClipToPlay = nullptr;
    StateWorks::StateKit::FsmBool* m_finishAtEnd = nullptr;
    float m_finishTime = 0.0f;
    CvAnim* m_anim = nullptr;

private:
    void Play();
};

class PlacementAnimFaceTobbinAction : public ScriptedAction
{
    SCRIPT_CLASS(PlacementAnimFaceTobbinAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck",
                 "PlacementAnimFaceTobbinAction")
public:
    void OnEnter() override;
    void OnUpdate() override;
    CvAnim* FindAnim() { return FindOwnerAnim(this); }
    void FaceTobbin();

    StateWorks::StateKit::FsmBool* m_everyFrame = nullptr;
    CvAnim* m_anim = nullptr;
};

class FaceLeftRightAction : public ScriptedAction
{
    SCRIPT_CLASS(FaceLeftRightAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "FaceLeftRightAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_tagName = nullptr;
    StateWorks::StateKit::FsmBool* m_faceRight = nullptr;
};

class FaceTobbinAction : public ScriptedAction
{
    SCRIPT_CLASS(FaceTobbinAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "FaceTobbinAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_tagName = nullptr;
    StateWorks::StateKit::FsmBool* m_faceTobbin = nullptr;
};

class FreezeTobbinPosition : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(FreezeTobbinPosition, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "FreezeTobbinPosition")
public:
    void OnEnter() override;
    void OnUpdate() override;
    RevazErevav::Vector2 get_savedPosition() const { return savedPosition; }
    void set_savedPosition(RevazErevav::Vector2 value) { savedPosition = value; }

    RevazErevav::Vector2 savedPosition{};
};
}
