// What the actions on game objects, transforms, cameras, lights and materials share: the target
// of an owner-default parameter as a reference that tests a destroyed object as none, the owner
// option read directly (the machine's owner, or the named object's value), a component of a kind
// by the game object's property, and the "text + name" messages of the logs.
#pragma once

#include <string>

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace StateWorks::StateKit::Actions
{
using GameObjectRef = RevazErevav::ObjectRef<RevazErevav::GameObject>;

// The stored values of a space parameter: the engine's Space.
inline constexpr int32_t kSpaceWorld = static_cast<int32_t>(RevazErevav::Space::World);
inline constexpr int32_t kSpaceSelf = static_cast<int32_t>(RevazErevav::Space::Self);

// The machine's owner-default target (Fsm::GetOwnerDefaultTarget).
inline GameObjectRef OwnerDefaultTarget(FsmStateAction* action, FsmOwnerDefault* ownerDefault)
{
    return action->get_Fsm()->GetOwnerDefaultTarget(ownerDefault);
}

// The owner option read by the action itself: UseOwner gives the machine's owner, any other
// option the named object's value.
inline GameObjectRef OwnerOptionTarget(FsmStateAction* action, FsmOwnerDefault* ownerDefault)
{
    if (Required(ownerDefault)->ownerOption == OwnerDefaultOption::UseOwner)
        return action->get_Owner();
    return ReadValue(ownerDefault->gameObject);
}

// The base with each axis that is not None put in its place.
inline RevazErevav::Vector3 WithAxes(RevazErevav::Vector3 base, FsmFloat* x, FsmFloat* y, FsmFloat* z)
{
    if (!IsNone(x))
        base.x = ReadValue(x);
    if (!IsNone(y))
        base.y = ReadValue(y);
    if (!IsNone(z))
        base.z = ReadValue(z);
    return base;
}

// The object as T when it is one (a destroyed object counts as none), else none.
template <class T>
T* LiveAs(RevazErevav::Object* object)
{
    RevazErevav::ObjectRef<RevazErevav::Object> reference(object);
    return reference ? ScriptViewAs<T>(object) : nullptr;
}

// A message made of a fixed text and a name.
inline ScriptString* Message(const char* text, const ScriptString* name)
{
    return KitString(std::string(text) + KitText(name));
}
}
