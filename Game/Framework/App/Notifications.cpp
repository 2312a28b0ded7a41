/*
 * Implements both the notification and the bus that carries it. A sender's type and body, or its
 * named pairs, become a notification whose type is lower-cased on construction. The bus then finds
 * the handler list for that type and calls each handler on the sender's thread before returning.
 * Handler lists are made by the first subscription, so sending to a type nobody has subscribed to
 * does nothing.
 */
#include "Game/Framework/App/Notifications.h"

#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::App
{
ScriptString* LowerNotificationType(ScriptString* type)
{
    if (type == nullptr)
        Framework::Raise("ArgumentNullException", "Value cannot be null.\nParameter name: type");
    return Framework::LowerInvariant(type);
}

// Lower-casing happens in the initializer, so a null type raises before the notification exists.
Notification::Notification(ScriptString* type, ScriptObject* body) : type(LowerNotificationType(type)), body(body) {}

bool Notification::get_bodyAsBool()
{
    if (body == nullptr)
        return false;
    if (ScriptRuntime::ObjectIsInstanceOf(body, ScriptTypeOf<bool>()->klass))
        return *static_cast<bool*>(ScriptRuntime::ObjectUnbox(body));
    // An int counts as true unless it is 0, so both 2 and -1 give true.
    if (ScriptRuntime::ObjectIsInstanceOf(body, ScriptTypeOf<int32_t>()->klass))
        return *static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(body)) != 0;
    if (ScriptRuntime::ObjectIsInstanceOf(body, ScriptTypeOf<ScriptString*>()->klass))
    {
        const std::string text = Framework::Utf8(static_cast<ScriptString*>(body));
        std::string lower;
        // Works byte by byte, going through unsigned char because tolower is undefined for
        // negative values other than EOF.
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Blanks, tabs and line ends around the word are ignored: "\tFALSE\n" gives first 1 and
        // last 5, and substr(1, 5) is "false".
        const size_t first = lower.find_first_not_of(" \t\r\n");
        const size_t last = lower.find_last_not_of(" \t\r\n");
        const std::string trimmed = first == std::string::npos ? "" : lower.substr(first, last - first + 1);
        if (trimmed == "true")
            return true;
        if (trimmed == "false")
            return false;
    }
    // Reached by bodies of other classes and by strings other than true or false. Raise must not
    // return here, as the method has no value left to give.
    Framework::Raise("InvalidCastException", "Specified cast is not valid.");
}

Notification* Notification::Set(ScriptString* key, ScriptObject* value)
{
    m_properties.Set(key, value);
    // Returns the notification itself so that calls can be chained.
    return this;
}

ScriptObject* Notification::TryGet(ScriptString* key, const ScriptClass* klass)
{
    ScriptObject** found = m_properties.Find(key);
    // The class check comes before the value is handed out, so a caller may cast a non-null result
    // to the class it asked for.
    return found != nullptr && ScriptRuntime::ObjectIsInstanceOf(*found, klass) ? *found : nullptr;
}

ScriptArrayOf<ScriptString*>* Notification::get_propertyNames()
{
    // The array is sized once from the count and filled in insertion order, so Count must agree
    // with the number of entries walked below. No properties give an empty array, not null.
    ScriptArrayOf<ScriptString*>* names = ScriptNewArray<ScriptString*>(m_properties.Count());
    int32_t i = 0;
    for (const auto& entry : m_properties.Entries())
        (*names)[i++] = entry.first;
    return names;
}

ScriptString* Notification::ToString()
{
    // Prints only type and body; the named properties do not appear.
    return Framework::Text("Notification[type: " + Framework::Utf8(type) +
                           ", body: " + ScriptRuntime::ObjectToStringUTF8(body, "") + "]");
}

NotificationBus* NotificationBus::get_instance()
{
    if (INSTANCE == nullptr)
        INSTANCE = ScriptNew<NotificationBus>();
    return INSTANCE;
}

NotificationHandlerList* NotificationBus::HandlersForType(ScriptString* type, bool create)
{
    // The lowered key serves both the lookup and the insertion, so "Loading" and "LOADING" share
    // one list.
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
    // Looks for an equal callback first, since a second entry would make the handler run twice per
    // notification.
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
            // Leaves the loop right after the erase, because the iterator is no longer valid for
            // another step.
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
    // The body stays null here, so handlers read the values through the named properties.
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
    // The size is read again on each pass, which is how a handler appended during the delivery
    // gets its turn. An index also survives the list moving its storage when it grows.
    for (size_t i = 0; i < list->handlers.size(); ++i)
        list->handlers[i]->Call<void, Notification*>(n);
}
}

SCRIPT_MEMBERS(AppNotifications)
{
}

SCRIPT_MEMBERS(Corvane::App::Notification)
{
    SCRIPT_FIELD(type).NotSerialized();
    SCRIPT_FIELD(body).NotSerialized();
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(get_bodyAsBool);
}

SCRIPT_MEMBERS(Corvane::App::NotificationHandlerList)
{
}

SCRIPT_MEMBERS(Corvane::App::NotificationBus)
{
    SCRIPT_STATIC_FIELD(INSTANCE);
}
