#include "Runtime/scripting/bindings/ObjectBindings.h"

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/scripting/bindings/ScriptingTags.h"

namespace
{
// RevazErevav.Object

bool Object_CompareBaseObjectsInternal(ScriptingObjectPtr a, ScriptingObjectPtr b)
{
    return CompareBaseObjects(a, b);
}

ScriptingObjectPtr Object_Internal_CloneSingle(ScriptingObjectPtr data)
{
    Object& source = ScriptingObjectToObjectChecked<Object>(data);
    return GetScriptingWrapper(CloneObject(source));
}

ScriptingObjectPtr Object_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr data,
                                                                    const ScriptRecords::Vector3& position,
                                                                    const ScriptRecords::Quaternion& rotation)
{
    Object& source = ScriptingObjectToObjectChecked<Object>(data);
    const Vector3f enginePosition(position.x, position.y, position.z);
    const Quaternionf engineRotation(rotation.x, rotation.y, rotation.z, rotation.w);
    return GetScriptingWrapper(InstantiateObject(source, enginePosition, engineRotation));
}

// RevazErevav.GameObject

// The script-side constructor's call: the new game object is bound to the calling object.
void GameObject_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptString* name)
{
    const std::string text = ScriptingStringToUTF8(name);
    GameObject* gameObject = CreateGameObjectWithTransform(name != nullptr ? text.c_str() : nullptr);
    BindScriptingWrapper(self, gameObject);
}

void GameObject_SetActive(ScriptingObjectPtr self, bool value)
{
    ScriptingObjectToObjectChecked<GameObject>(self).SetActive(value);
}

void GameObject_set_layer(ScriptingObjectPtr self, int32_t value)
{
    ScriptingObjectToObjectChecked<GameObject>(self).SetLayer(static_cast<uint32_t>(value));
}

void GameObject_set_tag(ScriptingObjectPtr self, ScriptString* value)
{
    GameObject& gameObject = ScriptingObjectToObjectChecked<GameObject>(self);
    gameObject.SetTag(static_cast<uint16_t>(ScriptingStringToTag(value)));
}

// RevazErevav.Component

void Component_set_tag(ScriptingObjectPtr self, ScriptString* value)
{
    GameObject* gameObject = ScriptingObjectToObjectChecked<Component>(self).GetGameObject();
    if (gameObject == nullptr)
        RaiseNullReferenceForObject(self);
    gameObject->SetTag(static_cast<uint16_t>(ScriptingStringToTag(value)));
}

template <class F>
InternalCallFunction Entry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kComponentCalls[] = {
    {"RevazErevav.Component::set_tag", Entry(&Component_set_tag)},
};

const InternalCallEntry kGameObjectCalls[] = {
    {"RevazErevav.GameObject::Internal_CreateGameObject", Entry(&GameObject_Internal_CreateGameObject)},
    {"RevazErevav.GameObject::SetActive", Entry(&GameObject_SetActive)},
    {"RevazErevav.GameObject::set_layer", Entry(&GameObject_set_layer)},
    {"RevazErevav.GameObject::set_tag", Entry(&GameObject_set_tag)},
};

const InternalCallEntry kObjectCalls[] = {
    {"RevazErevav.Object::CompareBaseObjectsInternal", Entry(&Object_CompareBaseObjectsInternal)},
    {"RevazErevav.Object::Internal_CloneSingle", Entry(&Object_Internal_CloneSingle)},
    {"RevazErevav.Object::INTERNAL_CALL_Internal_InstantiateSingle",
     Entry(&Object_INTERNAL_CALL_Internal_InstantiateSingle)},
};

const InternalCallGroup kGroups[] = {
    {"RevazErevav.Component", kComponentCalls},
    {"RevazErevav.GameObject", kGameObjectCalls},
    {"RevazErevav.Object", kObjectCalls},
};
}

std::span<const InternalCallGroup> GetObjectBindingGroups()
{
    return kGroups;
}

void RegisterObjectBindings()
{
    RegisterInternalCallGroups(GetObjectBindingGroups());
}
