/*
 * Builds a panel's show and hide sequences as chains whose steps are callbacks with the presenter
 * as target. The Prepare methods only assemble a chain; DoTransition finishes the running one,
 * starts the new one and keeps it in m_activeTrans until its last step. The steps move m_state
 * from OUT through TRANSITIONING_IN to IN and back, while DoUnbind sets OUT directly.
 */
#include "Game/Framework/PanelPresenter.h"

#include "Game/Framework/Anim/ChainTransition.h"
#include "Game/Framework/Anim/ConditionalTransition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/GenericPresenter.h"
#include "Game/Framework/HasPanelView.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/UI/LayoutPlacement.h"
#include "Game/Framework/UI/PanelFaces.h"

using Corvane::Anim::ChainTransition;
using Corvane::Anim::ConditionalTransition;
using Corvane::Anim::Transition;

namespace
{
// The cast is unchecked, so it suits only callbacks made with a PanelPresenter as target, as those
// here are.
PanelPresenter* PanelOf(const CvCallback& callback)
{
    return static_cast<PanelPresenter*>(callback.target);
}

// The unary plus turns the lambda into a plain function pointer, so a body that captures anything
// does not compile; the presenter travels as the callback's target instead.
template <class Body>
CvCallback* PanelAction(PanelPresenter* presenter, Body body)
{
    return CvCallback::Make(+body, presenter);
}

void ActivatePanelPresenter(const CvCallback& c)
{
    PanelOf(c)->get_gameObject()->SetActive(true);
}
}

// The order matters: activate, bind if needed, dismiss to the starting position, then animate. The
// two flags tested here are read while the chain is built, so changing them later does not alter a
// chain already prepared.
Transition* PanelPresenter::PrepareTransitionIn()
{
    auto* chain = ScriptNew<ChainTransition>();
    if (m_setActiveOnTransitionIn)
        chain->AddAction(CvCallback::Make(&ActivatePanelPresenter, this));
    if (m_ensureResetBindGoOnTransitionIn)
        chain->AddAction(PanelAction(this, [](const CvCallback& c) {
            Presenter* presenter = PanelOf(c);
            // Tested when the step runs, so a presenter bound between preparing and starting is
            // not reset.
            if (!presenter->get_isBound())
                presenter->ResetBindGo();
        }));
    // Comes after the binding step because DismissImmediate needs a view with a panel.
    chain->AddAction(PanelAction(this, [](const CvCallback& c) {
        PanelOf(c)->DismissImmediate();
        PanelOf(c)->m_state = PanelTransitionState::TRANSITIONING_IN;
    }));
    // Repeated so that the object is active when the animation begins, whatever binding and
    // dismissing did to it.
    if (m_setActiveOnTransitionIn)
        chain->AddAction(CvCallback::Make(&ActivatePanelPresenter, this));
    // Callbacks are handed over rather than finished transitions, so preparing the chain does not
    // itself look up the view's panel. The Before and After hooks may return null, as their
    // defaults do.
    chain->AddJIT({PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->BeforeTransitionIn(); }),
                   PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->PreparePanelTransitionIn(); }),
                   PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->AfterTransitionIn(); })});
    chain->AddAction(PanelAction(this, [](const CvCallback& c) { PanelOf(c)->m_state = PanelTransitionState::IN; }));
    return chain;
}

// The inner chain holds what needs a view and is guarded by HasView; unbinding and the final OUT
// state sit outside it, so they also happen for a presenter with no view.
Transition* PanelPresenter::PrepareTransitionOut(bool unbind)
{
    auto* inner = ScriptNew<ChainTransition>();
    inner->AddAction(PanelAction(this, [](const CvCallback& c) {
        PanelOf(c)->m_state = PanelTransitionState::TRANSITIONING_OUT;
    }));
    inner->AddJIT({PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->BeforeTransitionOut(); }),
                   PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->PreparePanelTransitionOut(); }),
                   PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->AfterTransitionOut(); })});
    inner->AddAction(PanelAction(this, [](const CvCallback& c) {
        // Read when the step runs, unlike the activation flag of the transition in.
        if (PanelOf(c)->m_setInactiveOnTransitionOut)
            PanelOf(c)->get_gameObject()->SetActive(false);
    }));
    auto* chain = ScriptNew<ChainTransition>();
    // An object named "Shop" gives a chain named "Shop-tranout".
    chain->WithName(Framework::Text(Framework::Utf8(get_gameObject()->get_name()) + "-tranout"));
    chain->Add({ScriptNew<ConditionalTransition>()->If(
        PanelAction(this, [](const CvCallback& c) { return PanelOf(c)->HasView(); }), inner)});
    // Follows the inner chain because DoUnbind releases the view that the animation uses.
    if (unbind)
        chain->AddAction(PanelAction(this, [](const CvCallback& c) { static_cast<Presenter*>(PanelOf(c))->Unbind(); }));
    chain->AddAction(PanelAction(this, [](const CvCallback& c) { PanelOf(c)->m_state = PanelTransitionState::OUT; }));
    return chain;
}

// Finishes the running chain rather than dropping it, then clears the field; with nothing running
// it has no effect.
void PanelPresenter::ForceCompleteActiveTransitions()
{
    if (Transition* active = m_activeTrans)
        active->CompleteEarly();
    m_activeTrans = nullptr;
}

std::vector<LayoutPlacement*> PanelPresenter::get_layoutComponents()
{
    std::vector<LayoutPlacement*> layouts;
    // A missing placement on the presenter's own object is simply left out, whereas entries of the
    // additional array must not be null.
    if (auto* own = CvUtils::GetComponent<LayoutPlacement>(this))
        layouts.push_back(own);
    if (m_additionalLayoutComponents != nullptr)
        for (LayoutPlacement* layout : *m_additionalLayoutComponents)
            layouts.push_back(Framework::Required(layout));
    return layouts;
}

void PanelPresenter::TransitionInFrame(float transitionTimer, float dTimer)
{
    if (transitionInFrameDel != nullptr)
        transitionInFrameDel->Call<void, float, float>(transitionTimer, dTimer);
}

void PanelPresenter::TransitionOutFrame(float transitionTimer, float dTimer)
{
    if (transitionOutFrameDel != nullptr)
        transitionOutFrameDel->Call<void, float, float>(transitionTimer, dTimer);
}

void PanelPresenter::DoUnbind()
{
    // The view is released before the base class unbinds, and the state goes straight to OUT
    // without a transition.
    if (HasView())
        ReleaseView();
    m_state = PanelTransitionState::OUT;
    MBGenericViewComponentPresenter::DoUnbind();
}

// A state of IN is not enough: without a view the answer is false.
bool PanelPresenter::get_isInOrTransitioningIn()
{
    const PanelTransitionState state = static_cast<HasPanelTransitions*>(this)->get_state();
    return get_hasView() && (state == PanelTransitionState::IN || state == PanelTransitionState::TRANSITIONING_IN);
}

Corvane::UI::UIPnl* PanelPresenter::ViewPanel()
{
    auto* view = FrameworkInterfaceOf<HasPanelView>(get_View());
    return Framework::Required(Framework::Required(view)->get_panel());
}

void PanelPresenter::DismissImmediate()
{
    // Placements are applied first, so the panel is dismissed from its laid-out position.
    for (LayoutPlacement* layout : get_layoutComponents())
        layout->Reposition();
    ViewPanel()->DismissImmediate();
}

// The model rides in the callback's captured slot, since the function itself can capture nothing.
// The transition in runs after the go, so if that left the presenter bound, its ResetBindGo step
// is skipped.
Transition* PanelPresenter::PrepareGoAndTransitionInWith(ScriptObject* m)
{
    auto* chain = ScriptNew<ChainTransition>();
    chain->AddAction(CvCallback::Make(
        +[](const CvCallback& c) { static_cast<GenericPresenter*>(PanelOf(c))->GoWithModel(c.captured); }, this, m));
    chain->Add({static_cast<HasPanelTransitions*>(this)->PrepareTransitionIn()});
    return chain;
}

Transition* PanelPresenter::DoTransition(Transition* t)
{
    // The earlier transition is completed first, so its remaining steps do not mix with those of
    // the new one.
    static_cast<HasPanelTransitions*>(this)->ForceCompleteActiveTransitions();
    auto* chain = ScriptNew<ChainTransition>();
    chain->Add({t});
    chain->AddAction(PanelAction(this, [](const CvCallback& c) { PanelOf(c)->m_activeTrans = nullptr; }));
    // Stored before the start: a chain that finishes at once clears the field in its last step,
    // and storing it afterwards would leave a finished chain recorded as active.
    m_activeTrans = chain;
    chain->StartTransition();
    // Returns the caller's transition, not the wrapping chain held in m_activeTrans.
    return t;
}

void PanelPresenter::TransitionOutImmediate()
{
    // Passing false keeps the presenter bound; the out transition is started and then completed at
    // once.
    DoTransition(static_cast<HasPanelTransitions*>(this)->PrepareTransitionOut(false))->CompleteEarly();
}

Transition* PanelPresenter::PreparePanelTransitionIn()
{
    // Each frame goes through the virtual TransitionInFrame, so a subclass can override it or the
    // delegate can listen.
    return ViewPanel()->PrepareTransition(
        Corvane::UI::PanelTransition::get_IN(),
        CvCallback::Make(+[](const CvCallback& c, float timer, float dTimer) { PanelOf(c)->TransitionInFrame(timer, dTimer); },
                         this));
}

Transition* PanelPresenter::PreparePanelTransitionOut()
{
    return ViewPanel()->PrepareTransition(
        Corvane::UI::PanelTransition::get_OUT(),
        CvCallback::Make(+[](const CvCallback& c, float timer, float dTimer) { PanelOf(c)->TransitionOutFrame(timer, dTimer); },
                         this));
}

// The running transition and the frame delegates are not registered as script fields here.
SCRIPT_MEMBERS(PanelPresenter)
{
    builder.Abstract();
    builder.Interface<HasPanelTransitions>();
    SCRIPT_FIELD(m_additionalLayoutComponents);
    SCRIPT_FIELD(m_setActiveOnTransitionIn);
    SCRIPT_FIELD(m_setInactiveOnTransitionOut);
    SCRIPT_FIELD(m_ensureResetBindGoOnTransitionIn);
    SCRIPT_FIELD(m_state);
}
