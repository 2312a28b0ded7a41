/*
 * Logs the name of each place announced on the event bus while enabled. The bus calls a free
 * function, which passes the record to HandlePlaceChanged; scene places are renamed there by their
 * build index.
 */
#include "Game/Demo/PlaceLog.h"

#include <array>

#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/World/SpeckPlaces.h"

namespace
{
// Keep the array size equal to the number of entries. A larger size would fill the rest with null
// pointers, which the loop in HandlePlaceChanged dereferences.
std::array<Corvane::App::IndexedScenePlace*, 7> GamePlaces()
{
    using Corvane::Speck::SpeckPlaces;
    return {SpeckPlaces::get_INIT(),     SpeckPlaces::get_TITLE(), SpeckPlaces::get_CINEMA(),
            SpeckPlaces::get_GAMEPLAY(), SpeckPlaces::get_DEMO_THX(), SpeckPlaces::get_MAP(),
            SpeckPlaces::get_ENDING_CINEMA()};
}

void LogPlaceChanged(ScriptObject* target, ScriptObject* record)
{
    static_cast<PlaceLog*>(target)->HandlePlaceChanged(static_cast<PlaceChangedEvent*>(record));
}
}

void PlaceLog::Awake()
{
    DontDestroyOnLoad(get_gameObject());
}

void PlaceLog::OnEnable()
{
    EventBus::get_instance()->AddListener<PlaceChangedEvent>(EventBusHandler::Make(&LogPlaceChanged, this));
}

void PlaceLog::OnDisable()
{
    EventBus::get_instance()->RemoveListener<PlaceChangedEvent>(EventBusHandler::Make(&LogPlaceChanged, this));
}

void PlaceLog::HandlePlaceChanged(PlaceChangedEvent* e)
{
    Corvane::App::Place* place = e->get_place();
    if (place == nullptr)
    {
        Framework::LogInfo("Place: none");
        return;
    }
    // The controller's own default place loads the title's scene under another name: a scene
    // place is named after the game's place of the same build index.
    ScriptString* name = place->get_placeName();
    // A place that is not a scene place, or whose index matches none of the list, keeps its own
    // name. The loop does not stop at a match, so if two listed places shared an index the later
    // one would give the name.
    if (auto* scene = FrameworkViewAs<Corvane::App::IndexedScenePlace>(FrameworkObjectOf(place)))
        for (Corvane::App::IndexedScenePlace* known : GamePlaces())
            if (known->sceneIx == scene->sceneIx)
                name = known->get_placeName();
    Framework::LogInfo("Place: " + Framework::Utf8(name));
}

SCRIPT_MEMBERS(PlaceLog)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
