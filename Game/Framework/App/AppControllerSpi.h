// ApplicationPause callbacks: void(const CvCallback&, bool pause).
#pragma once

#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::App
{
// The contract between the static AppController and the object that does the work;
// AppController::set_impl accepts another implementation of it.
struct AppControllerSpi
{
    SCRIPT_VIRTUAL_INTERFACE(AppControllerSpi, kGameAssemblyName, "Corvane.App", "AppControllerSpi")
public:
    virtual ~AppControllerSpi() = default;
    virtual void add_ApplicationPause(CvCallback* callback) = 0;
    virtual void remove_ApplicationPause(CvCallback* callback) = 0;
    // The default implementation gives 0 when it holds no asynchronous load.
    virtual float get_loadProgress() = 0;
    virtual Place* get_currentPlace() = 0;
    virtual bool GoToPlace(Place* place) = 0;
    virtual bool GoToPlaceAsync(Place* place) = 0;
    virtual bool HasPlace(Place* place) = 0;
    // In the default implementation this differs from GoToPlace only when a scene must be loaded;
    // a place of the active controller is handled the same way.
    virtual void GoToPlaceWithoutTransitions(Place* p) = 0;
    virtual void StartApp() = 0;
    virtual void ChangeActiveController(PlaceController* c) = 0;
};
}
