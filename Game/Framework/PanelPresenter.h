// Frame delegates: void(const CvCallback&, float transitionTimer, float dTimer).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/HasPanelTransitions.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/UI/LayoutPlacement.h"
#include "Game/Framework/UI/PanelFaces.h"

// Adds animated showing and hiding to a presenter whose view has a panel. TransitionIn and
// TransitionOut prepare a chain and run it through DoTransition, which allows one active
// transition at a time. Subclasses join in through the Before and After hooks, which wrap the
// panel's own animation, and through the frame methods. The view must exist by the time the panel
// is dismissed or animated.
class PanelPresenter : public MBGenericViewComponentPresenter, public virtual HasPanelTransitions
{
    SCRIPT_CLASS(PanelPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "PanelPresenter`2")
public:
    using Transition = Corvane::Anim::Transition;

    PanelTransitionState get_state() override { return m_state; }
    void set_state(PanelTransitionState value) { m_state = value; }
    Transition* PrepareTransitionIn() override;
    // Only prepares; with unbind true, the presenter is unbound after the animation and just
    // before the state becomes OUT.
    Transition* PrepareTransitionOut(bool unbind) override;
    void TransitionOut(bool unbind) override { DoTransition(static_cast<HasPanelTransitions*>(this)->PrepareTransitionOut(unbind)); }
    void TransitionIn() override { DoTransition(static_cast<HasPanelTransitions*>(this)->PrepareTransitionIn()); }
    void ForceCompleteActiveTransitions() override;
    // The layout placement of the presenter's own object, then the additional ones.
    virtual std::vector<LayoutPlacement*> get_layoutComponents();
    // The four hooks return an extra transition to play beside the panel's own, or null for none.
    virtual Transition* BeforeTransitionIn() { return nullptr; }
    virtual Transition* AfterTransitionIn() { return nullptr; }
    virtual Transition* BeforeTransitionOut() { return nullptr; }
    virtual Transition* AfterTransitionOut() { return nullptr; }
    // Forwards to the delegate if one is set; an override that does not call this version silences
    // the delegate.
    virtual void TransitionInFrame(float transitionTimer, float dTimer);
    virtual void TransitionOutFrame(float transitionTimer, float dTimer);
    // Shown by transitions, never by Go.
    void Go() override {}
    void DoUnbind() override;

    bool get_isInOrTransitioningIn();
    void DismissImmediate();
    Transition* PrepareGoAndTransitionInWith(ScriptObject* m);
    // Binds the model as a step of the chain, so any transition still running is completed before
    // the model changes.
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
    // Read when the transition in is prepared.
    bool m_setActiveOnTransitionIn = true;
    // Read when the hiding step runs, so it can still be changed while the panel animates out.
    bool m_setInactiveOnTransitionOut = true;
    // When false, whoever starts the transition in must have bound the presenter and its view
    // already.
    bool m_ensureResetBindGoOnTransitionIn = true;
    // The wrapping chain made by DoTransition; null when idle.
    Transition* m_activeTrans = nullptr;
    PanelTransitionState m_state = PanelTransitionState::OUT;
    CvCallback* transitionInFrameDel = nullptr;
    CvCallback* transitionOutFrameDel = nullptr;
};
