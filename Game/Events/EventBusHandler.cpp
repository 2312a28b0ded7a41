/*
 * Builds a handler from a function and its target; only the target is registered as a script
 * field.
 */
#include "Game/Events/EventBusHandler.h"

#include <gc/gc_allocator.h>

EventBusHandler* EventBusHandler::Make(Body body, ScriptObject* target)
{
    EventBusHandler* handler = ScriptNew<EventBusHandler>();
    handler->m_Body = body;
    handler->target = target;
    return handler;
}

SCRIPT_MEMBERS(EventBusHandler)
{
    SCRIPT_FIELD(target).NotSerialized();
}
