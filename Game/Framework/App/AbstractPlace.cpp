/*
 * Gives places their identity and their parameters. Equality compares names, parameter counts and
 * then the single values, while the hash and the text use the name alone. The constructor
 * lowercases the name, so places built from "Shop" and "shop" can be equal.
 */
#include "Game/Framework/App/AbstractPlace.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"

namespace Corvane::App
{
AbstractPlace::AbstractPlace(ScriptString* name) : placeName(Framework::LowerInvariant(name)) {}

bool AbstractPlace::Equals(ScriptObject* other)
{
    if (other == static_cast<ScriptObject*>(this))
        return true;
    Place* place = FrameworkInterfaceOf<Place>(other);
    return place != nullptr && IsSamePlace(place);
}

int32_t AbstractPlace::GetHashCode()
{
    // Computes hash * 33 + unit over the UTF-16 units, unsigned so that overflow wraps: "a" gives
    // 5381 * 33 + 97 = 177670. Parameters are left out, so places that differ only in them share a
    // hash and are told apart by Equals.
    uint32_t hash = 5381;
    const char16_t* chars = ScriptRuntime::StringChars(placeName);
    for (int32_t i = 0; i < ScriptRuntime::StringLength(placeName); ++i)
        hash = (hash << 5) + hash + chars[i];
    return static_cast<int32_t>(hash);
}

ScriptString* AbstractPlace::ToString()
{
    return Framework::Text("Place[" + Framework::Utf8(placeName) + "]");
}

bool AbstractPlace::IsSamePlace(Place* p)
{
    if (p == nullptr || !ScriptStringEqual()(placeName, p->get_placeName()))
        return false;
    // The loop below walks only this place's entries, so without the count check additional
    // parameters of the other place would go unnoticed.
    if (get_paramCount() != p->get_paramCount())
        return false;
    // Values are compared by pointer: both places must hold the same object, not merely an equal
    // one.
    for (const auto& entry : m_params.Entries())
        if (entry.second != p->GetParam(entry.first))
            return false;
    return true;
}

ScriptArrayOf<ScriptString*>* AbstractPlace::get_paramNames()
{
    // Gives null, not an empty array, until SetParam has been called.
    if (!m_hasParams)
        return nullptr;
    ScriptArrayOf<ScriptString*>* names = ScriptNewArray<ScriptString*>(m_params.Count());
    int32_t i = 0;
    for (const auto& entry : m_params.Entries())
        (*names)[i++] = entry.first;
    return names;
}

ScriptObject* AbstractPlace::GetParam(ScriptString* name)
{
    ScriptObject** found = m_params.Find(name);
    // A missing name and a stored null look the same to the caller.
    return found != nullptr ? *found : nullptr;
}

Place* AbstractPlace::SetParam(ScriptString* name, ScriptObject* val)
{
    m_hasParams = true;
    m_params.Set(name, val);
    // Returning the place lets calls be chained.
    return this;
}
}

SCRIPT_MEMBERS(Corvane::App::AbstractPlace)
{
    builder.Abstract();
    builder.Interface<Corvane::App::Place>();
    SCRIPT_FIELD(placeName).NotSerialized();
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(ToString);
}
