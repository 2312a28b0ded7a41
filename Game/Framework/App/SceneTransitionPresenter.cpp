/*
 * Installs the fade presenter as the scene transition implementation when none has been set by
 * first use.
 */
#include "Game/Framework/App/SceneTransitionPresenter.h"

#include "Game/Framework/App/FadeSceneTransitionPresenter.h"

namespace Corvane::App
{
SceneTransitionPresenterSpi* SceneTransitionPresenter::get_impl()
{
    if (m_impl == nullptr)
        m_impl = ScriptNew<FadeSceneTransitionPresenter>();
    return m_impl;
}
}

SCRIPT_MEMBERS(Corvane::App::SceneTransitionPresenter)
{
}
