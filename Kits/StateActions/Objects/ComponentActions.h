// Actions that add, find, test, switch and remove components, naming the class by a text (one
// of the runtime's registered classes, as GameObject.AddComponent and GetComponent by name find
// them) or by the declared type of an object variable.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// Without a target nothing is added or logged.
class AddComponent : public FsmStateAction
{
    STATE_ACTION_CLASS(AddComponent)
public:
    FsmOwnerDefault* gameObject;
    FsmString* component;
    FsmObject* storeComponent;
    FsmBool* removeOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void DoAddComponent();

    RevazErevav::ObjectRef<RevazErevav::Component> addedComponent;
};

class AddScript : public FsmStateAction
{
    STATE_ACTION_CLASS(AddScript)
public:
    FsmOwnerDefault* gameObject;
    FsmString* script;
    FsmBool* removeOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void DoAddComponent(RevazErevav::GameObject* go);

    RevazErevav::ObjectRef<RevazErevav::Component> addedComponent;
};

class DestroyComponent : public FsmStateAction
{
    STATE_ACTION_CLASS(DestroyComponent)
public:
    FsmOwnerDefault* gameObject;
    FsmString* component;

    void Reset() override;
    void OnEnter() override;

private:
    void DoDestroyComponent(RevazErevav::GameObject* go);

    RevazErevav::ObjectRef<RevazErevav::Component> aComponent;
};

// Switches the behaviour for the life of the state (by default), turning it the other way at exit.
class EnableBehaviour : public FsmStateAction
{
    STATE_ACTION_CLASS(EnableBehaviour)
public:
    FsmOwnerDefault* gameObject;
    FsmString* behaviour;
    RevazErevav::ObjectRef<RevazErevav::Component> component;
    FsmBool* enable;
    FsmBool* resetOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;
    ScriptString* ErrorCheck() override;

private:
    void DoEnableBehaviour(RevazErevav::GameObject* go);

    RevazErevav::ObjectRef<RevazErevav::Behaviour> componentTarget;
};

// The component of the class the store variable declares.
class GetComponent : public FsmStateAction
{
    STATE_ACTION_CLASS(GetComponent)
public:
    FsmOwnerDefault* gameObject;
    FsmObject* storeComponent;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetComponent(); }

private:
    void DoGetComponent();
};

// store is declared by the stored data and written with the result of each test.
class HasComponent : public FsmStateAction
{
    STATE_ACTION_CLASS(HasComponent)
public:
    FsmOwnerDefault* gameObject;
    FsmString* component;
    FsmBool* removeOnExit;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* store;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void DoHasComponent(RevazErevav::GameObject* go);

    RevazErevav::ObjectRef<RevazErevav::Component> aComponent;
};

class GetTransform : public FsmStateAction
{
    STATE_ACTION_CLASS(GetTransform)
public:
    FsmGameObject* gameObject;
    FsmObject* storeTransform;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetTransform(); }

private:
    void DoGetTransform();
};
}
