#include "Benchmarks/Runtime/core/time/ServicesBenchmarkSupport.h"

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/classes/ClassCallbackList.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"

void StartServicesForBenchmarks()
{
    static const bool started = [] {
        // Another benchmark of the program may have started the object model already.
        if (gObjectMap == nullptr)
        {
            ExecuteStaticInitializers();
            RegisterClassCallbackList();
        }
        GameObject::RegisterClassCallbacks();
        Component::RegisterClassCallbacks();
        Transform::RegisterClassCallbacks();
        Behaviour::RegisterClassCallbacks();
        TimeManager::RegisterClassCallbacks();
        DelayedCallManager::RegisterClassCallbacks();
        TagManager::RegisterClassCallbacks();
        RegisterAllClasses();
        InitializeMessageIdentifiers();
        InitializeManagerContext();
        InitializeAllClasses();
        PostInitializeAllClasses();
        BuildMessageHandlerTable();
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}
