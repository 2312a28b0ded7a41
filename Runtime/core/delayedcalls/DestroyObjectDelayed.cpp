/*
 * Destroys an object later by queueing a one-shot delayed call whose callback runs the immediate
 * destruction.
 */
#include "Runtime/core/delayedcalls/DestroyObjectDelayed.h"

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"

namespace
{
void DestroyObjectWhenDue(Object* object, void*)
{
    DestroyObjectImmediate(object, false);
}
} // namespace

void DestroyObjectDelayed(Object* object, float delaySeconds)
{
    // The repeat rate of 0 makes the call run once. Even with a delay of 0 the object outlives
    // this function, until a later matching pass.
    CallDelayed(DestroyObjectWhenDue, PPtr<Object>(object), delaySeconds, nullptr, 0.0f, nullptr,
                kRunFixedFrameRate | kRunDynamicFrameRate);
}
