// The handlers of one notification type, in subscription order.
#pragma once

#include <cstddef>

#include "Game/Framework/CvCallback.h"

namespace Corvane::App
{
class NotificationHandlerList : public ScriptObject
{
    SCRIPT_CLASS(NotificationHandlerList, ScriptObject, kGameAssemblyName, "Corvane.App", "NotificationHandlerList")
public:
    // A delivery under way over this list: the index of the handler it is calling. Deliveries
    // nest when a handler sends again, so each links to the one it runs inside.
    struct Walk
    {
        ptrdiff_t index = 0;
        Walk* outer = nullptr;
    };

    // Takes out the handler at `at`; a delivery under way goes on with the handler that followed
    // the one it is calling, wherever that has moved.
    void EraseAt(size_t at)
    {
        handlers.erase(handlers.begin() + static_cast<ptrdiff_t>(at));
        for (Walk* walk = m_Walks; walk != nullptr; walk = walk->outer)
            if (static_cast<ptrdiff_t>(at) <= walk->index)
                --walk->index;
    }

    CvCallbackList handlers;
    // The deliveries under way, innermost first; they live on the senders' stacks.
    Walk* m_Walks = nullptr;
};
}
