/*
 * Keeps one table from class and event name to a subscribing function, and uses it to wait for an
 * event known only by name. Constructing a condition looks up the source's class and subscribes a
 * handler whose target is that condition; when the event fires, the handler sets the flag that
 * EventReceived reports. Classes must be registered before the condition is built, since the
 * lookup happens once.
 */
#include "Game/Framework/Test/WaitForEventCondition.h"

#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"

namespace
{
struct NamedEvent
{
    const ScriptClass* klass;
    std::string name;
    CvNamedEvents::Subscribe subscribe;
};

std::vector<NamedEvent>& NamedEventTable()
{
    // Built on first use, so registrations made during static initialisation find a ready table.
    static std::vector<NamedEvent> table;
    return table;
}

void ConditionEventHandler(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<WaitForEventCondition*>(callback.target)->m_received = true;
}
}

void CvNamedEvents::Register(const ScriptClass* klass, const std::string& eventName, Subscribe subscribe)
{
    // Registering a pair again replaces its entry, which is why Unregister can stop after one
    // removal.
    Unregister(klass, eventName);
    NamedEventTable().push_back({klass, eventName, subscribe});
}

void CvNamedEvents::Unregister(const ScriptClass* klass, const std::string& eventName)
{
    auto& table = NamedEventTable();
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->klass == klass && it->name == eventName)
        {
            table.erase(it);
            return;
        }
}

CvNamedEvents::Subscribe CvNamedEvents::Find(const ScriptClass* klass, const std::string& eventName)
{
    // Entries are tried in registration order, and the first whose class is the source's own or a
    // parent is returned.
    for (const NamedEvent& entry : NamedEventTable())
        if (entry.name == eventName && (entry.klass == klass || ScriptRuntime::ClassIsSubclassOf(klass, entry.klass, true)))
            return entry.subscribe;
    return nullptr;
}

WaitForEventCondition::WaitForEventCondition(ScriptObject* eventSource, ScriptString* eventName)
{
    const ScriptClass* klass = Framework::Required(eventSource)->GetScriptClass();
    if (CvNamedEvents::Subscribe subscribe = CvNamedEvents::Find(klass, Framework::Utf8(eventName)))
        subscribe(eventSource, CvCallback::Make(&ConditionEventHandler, this));
    else
        Framework::LogError("No event '" + Framework::Utf8(eventName) + "' on source type " +
                            ScriptRuntime::ClassGetFullName(klass));
}

SCRIPT_MEMBERS(WaitForEventCondition)
{
    SCRIPT_FIELD(m_received).Private();
}
