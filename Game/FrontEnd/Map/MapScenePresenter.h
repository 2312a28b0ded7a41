// The world map's scene presenter: it sends a map opened before the application started back to the
// start-up scene, else builds the map, plays its music and hides the loading display.
#pragma once

#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/FrontEnd/Map/MapSceneView.h"

namespace Corvane::Speck
{
class MapPresenter;

class MapScenePresenter : public PresenterTypes<ScenePresenter, NoModel, MapSceneView>
{
    SCRIPT_CLASS(MapScenePresenter, ScenePresenter, kGameAssemblyName, "Corvane.Speck", "MapScenePresenter")
public:
    // Before the application has started the start-up scene loads instead, and nothing else runs.
    void Awake();
    void Start();
    // The map presenter under the scene presenter, given a new model.
    void CreateMap();
    // The view's music, cross-faded in and looped unless it already plays.
    void PlayMapMusic();
    bool get_ViewIsChildComponent() override { return true; }

    MapPresenter* mapPresenter = nullptr;
};
}
