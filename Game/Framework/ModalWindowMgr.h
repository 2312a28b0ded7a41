// The manager presenter of the modal windows: queues them, shows the first, hides the others until
// their turn, blocks the controls behind with a full-screen button and optionally darkens the
// screen.
#pragma once

#include <mutex>

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/ModalWindowFaces.h"
#include "Game/Framework/ModalWindowTypes.h"
#include "Game/Framework/ScriptVector.h"

class ModalWindowMgr : public MBGenericViewComponentPresenter
{
    SCRIPT_CLASS(ModalWindowMgr, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ModalWindowMgr")
public:
    using ModalWindowView = Corvane::UI::ModalWindowView;

    const ScriptClass* ModelType() const override { return ScriptClassOf<Corvane::UI::ModalWindowManagerModel>(); }
    const ScriptClass* ViewType() const override { return ScriptClassOf<Corvane::UI::ModalWindowManagerView>(); }
    void Reset() override;
    void Go() override { UndisableScreen(); }
    void DoBind() override;
    void DoUnbind() override;

    bool AnyActive() const { return !m_windowQueue.empty(); }
    void DisableScreen(bool withOverlay);
    void UndisableScreen();
    void OnModalWindowOpenRequest(ScriptObject* sender, Corvane::UI::ModalWindowOpenEventArgs* args);
    // Closes the requesting window: the window on screen (the next one is then shown) or one
    // still waiting (only taken out of the queue).
    void OnModalWindowCloseRequest(ScriptObject* sender, Corvane::UI::ModalWindowEventArgs* args);
    void OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen);

    Corvane::UI::ModalWindowManagerModel* ManagerModel();
    Corvane::UI::ModalWindowManagerView* ManagerView();

    ScriptVector<Corvane::UI::ModalWindowOpenEventArgs*> m_windowQueue;

private:
    std::recursive_mutex m_queueLock;
};
