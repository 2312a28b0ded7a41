// The contracts of the modal windows, shown one at a time over the screen: a window's view and
// presenter, and the manager's model and view. Window presenters ask the manager model (the
// ModalWindowManagerModel service) to open or close their windows.
//
// Events: WindowOpenRequest takes void(const CvCallback&, ScriptObject* sender,
// Corvane::UI::ModalWindowOpenEventArgs*); WindowCloseRequest the same with ModalWindowEventArgs.
//
// Holds ModalWindowView, ModalWindowPresenter, ModalWindowManagerModel and ModalWindowManagerView.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/Presenter.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/View.h"

namespace Corvane::UI
{
struct ModalWindowPresenter;

struct ModalWindowView : virtual View
{
    SCRIPT_VIRTUAL_INTERFACE(ModalWindowView, kGameAssemblyName, "Corvane.UI", "ModalWindowView")
public:
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual int32_t get_instanceId() = 0;
    virtual UIClickable* get_confirmButton() = 0;
    virtual UIClickable* get_cancelButton() = 0;
    virtual UIText* get_headerText() = 0;
    virtual UIText* get_messageText() = 0;
    virtual ModalWindowPresenter* get_windowPresenter() = 0;
    virtual void set_windowPresenter(ModalWindowPresenter* value) = 0;
};

struct ModalWindowPresenter : virtual Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(ModalWindowPresenter, kGameAssemblyName, "Corvane.UI", "ModalWindowPresenter")
public:
    virtual bool get_isOpen() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Hide(bool tf) = 0;
    virtual ScriptObject* BringIn() = 0;
    virtual ScriptObject* Dismiss() = 0;
};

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
