/*
 * Keeps a table from record class to an array of handlers, searched in order by class pointer.
 * Adding and removing build a new array and swap it into the entry, so a change made by a handler
 * during a raise first counts at the next raise. An entry exists only while it holds at least one
 * handler, which is what HasEntry relies on.
 */
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"

#include <gc/gc_allocator.h>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Debug.h"

EventBus* EventBus::get_instance()
{
    if (m_instance == nullptr)
        m_instance = ScriptNew<EventBus>();
    return m_instance;
}

// Compares class pointers, so a handler for a base class is not found for a derived record. The
// result points into the vector and is good only until an entry is added or erased.
EventBus::Entry* EventBus::FindEntry(ScriptClass* recordType)
{
    for (Entry& entry : m_delegateDictionary)
        if (entry.type == recordType)
            return &entry;
    return nullptr;
}

bool EventBus::HasEntry(ScriptClass* recordType) const
{
    return const_cast<EventBus*>(this)->FindEntry(recordType) != nullptr;
}

// Lists are replaced, never changed in place: a raise keeps walking the list it took.
void EventBus::AddListener(ScriptClass* recordType, EventBusHandler* handler)
{
    // A missing handler is refused here: kept in the list, every later raise of the type would
    // fail on it before the handlers after it were called.
    if (handler == nullptr)
    {
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(
            ("EventBus was asked to add a null handler for " + ScriptRuntime::ClassGetFullName(recordType) +
             ". Taking no action.")
                .c_str()));
        return;
    }
    Entry* entry = FindEntry(recordType);
    const int32_t count = entry != nullptr ? entry->handlers->GetLength() : 0;
    // Equal handlers are not merged: one added twice is called twice and must be removed twice.
    ScriptArrayOf<EventBusHandler*>* handlers = ScriptNewArray<EventBusHandler*>(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*handlers)[i] = (*entry->handlers)[i];
    (*handlers)[count] = handler;
    if (entry != nullptr)
        entry->handlers = handlers;
    else
        m_delegateDictionary.push_back(Entry{recordType, handlers});
}

void EventBus::RemoveListener(ScriptClass* recordType, EventBusHandler* handler)
{
    Entry* entry = FindEntry(recordType);
    if (entry == nullptr)
        return;
    const int32_t count = entry->handlers->GetLength();
    int32_t removed = -1;
    // Searches from the end: removing A from A, B, A leaves A, B.
    for (int32_t i = count - 1; i >= 0 && removed < 0; --i)
        if ((*entry->handlers)[i]->SameAs(handler))
            removed = i;
    if (removed < 0)
        return;
    if (count == 1)
    {
        // The pointer's distance from the vector's start gives the index to erase.
        m_delegateDictionary.erase(m_delegateDictionary.begin() + (entry - m_delegateDictionary.data()));
        return;
    }
    ScriptArrayOf<EventBusHandler*>* handlers = ScriptNewArray<EventBusHandler*>(count - 1);
    for (int32_t i = 0, j = 0; i < count; ++i)
        if (i != removed)
            (*handlers)[j++] = (*entry->handlers)[i];
    entry->handlers = handlers;
}

void EventBus::Raise(ScriptObject* pEvent)
{
    if (pEvent == nullptr)
        return;
    Entry* entry = FindEntry(pEvent->GetScriptClass());
    if (entry == nullptr)
        return;
    // Hold the array, not the entry: a handler may add or remove listeners, which can move or
    // erase the entry.
    ScriptArrayOf<EventBusHandler*>* handlers = entry->handlers;
    for (int32_t i = 0; i < handlers->GetLength(); ++i)
        (*handlers)[i]->Call(pEvent);
}

SCRIPT_MEMBERS(EventBus)
{
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_METHOD(get_instance);
    builder.Method<static_cast<void (EventBus::*)(ScriptObject*)>(&EventBus::Raise)>("Raise");
}
