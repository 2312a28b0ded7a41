// Scene presenters: each scene's presenter prepares the scene (DoSceneInit, a coroutine), then
// claims control from the application controller and serves the places of its scene.
// ScenePresenter serves one place named after its game object; MultiplaceScenePresenter serves
// several through sub-presenters found in a place-presenter registry.
#pragma once

#include "Game/Framework/App/ScenePresenters.h"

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

class MultiplaceScenePresenter : public MBGenericViewComponentPresenter,
                                 public virtual Corvane::App::PlaceController
{
    SCRIPT_CLASS(MultiplaceScenePresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "",
                 "MultiplaceScenePresenter")
public:
    using Place = Corvane::App::Place;
    using PlaceController = Corvane::App::PlaceController;

    bool HasPlace(Place* place) override;
    Place* get_currentPlace() override;
    virtual Place* get_defaultPlace();
    bool GoToPlace(Place* place) override;
    virtual ScriptObject* DoSceneInit();
    virtual PlaceController* GetPresenterForPlace(Place* place);
    virtual bool ChangePlace(Place* place, bool addToPlaceHistory);
    void Go() override;
    void DoUnbind() override;
    void Awake() { Init(); }

    bool Init();
    void ClearActivePresenter();
    Corvane::App::PlacePresenterRegistry* get_placePresenterRegistry();
    ScriptObject* WaitForInitThenGoTo(Place* place);
    ScriptObject* InitAndAssumeControl();

    bool InitComplete() const { return m_sceneInit; }
    void MarkInitComplete() { m_sceneInit = true; }

    PlaceController* m_activePresenter = nullptr;
    Corvane::App::PlacePresenterRegistry* m_presenterRegistry = nullptr;
    bool m_sceneInit = false;
    bool m_sceneInitBegan = false;
};
