// Handlers: void(const CvCallback&, Notification*).
#pragma once

#include "Game/Framework/App/Notification.h"
#include "Game/Framework/App/NotificationHandlerList.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/InsertionOrderedMap.h"

namespace Corvane::App
{
// The static helpers forward to one shared instance, made on first use, while the instance methods
// work on the handler map. Sending returns only after the handlers have run.
class NotificationBus : public ScriptObject
{
    SCRIPT_CLASS(NotificationBus, ScriptObject, kGameAssemblyName, "Corvane.App", "NotificationBus")
public:
    static NotificationBus* get_instance();
    static bool Add(ScriptString* type, CvCallback* handler) { return get_instance()->AddHandler(type, handler); }
    static bool Remove(ScriptString* type, CvCallback* handler)
    {
        return get_instance()->RemoveHandler(type, handler);
    }
    static void Send(ScriptString* type, ScriptObject* body) { get_instance()->SendWithBody(type, body); }
    static void Send(Notification* n) { get_instance()->SendNotification(n); }
    static void SendWith(ScriptString* type, std::initializer_list<std::pair<ScriptString*, ScriptObject*>> pairs)
    {
        get_instance()->SendWithParams(type, pairs);
    }

    bool AddHandler(ScriptString* type, CvCallback* handler);
    bool RemoveHandler(ScriptString* type, CvCallback* handler);
    void SendWithBody(ScriptString* type, ScriptObject* body);
    void SendWithParams(ScriptString* type, std::initializer_list<std::pair<ScriptString*, ScriptObject*>> pairs);
    void SendNotification(Notification* n);
    // Lower-cases the type before the lookup and raises the argument-null error for a null one.
    // With create false, an unknown type gives null.
    NotificationHandlerList* HandlersForType(ScriptString* type, bool create);

    static inline NotificationBus* INSTANCE = nullptr;

private:
    // Keys are lower-cased types. A list stays in the map after its last handler is removed, so a
    // later subscription uses it again.
    InsertionOrderedMap<ScriptString*, NotificationHandlerList*, ScriptStringEqual> m_handlersByNotificationType;
};
}
