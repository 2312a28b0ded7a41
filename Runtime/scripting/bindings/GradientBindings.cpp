#include "Runtime/scripting/bindings/GradientBindings.h"

#include <new>

#include "Platform/ScriptRuntime/InternalCalls/GradientCalls.h"
#include "Runtime/core/math/Gradient.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/scripting/ScriptingGlue.h"

namespace
{
GradientNEW*& GradientPointerField(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("Gradient", "m_Ptr");
    return ScriptingFieldAt<GradientNEW*>(self, offset);
}

void Gradient_Init(ScriptingObjectPtr self)
{
    void* memory = AllocateWithLabel(sizeof(GradientNEW), alignof(GradientNEW), kMemDefault, 0, __FILE__, __LINE__);
    GradientNEW* gradient = ::new (memory) GradientNEW();
    // Freed from the script object's finalizer, out of the leak checker's sight.
    ScriptRuntime::MarkOwnedByCollectedObject(gradient);
    GradientPointerField(self) = gradient;
}

// The handle is cleared with the memory: left pointing at the freed gradient, a second Cleanup
// (the finalizer after an explicit one) would free it twice.
void Gradient_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    GradientNEW*& field = GradientPointerField(self);
    if (field == nullptr)
        return;
    field->~GradientNEW();
    FreeWithLabel(field, kMemDefault);
    field = nullptr;
}

const InternalCallEntry kGradientCalls[] = {
    BindInternalCall<InternalCalls::Gradient::Init>(&Gradient_Init),
    BindInternalCall<InternalCalls::Gradient::Cleanup>(&Gradient_Cleanup),
};

const InternalCallGroup kGradientBindingGroups[] = {
    {"RevazErevav.Gradient", kGradientCalls},
};
}

std::span<const InternalCallGroup> GetGradientBindingGroups()
{
    return kGradientBindingGroups;
}
