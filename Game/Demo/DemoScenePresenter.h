// The demo's scene presenter: level 1's "Default" object. It logs every place it is sent to,
// so a run shows that the program started as the game does.
#pragma once

#include "Game/Framework/ScenePresenter.h"

class DemoScenePresenter : public PresenterTypes<ScenePresenter, NoModel, EmptyView>
{
    SCRIPT_CLASS(DemoScenePresenter, ScenePresenter, kGameAssemblyName, "", "DemoScenePresenter")
public:
    bool DoGoTo(Corvane::App::Place* place) override;
};
