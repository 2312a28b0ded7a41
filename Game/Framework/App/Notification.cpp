/*
 * Builds notifications with a lower-cased type and reads their content back. The body is a single
 * value that can be read as a flag, while the named properties live in a separate
 * insertion-ordered map. Readers ask for a property with the class they expect and get null when
 * it does not fit.
 */
#include "Game/Framework/App/Notification.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::App
{
ScriptString* LowerNotificationType(ScriptString* type)
{
    if (type == nullptr)
        Framework::Raise("ArgumentNullException", "Value cannot be null.\nParameter name: type");
    return Framework::LowerInvariant(type);
}

Notification::Notification(ScriptString* type, ScriptObject* body) : type(LowerNotificationType(type)), body(body) {}

// Tries bool, then int, then string. A null body is false, any non-zero int such as -1 is true,
// and a string must spell true or false, so the string "1" raises the cast error.
bool Notification::get_bodyAsBool()
{
    if (body == nullptr)
        return false;
    if (ScriptRuntime::ObjectIsInstanceOf(body, ScriptTypeOf<bool>()->klass))
        return *static_cast<bool*>(ScriptRuntime::ObjectUnbox(body));
    if (ScriptRuntime::ObjectIsInstanceOf(body, ScriptTypeOf<int32_t>()->klass))
        return *static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(body)) != 0;
    if (ScriptRuntime::ObjectIsInstanceOf(body, ScriptTypeOf<ScriptString*>()->klass))
    {
        const std::string text = Framework::Utf8(static_cast<ScriptString*>(body));
        std::string lower;
        // The cast to unsigned char matters: tolower has undefined behaviour for negative values,
        // which bytes of non-ASCII UTF-8 can give where char is signed.
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // For " True " the first kept index is 1 and the last is 4, so substr(1, 4) gives "true".
        // Blank text finds no index and falls through to the cast error.
        const size_t first = lower.find_first_not_of(" \t\r\n");
        const size_t last = lower.find_last_not_of(" \t\r\n");
        const std::string trimmed = first == std::string::npos ? "" : lower.substr(first, last - first + 1);
        if (trimmed == "true")
            return true;
        if (trimmed == "false")
            return false;
    }
    Framework::Raise("InvalidCastException", "Specified cast is not valid.");
}

Notification* Notification::Set(ScriptString* key, ScriptObject* value)
{
    m_properties.Set(key, value);
    return this;
}

ScriptObject* Notification::TryGet(ScriptString* key, const ScriptClass* klass)
{
    ScriptObject** found = m_properties.Find(key);
    // A missing property and one of another class both give null, so the caller cannot tell them
    // apart.
    return found != nullptr && ScriptRuntime::ObjectIsInstanceOf(*found, klass) ? *found : nullptr;
}

ScriptArrayOf<ScriptString*>* Notification::get_propertyNames()
{
    ScriptArrayOf<ScriptString*>* names = ScriptNewArray<ScriptString*>(m_properties.Count());
    int32_t i = 0;
    for (const auto& entry : m_properties.Entries())
        (*names)[i++] = entry.first;
    return names;
}

ScriptString* Notification::ToString()
{
    return Framework::Text("Notification[type: " + Framework::Utf8(type) +
                           ", body: " + ScriptRuntime::ObjectToStringUTF8(body, "") + "]");
}
}

SCRIPT_MEMBERS(Corvane::App::Notification)
{
    SCRIPT_FIELD(type).NotSerialized();
    SCRIPT_FIELD(body).NotSerialized();
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(get_bodyAsBool);
}
