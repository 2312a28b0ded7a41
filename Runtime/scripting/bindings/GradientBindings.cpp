#include "Runtime/scripting/bindings/GradientBindings.h"

#include <new>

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

template <class F>
InternalCallFunction GradientEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kGradientCalls[] = {
    {"RevazErevav.Gradient::Init", GradientEntry(&Gradient_Init)},
    {"RevazErevav.Gradient::Cleanup", GradientEntry(&Gradient_Cleanup)},
};

const InternalCallGroup kGradientBindingGroups[] = {
    {"RevazErevav.Gradient", kGradientCalls},
};
}

std::span<const InternalCallGroup> GetGradientBindingGroups()
{
    return kGradientBindingGroups;
}
