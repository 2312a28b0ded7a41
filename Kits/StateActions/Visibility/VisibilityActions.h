// Actions that show, hide or toggle a game object's renderer (undoing it at exit) and test
// whether a camera sees it; and TrackMouseMovement, a component scene data may attach that does
// nothing.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// toggle comes before visible; resetOnExit restores the flag found at entry.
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
}

class TrackMouseMovement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TrackMouseMovement, RevazErevav::ScriptBehaviour, kStateKitAssemblyName, "", "TrackMouseMovement")
public:
    void Start() {}
    void Update() {}
};
