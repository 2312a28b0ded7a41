/*
 * Creates the application controller on demand: get_impl builds an object with a
 * DefaultAppControllerImpl component when no implementation is set. The static forwarding calls go
 * through it, so the first of them can create the controller.
 */
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/FrameworkText.h"

#include "Game/Events/EventBus.h"
#include "Game/Framework/Anim/ChainTransition.h"
#include "Game/Framework/App/DefaultAppControllerImpl.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/App/SceneTransitionPresenter.h"

using Corvane::App::Place;
using Corvane::App::PlaceController;

namespace Corvane::App
{
AppControllerSpi* AppController::get_impl()
{
    // An implementation passed to set_impl earlier is used as it is; after setting null, the next
    // call builds a new default one.
    if (m_impl == nullptr)
    {
        auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("AppController"));
        m_impl = holder->AddComponent<DefaultAppControllerImpl>();
    }
    return m_impl;
}
}

SCRIPT_MEMBERS(Corvane::App::AppController)
{
}
