// The game's event bus: one process-wide channel on which components announce what happened in
// play. Handlers register per event record type and are called at once, in the order they were
// added, for records of exactly that type. Script code over the script side.
#pragma once

#include <gc/gc_allocator.h>
#include <vector>

#include "Game/Events/EventBusHandler.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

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
