// Scene transitions and the place-presenter registry (Corvane.App): the static facade
// SceneTransitionPresenter over its implementation (by default FadeSceneTransitionPresenter,
// whose transitions are empty), and the registry a multi-place presenter finds its
// sub-presenters in.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/AppController.h"

namespace Corvane::App
{
// Maps a place to the presenter that shows it. An implementation can answer null, as
// ScenePlacePresenterRegistry does when no presenter has the place.
struct PlacePresenterRegistry
{
    SCRIPT_VIRTUAL_INTERFACE(PlacePresenterRegistry, kGameAssemblyName, "Corvane.App", "PlacePresenterRegistry")
public:
    virtual ~PlacePresenterRegistry() = default;
    virtual PlaceController* GetPresenterForPlace(Place* place) = 0;
    virtual void RegisterPresenter(PlaceController* p) = 0;
    virtual void UnregisterPresenter(PlaceController* p) = 0;
};

// What SceneTransitionPresenter forwards to. The two Prepare methods hand back a transition, which
// the caller can start when it is ready.
struct SceneTransitionPresenterSpi
{
    SCRIPT_VIRTUAL_INTERFACE(SceneTransitionPresenterSpi, kGameAssemblyName, "Corvane.App", "SceneTransitionPresenterSpi")
public:
    virtual ~SceneTransitionPresenterSpi() = default;
    virtual Anim::Transition* PrepareSceneOut() = 0;
    virtual Anim::Transition* PrepareSceneIn() = 0;
    virtual void PositionForCamera(RevazErevav::Camera* c) = 0;
    virtual void DisplayLoading(bool tf) = 0;
};

// Static calls over one replaceable implementation. Each call fetches it through get_impl, so a
// replacement takes effect from the next call on.
class SceneTransitionPresenter : public ScriptObject
{
    SCRIPT_CLASS(SceneTransitionPresenter, ScriptObject, kGameAssemblyName, "Corvane.App", "SceneTransitionPresenter")
public:
    static SceneTransitionPresenterSpi* get_impl();
    // Install a custom implementation before the first transition is prepared; transitions already
    // handed out by the old one are not touched.
    static void set_impl(SceneTransitionPresenterSpi* value) { m_impl = value; }
    static Anim::Transition* PrepareSceneOut() { return get_impl()->PrepareSceneOut(); }
    static Anim::Transition* PrepareSceneIn() { return get_impl()->PrepareSceneIn(); }
    static void PositionForCamera(RevazErevav::Camera* c) { get_impl()->PositionForCamera(c); }
    static void DisplayLoading(bool tf) { get_impl()->DisplayLoading(tf); }

    // Null until the first use or set_impl; setting null again brings back the default.
    static inline SceneTransitionPresenterSpi* m_impl = nullptr;
};

// Ignores the camera position, since it has nothing to place in front of the camera.
class FadeSceneTransitionPresenter : public ScriptObject, public virtual SceneTransitionPresenterSpi
{
    SCRIPT_CLASS(FadeSceneTransitionPresenter, ScriptObject, kGameAssemblyName, "Corvane.App",
                 "FadeSceneTransitionPresenter")
public:
    // An empty join: complete as soon as it starts.
    Anim::Transition* PrepareSceneOut() override;
    Anim::Transition* PrepareSceneIn() override;
    void PositionForCamera(RevazErevav::Camera*) override {}
    void DisplayLoading(bool tf) override;
};

// Answers from a list that starts with the presenters found in the scene and grows by
// registration.
class ScenePlacePresenterRegistry : public ScriptObject, public virtual PlacePresenterRegistry
{
    SCRIPT_CLASS(ScenePlacePresenterRegistry, ScriptObject, kGameAssemblyName, "Corvane.App",
                 "ScenePlacePresenterRegistry")
public:
    PlaceController* GetPresenterForPlace(Place* place) override;
    void RegisterPresenter(PlaceController* p) override;
    void UnregisterPresenter(PlaceController* p) override;

    ScriptVector<PlaceController*> m_placePresenters;
    // Tells "not searched yet" from "searched and found none", which an empty list alone could
    // not; without it an empty scene would be searched at every call.
    bool m_filled = false;

private:
    // Returns the list by reference, so registering and unregistering change the registry itself.
    // Go through this, not the field, or the scene search may not have run.
    ScriptVector<PlaceController*>& get_placePresenters();
};
}
