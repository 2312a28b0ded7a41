// The application controller's implementation, made on first use on the object "AppController" kept
// across scene loads: it hands requests for places of the active place controller to it and loads
// any other place's scene behind a scene transition, then binds the new scene's presenter and sends
// it to the remembered place.
#pragma once

#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
struct Transition;
}

class DefaultAppControllerImpl : public RevazErevav::ScriptBehaviour, public virtual Corvane::App::AppControllerSpi
{
    SCRIPT_CLASS(DefaultAppControllerImpl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "DefaultAppControllerImpl")
public:
    using Place = Corvane::App::Place;
    using ScenePlace = Corvane::App::ScenePlace;
    using PlaceController = Corvane::App::PlaceController;

    // "default" at build index 1.
    static Place* get_DEFAULT_PLACE();

    void add_ApplicationPause(CvCallback* callback) override { ApplicationPause.push_back(callback); }
    void remove_ApplicationPause(CvCallback* callback) override;
    float get_loadProgress() override;
    Place* get_currentPlace() override;
    bool GoToPlace(Place* place) override { return GoToPlace(place, false); }
    bool GoToPlaceAsync(Place* place) override;
    void GoToPlaceWithoutTransitions(Place* p) override { GoToPlace(p, true); }
    void StartApp() override;
    void ChangeActiveController(PlaceController* c) override;
    // Not supported: raises the not-supported error.
    bool HasPlace(Place* place) override;
    virtual bool GoToPlace(Place* place, bool skipTransitions);
    virtual bool LoadSceneAndPlace(Place* place) { return LoadSceneAndPlace(place, false); }
    virtual bool LoadSceneAndPlace(Place* place, bool skipTransitions);
    virtual void TransitionToScene(ScenePlace* place);

    bool get_loadScenesAsync() const { return m_loadScenesAsync; }
    void set_loadScenesAsync(bool value);
    Place* get_nextPlace() const { return m_nextPlace; }
    Place* get_defaultPlace() const { return defaultPlace; }
    void set_defaultPlace(Place* value) { defaultPlace = value; }
    bool get_dontUnloadResourcesOnSceneLoad() const { return dontUnloadResourcesOnSceneLoad; }
    void set_dontUnloadResourcesOnSceneLoad(bool value) { dontUnloadResourcesOnSceneLoad = value; }
    PlaceController* get_activeController() const { return m_activeController; }
    Corvane::Anim::Transition* get_activeSceneTransition() const { return m_activeSceneTransition; }

    void Awake();
    void OnApplicationPause(bool pause);
    void OnDarevPlayerMessage(ScriptString* message);

    static inline Place* DEFAULT_PLACE = nullptr;
    bool m_loadScenesAsync = false;
    Place* m_nextPlace = nullptr;
    PlaceController* m_activeController = nullptr;
    Corvane::Anim::Transition* m_activeSceneTransition = nullptr;
    CvCallbackList ApplicationPause;
    Place* defaultPlace = nullptr;
    bool dontUnloadResourcesOnSceneLoad = false;

private:
    void LoadScene(ScenePlace* place);

    bool forceNextLoadAsync = false;
    RevazErevav::AsyncOperation* asyncLoadOp = nullptr;
};
