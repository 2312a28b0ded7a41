/*
 * Carries a modal window from its presenter to the screen and back. Opening a presenter binds it,
 * sets up its view and calls the manager model, which raises an event that the bound manager
 * answers by queueing the window and showing or hiding it. Closing goes through unbinding: a
 * routine sends the close request, waits for Dismiss and then releases the view. The view must
 * know its presenter before the open request goes out, because the manager calls back through it.
 * The last part registers interfaces and fields with the script runtime.
 */
#include "Game/Framework/ModalWindows.h"

#include "Game/Framework/ServiceLocator.h"
#include "ScriptEngine/YieldInstructions.h"

using Corvane::UI::ModalWindowEventArgs;
using Corvane::UI::ModalWindowOpenEventArgs;
using Corvane::UI::ModalWindowView;

void SimpleModalWindowMgrModel::OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen)
{
    // With no handler registered the request is dropped, not stored, so a window opened before the
    // manager binds does not appear later.
    if (!WindowOpenRequest.empty())
        RaiseEvent(WindowOpenRequest, static_cast<ScriptObject*>(this),
                   ScriptNew<ModalWindowOpenEventArgs>(window, disableScreenControls, overlayScreen));
}

void SimpleModalWindowMgrModel::CloseWindow(ModalWindowView* window)
{
    if (!WindowCloseRequest.empty())
        RaiseEvent(WindowCloseRequest, static_cast<ScriptObject*>(this), ScriptNew<ModalWindowEventArgs>(window));
}

namespace
{
ModalWindowMgr* ManagerOf(const CvCallback& callback)
{
    return static_cast<ModalWindowMgr*>(callback.target);
}

void ManagerOpenRequest(const CvCallback& c, ScriptObject* sender, ModalWindowOpenEventArgs* args)
{
    ManagerOf(c)->OnModalWindowOpenRequest(sender, args);
}

void ManagerCloseRequest(const CvCallback& c, ScriptObject* sender, ModalWindowEventArgs* args)
{
    ManagerOf(c)->OnModalWindowCloseRequest(sender, args);
}

int32_t WindowId(ModalWindowView* window)
{
    return Framework::Required(window)->get_instanceId();
}
}

Corvane::UI::ModalWindowManagerModel* ModalWindowMgr::ManagerModel()
{
    return FrameworkInterfaceOf<Corvane::UI::ModalWindowManagerModel>(get_Model());
}

Corvane::UI::ModalWindowManagerView* ModalWindowMgr::ManagerView()
{
    return Framework::Required(FrameworkInterfaceOf<Corvane::UI::ModalWindowManagerView>(get_View()));
}

void ModalWindowMgr::Reset()
{
    MBGenericViewComponentPresenter::Reset();
    UndisableScreen();
}

void ModalWindowMgr::DoBind()
{
    Corvane::UI::ModalWindowManagerModel* model = Framework::Required(ManagerModel());
    model->add_WindowOpenRequest(CvCallback::Make(&ManagerOpenRequest, this));
    model->add_WindowCloseRequest(CvCallback::Make(&ManagerCloseRequest, this));
}

void ModalWindowMgr::DoUnbind()
{
    if (Corvane::UI::ModalWindowManagerModel* model = ManagerModel())
    {
        // The callbacks are built from the same functions and target as in DoBind; the two methods
        // must keep naming the same pairs.
        model->remove_WindowOpenRequest(CvCallback::Make(&ManagerOpenRequest, this));
        model->remove_WindowCloseRequest(CvCallback::Make(&ManagerCloseRequest, this));
    }
    MBGenericViewComponentPresenter::DoUnbind();
}

void ModalWindowMgr::DisableScreen(bool withOverlay)
{
    Corvane::UI::ModalWindowManagerView* view = ManagerView();
    static_cast<View*>(view)->Release();
    Framework::Required(view->get_bigButtonThatDisablesOverlayedButtons())->set_controlEnabled(true);
    if (withOverlay)
        Framework::Required(view->get_screenDisabledOverlay())->Hide(false);
}

void ModalWindowMgr::UndisableScreen()
{
    static_cast<View*>(ManagerView())->Release();
}

void ModalWindowMgr::OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen)
{
    // The overlay flag counts only together with the first one: with false and true, DisableScreen
    // is not called and no overlay is shown.
    if (disableScreenControls)
        DisableScreen(overlayScreen);
    Corvane::UI::ModalWindowPresenter* presenter = Framework::Required(window->get_windowPresenter());
    // The window is made visible before its entrance starts; one that waited in the queue was
    // hidden by Hide(true).
    presenter->Hide(false);
    StartCoroutine(presenter->BringIn());
}

// The window goes just in front of the blocking button along the depth axis, 10 % of the
// button's half depth beyond it, so the window's own buttons stay reachable.
void ModalWindowMgr::OnModalWindowOpenRequest(ScriptObject*, ModalWindowOpenEventArgs* args)
{
    ModalWindowView* window = Framework::Required(args)->get_window();
    RevazErevav::Transform* windowTransform = Framework::Required(window)->get_transform();
    windowTransform->set_parent(get_transform());
    const RevazErevav::Bounds bounds =
        Framework::Required(ManagerView()->get_bigButtonThatDisablesOverlayedButtons())->get_bounds();
    const float c = bounds.get_center().z;
    const float p = get_transform()->get_position().z;
    const float e = bounds.get_extents().z;
    const float s = c > p ? -1.0f : 1.0f;
    windowTransform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, (c - p) + s * e * 1.1f));

    // Placement is already done here, so a repeated request still moves the window, but it neither
    // opens it again nor replaces the flags of the queued record.
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    for (ModalWindowOpenEventArgs* queued : m_windowQueue)
        if (WindowId(queued->get_window()) == WindowId(window))
            return;
    if (m_windowQueue.empty())
        OpenWindow(window, args->get_disableScreenControls(), args->get_overlayScreen());
    else
        Framework::Required(window->get_windowPresenter())->Hide(true);
    m_windowQueue.push_back(args);
}

void ModalWindowMgr::OnModalWindowCloseRequest(ScriptObject*, ModalWindowEventArgs* args)
{
    const int32_t closing = WindowId(Framework::Required(args)->get_window());
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    for (size_t i = 0; i < m_windowQueue.size(); ++i)
    {
        if (WindowId(m_windowQueue[i]->get_window()) != closing)
            continue;
        m_windowQueue.erase(m_windowQueue.begin() + static_cast<std::ptrdiff_t>(i));
        // A waiting window was not on screen, so the front window and the blocking button stay as
        // they are.
        if (i != 0)
            return;
        if (!m_windowQueue.empty())
        {
            ModalWindowOpenEventArgs* next = m_windowQueue.front();
            OpenWindow(next->get_window(), next->get_disableScreenControls(), next->get_overlayScreen());
        }
        else
            UndisableScreen();
        return;
    }
}

Corvane::UI::UIHidable* ModalWindowMgrView::get_screenDisabledOverlay()
{
    return m_screenDisabledOverlay != nullptr ? m_screenDisabledOverlay->TypedManagedObject() : nullptr;
}

Corvane::UI::UIBtn* ModalWindowMgrView::get_bigButtonThatDisablesOverlayedButtons()
{
    return m_bigButtonThatDisablesOverlayedButtons != nullptr
               ? m_bigButtonThatDisablesOverlayedButtons->TypedManagedObject()
               : nullptr;
}

void ModalWindowMgrView::Release()
{
    if (m_screenDisabledOverlay != nullptr)
        static_cast<GenericObjectPlacement*>(m_screenDisabledOverlay)->Delete();
    if (m_bigButtonThatDisablesOverlayedButtons != nullptr)
        static_cast<GenericObjectPlacement*>(m_bigButtonThatDisablesOverlayedButtons)->Delete();
}

namespace Corvane::UI
{
namespace
{
// Returning false ends the routine at its first step, so the default BringIn and Dismiss play
// nothing.
bool ModalEndAtOnce(FrameworkRoutine&)
{
    return false;
}

// Asks the manager to close the window, plays Dismiss, then closes and releases the view.
bool CloseAlertStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<DefaultModalWindowPresenter*>(routine.self);
    if (routine.state == 0)
    {
        // A window that was not opened, or whose close has already begun, ends here, so a second
        // unbind sends no second request and does not release the view again.
        if (!presenter->m_isOpen)
            return false;
        // Cleared before the request goes out, so that a close triggered from within it stops at
        // the test above.
        presenter->m_isOpen = false;
        presenter->get_windowMgr()->CloseWindow(presenter->WindowView());
        // The routine goes on with state 1 after Dismiss. The manager has already been asked, so
        // the next window may come in while this one is still going out.
        return routine.Yield(1, presenter->StartCoroutine(static_cast<ModalWindowPresenter*>(presenter)->Dismiss()));
    }
    // DoClose runs before the view is released, so an override can still use it.
    presenter->DoClose();
    presenter->ReleaseView();
    return false;
}
}

void DefaultModalWindowPresenter::Open()
{
    // A window that is still open takes the normal close path through Unbind before it is bound
    // again.
    if (m_isOpen)
        static_cast<ModalWindowPresenter*>(this)->Close();
    Presenter* self = this;
    // The order matters: Reset stores this presenter in the view, and Go ends with the open
    // request, during which the manager reads that reference.
    self->Reset();
    self->Bind();
    self->Go();
}

void DefaultModalWindowPresenter::Open(ScriptObject* model)
{
    // The model is set first because Open binds straight away.
    static_cast<GenericPresenter*>(this)->set_Model(model);
    static_cast<ModalWindowPresenter*>(this)->Open();
}

void DefaultModalWindowPresenter::Hide(bool tf)
{
    // The flag is inverted: true means hide, so it becomes SetActive(false) on the view's game
    // object.
    Framework::Required(WindowView())->get_transform()->get_gameObject()->SetActive(!tf);
}

ScriptObject* DefaultModalWindowPresenter::BringIn()
{
    return FrameworkRoutine::Make(&ModalEndAtOnce, this);
}

ScriptObject* DefaultModalWindowPresenter::Dismiss()
{
    return FrameworkRoutine::Make(&ModalEndAtOnce, this);
}

ModalWindowManagerModel* DefaultModalWindowPresenter::get_windowMgr()
{
    // The service is looked up on first use and then cached; a manager given through set_windowMgr
    // is kept. If there is no locator yet, the field stays null and the next call tries again.
    if (m_modalWindowMgr == nullptr && ServiceLocator::get_Get() != nullptr)
        m_modalWindowMgr = FrameworkInterfaceOf<ModalWindowManagerModel>(
            ServiceLocator::get_Get()->GetService(ScriptClassOf<ModalWindowManagerModel>()));
    return Framework::Required(m_modalWindowMgr);
}

void DefaultModalWindowPresenter::OpenAlert()
{
    // Set whether the window is shown at once or has to wait, so that a waiting window can be
    // closed too.
    m_isOpen = true;
    get_windowMgr()->OpenWindow(WindowView());
}

void DefaultModalWindowPresenter::OnCancelClicked(ScriptObject*, System::EventArgs*)
{
    static_cast<ModalWindowPresenter*>(this)->Close();
}

void DefaultModalWindowPresenter::OnConfirmClicked(ScriptObject*, System::EventArgs*)
{
    static_cast<ModalWindowPresenter*>(this)->Close();
}

void DefaultModalWindowPresenter::Reset()
{
    MBGenericPresenter::Reset();
    // The manager shows and hides the window through this reference. A missing view is skipped
    // here, whereas Go requires one.
    if (ModalWindowView* view = WindowView())
        view->set_windowPresenter(this);
}

void DefaultModalWindowPresenter::Go()
{
    ModalWindowView* view = Framework::Required(WindowView());
    // A class with the full name Corvane.UI.Sample names its object "Corvane.UI.Sample-view".
    view->get_transform()->get_gameObject()->set_name(
        Framework::Text(ScriptRuntime::ClassGetFullName(GetScriptClass()) + "-view"));
    // The defaults come first so that SetupAlert can overwrite them, and both run before the
    // request, so the window is filled in when it appears.
    SetupAlertDefault();
    SetupAlert();
    OpenAlert();
}

void DefaultModalWindowPresenter::DoUnbind()
{
    // Every unbind passes here, so Close needs no request of its own; the routine is started
    // before the base class unbinds.
    CloseAlert();
    MBGenericViewComponentPresenter::DoUnbind();
}

void DefaultModalWindowPresenter::CloseAlert()
{
    StartCoroutine(DoCloseAlert());
}

ScriptObject* DefaultModalWindowPresenter::DoCloseAlert()
{
    return FrameworkRoutine::Make(&CloseAlertStep, this);
}
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowView)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowPresenter)
{
    builder.Interface<Presenter>();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowEventArgs)
{
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowOpenEventArgs)
{
    SCRIPT_FIELD(m_disableScreenControls).NotSerialized();
    SCRIPT_FIELD(m_overlayScreen).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowManagerModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::UI::ModalWindowManagerView)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(SimpleModalWindowMgrModel)
{
    builder.Interface<Corvane::UI::ModalWindowManagerModel>();
}

SCRIPT_MEMBERS(ModalWindowMgr)
{
}

SCRIPT_MEMBERS(ModalWindowMgrView)
{
    builder.Interface<Corvane::UI::ModalWindowManagerView>();
    SCRIPT_FIELD(m_screenDisabledOverlay);
    SCRIPT_FIELD(m_bigButtonThatDisablesOverlayedButtons);
}

SCRIPT_MEMBERS(SimpleModalWindowView)
{
    builder.Interface<Corvane::UI::ModalWindowView>();
    SCRIPT_FIELD(m_confirmButton);
    SCRIPT_FIELD(m_cancelButton);
    SCRIPT_FIELD(m_headerLabel);
    SCRIPT_FIELD(m_messageLabel);
}

SCRIPT_MEMBERS(Corvane::UI::DefaultModalWindowPresenter)
{
    // Marks the class as abstract for the script runtime, where only derived presenters can be
    // instantiated.
    builder.Abstract();
    builder.Interface<Corvane::UI::ModalWindowPresenter>();
    SCRIPT_FIELD(m_isOpen).NotSerialized();
}
