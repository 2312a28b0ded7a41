// Actions that create copies of objects and empty objects at a spawn point, destroy objects or
// the owner, detach children, and switch objects (and every descendant) on and off.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
class CreateObject : public FsmStateAction
{
    STATE_ACTION_CLASS(CreateObject)
public:
    FsmGameObject* gameObject;
    FsmGameObject* spawnPoint;
    FsmVector3* position;
    FsmVector3* rotation;
    FsmGameObject* storeObject;
    FsmBool* networkInstantiate;
    FsmInt* networkGroup;

    void Reset() override;
    void OnEnter() override;
};

// Without a template, a new object named "EmptyObjectFromNull".
class CreateEmptyObject : public FsmStateAction
{
    STATE_ACTION_CLASS(CreateEmptyObject)
public:
    FsmGameObject* gameObject;
    FsmGameObject* spawnPoint;
    FsmVector3* position;
    FsmVector3* rotation;
    FsmGameObject* storeObject;

    void Reset() override;
    void OnEnter() override;
};

// The children detached after the destruction is asked for survive it.
class DestroyObject : public FsmStateAction
{
    STATE_ACTION_CLASS(DestroyObject)
public:
    FsmGameObject* gameObject;
    FsmFloat* delay;
    FsmBool* detachChildren;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override {}
};

class DestroySelf : public FsmStateAction
{
    STATE_ACTION_CLASS(DestroySelf)
public:
    FsmBool* detachChildren;

    void Reset() override;
    void OnEnter() override;
};

class DetachChildren : public FsmStateAction
{
    STATE_ACTION_CLASS(DetachChildren)
public:
    FsmOwnerDefault* gameObject;

    void Reset() override { gameObject = nullptr; }
    void OnEnter() override;
    static void DoDetachChildren(RevazErevav::GameObject* go);
};

// Recursive switching sets every descendant's own flag; resetOnExit applies the opposite to the
// object switched last.
class ActivateGameObject : public FsmStateAction
{
    STATE_ACTION_CLASS(ActivateGameObject)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* activate;
    FsmBool* recursive;
    bool resetOnExit;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoActivateGameObject(); }
    void OnExit() override;
    void SetActiveRecursively(RevazErevav::GameObject* go, bool state);

private:
    void DoActivateGameObject();

    GameObjectRef activatedGameObject;
};
}
