/*
 * Delivers notifications synchronously to the handlers subscribed under their type. Lookups go
 * through one lower-casing step, so subscribers and senders may differ in letter case. While a
 * delivery runs, it is linked into its handler list, which lets a removal correct the position of
 * each delivery under way.
 */
#include "Game/Framework/App/NotificationBus.h"

#include "Game/Framework/CvCallback.h"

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
    // Sends and removals pass false, so a type without subscribers does not gain an empty list.
    if (!create)
        return nullptr;
    auto* list = ScriptNew<NotificationHandlerList>();
    m_handlersByNotificationType.Set(key, list);
    return list;
}

bool NotificationBus::AddHandler(ScriptString* type, CvCallback* handler)
{
    NotificationHandlerList* list = HandlersForType(type, true);
    // One callback is held at most once per type; a repeat returns false and keeps its first place
    // in the order.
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
    for (size_t at = 0; at < list->handlers.size(); ++at)
        if (list->handlers[at]->SameAs(handler))
        {
            // Goes through EraseAt rather than erasing directly, because running deliveries need
            // their indexes moved as well.
            list->EraseAt(at);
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
// reached, one removed before its turn is not, and a handler that removes itself (or one already
// called) does not make the walk pass over the handler after it.
void NotificationBus::SendNotification(Notification* n)
{
    NotificationHandlerList* list = HandlersForType(n->type, false);
    if (list == nullptr)
        return;
    // Links this delivery in for as long as it is in scope. The destructor restores the outer one
    // even when a handler throws, so the list does not keep a pointer into a dead stack frame.
    struct Delivery
    {
        explicit Delivery(NotificationHandlerList* on) : list(on)
        {
            walk.outer = list->m_Walks;
            list->m_Walks = &walk;
        }
        ~Delivery() { list->m_Walks = walk.outer; }
        NotificationHandlerList* list;
        NotificationHandlerList::Walk walk;
    } delivery(list);
    // The index is signed because EraseAt can take it to -1. With handlers A, B and C, if A
    // removes itself at index 0, the index becomes -1, the increment brings it back to 0, and B is
    // called next.
    for (ptrdiff_t& i = delivery.walk.index; i < static_cast<ptrdiff_t>(list->handlers.size()); ++i)
        list->handlers[static_cast<size_t>(i)]->Call<void, Notification*>(n);
}
}

SCRIPT_MEMBERS(Corvane::App::NotificationBus)
{
    SCRIPT_STATIC_FIELD(INSTANCE);
}
