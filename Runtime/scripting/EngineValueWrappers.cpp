/*
 * Gives the RectOffset and GUIStyle script wrappers an engine value each, made by the constructor
 * and kept in m_Ptr, and registers a finalizer that destroys and frees it.
 */
#include "Runtime/scripting/EngineValueWrappers.h"

#include <new>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/Allocation.h"

namespace
{
// Engine values live in engine memory; the wrapper is collected, so its finalizer is the
// only owner that can give the value back.
template <class Value>
Value* NewEngineValue()
{
    void* memory = AllocateWithLabel(sizeof(Value), alignof(Value), kMemDefault, 0, __FILE__, __LINE__);
    return ::new (memory) Value();
}

template <class Wrapper>
void FinalizeWrapper(ScriptObject* object)
{
    Wrapper* wrapper = static_cast<Wrapper*>(object);
    // Null when there is no value or it has been given back, so a second run does nothing.
    if (wrapper->m_Ptr == nullptr)
        return;
    using Value = std::remove_pointer_t<decltype(wrapper->m_Ptr)>;
    // Destroyed by hand because placement new built it; the label matches the one in
    // NewEngineValue.
    wrapper->m_Ptr->~Value();
    FreeWithLabel(wrapper->m_Ptr, kMemDefault);
    wrapper->m_Ptr = nullptr;
}

template <class Wrapper, class Value>
Value* OwnNewEngineValue(Wrapper* wrapper)
{
    ScriptRuntime::RegisterFinalizer(wrapper, &FinalizeWrapper<Wrapper>);
    Value* value = NewEngineValue<Value>();
    ScriptRuntime::MarkOwnedByCollectedObject(value);
    return value;
}
} // namespace

namespace RevazErevav
{
RectOffset::RectOffset() : m_Ptr(OwnNewEngineValue<RectOffset, ::RectOffset>(this)) {}
GUIStyle::GUIStyle() : m_Ptr(OwnNewEngineValue<GUIStyle, ::GUIStyle>(this)) {}

SCRIPT_MEMBERS(RectOffset)
{
    SCRIPT_FIELD(m_Ptr).Private();
}

SCRIPT_MEMBERS(GUIStyle)
{
    SCRIPT_FIELD(m_Ptr).Private();
}
}
