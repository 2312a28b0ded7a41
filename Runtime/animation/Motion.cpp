#include "Runtime/animation/Motion.h"

void Motion::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &Motion::RegisterClass, nullptr, nullptr, nullptr);
}
