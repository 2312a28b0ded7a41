/*
 * Finds game objects by name, tag, distance, chance or place in the hierarchy, stores the result
 * in a variable, and can also give an object a new parent. Most actions resolve a target from the
 * owner option, walk its Transform and finish in the same call; FindClosest and GetRandomObject
 * can repeat on each update instead. GetNextChild is the exception that keeps its place between
 * visits, so a state entered again and again steps through the children. When nothing is found,
 * some actions store null and others leave the variable as it was, which a caller has to know
 * before reusing it.
 */
#include "Kits/StateActions/Objects/HierarchyActions.h"

#include <cmath>
#include <limits>

#include "Kits/StateKit/ActionHelpers.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// "Untagged" stands for "no tag filter" in FindGameObject, FindClosest and GetRandomObject, so
// these can't be used to pick out just the objects without a tag. GetChild does not use this test.
bool IsUntagged(const ScriptString* tag)
{
    return KitText(tag) == "Untagged";
}

// Every active game object, or the objects with the tag when it filters.
ScriptArrayOf<SE::GameObject*>* Candidates(ScriptString* tag, bool emptyTagFilters)
{
    // An empty tag means every object to FindClosest, which passes false, but is searched for as a
    // tag by GetRandomObject, which passes true.
    const bool unfiltered = IsUntagged(tag) || (!emptyTagFilters && KitText(tag).empty());
    return unfiltered ? SE::Object::FindObjectsOfType<SE::GameObject>() : SE::GameObject::FindGameObjectsWithTag(tag);
}

// Lets a failed Transform lookup pass through as a null object, so that a missing child or parent
// clears the caller's variable.
SE::GameObject* ChildObject(SE::Transform* transform)
{
    return transform != nullptr ? transform->get_gameObject() : nullptr;
}
}

void FindGameObject::Reset()
{
    objectName = FsmString::op_Implicit(KitEmptyString());
    withTag = FsmString::op_Implicit(KitString("Untagged"));
    store = nullptr;
}

void FindGameObject::OnEnter()
{
    // Finishing first covers the early returns below, which need no Finish of their own.
    Finish();
    ScriptString* tag = ReadValue(withTag);
    ScriptString* wanted = ReadValue(objectName);
    if (!IsUntagged(tag))
    {
        // With a tag but no name, the engine's single lookup is enough.
        if (KitText(wanted).empty())
        {
            WriteValue(store, SE::GameObject::FindGameObjectWithTag(tag));
            return;
        }
        SE::GameObject* found = nullptr;
        // With both given, the first tagged object with the wanted name is taken; the found ==
        // nullptr test in the loop ends the search there. If none matches, null is stored.
        if (ScriptArrayOf<SE::GameObject*>* tagged = SE::GameObject::FindGameObjectsWithTag(tag))
            for (int32_t i = 0; i < tagged->GetLength() && found == nullptr; ++i)
                if (KitStringEquals((*tagged)[i]->get_name(), wanted))
                    found = (*tagged)[i];
        WriteValue(store, found);
        return;
    }
    // With "Untagged" the tag plays no part and the name alone decides.
    WriteValue(store, SE::GameObject::Find(wanted));
}

ScriptString* FindGameObject::ErrorCheck()
{
    if (KitText(ReadValue(objectName)).empty() && KitText(ReadValue(withTag)).empty())
        return KitString("Specify Name, Tag, or both.");
    return KitEmptyString();
}

void FindChild::Reset()
{
    gameObject = nullptr;
    childName = FsmString::op_Implicit(KitEmptyString());
    storeResult = nullptr;
}

void FindChild::OnEnter()
{
    DoFindChild();
    Finish();
}

void FindChild::DoFindChild()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    // A child that isn't found stores null, while a missing target above leaves storeResult as it
    // was.
    WriteValue(storeResult, ChildObject(target->get_transform()->FindChild(ReadValue(childName))));
}

void FindClosest::Reset()
{
    gameObject = nullptr;
    withTag = FsmString::op_Implicit(KitString("Untagged"));
    ignoreOwner = FsmBool::op_Implicit(true);
    mustBeVisible = FsmBool::op_Implicit(false);
    storeObject = nullptr;
    storeDistance = nullptr;
    everyFrame = false;
}

void FindClosest::OnEnter()
{
    DoFindClosest();
    if (!everyFrame)
        Finish();
}

void FindClosest::DoFindClosest()
{
    GameObjectRef reference = OwnerOptionTarget(this, gameObject);
    if (!reference)
        return;
    const SE::Vector3 from = reference->get_transform()->get_position();
    ScriptArrayOf<SE::GameObject*>* candidates = Candidates(ReadValue(withTag), false);
    // The options are read once before the loop, so that all candidates are judged by the same
    // values.
    const bool skipOwner = ReadValue(ignoreOwner);
    const bool visibleOnly = ReadValue(mustBeVisible);
    GameObjectRef self = get_Owner();
    SE::GameObject* closest = nullptr;
    // Starting at infinity lets the first candidate at any finite distance win.
    float best = std::numeric_limits<float>::infinity();
    const int32_t count = candidates != nullptr ? candidates->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        SE::GameObject* candidate = (*candidates)[i];
        // It is the owner of this action that is left out, even when the distances are measured
        // from another object.
        if (skipOwner && GameObjectRef(candidate) == self)
            continue;
        if (visibleOnly && !ActionHelpers::IsVisible(candidate))
            continue;
        // Squared distances order the candidates just as true ones do and save a root for each. An
        // offset of (3, 0, 4) compares as 25 and is stored as 5 at the end.
        const float distance = (candidate->get_transform()->get_position() - from).get_sqrMagnitude();
        // The strict comparison keeps the earlier candidate when two are equally far away.
        if (distance < best)
        {
            best = distance;
            closest = candidate;
        }
    }
    WriteValue(storeObject, closest);
    // When no candidate passed, best is still infinity, and that is the distance stored beside a
    // null object.
    if (!IsNone(storeDistance))
        WriteValue(storeDistance, std::sqrt(best));
}

void GetChild::Reset()
{
    gameObject = nullptr;
    childName = FsmString::op_Implicit(KitEmptyString());
    withTag = FsmString::op_Implicit(KitString("Untagged"));
    storeResult = nullptr;
}

void GetChild::OnEnter()
{
    // Written on every visit, so a missing target or a search without a match stores null.
    WriteValue(storeResult,
               DoGetChildByName(OwnerDefaultTarget(this, gameObject).Get(), ReadValue(childName), ReadValue(withTag)));
    Finish();
}

ScriptString* GetChild::ErrorCheck()
{
    if (KitText(ReadValue(childName)).empty() && KitText(ReadValue(withTag)).empty())
        return KitString("Specify Child Name, Tag, or both.");
    return KitEmptyString();
}

// Searches depth first: each child is tested, then everything below it, before the next sibling. A
// match deep under the first child therefore comes before a direct second child. The root itself
// is never tested.
SE::GameObject* GetChild::DoGetChildByName(SE::GameObject* root, ScriptString* name, ScriptString* tag)
{
    if (!GameObjectRef(root))
        return nullptr;
    // An empty name or tag places no condition, but two empty ones match nothing. "Untagged" is
    // compared like any other tag here, so name "Door" with tag "Untagged" passes over a child
    // "Door" that carries another tag.
    const bool anyName = KitText(name).empty();
    const bool anyTag = KitText(tag).empty();
    SE::Transform* transform = root->get_transform();
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        SE::GameObject* child = transform->GetChild(i)->get_gameObject();
        const bool matches = anyName ? !anyTag && KitStringEquals(child->get_tag(), tag)
                                     : KitStringEquals(child->get_name(), name) &&
                                           (anyTag || KitStringEquals(child->get_tag(), tag));
        if (matches)
            return child;
        if (SE::GameObject* below = DoGetChildByName(child, name, tag))
            return below;
    }
    return nullptr;
}

void GetChildCount::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
}

void GetChildCount::OnEnter()
{
    DoGetChildCount();
    Finish();
}

void GetChildCount::DoGetChildCount()
{
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        WriteValue(storeResult, target->get_transform()->get_childCount());
}

void GetChildNum::Reset()
{
    gameObject = nullptr;
    childIndex = FsmInt::op_Implicit(0);
    store = nullptr;
}

void GetChildNum::OnEnter()
{
    WriteValue(store, DoGetChildNum(OwnerDefaultTarget(this, gameObject).Get()));
    Finish();
}

SE::GameObject* GetChildNum::DoGetChildNum(SE::GameObject* target)
{
    if (!GameObjectRef(target))
        return nullptr;
    SE::Transform* transform = target->get_transform();
    const int32_t count = transform->get_childCount();
    const int32_t index = ReadValue(childIndex);
    // No child to name: none rather than a remainder by zero or a negative position.
    if (count == 0 || index < 0)
        return nullptr;
    // An index past the end wraps around: with 3 children, index 4 gives child 1.
    return transform->GetChild(index % count)->get_gameObject();
}

void GetNextChild::Reset()
{
    gameObject = nullptr;
    storeNextChild = nullptr;
    loopEvent = nullptr;
    finishedEvent = nullptr;
}

void GetNextChild::OnEnter()
{
    DoGetNextChild(OwnerDefaultTarget(this, gameObject).Get());
    Finish();
}

// Hands out one child per visit. With two children, the first two visits store child 0 and child 1
// and send loopEvent; the third stores nothing, sends finishedEvent and sets the index back, so a
// fourth begins again at child 0.
void GetNextChild::DoGetNextChild(SE::GameObject* parent)
{
    GameObjectRef target(parent);
    if (!target)
        return;
    // A different target than on the last visit starts from its first child, even if the walk
    // through the former one was not complete.
    if (!(target == go))
    {
        go = target;
        nextChildIndex = 0;
    }
    SE::Transform* transform = go->get_transform();
    // The count is read anew on each visit, so children removed in between end the walk early
    // instead of giving an index out of range.
    if (nextChildIndex >= transform->get_childCount())
    {
        nextChildIndex = 0;
        SendToOwnMachine(this, finishedEvent);
        return;
    }
    WriteValue(storeNextChild, transform->GetChild(nextChildIndex)->get_gameObject());
    // The index moves on before the event is sent, so the position is already right for whatever
    // the event sets off.
    ++nextChildIndex;
    SendToOwnMachine(this, loopEvent);
}

void GetParent::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
}

void GetParent::OnEnter()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    // Both a missing target and an object at the top of the hierarchy store null.
    WriteValue(storeResult, target ? ChildObject(target->get_transform()->get_parent()) : nullptr);
    Finish();
}

void GetRoot::Reset()
{
    gameObject = nullptr;
    storeRoot = nullptr;
}

void GetRoot::OnEnter()
{
    DoGetRoot();
    Finish();
}

void GetRoot::DoGetRoot()
{
    // The root is used without a null check, unlike the parent in GetParent, so this counts on
    // every transform having one. Without a target the variable is not written.
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        WriteValue(storeRoot, target->get_transform()->get_root()->get_gameObject());
}

void GetRandomChild::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
}

void GetRandomChild::OnEnter()
{
    DoGetRandomChild();
    Finish();
}

void GetRandomChild::DoGetRandomChild()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    SE::Transform* transform = target->get_transform();
    const int32_t count = transform->get_childCount();
    // Without children there is nothing to draw from, and storeResult keeps its old value;
    // GetRandomObject stores null in the like case.
    if (count == 0)
        return;
    // The count is passed as the upper bound, so this relies on Range leaving that bound out: 3
    // children give 0, 1 or 2.
    WriteValue(storeResult, transform->GetChild(SE::Random::Range(0, count))->get_gameObject());
}

void GetRandomObject::Reset()
{
    withTag = FsmString::op_Implicit(KitString("Untagged"));
    storeResult = nullptr;
    everyFrame = false;
}

void GetRandomObject::OnEnter()
{
    DoGetRandomObject();
    if (!everyFrame)
        Finish();
}

void GetRandomObject::DoGetRandomObject()
{
    ScriptArrayOf<SE::GameObject*>* candidates = Candidates(ReadValue(withTag), true);
    const int32_t count = candidates != nullptr ? candidates->GetLength() : 0;
    WriteValue(storeResult, count > 0 ? (*candidates)[SE::Random::Range(0, count)] : nullptr);
}

void SetParent::Reset()
{
    gameObject = nullptr;
    parent = nullptr;
    resetLocalPosition = nullptr;
    resetLocalRotation = nullptr;
}

void SetParent::OnEnter()
{
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
    {
        GameObjectRef newParent = ReadValue(parent);
        SE::Transform* transform = target->get_transform();
        // Without a parent given, the target is detached and moves to the top of the hierarchy.
        transform->set_parent(newParent ? newParent->get_transform() : nullptr);
        // The resets have to follow the change of parent, because local position and rotation are
        // relative to the parent. Done earlier, they would place the object at its former parent's
        // origin.
        if (ReadValue(resetLocalPosition))
            transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
        if (ReadValue(resetLocalRotation))
            transform->set_localRotation(SE::Quaternion::get_identity());
    }
    Finish();
}

SCRIPT_MEMBERS(FindGameObject)
{
    SCRIPT_FIELD(objectName);
    SCRIPT_FIELD(withTag);
    SCRIPT_FIELD(store);
}

SCRIPT_MEMBERS(FindChild)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(childName);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(FindClosest)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(withTag);
    SCRIPT_FIELD(ignoreOwner);
    SCRIPT_FIELD(mustBeVisible);
    SCRIPT_FIELD(storeObject);
    SCRIPT_FIELD(storeDistance);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetChild)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(childName);
    SCRIPT_FIELD(withTag);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetChildCount)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetChildNum)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(childIndex);
    SCRIPT_FIELD(store);
}

// nextChildIndex, which carries the walk from one visit to the next, is not among the listed
// fields.
SCRIPT_MEMBERS(GetNextChild)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeNextChild);
    SCRIPT_FIELD(loopEvent);
    SCRIPT_FIELD(finishedEvent);
}

SCRIPT_MEMBERS(GetParent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetRoot)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeRoot);
}

SCRIPT_MEMBERS(GetRandomChild)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetRandomObject)
{
    SCRIPT_FIELD(withTag);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetParent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(parent);
    SCRIPT_FIELD(resetLocalPosition);
    SCRIPT_FIELD(resetLocalRotation);
}
}
