// The handlers of one notification type, in subscription order.
#pragma once

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::App
{
class NotificationHandlerList : public ScriptObject
{
    SCRIPT_CLASS(NotificationHandlerList, ScriptObject, kGameAssemblyName, "Corvane.App", "NotificationHandlerList")
public:
    CvCallbackList handlers;
};
}
