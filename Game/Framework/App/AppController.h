// The application controller (Corvane.App): the application is always at a place; the
// controller hands requests for places of the active place controller to it and loads any
// other place's scene behind a scene transition, then binds the new scene's presenter and sends
// it to the remembered place. AppController is the static facade; DefaultAppControllerImpl,
// made on first use on the object "AppController" kept across scene loads, does the work.
#pragma once

#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::App
{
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
