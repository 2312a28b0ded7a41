/*
 * Guards the world map scene, then fills it. Awake checks that the application has started before
 * letting the base presenter wake; Start then connects the map presenter to its model, asks for
 * the music and takes the loading display away, in that order. The view supplies the clip, and the
 * music service plays it if it can be reached.
 */
#include "Game/FrontEnd/Map/MapScenePresenter.h"

#include "Game/Framework/AppStartup.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/FrontEnd/Map/MapModel.h"
#include "Game/FrontEnd/Map/MapPresenter.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "ScriptEngine/Application.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void MapScenePresenter::Awake()
{
    if (!AppStartup::get_appStarted())
    {
        // Returning before the base Awake keeps the base presenter from waking in a scene that is
        // about to be replaced.
        SE::Application::LoadLevel(SpeckPlaces::get_INIT()->sceneIx);
        return;
    }
    ScenePresenter::Awake();
}

void MapScenePresenter::Start()
{
    CreateMap();
    PlayMapMusic();
    if (LoadingDisplay* display = LoadingDisplay::get_instance(); display != nullptr && Framework::IsAlive(display))
        display->Display(false);
}

void MapScenePresenter::CreateMap()
{
    mapPresenter = GetComponentInChildren<MapPresenter>();
    Framework::Required(mapPresenter)->GoWith(ScriptNew<MapModel>());
}

void MapScenePresenter::PlayMapMusic()
{
    SE::AudioClip* music = TypedView() != nullptr ? TypedView()->get_mapMusic() : nullptr;
    // Missing music or a disabled locator leaves the map silent; the locator is tested before its
    // instance is fetched.
    if (music == nullptr || !ServiceLocator::get_isEnabled())
        return;
    if (auto* service = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>())
        service->PlayMusic(music, true, true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapScenePresenter)
{
    SCRIPT_FIELD(mapPresenter).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
}
