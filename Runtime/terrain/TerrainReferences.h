// References of a terrain asset resolved on whichever thread asks: the loading thread's
// threaded awake reads the layer textures and the stored atlas textures as well as the main
// thread does. Objects a terrain makes away from the main thread get no instance id there;
// MakeObjectWithoutInstanceID creates one with its class stamped, for the main thread to
// register later.
#pragma once

#include "Runtime/core/objects/ObjectDefines.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"

template <class T>
T* ResolveTerrainReference(const PPtr<T>& reference)
{
    Object* object = InstanceIDToObject(reference.GetInstanceID());
    if (object == nullptr || !object->IsDerivedFromClass(T::kClassID))
        return nullptr;
    return static_cast<T*>(object);
}

template <class T>
T* MakeObjectWithoutInstanceID(MemLabel label)
{
    Object* object = ProduceObject<T>(label, kCreateObjectFromThread);
    if (object == nullptr)
        return nullptr;
    object->SetInstanceIDAndStampClass(0);
    return static_cast<T*>(object);
}
