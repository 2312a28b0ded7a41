#include "Tests/Support/Runtime/EngineClassStandIns.h"

#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace EngineClassStandIns
{
namespace
{
template <class T>
void RegisterStandInIfAbsent()
{
    if (GetRegisteredClass(T::kClassID) == nullptr)
        T::RegisterClass();
}

// A free class id whose callbacks run after every engine class's.
constexpr ClassID kStandInRegistrationSlot = 174;

void RegisterStandIns()
{
    RegisterStandInIfAbsent<Font>();
}

const bool gStandInsRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(kStandInRegistrationSlot, &RegisterStandIns, nullptr, nullptr, nullptr);
});
}
}
