/*
 * Checks an action's events: one usable event gives the empty string, none at all the warning.
 */
#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
ScriptString* CheckSendsSomeEvent(std::initializer_list<FsmEvent*> events)
{
    for (FsmEvent* fsmEvent : events)
        if (!FsmEvent::IsNullOrEmpty(fsmEvent))
            return KitEmptyString();
    return KitString("Action sends no events!");
}
}
