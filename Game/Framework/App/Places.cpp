/*
 * Gives places their identity, text form and scene loading, and keeps visited places on a stack. A
 * place is known by its lower-cased name and its parameters, while hashing uses the name alone.
 * The scene places differ in the key they hand to the engine's level load, an index or a name.
 * PlaceHistory forwards to a store made on first use, where a push drops a place equal to the
 * current top.
 */
#include "Game/Framework/App/Places.h"

#include <mutex>

#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::App
{
namespace
{
// Pushes and pops of the history hold it (main thread only in practice).
std::recursive_mutex s_PlaceHistoryLock;
}

std::string PlaceText(Place* place)
{
    return place != nullptr ? Framework::Utf8(place->ToString()) : "";
}

// Lower-casing here makes names case-blind: "Shop" and "shop" give the same place name and hash.
AbstractPlace::AbstractPlace(ScriptString* name) : placeName(Framework::LowerInvariant(name)) {}

// The other object may be of a different class: it has to implement Place and pass IsSamePlace.
bool AbstractPlace::Equals(ScriptObject* other)
{
    if (other == static_cast<ScriptObject*>(this))
        return true;
    Place* place = FrameworkInterfaceOf<Place>(other);
    return place != nullptr && IsSamePlace(place);
}

int32_t AbstractPlace::GetHashCode()
{
    // Each step is hash * 33 + char, wrapping in unsigned arithmetic: "a" (97) gives 5381 * 33 +
    // 97 = 177670. Parameters stay out, so SetParam leaves the hash unchanged and places with the
    // same name hash alike.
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
    // The counts are compared first because the loop below walks this place's entries and would
    // not notice extra ones in p.
    if (get_paramCount() != p->get_paramCount())
        return false;
    // Values are compared as pointers: two separate objects with equal contents count as
    // different.
    for (const auto& entry : m_params.Entries())
        if (entry.second != p->GetParam(entry.first))
            return false;
    return true;
}

ScriptArrayOf<ScriptString*>* AbstractPlace::get_paramNames()
{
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
    return found != nullptr ? *found : nullptr;
}

Place* AbstractPlace::SetParam(ScriptString* name, ScriptObject* val)
{
    m_hasParams = true;
    m_params.Set(name, val);
    return this;
}

// Name "shop" and index 3 give "Place(shop, 3)"; NamedScenePlace keeps the inherited form,
// "Place[shop]".
ScriptString* IndexedScenePlace::ToString()
{
    return Framework::Text("Place(" + Framework::Utf8(placeName) + ", " + std::to_string(sceneIx) + ")");
}

void IndexedScenePlace::LoadScene()
{
    RevazErevav::Application::LoadLevel(sceneIx);
}

RevazErevav::AsyncOperation* IndexedScenePlace::LoadSceneAsync()
{
    return RevazErevav::Application::LoadLevelAsync(sceneIx);
}

void NamedScenePlace::LoadScene()
{
    RevazErevav::Application::LoadLevel(sceneName);
}

RevazErevav::AsyncOperation* NamedScenePlace::LoadSceneAsync()
{
    return RevazErevav::Application::LoadLevelAsync(sceneName);
}

HomeScreen* HomeScreen::get_PLACE()
{
    if (PLACE == nullptr)
        PLACE = ScriptNew<HomeScreen>();
    return PLACE;
}

PlaceHistorySpi* PlaceHistory::get_impl()
{
    if (m_impl == nullptr)
        m_impl = ScriptNew<InMemPlaceHistory>();
    return m_impl;
}

void InMemPlaceHistory::PushPlace(Place* place)
{
    if (place == nullptr)
        Framework::Raise("ArgumentNullException", "Place cannot be null");
    std::lock_guard<std::recursive_mutex> lock(s_PlaceHistoryLock);
    // Going to the same place twice in a row leaves one entry: pushing A, A, B, A stores A, B, A.
    // Equals takes a script object, hence the conversion from the interface pointer.
    if (!m_history.empty() && m_history.back() != nullptr && m_history.back()->Equals(FrameworkObjectOf(place)))
        return;
    m_history.push_back(place);
}

Place* InMemPlaceHistory::PopPlace()
{
    std::lock_guard<std::recursive_mutex> lock(s_PlaceHistoryLock);
    if (m_history.empty())
        return nullptr;
    // Read before pop_back, which removes the entry.
    Place* top = m_history.back();
    m_history.pop_back();
    return top;
}

Place* InMemPlaceHistory::PeekPlace()
{
    return m_history.empty() ? nullptr : m_history.back();
}
}

SCRIPT_MEMBERS(Corvane::App::Place)
{
}

SCRIPT_MEMBERS(Corvane::App::ScenePlace)
{
    builder.Interface<Corvane::App::Place>();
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

SCRIPT_MEMBERS(Corvane::App::IndexedScenePlace)
{
    builder.Interface<Corvane::App::ScenePlace>();
    SCRIPT_FIELD(sceneIx).NotSerialized();
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(Corvane::App::NamedScenePlace)
{
    builder.Interface<Corvane::App::ScenePlace>();
    SCRIPT_FIELD(sceneName).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::App::HomeScreen)
{
    SCRIPT_STATIC_FIELD(PLACE);
}

SCRIPT_MEMBERS(Corvane::App::PlaceHistorySpi)
{
}

SCRIPT_MEMBERS(Corvane::App::PlaceHistory)
{
}

SCRIPT_MEMBERS(Corvane::App::InMemPlaceHistory)
{
    builder.Interface<Corvane::App::PlaceHistorySpi>();
}

SCRIPT_MEMBERS(PlaceChangedEvent)
{
    builder.Interface<SpeckEvent>();
}
