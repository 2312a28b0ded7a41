// The scene transitions (Corvane.App): a static facade over its implementation, by default
// FadeSceneTransitionPresenter.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/ScenePresenterFaces.h"

namespace Corvane::App
{
// The implementation is shared by the whole application, and callers never need to check for one:
// get_impl supplies it.
class SceneTransitionPresenter : public ScriptObject
{
    SCRIPT_CLASS(SceneTransitionPresenter, ScriptObject, kGameAssemblyName, "Corvane.App", "SceneTransitionPresenter")
public:
    static SceneTransitionPresenterSpi* get_impl();
    // Takes effect from the next forwarded call. Passing null makes that call create the default
    // again.
    static void set_impl(SceneTransitionPresenterSpi* value) { m_impl = value; }
    static Anim::Transition* PrepareSceneOut() { return get_impl()->PrepareSceneOut(); }
    static Anim::Transition* PrepareSceneIn() { return get_impl()->PrepareSceneIn(); }
    static void PositionForCamera(RevazErevav::Camera* c) { get_impl()->PositionForCamera(c); }
    static void DisplayLoading(bool tf) { get_impl()->DisplayLoading(tf); }

    // Read it through get_impl, since it stays null until something asks for the implementation.
    static inline SceneTransitionPresenterSpi* m_impl = nullptr;
};
}
