// Actions that show, hide or toggle a game object's renderer (undoing it at exit), test whether
// a camera sees it and hand a cursor texture and the cursor's hide and lock flags to the state
// labels' GUI component; and TrackMouseMovement, a component scene data may attach that does
// nothing.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// toggle comes before visible; resetOnExit restores the flag found at entry (nothing when the
// entry found no renderer).
class SetVisibility : public FsmStateAction
{
    STATE_ACTION_CLASS(SetVisibility)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* toggle;
    FsmBool* visible;
    bool resetOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void DoSetVisibility(RevazErevav::GameObject* go);
    void ResetVisibility();

    bool initialVisibility = false;
    // Whether this visit's entry set a renderer's flag, so that its exit has one to put back.
    bool m_Changed = false;
};

class GameObjectIsVisible : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectIsVisible)
public:
    FsmOwnerDefault* gameObject;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoIsVisible(); }

private:
    void DoIsVisible();
};

// The values stay in force after the state is left, until another SetMouseCursor changes them.
class SetMouseCursor : public FsmStateAction
{
    STATE_ACTION_CLASS(SetMouseCursor)
public:
    FsmTexture* cursorTexture;
    FsmBool* hideCursor;
    FsmBool* lockCursor;

    void Reset() override;
    void OnEnter() override;
};
}

class TrackMouseMovement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TrackMouseMovement, RevazErevav::ScriptBehaviour, kStateKitAssemblyName, "", "TrackMouseMovement")
public:
    void Start() {}
    void Update() {}
};
