// The manager model of the modal windows: raises the open and close requests of the windows as
// events for the manager presenter.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ModalWindowFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

// Keeps one handler list for open requests and one for close requests, and turns each window call
// into an event on the matching list; it does not record which windows are open. The one-argument
// OpenWindow asks for both disabled screen controls and a screen overlay. Handlers are appended
// without a test for duplicates, so one that is added twice is listed twice and needs two
// removals.
class SimpleModalWindowMgrModel : public ScriptObject, public virtual Corvane::UI::ModalWindowManagerModel
{
    SCRIPT_CLASS(SimpleModalWindowMgrModel, ScriptObject, kGameAssemblyName, "", "SimpleModalWindowMgrModel")
public:
    using ModalWindowView = Corvane::UI::ModalWindowView;

    void add_WindowCloseRequest(CvCallback* handler) override { WindowCloseRequest.push_back(handler); }
    void remove_WindowCloseRequest(CvCallback* handler) override { RemoveLastSame(WindowCloseRequest, handler); }
    void add_WindowOpenRequest(CvCallback* handler) override { WindowOpenRequest.push_back(handler); }
    void remove_WindowOpenRequest(CvCallback* handler) override { RemoveLastSame(WindowOpenRequest, handler); }
    void OpenWindow(ModalWindowView* window) override { OpenWindow(window, true, true); }
    void OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen) override;
    void CloseWindow(ModalWindowView* window) override;

    CvCallbackList WindowCloseRequest;
    CvCallbackList WindowOpenRequest;
};
