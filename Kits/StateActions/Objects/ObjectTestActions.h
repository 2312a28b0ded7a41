// Actions that test game objects and branch by events (change, equality, tag, children, parent,
// none), read and write their tag, layer and name, and copy a game-object variable.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// Sends changedEvent in every update in which the value differs from the one at entry.
class GameObjectChanged : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectChanged)
public:
    FsmGameObject* gameObjectVariable;
    FsmEvent* changedEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    GameObjectRef previousValue;
};

// Two missing objects are equal.
class GameObjectCompare : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectCompare)
public:
    FsmOwnerDefault* gameObjectVariable;
    FsmGameObject* compareTo;
    FsmEvent* equalEvent;
    FsmEvent* notEqualEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGameObjectCompare(); }

private:
    void DoGameObjectCompare();
};

class GameObjectCompareTag : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectCompareTag)
public:
    FsmGameObject* gameObject;
    FsmString* tag;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoCompareTag(); }

private:
    void DoCompareTag();
};

class GameObjectHasChildren : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectHasChildren)
public:
    FsmOwnerDefault* gameObject;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoHasChildren(); }

private:
    void DoHasChildren();
};

// Nothing happens without a target or an object to test against.
class GameObjectIsChildOf : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectIsChildOf)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* isChildOf;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnEnter() override;

private:
    void DoIsChildOf(RevazErevav::GameObject* go);
};

class GameObjectIsNull : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectIsNull)
public:
    FsmGameObject* gameObject;
    FsmEvent* isNull;
    FsmEvent* isNotNull;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoIsGameObjectNull(); }

private:
    void DoIsGameObjectNull();
};

// The first tag that matches sends the event of its index; a tag without its event sends nothing.
class GameObjectTagSwitch : public FsmStateAction
{
    STATE_ACTION_CLASS(GameObjectTagSwitch)
public:
    FsmGameObject* gameObject;
    ScriptArrayOf<FsmString*>* compareTo;
    ScriptArrayOf<FsmEvent*>* sendEvent;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoTagSwitch(); }

private:
    void DoTagSwitch();
};

class GetLayer : public FsmStateAction
{
    STATE_ACTION_CLASS(GetLayer)
public:
    FsmGameObject* gameObject;
    FsmInt* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetLayer(); }

private:
    void DoGetLayer();
};

// The object's name, or the empty text when there is no object.
class GetName : public FsmStateAction
{
    STATE_ACTION_CLASS(GetName)
public:
    FsmGameObject* gameObject;
    FsmString* storeName;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetGameObjectName(); }

private:
    void DoGetGameObjectName();
};

class GetTag : public FsmStateAction
{
    STATE_ACTION_CLASS(GetTag)
public:
    FsmGameObject* gameObject;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetTag(); }

private:
    void DoGetTag();
};

class GetTagCount : public FsmStateAction
{
    STATE_ACTION_CLASS(GetTagCount)
public:
    FsmString* tag;
    FsmInt* storeResult;

    void Reset() override;
    void OnEnter() override;
};

class SetGameObject : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGameObject)
public:
    FsmGameObject* variable;
    FsmGameObject* gameObject;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { WriteValue(variable, ReadValue(gameObject)); }
};

class SetLayer : public FsmStateAction
{
    STATE_ACTION_CLASS(SetLayer)
public:
    FsmOwnerDefault* gameObject;
    int32_t layer;

    void Reset() override;
    void OnEnter() override;

private:
    void DoSetLayer();
};

class SetName : public FsmStateAction
{
    STATE_ACTION_CLASS(SetName)
public:
    FsmOwnerDefault* gameObject;
    FsmString* name;

    void Reset() override;
    void OnEnter() override;
};

class SetTag : public FsmStateAction
{
    STATE_ACTION_CLASS(SetTag)
public:
    FsmOwnerDefault* gameObject;
    FsmString* tag;

    void Reset() override;
    void OnEnter() override;
};

// Without a filter the direct children; with one, every object of the subtree carrying a
// component of that class (found among the runtime's classes, then as an engine class).
class SetTagsOnChildren : public FsmStateAction
{
    STATE_ACTION_CLASS(SetTagsOnChildren)
public:
    FsmOwnerDefault* gameObject;
    FsmString* tag;
    FsmString* filterByComponent;

    void Reset() override;
    void OnEnter() override;

private:
    void SetTag(RevazErevav::GameObject* parent);
    void UpdateComponentFilter();

    ScriptClass* componentFilter = nullptr;
};
}
