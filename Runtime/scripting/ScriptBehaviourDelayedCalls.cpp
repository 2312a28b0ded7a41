// Delayed and repeated calls of a script method by name (Invoke, InvokeRepeating) and their
// cancellation, through the delayed-call manager. Each pending call owns a copy of the name.
#include <cstring>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingExceptions.h"

namespace
{
// After each fixed step and after the update walks.
constexpr int kInvokeMode = kRunFixedFrameRate | kRunDynamicFrameRate;
constexpr float kMinimumRepeatRate = 0.00001f;

char* CopyName(const char* name)
{
    const size_t size = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(AllocateWithLabel(size, 1, kMemString, 0, __FILE__, __LINE__));
    if (copy != nullptr)
        std::memcpy(copy, name, size);
    return copy;
}

void FreeName(void* name)
{
    FreeWithLabel(name, kMemString);
}

bool NameEquals(void* pending, void* wanted)
{
    return std::strcmp(static_cast<const char*>(pending), static_cast<const char*>(wanted)) == 0;
}
}

void ScriptBehaviour::InvokeDelayed(const char* name, float delay, float repeatRate)
{
    // Checked before the name is copied, so a refused call leaves nothing behind when the
    // exception unwinds into the calling script.
    if (repeatRate != 0.0f && !(repeatRate > kMinimumRepeatRate))
        RaiseDarevException("Invoke repeat rate has to be larger than 0.00001F)");
    char* copy = CopyName(name);
    if (copy == nullptr)
        return;
    CallDelayed(&ScriptBehaviour::InvokeByNameCallback, PPtr<Object>(this), delay, copy, repeatRate, &FreeName,
                kInvokeMode);
}

void ScriptBehaviour::CancelInvoke(const char* name)
{
    if (name == nullptr)
        return;
    CancelCallDelayed(GetInstanceID(), &ScriptBehaviour::InvokeByNameCallback, &NameEquals,
                      const_cast<char*>(name));
}

void ScriptBehaviour::InvokeByNameCallback(Object* behaviour, void* name)
{
    auto* self = static_cast<ScriptBehaviour*>(behaviour);
    if (self->GetInstance() == nullptr)
        return;
    self->CallMethodByName(static_cast<const char*>(name));
}
