// Modal windows, shown one at a time over the screen: window presenters ask the manager model
// (the ModalWindowManagerModel service) to open or close their windows; the manager presenter
// ModalWindowMgr queues them, shows the first, hides the others until their turn, blocks the
// controls behind with a full-screen button and optionally darkens the screen.
//
// Events: WindowOpenRequest takes void(const CvCallback&, ScriptObject* sender,
// Corvane::UI::ModalWindowOpenEventArgs*); WindowCloseRequest the same with
// ModalWindowEventArgs.
#pragma once

#include <mutex>

#include "Game/Framework/Presenters.h"
#include "Game/Framework/UI/Controls.h"
#include "Game/Framework/UI/SpritesAndText.h"
#include "Game/Framework/UI/UIPlacements.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::UI
{
// Declared ahead because the view and the presenter interfaces refer to each other.
struct ModalWindowPresenter;

// What the manager and the window's presenter need from a window. The manager uses the transform
// to place it, the id to find it in the queue and the presenter to show or hide it.
struct ModalWindowView : virtual View
{
    SCRIPT_VIRTUAL_INTERFACE(ModalWindowView, kGameAssemblyName, "Corvane.UI", "ModalWindowView")
public:
    virtual RevazErevav::Transform* get_transform() = 0;
    // Must stay the same from the open request to the close request: the manager matches queue
    // entries by this id, and an id it does not find leaves the queue unchanged.
    virtual int32_t get_instanceId() = 0;
    virtual UIClickable* get_confirmButton() = 0;
    virtual UIClickable* get_cancelButton() = 0;
    virtual UIText* get_headerText() = 0;
    virtual UIText* get_messageText() = 0;
    virtual ModalWindowPresenter* get_windowPresenter() = 0;
    // Has to be called before the window is handed to the manager, which requires a presenter both
    // for showing the window and for hiding it while it waits.
    virtual void set_windowPresenter(ModalWindowPresenter* value) = 0;
};

// Control is split: the manager calls Hide and BringIn when a window's turn comes, while Dismiss
// is run by the window's own close routine.
struct ModalWindowPresenter : virtual Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(ModalWindowPresenter, kGameAssemblyName, "Corvane.UI", "ModalWindowPresenter")
public:
    virtual bool get_isOpen() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    // True hides and false shows.
    virtual void Hide(bool tf) = 0;
    // Returns a routine that the manager passes to StartCoroutine, so an entrance can last over
    // several frames.
    virtual ScriptObject* BringIn() = 0;
    virtual ScriptObject* Dismiss() = 0;
};

class ModalWindowEventArgs : public System::EventArgs
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ModalWindowEventArgs, System::EventArgs, kGameAssemblyName, "Corvane.UI",
                                   "ModalWindowEventArgs")
public:
    explicit ModalWindowEventArgs(ModalWindowView* window) : m_window(window) {}
    ModalWindowEventArgs() = default;
    ModalWindowView* get_window() { return m_window; }

    // Null after default construction; the manager's handlers put the window through Required
    // before they use it. The record does not delete it.
    ModalWindowView* m_window = nullptr;
};

// The manager queues this record itself, so a window that has to wait is later opened with the
// flags of its own request.
class ModalWindowOpenEventArgs : public ModalWindowEventArgs
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ModalWindowOpenEventArgs, ModalWindowEventArgs, kGameAssemblyName, "Corvane.UI",
                                   "ModalWindowOpenEventArgs")
public:
    ModalWindowOpenEventArgs(ModalWindowView* window, bool disableScreenControls, bool overlayScreen)
        : ModalWindowEventArgs(window), m_disableScreenControls(disableScreenControls), m_overlayScreen(overlayScreen)
    {
    }
    ModalWindowOpenEventArgs() = default;
    bool get_disableScreenControls() const { return m_disableScreenControls; }
    bool get_overlayScreen() const { return m_overlayScreen; }

    bool m_disableScreenControls = false;
    // Has an effect only when m_disableScreenControls is true as well, because the overlay is
    // shown as part of blocking the controls.
    bool m_overlayScreen = false;
};

// Window presenters talk to this interface and not to the manager presenter, which listens through
// the two events.
struct ModalWindowManagerModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(ModalWindowManagerModel, kGameAssemblyName, "Corvane.UI", "ModalWindowManagerModel")
public:
    virtual void add_WindowCloseRequest(CvCallback* handler) = 0;
    virtual void remove_WindowCloseRequest(CvCallback* handler) = 0;
    virtual void add_WindowOpenRequest(CvCallback* handler) = 0;
    virtual void remove_WindowOpenRequest(CvCallback* handler) = 0;
    virtual void OpenWindow(ModalWindowView* alert) = 0;
    virtual void OpenWindow(ModalWindowView* alert, bool disableScreenControls, bool overlayScreen) = 0;
    virtual void CloseWindow(ModalWindowView* alert) = 0;
};

struct ModalWindowManagerView : virtual View
{
    SCRIPT_VIRTUAL_INTERFACE(ModalWindowManagerView, kGameAssemblyName, "Corvane.UI", "ModalWindowManagerView")
public:
    virtual UIHidable* get_screenDisabledOverlay() = 0;
    virtual UIBtn* get_bigButtonThatDisablesOverlayedButtons() = 0;
};
}

// Holds the handlers but no window state: each call turns into an event, and the queue lives in
// ModalWindowMgr.
class SimpleModalWindowMgrModel : public ScriptObject, public virtual Corvane::UI::ModalWindowManagerModel
{
    SCRIPT_CLASS(SimpleModalWindowMgrModel, ScriptObject, kGameAssemblyName, "", "SimpleModalWindowMgrModel")
public:
    using ModalWindowView = Corvane::UI::ModalWindowView;

    void add_WindowCloseRequest(CvCallback* handler) override { WindowCloseRequest.push_back(handler); }
    void remove_WindowCloseRequest(CvCallback* handler) override { RemoveLastSame(WindowCloseRequest, handler); }
    void add_WindowOpenRequest(CvCallback* handler) override { WindowOpenRequest.push_back(handler); }
    void remove_WindowOpenRequest(CvCallback* handler) override { RemoveLastSame(WindowOpenRequest, handler); }
    // The short form blocks the controls behind and darkens the screen;
    // DefaultModalWindowPresenter opens its windows this way.
    void OpenWindow(ModalWindowView* window) override { OpenWindow(window, true, true); }
    void OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen) override;
    void CloseWindow(ModalWindowView* window) override;

    CvCallbackList WindowCloseRequest;
    CvCallbackList WindowOpenRequest;
};

class ModalWindowMgr : public MBGenericViewComponentPresenter
{
    SCRIPT_CLASS(ModalWindowMgr, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ModalWindowMgr")
public:
    using ModalWindowView = Corvane::UI::ModalWindowView;

    const ScriptClass* ModelType() const override { return ScriptClassOf<Corvane::UI::ModalWindowManagerModel>(); }
    const ScriptClass* ViewType() const override { return ScriptClassOf<Corvane::UI::ModalWindowManagerView>(); }
    void Reset() override;
    // Binding is followed by a clean start: the button and the overlay are deleted until a window
    // asks for them.
    void Go() override { UndisableScreen(); }
    void DoBind() override;
    void DoUnbind() override;

    // True while a window is on screen, since a waiting window has one in front of it.
    bool AnyActive() const { return !m_windowQueue.empty(); }
    void DisableScreen(bool withOverlay);
    void UndisableScreen();
    void OnModalWindowOpenRequest(ScriptObject* sender, Corvane::UI::ModalWindowOpenEventArgs* args);
    // Closes the requesting window: the window on screen (the next one is then shown) or one
    // still waiting (only taken out of the queue).
    void OnModalWindowCloseRequest(ScriptObject* sender, Corvane::UI::ModalWindowEventArgs* args);
    // Shows the window without touching the queue; the request handlers keep the two in step, so a
    // direct call would show a window that a close request cannot find.
    void OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen);

    Corvane::UI::ModalWindowManagerModel* ManagerModel();
    Corvane::UI::ModalWindowManagerView* ManagerView();

    // Index 0 is the window on screen and the rest wait in the order of their requests. The open
    // handler lets each window id in once: requests for A, B and A again leave A, B.
    ScriptVector<Corvane::UI::ModalWindowOpenEventArgs*> m_windowQueue;

private:
    // Recursive because the handlers hold it while OpenWindow calls into the window's presenter; a
    // request raised from there on the same thread would block on a plain mutex.
    std::recursive_mutex m_queueLock;
};

class ModalWindowMgrView : public MBView, public virtual Corvane::UI::ModalWindowManagerView
{
    SCRIPT_CLASS(ModalWindowMgrView, MBView, kGameAssemblyName, "", "ModalWindowMgrView")
public:
    Corvane::UI::UIHidable* get_screenDisabledOverlay() override;
    Corvane::UI::UIBtn* get_bigButtonThatDisablesOverlayedButtons() override;
    // Deletes both placed objects.
    void Release() override;

    // Both placements are registered as script fields; Release deletes what they placed but leaves
    // these pointers set.
    CvUISpritePlacement* m_screenDisabledOverlay = nullptr;
    CvUIBtnPlacement* m_bigButtonThatDisablesOverlayedButtons = nullptr;
};

class SimpleModalWindowView : public MBView, public virtual Corvane::UI::ModalWindowView
{
    SCRIPT_CLASS(SimpleModalWindowView, MBView, kGameAssemblyName, "", "SimpleModalWindowView")
public:
    using UIClickable = Corvane::UI::UIClickable;
    using UIText = Corvane::UI::UIText;

    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    RevazErevav::Transform* get_Transform() { return Component::get_transform(); }
    // The id of the game object, not of this component, so two views on one object would count as
    // the same window.
    int32_t get_instanceId() override { return get_gameObject()->GetInstanceID(); }
    UIClickable* get_confirmButton() override { return m_confirmButton; }
    // The button serves as its own caption: the same pointer is returned as the clickable control
    // and as the text.
    UIText* get_confirmText() { return m_confirmButton; }
    UIClickable* get_cancelButton() override { return m_cancelButton; }
    UIText* get_cancelText() { return m_cancelButton; }
    UIText* get_headerText() override { return m_headerLabel; }
    UIText* get_messageText() override { return m_messageLabel; }
    Corvane::UI::ModalWindowPresenter* get_windowPresenter() override { return windowPresenter; }
    void set_windowPresenter(Corvane::UI::ModalWindowPresenter* value) override { windowPresenter = value; }
    bool get_PresenterIsParent() override { return true; }

    CvUIBtn* m_confirmButton = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
    CvUITxt* m_headerLabel = nullptr;
    CvUITxt* m_messageLabel = nullptr;
    // Filled in by the presenter's Reset at run time; unlike the four controls above, it is not
    // registered as a script field.
    Corvane::UI::ModalWindowPresenter* windowPresenter = nullptr;
};

namespace Corvane::UI
{
// The generic window presenter: opening binds it and asks the manager to show its view; closing
// (any unbind) asks the manager to close it, plays Dismiss and releases the view.
class DefaultModalWindowPresenter : public MBGenericViewComponentPresenter, public virtual ModalWindowPresenter
{
    // The 2 at the end of the script name is the .NET mark of a generic type with two type
    // parameters.
    SCRIPT_CLASS(DefaultModalWindowPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.UI",
                 "DefaultModalWindowPresenter`2")
public:
    const ScriptClass* ViewType() const override { return ScriptClassOf<ModalWindowView>(); }
    bool get_isOpen() override { return m_isOpen; }
    void Open() override;
    // Closing is just unbinding: DoUnbind starts the routine that sends the request, so this
    // returns without waiting for Dismiss.
    void Close() override { static_cast<Presenter*>(this)->Unbind(); }
    void Hide(bool tf) override;
    ScriptObject* BringIn() override;
    ScriptObject* Dismiss() override;
    // Hook for derived windows, run after Dismiss and before the view is released.
    virtual void DoClose() {}
    virtual ModalWindowManagerModel* get_windowMgr();
    // A manager set here takes the place of the service lookup; setting null makes the next
    // get_windowMgr look it up again.
    virtual void set_windowMgr(ModalWindowManagerModel* value) { m_modalWindowMgr = value; }
    virtual void OpenAlert();
    virtual void SetupAlertDefault() {}
    virtual void SetupAlert() {}
    // By default cancel and confirm both just close the window; a derived class that must tell
    // them apart overrides these.
    virtual void OnCancelClicked(ScriptObject* sender, System::EventArgs* args);
    virtual void OnConfirmClicked(ScriptObject* sender, System::EventArgs* args);
    void Reset() override;
    void Go() override;
    void DoBind() override { MBGenericViewComponentPresenter::DoBind(); }
    void DoUnbind() override;

    void Open(ScriptObject* model);
    void CloseAlert();
    ScriptObject* DoCloseAlert();
    // Looked up anew on each call and possibly null, so callers test it or put it through
    // Required.
    ModalWindowView* WindowView() { return FrameworkInterfaceOf<ModalWindowView>(get_View()); }

    // True from OpenAlert until the close routine's first step, so it is also true for a window
    // that is still hidden in the queue.
    bool m_isOpen = false;
    ModalWindowManagerModel* m_modalWindowMgr = nullptr;
};
}
