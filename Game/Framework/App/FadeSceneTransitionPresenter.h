// The default scene transitions, whose transitions are empty.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/ScenePresenterFaces.h"

namespace Corvane::App
{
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
}
