/*
 * Raises the open and close requests as events to the subscribed handlers, with this model as the
 * sender and the window in a newly made argument object. A request with no handler subscribed is
 * dropped: nothing is kept for a handler that subscribes later.
 */
#include "Game/Framework/SimpleModalWindowMgrModel.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ModalWindowTypes.h"

using Corvane::UI::ModalWindowEventArgs;
using Corvane::UI::ModalWindowOpenEventArgs;
using Corvane::UI::ModalWindowView;

void SimpleModalWindowMgrModel::OpenWindow(ModalWindowView* window, bool disableScreenControls, bool overlayScreen)
{
    if (!WindowOpenRequest.empty())
        RaiseEvent(WindowOpenRequest, static_cast<ScriptObject*>(this),
                   ScriptNew<ModalWindowOpenEventArgs>(window, disableScreenControls, overlayScreen));
}

void SimpleModalWindowMgrModel::CloseWindow(ModalWindowView* window)
{
    if (!WindowCloseRequest.empty())
        RaiseEvent(WindowCloseRequest, static_cast<ScriptObject*>(this), ScriptNew<ModalWindowEventArgs>(window));
}

SCRIPT_MEMBERS(SimpleModalWindowMgrModel)
{
    builder.Interface<Corvane::UI::ModalWindowManagerModel>();
}
