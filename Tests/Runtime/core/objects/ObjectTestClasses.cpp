#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace ObjectTestClasses
{
namespace
{
template <class T>
void RegisterIfAbsent()
{
    if (GetRegisteredClass(T::kClassID) == nullptr)
        T::RegisterClass();
}

// A free class id whose register callback runs after every engine class's, so that a
// stand-in never takes the place of the real class.
constexpr ClassID kStandInRegistrationSlot = 228;

const bool gObjectTestClassesRegistered = AddTestClassRegistration(
    [] { RegisterClassCallbacks(kStandInRegistrationSlot, &RegisterStandInClasses, nullptr, nullptr, nullptr); });
}

void RegisterStandInClasses()
{
    RegisterIfAbsent<TestObject>();
    RegisterIfAbsent<TestNamedAsset>();
}
}
