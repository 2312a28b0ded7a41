/*
 * Supplies the transitions for leaving and entering a scene and switches the loading display. The
 * leaving one is a new join for each call, and the entering one does nothing.
 */
#include "Game/Framework/App/FadeSceneTransitionPresenter.h"

#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/Anim/JoinTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/ScreenOverlay.h"

namespace Corvane::App
{
Anim::Transition* FadeSceneTransitionPresenter::PrepareSceneOut()
{
    // Nothing is added to the join here, so it has no transitions to wait for.
    return ScriptNew<Anim::JoinTransition>();
}

Anim::Transition* FadeSceneTransitionPresenter::PrepareSceneIn()
{
    return Anim::InstantActionTransition::get_DO_NOTHING();
}

void FadeSceneTransitionPresenter::DisplayLoading(bool tf)
{
    // Indicator and overlay get the same flag, so they are switched together.
    LoadingIndicator::ShowLoadingIndicator(tf);
    ScreenOverlay::DisplayOverlay(tf);
}
}

SCRIPT_MEMBERS(Corvane::App::FadeSceneTransitionPresenter)
{
    builder.Interface<Corvane::App::SceneTransitionPresenterSpi>();
}
