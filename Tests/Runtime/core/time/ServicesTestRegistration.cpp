// Registers the runtime service managers with the test program's class list, and the
// stand-ins of classes the service tests need.
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Tests/Runtime/core/time/ServicesTestClasses.h"

namespace ServicesTestClasses
{
namespace
{
template <class T>
void RegisterIfAbsent()
{
    if (GetRegisteredClass(T::kClassID) == nullptr)
        T::RegisterClass();
}

// A free class id whose callbacks run after every engine class's.
constexpr ClassID kStandInRegistrationSlot = 229;

void RegisterStandIns()
{
    RegisterIfAbsent<Mesh>();
    RegisterIfAbsent<Material>();
    RegisterIfAbsent<CapsuleCollider>();
    RegisterIfAbsent<MeshCollider>();
    RegisterIfAbsent<Camera>();
    RegisterIfAbsent<SkinnedMeshRenderer>();
}

const bool gRegistered = AddTestClassRegistration([] {
    TimeManager::RegisterClassCallbacks();
    DelayedCallManager::RegisterClassCallbacks();
    TagManager::RegisterClassCallbacks();
    RegisterClassCallbacks(kStandInRegistrationSlot, &RegisterStandIns, nullptr, nullptr, nullptr);
});
}
}
