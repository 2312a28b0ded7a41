#include "Runtime/animation/Motion.h"

namespace
{
// The clip registers its base first, so Motion's own registration finds it there.
void RegisterMotionIfAbsent()
{
    if (GetRegisteredClass(Motion::kClassID) == nullptr)
        Motion::RegisterClass();
}
}

void Motion::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &RegisterMotionIfAbsent, nullptr, nullptr, nullptr);
}
