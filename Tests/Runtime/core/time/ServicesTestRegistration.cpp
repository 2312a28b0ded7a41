// Registers the runtime service managers with the test program's class list.
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace
{
const bool gRegistered = AddTestClassRegistration([] {
    TimeManager::RegisterClassCallbacks();
    DelayedCallManager::RegisterClassCallbacks();
    TagManager::RegisterClassCallbacks();
});
}
