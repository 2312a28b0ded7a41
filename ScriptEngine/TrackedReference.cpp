// TrackedReference's equality: by the record pointer, zero counting as null.
#include "ScriptEngine/TrackedReference.h"

namespace RevazErevav
{
// Decides whether two script handles mean the same engine record, and lets scripts compare a
// handle with null. Equals and the header's inequality and truth operators all end in op_Equality,
// so the null rule lives in one place.
bool TrackedReference::op_Equality(TrackedReference* x, TrackedReference* y)
{
    if (x == nullptr && y == nullptr)
        return true;
    if (x == nullptr)
        return y->m_Ptr == nullptr;
    if (y == nullptr)
        return x->m_Ptr == nullptr;
    return x->m_Ptr == y->m_Ptr;
}

bool TrackedReference::Equals(ScriptObject* other)
{
    // The null test comes first because the class is read from the object itself. Any other type
    // becomes null in the call below, so the cast is made only on a real TrackedReference.
    const bool tracked = other != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(other),
                                                                              ScriptClassOf<TrackedReference>(), false);
    return op_Equality(this, tracked ? static_cast<TrackedReference*>(other) : nullptr);
}

SCRIPT_MEMBERS(TrackedReference)
{
    SCRIPT_FIELD(m_Ptr).Protected();
    SCRIPT_METHOD(op_Equality);
    SCRIPT_METHOD(op_Inequality);
    SCRIPT_METHOD(op_Implicit);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}
}
