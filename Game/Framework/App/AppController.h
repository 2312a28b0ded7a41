// The application controller (Corvane.App): the application is always at a place; the
// controller hands requests for places of the active place controller to it and loads any
// other place's scene behind a scene transition, then binds the new scene's presenter and sends
// it to the remembered place. AppController is the static facade; DefaultAppControllerImpl,
// made on first use on the object "AppController" kept across scene loads, does the work.
#pragma once

#include "Game/Framework/App/Places.h"
#include "Game/Framework/Presenters.h"

namespace Corvane::App
{
struct PlaceController : virtual Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(PlaceController, kGameAssemblyName, "Corvane.App", "PlaceController")
public:
    virtual bool GoToPlace(Place* place) = 0;
    virtual bool HasPlace(Place* place) = 0;
    virtual Place* get_currentPlace() = 0;
};

// ApplicationPause callbacks: void(const CvCallback&, bool pause).
struct AppControllerSpi
{
    SCRIPT_VIRTUAL_INTERFACE(AppControllerSpi, kGameAssemblyName, "Corvane.App", "AppControllerSpi")
public:
    virtual ~AppControllerSpi() = default;
    virtual void add_ApplicationPause(CvCallback* callback) = 0;
    virtual void remove_ApplicationPause(CvCallback* callback) = 0;
    virtual float get_loadProgress() = 0;
    virtual Place* get_currentPlace() = 0;
    virtual bool GoToPlace(Place* place) = 0;
    virtual bool GoToPlaceAsync(Place* place) = 0;
    virtual bool HasPlace(Place* place) = 0;
    virtual void GoToPlaceWithoutTransitions(Place* p) = 0;
    virtual void StartApp() = 0;
    virtual void ChangeActiveController(PlaceController* c) = 0;
};

class AppController : public ScriptObject
{
    SCRIPT_CLASS(AppController, ScriptObject, kGameAssemblyName, "Corvane.App", "AppController")
public:
    static AppControllerSpi* get_impl();
    static void set_impl(AppControllerSpi* value) { m_impl = value; }
    static void add_ApplicationPause(CvCallback* callback) { get_impl()->add_ApplicationPause(callback); }
    static void remove_ApplicationPause(CvCallback* callback) { get_impl()->remove_ApplicationPause(callback); }
    static float get_loadProgress() { return get_impl()->get_loadProgress(); }
    static Place* get_currentPlace() { return get_impl()->get_currentPlace(); }
    static bool GoToPlaceAsync(Place* place) { return get_impl()->GoToPlaceAsync(place); }
    static bool GoToPlace(Place* place) { return get_impl()->GoToPlace(place); }
    static bool HasPlace(Place* place) { return get_impl()->HasPlace(place); }
    static void GoToPlaceWithoutTransitions(Place* place) { get_impl()->GoToPlaceWithoutTransitions(place); }
    static void StartApp() { get_impl()->StartApp(); }
    static void ChangeActiveController(PlaceController* c) { get_impl()->ChangeActiveController(c); }

    static inline AppControllerSpi* m_impl = nullptr;
};
}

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
