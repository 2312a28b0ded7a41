// The physics benchmarks' managers: a time manager and a physics manager in their slots while
// a benchmark runs, the previous ones put back when it ends.
#pragma once

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/PhysicsManager.h"

// Puts a fresh time manager and physics manager into the context's slots and restores the earlier
// pair on destruction. The initialisers read the old pointers before the constructor body
// overwrites the slots, and the physics manager is woken only once both slots are filled. The
// engine has to be started first, and nested instances have to end in reverse order.
class PhysicsBenchManagers
{
public:
    PhysicsBenchManagers()
        : m_PreviousTime(GetManagerPointerFromContext(kTimeManagerSlot)),
          m_PreviousPhysics(GetManagerPointerFromContext(kPhysicsManagerSlot)),
          m_Time(CreateObjectOfClass(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)),
          m_Physics(static_cast<PhysicsManager*>(
              CreateObjectOfClass(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)))
    {
        SetManagerInContext(kTimeManagerSlot, m_Time);
        SetManagerInContext(kPhysicsManagerSlot, m_Physics);
        m_Physics->AwakeFromLoad(kAwakeDefault);
    }
    ~PhysicsBenchManagers()
    {
        // The slots are restored before the managers are destroyed, so that neither slot is left
        // pointing at a dead object.
        SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
        SetManagerInContext(kPhysicsManagerSlot, m_PreviousPhysics);
        DestroySingleObject(m_Physics);
        DestroySingleObject(m_Time);
    }
    PhysicsBenchManagers(const PhysicsBenchManagers&) = delete;
    PhysicsBenchManagers& operator=(const PhysicsBenchManagers&) = delete;

    PhysicsManager& Physics() { return *m_Physics; }

private:
    Object* m_PreviousTime;
    Object* m_PreviousPhysics;
    Object* m_Time;
    PhysicsManager* m_Physics;
};
