// The game's event bus: one process-wide channel on which components announce what happened in
// play. Handlers register per event record type and are called at once, in the order they were
// added, for records of exactly that type. Script code over the script side.
#pragma once

#include <gc/gc_allocator.h>

#include <vector>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/EngineAssembly.h"

// The marker every event record implements.
struct SpeckEvent
{
    SCRIPT_VIRTUAL_INTERFACE(SpeckEvent, kGameAssemblyName, "", "SpeckEvent")
public:
    virtual ~SpeckEvent() = default;
};

// A handler of one record type: a C++ body and the object it acts on. Two handlers are equal
// when both are.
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

class EventBus : public ScriptObject
{
    SCRIPT_CLASS(EventBus, ScriptObject, kGameAssemblyName, "", "EventBus")
public:
    static EventBus* get_instance();

    // Appends the handler to the list of records of exactly `recordType`.
    void AddListener(ScriptClass* recordType, EventBusHandler* handler);
    // Removes the last equal handler; an emptied list leaves the table.
    void RemoveListener(ScriptClass* recordType, EventBusHandler* handler);
    template <class T>
    void AddListener(EventBusHandler* handler)
    {
        AddListener(ScriptClassOf<T>(), handler);
    }
    template <class T>
    void RemoveListener(EventBusHandler* handler)
    {
        RemoveListener(ScriptClassOf<T>(), handler);
    }
    // Calls the handlers registered for the record's exact type, as the list stood when the
    // raise began; a failing handler's exception ends the raise and reaches the sender.
    void Raise(ScriptObject* pEvent);

    // Whether any handler is registered for the type (an entry exists).
    bool HasEntry(ScriptClass* recordType) const;

    static inline EventBus* m_instance = nullptr;

private:
    struct Entry
    {
        ScriptClass* type;
        ScriptArrayOf<EventBusHandler*>* handlers;
    };
    Entry* FindEntry(ScriptClass* recordType);
    std::vector<Entry, gc_allocator<Entry>> m_delegateDictionary;
};
