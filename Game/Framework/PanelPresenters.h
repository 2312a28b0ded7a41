// Panel and screen presenters: PanelPresenter slides its view's panel in and out through
// transitions it builds (activate, bind, snap out, the panel's own "in"; the panel's "out",
// deactivate, optionally unbind) and runs one transition at a time; ScreenPresenter is a
// presenter of a whole screen that is a place controller; UIPnlScreenPresenter brings one panel
// in through the panel manager and waits for a loadable model behind the loading indicator.
#pragma once

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/LoadableModels.h"
#include "Game/Framework/UI/Panels.h"
#include "Game/Framework/UI/ViewportAnchor.h"

enum class PanelTransitionState : int32_t
{
    IN = 0,
    TRANSITIONING_IN = 1,
    OUT = 2,
    TRANSITIONING_OUT = 3
};
SCRIPT_ENUM(PanelTransitionState, kGameAssemblyName, "", "PanelTransitionState");

struct HasPanelTransitions
{
    SCRIPT_VIRTUAL_INTERFACE(HasPanelTransitions, kGameAssemblyName, "", "HasPanelTransitions")
public:
    virtual ~HasPanelTransitions() = default;
    virtual PanelTransitionState get_state() = 0;
    virtual Corvane::Anim::Transition* PrepareTransitionIn() = 0;
    virtual Corvane::Anim::Transition* PrepareTransitionOut(bool unbind) = 0;
    virtual void TransitionOut(bool unbind) = 0;
    virtual void TransitionIn() = 0;
    virtual void ForceCompleteActiveTransitions() = 0;
};

// Frame delegates: void(const CvCallback&, float transitionTimer, float dTimer).
class PanelPresenter : public MBGenericViewComponentPresenter, public virtual HasPanelTransitions
{
    SCRIPT_CLASS(PanelPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "PanelPresenter`2")
public:
    using Transition = Corvane::Anim::Transition;

    PanelTransitionState get_state() override { return m_state; }
    void set_state(PanelTransitionState value) { m_state = value; }
    Transition* PrepareTransitionIn() override;
    Transition* PrepareTransitionOut(bool unbind) override;
    void TransitionOut(bool unbind) override { DoTransition(static_cast<HasPanelTransitions*>(this)->PrepareTransitionOut(unbind)); }
    void TransitionIn() override { DoTransition(static_cast<HasPanelTransitions*>(this)->PrepareTransitionIn()); }
    void ForceCompleteActiveTransitions() override;
    // The layout placement of the presenter's own object, then the additional ones.
    virtual std::vector<LayoutPlacement*> get_layoutComponents();
    virtual Transition* BeforeTransitionIn() { return nullptr; }
    virtual Transition* AfterTransitionIn() { return nullptr; }
    virtual Transition* BeforeTransitionOut() { return nullptr; }
    virtual Transition* AfterTransitionOut() { return nullptr; }
    virtual void TransitionInFrame(float transitionTimer, float dTimer);
    virtual void TransitionOutFrame(float transitionTimer, float dTimer);
    // Shown by transitions, never by Go.
    void Go() override {}
    void DoUnbind() override;

    bool get_isInOrTransitioningIn();
    void DismissImmediate();
    Transition* PrepareGoAndTransitionInWith(ScriptObject* m);
    void GoAndTransitionInWith(ScriptObject* model) { DoTransition(PrepareGoAndTransitionInWith(model)); }
    Transition* DoTransition(Transition* t);
    void TransitionOutImmediate();
    Transition* PreparePanelTransitionIn();
    Transition* PreparePanelTransitionOut();
    // The view's panel (the view must be a HasPanelView with a panel).
    Corvane::UI::UIPnl* ViewPanel();

    bool get_setActiveOnTransitionIn() const { return m_setActiveOnTransitionIn; }
    void set_setActiveOnTransitionIn(bool value) { m_setActiveOnTransitionIn = value; }
    bool get_setInactiveOnTransitionOut() const { return m_setInactiveOnTransitionOut; }
    void set_setInactiveOnTransitionOut(bool value) { m_setInactiveOnTransitionOut = value; }
    bool get_ensureResetBindGoOnTransitionIn() const { return m_ensureResetBindGoOnTransitionIn; }
    void set_ensureResetBindGoOnTransitionIn(bool value) { m_ensureResetBindGoOnTransitionIn = value; }

    ScriptArrayOf<LayoutPlacement*>* m_additionalLayoutComponents = nullptr;
    bool m_setActiveOnTransitionIn = true;
    bool m_setInactiveOnTransitionOut = true;
    bool m_ensureResetBindGoOnTransitionIn = true;
    Transition* m_activeTrans = nullptr;
    PanelTransitionState m_state = PanelTransitionState::OUT;
    CvCallback* transitionInFrameDel = nullptr;
    CvCallback* transitionOutFrameDel = nullptr;
};

class ScreenPresenter : public MBGenericViewComponentPresenter, public virtual Corvane::App::PlaceController
{
    SCRIPT_CLASS(ScreenPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ScreenPresenter`2")
public:
    // Asks the application controller to go to the place.
    bool GoToPlace(Corvane::App::Place* place) override;
};

class UIPnlScreenPresenter : public ScreenPresenter
{
    SCRIPT_CLASS(UIPnlScreenPresenter, ScreenPresenter, kGameAssemblyName, "", "UIPnlScreenPresenter`2")
public:
    virtual void SetupScreen();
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

    CvUIPnlMgr* m_panelManager = nullptr;
    Corvane::UI::UIPnl* m_panel = nullptr;

private:
    LoadableModel* LoadableModelOf() { return FrameworkInterfaceOf<LoadableModel>(get_Model()); }
    CvCallback* SuccessHandler();
    CvCallback* FailHandler();
    CvCallback* DismissHandler();
};
