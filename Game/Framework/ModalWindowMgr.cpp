/*
 * Runs the manager side of modal windows: requests raised by the model arrive through two
 * callbacks and change one queue, whose front entry is the window on screen. An open request
 * places the window and shows it at once if the queue is empty, otherwise hides it. A close
 * request removes the window and, if it was at the front, opens the next one or frees the screen.
 * Both handlers hold the queue lock while they read and change the queue, and DoBind must have run
 * before requests can arrive.
 */
#include "Game/Framework/ModalWindowMgr.h"

#include <mutex>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/View.h"

using Corvane::UI::ModalWindowEventArgs;
using Corvane::UI::ModalWindowOpenEventArgs;
using Corvane::UI::ModalWindowView;

namespace
{
ModalWindowMgr* ManagerOf(const CvCallback& callback)
{
    // The target is the pointer DoBind hands to Make, so the cast holds as long as these callbacks
    // are made with a ModalWindowMgr.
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
    // The model may be null here, unlike in DoBind; then nothing is unregistered and the base
    // unbind still runs.
    if (Corvane::UI::ModalWindowManagerModel* model = ManagerModel())
    {
        model->remove_WindowOpenRequest(CvCallback::Make(&ManagerOpenRequest, this));
        model->remove_WindowCloseRequest(CvCallback::Make(&ManagerCloseRequest, this));
    }
    MBGenericViewComponentPresenter::DoUnbind();
}

void ModalWindowMgr::DisableScreen(bool withOverlay)
{
    Corvane::UI::ModalWindowManagerView* view = ManagerView();
    // Release comes first so that an overlay left by the previous window does not carry over to
    // one that asks for none. The button and the overlay must be fetched after it, since it
    // deletes the placed objects.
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
    if (disableScreenControls)
        DisableScreen(overlayScreen);
    Corvane::UI::ModalWindowPresenter* presenter = Framework::Required(window->get_windowPresenter());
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
    // The sign points from the button back towards the manager. Example: c = 5, p = 0, e = 1 gives
    // s = -1 and z = 5 - 1.1 = 3.9, just past the button's near face at 4; c = -5 gives -3.9.
    const float s = c > p ? -1.0f : 1.0f;
    windowTransform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, (c - p) + s * e * 1.1f));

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
        // With A, B and C queued, closing B erases index 1 and leaves A on screen; closing A
        // erases index 0 and opens B with B's own flags. An id that is not queued changes nothing.
        m_windowQueue.erase(m_windowQueue.begin() + static_cast<std::ptrdiff_t>(i));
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

SCRIPT_MEMBERS(ModalWindowMgr)
{
}
