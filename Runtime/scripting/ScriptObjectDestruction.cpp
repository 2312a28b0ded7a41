/*
 * Takes objects that scripts want gone down one of three paths: queued for the delayed-call pass,
 * destroyed at once, or dropped from memory. The queued path starts from an instance id and looks
 * the object up; the other two are handed the pointer. Only the queued path changes enabled state,
 * and only when no delay remains.
 */
#include "Runtime/scripting/ScriptObjectDestruction.h"

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/delayedcalls/DestroyObjectDelayed.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/logging/FormatString.h"

namespace
{
void DisableBehavioursOf(GameObject& gameObject)
{
    // The count is read again on each turn, so the index stays in range if the component list
    // shrinks while a behaviour is being disabled.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), ClassIDs::kBehaviour))
            continue;
        // The class test above is what makes this cast valid; a null component is passed over.
        if (auto* behaviour = static_cast<Behaviour*>(gameObject.GetComponentAtIndex(i)))
            behaviour->SetEnabled(false);
    }
}
}

void DestroyFromScript(InstanceID instanceID, float delaySeconds)
{
    Object* object = InstanceIDToObject(instanceID);
    if (object == nullptr)
        return;
    // A delay of 0 or -1 enters here, 0.5 does not.
    if (delaySeconds <= 0.0f)
    {
        if (object->IsDerivedFromClass(ClassIDs::kBehaviour))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (object->GetClassID() == GameObject::kClassID)
        {
            auto& gameObject = static_cast<GameObject&>(*object);
            DisableBehavioursOf(gameObject);
            // One level only: the behaviours of a grandchild are not touched here.
            ForEachChild(gameObject, [](GameObject& child) { DisableBehavioursOf(child); });
        }
    }
    DestroyObjectDelayed(object, delaySeconds);
}

void DestroyImmediateFromScript(Object* object)
{
    DestroyObjectImmediate(object, false);
}

void UnloadObjectImmediately(Object* object)
{
    if (object == nullptr)
        return;
    if (object->GetClassID() == GameObject::kClassID || object->IsDerivedFromClass(ClassIDs::kComponent) ||
        object->IsDerivedFromClass(ClassIDs::kAssetBundle))
    {
        LogError(FormatString("Cannot unload '%s' (%s): game objects, components and asset bundles are destroyed, "
                              "not unloaded.",
                              object->GetName(), object->GetClassName()),
                 object->GetInstanceID());
        return;
    }
    DestroyLoadedObject(object);
}
