#include "Game/Framework/App/NotificationBus.h"

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::App
{
NotificationBus* NotificationBus::get_instance()
{
    if (INSTANCE == nullptr)
        INSTANCE = ScriptNew<NotificationBus>();
    return INSTANCE;
}

NotificationHandlerList* NotificationBus::HandlersForType(ScriptString* type, bool create)
{
    ScriptString* key = LowerNotificationType(type);
    if (NotificationHandlerList** found = m_handlersByNotificationType.Find(key))
        return *found;
    if (!create)
        return nullptr;
    auto* list = ScriptNew<NotificationHandlerList>();
    m_handlersByNotificationType.Set(key, list);
    return list;
}

bool NotificationBus::AddHandler(ScriptString* type, CvCallback* handler)
{
    NotificationHandlerList* list = HandlersForType(type, true);
    for (CvCallback* existing : list->handlers)
        if (existing->SameAs(handler))
            return false;
    list->handlers.push_back(handler);
    return true;
}

bool NotificationBus::RemoveHandler(ScriptString* type, CvCallback* handler)
{
    NotificationHandlerList* list = HandlersForType(type, false);
    if (list == nullptr)
        return false;
    for (auto it = list->handlers.begin(); it != list->handlers.end(); ++it)
        if ((*it)->SameAs(handler))
        {
            list->handlers.erase(it);
            return true;
        }
    return false;
}

void NotificationBus::SendWithBody(ScriptString* type, ScriptObject* body)
{
    SendNotification(ScriptNew<Notification>(type, body));
}

void NotificationBus::SendWithParams(ScriptString* type,
                                     std::initializer_list<std::pair<ScriptString*, ScriptObject*>> pairs)
{
    Notification* notification = ScriptNew<Notification>(type);
    for (const auto& pair : pairs)
        notification->Set(pair.first, pair.second);
    get_instance()->SendNotification(notification);
}

// Walks the type's list by index while it runs: a handler added during the delivery is
// reached, one removed before its turn is not.
void NotificationBus::SendNotification(Notification* n)
{
    NotificationHandlerList* list = HandlersForType(n->type, false);
    if (list == nullptr)
        return;
    for (size_t i = 0; i < list->handlers.size(); ++i)
        list->handlers[i]->Call<void, Notification*>(n);
}
}

SCRIPT_MEMBERS(Corvane::App::NotificationBus)
{
    SCRIPT_STATIC_FIELD(INSTANCE);
}
