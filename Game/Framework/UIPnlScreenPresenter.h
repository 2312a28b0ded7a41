// A screen presenter that brings one panel in through the panel manager and waits for a loadable
// model behind the loading indicator.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/LoadableModelFaces.h"
#include "Game/Framework/ScreenPresenter.h"
#include "Game/Framework/UI/CvUIPnlMgr.h"
#include "Game/Framework/UI/PanelFaces.h"

// Subclasses fill in the empty Screen hooks and leave the order of steps to Reset, DoBind, Go and
// DoUnbind.
class UIPnlScreenPresenter : public ScreenPresenter
{
    SCRIPT_CLASS(UIPnlScreenPresenter, ScreenPresenter, kGameAssemblyName, "", "UIPnlScreenPresenter`2")
public:
    virtual void SetupScreen();
    // An override must still reach GoLoaded, or the indicator stays up and ScreenGoLoaded does not
    // run.
    virtual void OnModelLoadSuccess(ScriptObject* sender, System::EventArgs* args);
    virtual void OnModelLoadFail(ScriptObject* sender, System::EventArgs* args);
    virtual void OnScreenDismissTransitionComplete(Corvane::UI::UIPnl* panel);
    virtual bool get_panelAnimatesIn() { return true; }
    virtual void ScreenReset() {}
    virtual void ScreenGoSetup() {}
    virtual void ScreenGoLoaded() {}
    virtual void ScreenBind() {}
    virtual void ScreenUnbind() {}
    void Reset() override;
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;

    Corvane::UI::UIPnlMgr* get_panelManager() { return m_panelManager; }
    Corvane::UI::UIPnl* get_uiPanel();
    void GoLoaded();
    void DisplayLoading(bool tf);

    // Must be set before Go, because SetupScreen requires it.
    CvUIPnlMgr* m_panelManager = nullptr;
    // Null until get_uiPanel has found it, so read it through that getter.
    Corvane::UI::UIPnl* m_panel = nullptr;

private:
    // Asked anew on each call, so a replaced model is seen; callers treat null as nothing to load.
    LoadableModel* LoadableModelOf() { return FrameworkInterfaceOf<LoadableModel>(get_Model()); }
    CvCallback* SuccessHandler();
    CvCallback* FailHandler();
    CvCallback* DismissHandler();
};
