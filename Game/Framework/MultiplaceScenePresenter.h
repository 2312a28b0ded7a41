// A scene presenter that serves several places through sub-presenters found in a place-presenter
// registry.
#pragma once

#include "Game/Framework/App/ScenePresenterFaces.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"

// Being a PlaceController itself, it can be listed in another presenter's registry. Moves should
// enter through GoToPlace, which waits for the scene set-up; ChangePlace does not check it.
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
    // Target of Go and fallback of ChangePlace.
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

    // Null until the first successful ChangePlace and again after DoUnbind.
    PlaceController* m_activePresenter = nullptr;
    // Filled on first use by get_placePresenterRegistry, so read it through that getter.
    Corvane::App::PlacePresenterRegistry* m_presenterRegistry = nullptr;
    // Init's answer: while false, GoToPlace defers its move.
    bool m_sceneInit = false;
    // Keeps Init from starting the set-up twice; nothing in this class clears it.
    bool m_sceneInitBegan = false;
    // Set while this presenter asks its registry for a place.
    bool m_lookingUpPresenter = false;
};
