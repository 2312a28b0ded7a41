// The demo's scene presenter: level 1's "Default" object. Its scene preparation shows the
// screen overlay and fades it out over two seconds, so the program's first frames are covered;
// it logs every place it is sent to, so a run shows that the program started as the game does.
#pragma once

#include "Game/Framework/EmptyView.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScenePresenter.h"

class DemoScenePresenter : public PresenterTypes<ScenePresenter, NoModel, EmptyView>
{
    SCRIPT_CLASS(DemoScenePresenter, ScenePresenter, kGameAssemblyName, "", "DemoScenePresenter")
public:
    static constexpr float kFadeOutSeconds = 2.0f;

    bool DoGoTo(Corvane::App::Place* place) override;
    ScriptObject* DoSceneInit() override;
};
