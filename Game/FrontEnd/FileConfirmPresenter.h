// A small confirm/cancel window that announces the answer to its model.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/FrontEnd/FileConfirmView.h"
#include "Game/FrontEnd/TitleSceneFaces.h"

namespace Corvane::Speck
{
// The presenter knows nothing of the question asked; whoever listens to the model acts on the true
// or false.
class FileConfirmPresenter
    : public PresenterTypes<MBGenericViewComponentPresenter, IFileConfirmModel, FileConfirmView>
{
    SCRIPT_CLASS(FileConfirmPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "FileConfirmPresenter")
public:
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void Update();
    void Cancel();
    void HandleConfirmClicked();

    // True from Go until an answer is given. It gates only the Cancel input in Update, not the two
    // buttons.
    bool m_active = false;
};
}
