// Actions that find game objects by name, tag and distance, walk the transform hierarchy
// (children by name, index or in turn, parents, roots, random children) and re-parent objects.
// The tag "Untagged" means no tag filter.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// With a tag other than "Untagged" and a name, only an object with both.
class FindGameObject : public FsmStateAction
{
    STATE_ACTION_CLASS(FindGameObject)
public:
    FsmString* objectName;
    FsmString* withTag;
    FsmGameObject* store;

    void Reset() override;
    void OnEnter() override;
    ScriptString* ErrorCheck() override;
};

class FindChild : public FsmStateAction
{
    STATE_ACTION_CLASS(FindChild)
public:
    FsmOwnerDefault* gameObject;
    FsmString* childName;
    FsmGameObject* storeResult;

    void Reset() override;
    void OnEnter() override;

private:
    void DoFindChild();
};

// The first of equal distances wins; the machine's owner is skipped with ignoreOwner whatever
// gameObject names. A named object that is missing stores nothing.
class FindClosest : public FsmStateAction
{
    STATE_ACTION_CLASS(FindClosest)
public:
    FsmOwnerDefault* gameObject;
    FsmString* withTag;
    FsmBool* ignoreOwner;
    FsmBool* mustBeVisible;
    FsmGameObject* storeObject;
    FsmFloat* storeDistance;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFindClosest(); }

private:
    void DoFindClosest();
};

// Depth first through the whole subtree.
class GetChild : public FsmStateAction
{
    STATE_ACTION_CLASS(GetChild)
public:
    FsmOwnerDefault* gameObject;
    FsmString* childName;
    FsmString* withTag;
    FsmGameObject* storeResult;

    void Reset() override;
    void OnEnter() override;
    ScriptString* ErrorCheck() override;
    static RevazErevav::GameObject* DoGetChildByName(RevazErevav::GameObject* root, ScriptString* name,
                                                     ScriptString* tag);
};

class GetChildCount : public FsmStateAction
{
    STATE_ACTION_CLASS(GetChildCount)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* storeResult;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetChildCount();
};

// Indexes past the end wrap round; with no children or a negative index none is stored.
class GetChildNum : public FsmStateAction
{
    STATE_ACTION_CLASS(GetChildNum)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* childIndex;
    FsmGameObject* store;

    void Reset() override;
    void OnEnter() override;

private:
    RevazErevav::GameObject* DoGetChildNum(RevazErevav::GameObject* go);
};

// One child per entry of its state, in order; the entry after the last sends finishedEvent and
// the next starts again. The parent and the index survive exits and Reset.
class GetNextChild : public FsmStateAction
{
    STATE_ACTION_CLASS(GetNextChild)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* storeNextChild;
    FsmEvent* loopEvent;
    FsmEvent* finishedEvent;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetNextChild(RevazErevav::GameObject* parent);

    GameObjectRef go;
    int32_t nextChildIndex = 0;
};

class GetParent : public FsmStateAction
{
    STATE_ACTION_CLASS(GetParent)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* storeResult;

    void Reset() override;
    void OnEnter() override;
};

class GetRoot : public FsmStateAction
{
    STATE_ACTION_CLASS(GetRoot)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* storeRoot;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetRoot();
};

class GetRandomChild : public FsmStateAction
{
    STATE_ACTION_CLASS(GetRandomChild)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* storeResult;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetRandomChild();
};

class GetRandomObject : public FsmStateAction
{
    STATE_ACTION_CLASS(GetRandomObject)
public:
    FsmString* withTag;
    FsmGameObject* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetRandomObject(); }

private:
    void DoGetRandomObject();
};

class SetParent : public FsmStateAction
{
    STATE_ACTION_CLASS(SetParent)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* parent;
    FsmBool* resetLocalPosition;
    FsmBool* resetLocalRotation;

    void Reset() override;
    void OnEnter() override;
};
}
