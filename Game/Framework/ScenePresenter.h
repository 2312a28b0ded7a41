// Scene presenters: each scene's presenter prepares the scene (DoSceneInit, a coroutine), then
// claims control from the application controller and serves the places of its scene.
// ScenePresenter serves one place named after its game object; MultiplaceScenePresenter (its own
// header) serves several.
#pragma once

#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"

class ScenePresenter : public MBGenericViewComponentPresenter, public virtual Corvane::App::PlaceController
{
    SCRIPT_CLASS(ScenePresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ScenePresenter")
public:
    using Place = Corvane::App::Place;

    Place* get_currentPlace() override { return currentPlace; }
    virtual bool DoGoTo(Place*) { return true; }
    virtual Place* get_defaultPlace();
    bool GoToPlace(Place* place) override;
    // The scene's preparation: an engine enumerator; by default one that ends at once.
    virtual ScriptObject* DoSceneInit();
    bool HasPlace(Place* place) override;
    virtual bool ChangePlace(Place* place, bool addToPlaceHistory);
    void Go() override;
    void Awake() { Init(); }

    bool Init();
    ScriptObject* WaitForInitThenGoTo(Place* place);
    ScriptObject* InitAndAssumeControl();

    bool InitComplete() const { return m_sceneInitComplete; }
    void MarkInitComplete() { m_sceneInitComplete = true; }

    bool m_sceneInitBegan = false;
    bool m_sceneInitComplete = false;
    Place* currentPlace = nullptr;
};
