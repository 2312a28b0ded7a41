/*
 * Keeps bindings in a static table indexed directly by binding type index, with one shared range
 * check: a bad index is logged on registration, ignored on removal and reads as an empty slot.
 */
#include "Runtime/core/modules/AnimationBindingRegistry.h"

#include "Runtime/core/logging/Log.h"

namespace
{
struct RegisteredBinding
{
    // Class id 0 with a null binding marks a free slot; Unregister restores exactly this state.
    ClassID classID = 0;
    const IAnimationBinding* binding = nullptr;
};

RegisteredBinding gBindings[kAnimationBindingTypeCount];

bool IsValidIndex(int index)
{
    return index >= 0 && index < kAnimationBindingTypeCount;
}
}

namespace AnimationBindingRegistry
{
void Register(ClassID classID, int bindingTypeIndex, const IAnimationBinding* binding)
{
    if (!IsValidIndex(bindingTypeIndex))
    {
        LogError("Animation binding type index " + std::to_string(bindingTypeIndex) + " is out of range");
        return;
    }
    gBindings[bindingTypeIndex] = {classID, binding};
}

void Unregister(int bindingTypeIndex)
{
    if (IsValidIndex(bindingTypeIndex))
        gBindings[bindingTypeIndex] = {};
}

const IAnimationBinding* GetBinding(int bindingTypeIndex)
{
    return IsValidIndex(bindingTypeIndex) ? gBindings[bindingTypeIndex].binding : nullptr;
}

ClassID GetClassID(int bindingTypeIndex)
{
    return IsValidIndex(bindingTypeIndex) ? gBindings[bindingTypeIndex].classID : 0;
}
}
