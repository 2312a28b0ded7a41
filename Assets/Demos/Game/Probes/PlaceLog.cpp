/*
 * Logs each place change from the event bus, naming the game's own place where one has the same
 * scene index. The listener is a free function without state, so it needs no target, and enabling
 * and disabling the component add and remove it.
 */
#include "Assets/Demos/Game/Probes/PlaceLog.h"

#include <array>

#include "Game/Events/EventBus.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Places/SpeckPlaces.h"
#include "ScriptEngine/Debug.h"

namespace
{
// The game's place of the scene place's build index, else the place itself.
Corvane::App::Place* GamePlaceOf(Corvane::App::Place* place)
{
    using Corvane::App::IndexedScenePlace;
    using Corvane::Speck::SpeckPlaces;
    // A place that is not an indexed scene has no index to compare and is logged as it is.
    auto* scene = FrameworkViewAs<IndexedScenePlace>(FrameworkObjectOf(place));
    if (scene == nullptr)
        return place;
    const std::array<IndexedScenePlace*, 7> places = {
        SpeckPlaces::get_INIT(),     SpeckPlaces::get_TITLE(), SpeckPlaces::get_CINEMA(),       SpeckPlaces::get_GAMEPLAY(),
        SpeckPlaces::get_DEMO_THX(), SpeckPlaces::get_MAP(),   SpeckPlaces::get_ENDING_CINEMA()};
    // Matches by index, not by object, so a separate place object for the same scene gets the
    // game's name. An index outside this list falls through to the place given.
    for (IndexedScenePlace* known : places)
        if (known->sceneIx == scene->sceneIx)
            return known;
    return place;
}

void LogPlace(ScriptObject*, ScriptObject* record)
{
    Corvane::App::Place* place = static_cast<PlaceChangedEvent*>(record)->get_place();
    RevazErevav::Debug::Log(Framework::Text("Place: " + Corvane::App::PlaceText(GamePlaceOf(place))));
}
}

void PlaceLog::OnEnable()
{
    EventBus::get_instance()->AddListener<PlaceChangedEvent>(EventBusHandler::Make(&LogPlace, nullptr));
}

void PlaceLog::OnDisable()
{
    // Names the same function and null target as OnEnable did; the two must stay alike.
    EventBus::get_instance()->RemoveListener<PlaceChangedEvent>(EventBusHandler::Make(&LogPlace, nullptr));
}

SCRIPT_MEMBERS(PlaceLog)
{
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
