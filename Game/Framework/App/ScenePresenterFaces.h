// The contracts of scene presenting (Corvane.App): the registry a multi-place presenter finds its
// sub-presenters in, and the implementation of the scene transitions.
//
// Holds PlacePresenterRegistry and SceneTransitionPresenterSpi.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/PlaceController.h"

namespace Corvane::App
{
struct PlacePresenterRegistry
{
    SCRIPT_VIRTUAL_INTERFACE(PlacePresenterRegistry, kGameAssemblyName, "Corvane.App", "PlacePresenterRegistry")
public:
    virtual ~PlacePresenterRegistry() = default;
    virtual PlaceController* GetPresenterForPlace(Place* place) = 0;
    virtual void RegisterPresenter(PlaceController* p) = 0;
    virtual void UnregisterPresenter(PlaceController* p) = 0;
};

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
}
