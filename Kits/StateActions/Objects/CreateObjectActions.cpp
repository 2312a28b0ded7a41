/*
 * Creates, destroys, detaches and switches game objects when a state is entered. Both creating
 * actions get their position and rotation from PlaceSpawn, then make the object and store it. The
 * destroying actions can let the children go so that they outlive their parent. ActivateGameObject
 * is the one action here that spans the state: it can repeat on each update, and it remembers the
 * object it switched so that OnExit can apply the opposite.
 */
#include "Kits/StateActions/Objects/CreateObjectActions.h"

#include "ScriptEngine/Network.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// Position in world space and rotation as Euler angles in degrees, which suits both a Quaternion
// for Instantiate and direct writes to a transform.
struct SpawnPlacement
{
    SE::Vector3 position;
    SE::Vector3 euler;
};

// From (0, 0, 0) turned one degree about y: at the spawn point (position an offset from it, its
// rotation unless one is given), else the given position and rotation.
SpawnPlacement PlaceSpawn(FsmGameObject* spawnPoint, FsmVector3* position, FsmVector3* rotation)
{
    SpawnPlacement placement{SE::Vector3(0.0f, 0.0f, 0.0f), SE::Vector3(0.0f, 1.0f, 0.0f)};
    if (GameObjectRef spawn = ReadValue(spawnPoint))
    {
        SE::Transform* transform = spawn->get_transform();
        // The offset is added along the world axes and is not turned with the spawn point: a spawn
        // point at (10, 0, 5) and a position of (0, 2, 0) give (10, 2, 5).
        placement.position = transform->get_position();
        if (!IsNone(position))
            placement.position = placement.position + ReadValue(position);
        // A given rotation replaces that of the spawn point and is not added to it.
        placement.euler = !IsNone(rotation) ? ReadValue(rotation) : transform->get_eulerAngles();
    }
    else
    {
        if (!IsNone(position))
            placement.position = ReadValue(position);
        if (!IsNone(rotation))
            placement.euler = ReadValue(rotation);
    }
    return placement;
}
}

void CreateObject::Reset()
{
    gameObject = nullptr;
    spawnPoint = nullptr;
    // None, not a zero vector, is what PlaceSpawn takes as "not given". With a spawn point turned
    // to (0, 90, 0), a none rotation keeps the 90 degrees, while a given (0, 0, 0) would turn the
    // copy back to zero.
    position = NoneParameter<FsmVector3>();
    rotation = NoneParameter<FsmVector3>();
    storeObject = nullptr;
    networkInstantiate = FsmBool::op_Implicit(false);
    networkGroup = FsmInt::op_Implicit(0);
}

void CreateObject::OnEnter()
{
    GameObjectRef original = ReadValue(gameObject);
    // Without an original nothing is made and storeObject keeps its value, unlike
    // CreateEmptyObject, which writes its variable on every visit.
    if (original)
    {
        const SpawnPlacement placement = PlaceSpawn(spawnPoint, position, rotation);
        const SE::Quaternion turn = SE::Quaternion::Euler(placement.euler);
        // networkGroup matters only for the network call; the local copy ignores it.
        SE::Object* copy = ReadValue(networkInstantiate)
                               ? SE::Network::Instantiate(original.Get(), placement.position, turn,
                                                          ReadValue(networkGroup))
                               : SE::Object::Instantiate(original.Get(), placement.position, turn);
        WriteValue(storeObject, LiveAs<SE::GameObject>(copy));
    }
    Finish();
}

void CreateEmptyObject::Reset()
{
    gameObject = nullptr;
    spawnPoint = nullptr;
    position = NoneParameter<FsmVector3>();
    rotation = NoneParameter<FsmVector3>();
    storeObject = nullptr;
}

void CreateEmptyObject::OnEnter()
{
    const SpawnPlacement placement = PlaceSpawn(spawnPoint, position, rotation);
    GameObjectRef original = ReadValue(gameObject);
    // The copy is made without a placement and moved afterwards, so that a copy and a newly made
    // object go through the same steps below.
    SE::GameObject* made = original ? LiveAs<SE::GameObject>(SE::Object::Instantiate(original.Get()))
                                    : ScriptNew<SE::GameObject>(KitString("EmptyObjectFromNull"));
    WriteValue(storeObject, made);
    if (made != nullptr)
    {
        SE::Transform* transform = made->get_transform();
        transform->set_position(placement.position);
        transform->set_eulerAngles(placement.euler);
    }
    Finish();
}

void DestroyObject::Reset()
{
    gameObject = nullptr;
    delay = FsmFloat::op_Implicit(0.0f);
}

void DestroyObject::OnEnter()
{
    if (GameObjectRef target = ReadValue(gameObject))
    {
        const float seconds = ReadValue(delay);
        // A delay of zero or less takes the call without a delay.
        if (seconds > 0.0f)
            SE::Object::Destroy(target.Get(), seconds);
        else
            SE::Object::Destroy(target.Get());
        // The target is still used after Destroy, so this relies on the destruction being carried
        // out later. The children are let go at once, even when the delay is 3 seconds.
        if (ReadValue(detachChildren))
            target->get_transform()->DetachChildren();
    }
    Finish();
}

void DestroySelf::Reset()
{
    detachChildren = FsmBool::op_Implicit(false);
}

void DestroySelf::OnEnter()
{
    if (GameObjectRef self = get_Owner())
    {
        // The children are detached first, as those still attached would be destroyed along with
        // the owner.
        if (ReadValue(detachChildren))
            self->get_transform()->DetachChildren();
        SE::Object::Destroy(self.Get());
    }
    Finish();
}

void DetachChildren::OnEnter()
{
    DoDetachChildren(OwnerDefaultTarget(this, gameObject).Get());
    Finish();
}

void DetachChildren::DoDetachChildren(SE::GameObject* go)
{
    if (GameObjectRef(go))
        go->get_transform()->DetachChildren();
}

void ActivateGameObject::Reset()
{
    gameObject = nullptr;
    activate = FsmBool::op_Implicit(true);
    recursive = FsmBool::op_Implicit(true);
    resetOnExit = false;
    everyFrame = false;
}

void ActivateGameObject::OnEnter()
{
    // A visit that finds no target restores nothing at exit, not the object of an earlier visit.
    activatedGameObject = GameObjectRef();
    DoActivateGameObject();
    if (!everyFrame)
        Finish();
}

void ActivateGameObject::OnExit()
{
    if (!activatedGameObject || !resetOnExit)
        return;
    // activate and recursive are read again at exit, so their latest values count. The result is
    // the opposite of activate, not the state before entry: an object that was already on and was
    // asked to be on ends up off.
    const bool restored = !ReadValue(activate);
    if (ReadValue(recursive))
        SetActiveRecursively(activatedGameObject.Get(), restored);
    else
        activatedGameObject->SetActive(restored);
}

void ActivateGameObject::DoActivateGameObject()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    if (ReadValue(recursive))
        SetActiveRecursively(target.Get(), ReadValue(activate));
    else
        target->SetActive(ReadValue(activate));
    // Set only after a switch was made. With everyFrame a later update may find another target,
    // and then only that one is restored.
    activatedGameObject = target;
}

// Switches the object itself before its children, down to the deepest level. Each object's own
// flag is overwritten, so a child that was off on its own before is not remembered.
void ActivateGameObject::SetActiveRecursively(SE::GameObject* go, bool state)
{
    go->SetActive(state);
    SE::Transform* transform = go->get_transform();
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        SetActiveRecursively(transform->GetChild(i)->get_gameObject(), state);
}

SCRIPT_MEMBERS(CreateObject)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(storeObject);
    SCRIPT_FIELD(networkInstantiate);
    SCRIPT_FIELD(networkGroup);
}

SCRIPT_MEMBERS(CreateEmptyObject)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(storeObject);
}

SCRIPT_MEMBERS(DestroyObject)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(detachChildren);
}

SCRIPT_MEMBERS(DestroySelf)
{
    SCRIPT_FIELD(detachChildren);
}

SCRIPT_MEMBERS(DetachChildren)
{
    SCRIPT_FIELD(gameObject);
}

// The private activatedGameObject is not listed, since OnEnter clears it on each visit.
SCRIPT_MEMBERS(ActivateGameObject)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(activate);
    SCRIPT_FIELD(recursive);
    SCRIPT_FIELD(resetOnExit);
    SCRIPT_FIELD(everyFrame);
}
}
