// Registers the stand-ins of classes the service tests need.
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
    RegisterClassCallbacks(kStandInRegistrationSlot, &RegisterStandIns, nullptr, nullptr, nullptr);
});
}
}
