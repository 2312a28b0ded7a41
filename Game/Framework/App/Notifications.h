// Notifications (Corvane.App): a small publish-subscribe bus through which framework services
// announce application-wide happenings (the top camera, the loading state) without knowing
// each other. Types are case-insensitive names; handlers are called synchronously in
// subscription order.
#pragma once

#include "Game/Framework/FrameworkSupport.h"

class AppNotifications : public ScriptObject
{
    SCRIPT_CLASS(AppNotifications, ScriptObject, kGameAssemblyName, "", "AppNotifications")
public:
    static constexpr const char* BECOME_TOP_CAMERA = "becometopcamera";
    static constexpr const char* LOADING = "loading";
};

namespace Corvane::App
{
class Notification : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Notification, ScriptObject, kGameAssemblyName, "Corvane.App", "Notification")
public:
    explicit Notification(ScriptString* type, ScriptObject* body = nullptr);
    Notification() = default;

    bool get_bodyAsBool();
    Notification* Set(ScriptString* key, ScriptObject* value);
    // The property when it exists and is a T (a script class), else null.
    ScriptObject* TryGet(ScriptString* key, const ScriptClass* type);
    ScriptArrayOf<ScriptString*>* get_propertyNames();
    ScriptString* ToString();
    ScriptString* get_type() { return type; }
    ScriptObject* get_body() { return body; }
    void set_body(ScriptObject* value) { body = value; }

    InsertionOrderedMap<ScriptString*, ScriptObject*, ScriptStringEqual> m_properties;
    ScriptString* type = nullptr;
    ScriptObject* body = nullptr;
};

// The handlers of one notification type, in subscription order.
class NotificationHandlerList : public ScriptObject
{
    SCRIPT_CLASS(NotificationHandlerList, ScriptObject, kGameAssemblyName, "Corvane.App", "NotificationHandlerList")
public:
    CvCallbackList handlers;
};

// Handlers: void(const CvCallback&, Notification*).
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
    NotificationHandlerList* HandlersForType(ScriptString* type, bool create);

    static inline NotificationBus* INSTANCE = nullptr;

private:
    InsertionOrderedMap<ScriptString*, NotificationHandlerList*, ScriptStringEqual> m_handlersByNotificationType;
};

// The type lower-cased (ASCII letters and the runtime's invariant lower case of others); a
// null type raises the argument-null error.
ScriptString* LowerNotificationType(ScriptString* type);
}
