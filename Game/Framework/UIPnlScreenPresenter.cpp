/*
 * Brings a panel in and holds back the screen's loaded step until its model is ready. DoBind
 * subscribes to the model's two load events; Go shows the panel, then either starts the load or
 * goes straight on. A finished load and an already loaded model both end in GoLoaded. The free
 * functions turn an event callback back into a call on the presenter, which travels as the
 * callback's target. Binding has to come before Go, or a load started there would report to
 * nobody.
 */
#include "Game/Framework/UIPnlScreenPresenter.h"

#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadableModelFaces.h"
#include "Game/Framework/MBGenericPresenter.h"
#include "Game/Framework/UI/PanelFaces.h"

namespace
{
UIPnlScreenPresenter* ScreenOf(const CvCallback& callback)
{
    // The cast is unchecked; it holds because the three handlers below are made with the presenter
    // itself as target.
    return static_cast<UIPnlScreenPresenter*>(callback.target);
}

void ScreenModelSucceeded(const CvCallback& c, ScriptObject* sender, System::EventArgs* args)
{
    ScreenOf(c)->OnModelLoadSuccess(sender, args);
}

void ScreenModelFailed(const CvCallback& c, ScriptObject* sender, System::EventArgs* args)
{
    ScreenOf(c)->OnModelLoadFail(sender, args);
}

void ScreenDismissed(const CvCallback& c, Corvane::UI::UIPnl* panel)
{
    ScreenOf(c)->OnScreenDismissTransitionComplete(panel);
}
}

// Handlers are made again for removal: equal callbacks (same body and target) match.
CvCallback* UIPnlScreenPresenter::SuccessHandler()
{
    return CvCallback::Make(&ScreenModelSucceeded, this);
}

CvCallback* UIPnlScreenPresenter::FailHandler()
{
    return CvCallback::Make(&ScreenModelFailed, this);
}

CvCallback* UIPnlScreenPresenter::DismissHandler()
{
    return CvCallback::Make(&ScreenDismissed, this);
}

Corvane::UI::UIPnl* UIPnlScreenPresenter::get_uiPanel()
{
    // Looked up on first use and kept; while the lookup gives null, the next call tries again.
    if (m_panel == nullptr)
        m_panel = CvUtils::GetComponent<Corvane::UI::UIPnl>(this);
    return m_panel;
}

void UIPnlScreenPresenter::Reset()
{
    MBGenericPresenter::Reset();
    ScreenReset();
}

void UIPnlScreenPresenter::DoBind()
{
    if (LoadableModel* model = LoadableModelOf())
    {
        model->add_LoadSucceeded(SuccessHandler());
        model->add_LoadFailed(FailHandler());
    }
    // The subclass hook runs before the base binding, and DoUnbind keeps the same order: events,
    // hook, base.
    ScreenBind();
    ScreenPresenter::DoBind();
}

void UIPnlScreenPresenter::DoUnbind()
{
    if (LoadableModel* model = LoadableModelOf())
    {
        model->remove_LoadSucceeded(SuccessHandler());
        model->remove_LoadFailed(FailHandler());
    }
    ScreenUnbind();
    MBGenericPresenter::DoUnbind();
}

void UIPnlScreenPresenter::Go()
{
    // Lasts for one showing: OnScreenDismissTransitionComplete takes the handler off again, so the
    // next Go can add it without doubling it.
    Framework::Required(get_uiPanel())->add_DismissCompleted(DismissHandler());
    SetupScreen();
    LoadableModel* model = LoadableModelOf();
    // With no loadable model, or one already loaded, GoLoaded runs within this call; otherwise it
    // waits for the success event.
    if (model != nullptr && !model->get_IsLoaded())
    {
        // Shown before Load, so that a load which reports during the call can still hide the
        // indicator; the other order would leave it up.
        DisplayLoading(true);
        model->Load();
        return;
    }
    GoLoaded();
}

void UIPnlScreenPresenter::SetupScreen()
{
    Corvane::UI::UIPnlMgr* manager = Framework::Required(get_panelManager());
    if (get_panelAnimatesIn())
        manager->BringIn(get_uiPanel());
    else
        manager->BringInImmediate(get_uiPanel());
    // Runs whether or not the model is loaded; work that needs the model's data belongs in
    // ScreenGoLoaded.
    ScreenGoSetup();
}

void UIPnlScreenPresenter::OnModelLoadSuccess(ScriptObject*, System::EventArgs*)
{
    GoLoaded();
}

void UIPnlScreenPresenter::OnModelLoadFail(ScriptObject*, System::EventArgs*)
{
    // A failure hides the indicator and is logged, but ScreenGoLoaded is not called and the panel
    // stays in.
    DisplayLoading(false);
    LoadableModel* model = LoadableModelOf();
    Framework::LogInfo(ScriptRuntime::ClassGetFullName(GetScriptClass()) + "::OnModelLoadFail: errortype=" +
                       (model != nullptr ? Framework::ErrorTypeName(model->get_ErrorType()) : std::string()) +
                       ", error=" + (model != nullptr ? Framework::Utf8(model->get_ErrorMessage()) : std::string()));
}

void UIPnlScreenPresenter::OnScreenDismissTransitionComplete(Corvane::UI::UIPnl*)
{
    if (Corvane::UI::UIPnl* panel = get_uiPanel())
        panel->remove_DismissCompleted(DismissHandler());
    // Release goes through the View interface, and comes after the handler is off the panel.
    if (auto* view = FrameworkInterfaceOf<View>(m_view))
        view->Release();
}

void UIPnlScreenPresenter::GoLoaded()
{
    // Shared by both paths, so it also runs when no load was started and the indicator was not
    // shown from here.
    DisplayLoading(false);
    ScreenGoLoaded();
}

void UIPnlScreenPresenter::DisplayLoading(bool tf)
{
    Corvane::App::LoadingIndicator::ShowLoadingIndicator(tf);
}

SCRIPT_MEMBERS(UIPnlScreenPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_panelManager);
}
