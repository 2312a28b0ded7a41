// Helpers the sources of MultiplaceScenePresenter and ScenePresenter share.
#pragma once

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppNotifications.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"

using Corvane::App::AppController;
using Corvane::App::IndexedScenePlace;
using Corvane::App::Place;

inline bool EndAtOnce(FrameworkRoutine&)
{
    return false;
}

// The scene start shared by both presenters: run DoSceneInit, claim control, announce that
// loading ended, then mark initialisation complete.
template <class P>
bool InitAndAssumeControlStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<P*>(routine.self);
    if (routine.state == 0)
        return routine.Yield(1, presenter->StartCoroutine(presenter->DoSceneInit()));
    AppController::ChangeActiveController(presenter);
    Corvane::App::NotificationBus::Send(Framework::Text(AppNotifications::LOADING), Framework::BoxBool(false));
    presenter->MarkInitComplete();
    return false;
}

// Waits for the end of frames until initialisation completes, then changes place.
template <class P>
bool WaitForInitThenGoToStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<P*>(routine.self);
    if (!presenter->InitComplete())
        return routine.Yield(0, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    presenter->ChangePlace(FrameworkInterfaceOf<Place>(routine.argument), true);
    return false;
}

inline Place* NamedDefaultPlace(RevazErevav::Component* presenter)
{
    return ScriptNew<IndexedScenePlace>(presenter->get_gameObject()->get_name(),
                                        RevazErevav::Application::get_loadedLevel());
}
