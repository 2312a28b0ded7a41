// A handler of one record type: a C++ body and the object it acts on. Two handlers are equal
// when both are.
#pragma once

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class EventBusHandler : public ScriptObject
{
    SCRIPT_CLASS(EventBusHandler, ScriptObject, kGameAssemblyName, "", "EventBusHandler")
public:
    using Body = void (*)(ScriptObject* target, ScriptObject* record);

    static EventBusHandler* Make(Body body, ScriptObject* target);
    void Call(ScriptObject* record) const { m_Body(target, record); }
    bool SameAs(const EventBusHandler* other) const
    {
        return other != nullptr && other->m_Body == m_Body && other->target == target;
    }

    ScriptObject* target;

private:
    Body m_Body;
};
