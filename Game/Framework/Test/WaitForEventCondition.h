// A wait of a play-mode scenario for an event of a source, subscribed by name through the table of
// named events classes fill (CvNamedEvents).
#pragma once

#include <string>

#include "Game/Framework/CvCallback.h"

// Events subscribed by name: a class lists its events with a subscription that attaches the
// handler void(const CvCallback&, ScriptObject* sender, ScriptObject* args) to a source. A
// lookup walks the source's class and its parents.
class CvNamedEvents
{
public:
    using Subscribe = void (*)(ScriptObject* source, CvCallback* handler);
    static void Register(const ScriptClass* klass, const std::string& eventName, Subscribe subscribe);
    static void Unregister(const ScriptClass* klass, const std::string& eventName);
    static Subscribe Find(const ScriptClass* klass, const std::string& eventName);
};

class WaitForEventCondition : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WaitForEventCondition, ScriptObject, kGameAssemblyName, "", "WaitForEventCondition")
public:
    // Logs "No event '<name>' on source type <type>" when the source has no such event.
    WaitForEventCondition(ScriptObject* eventSource, ScriptString* eventName);
    WaitForEventCondition() = default;
    bool EventReceived() const { return m_received; }

    bool m_received = false;
};
