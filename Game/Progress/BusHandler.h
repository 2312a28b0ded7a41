// An event-bus handler calling a member of the component: BusHandler<&C::OnSomething>(this).
#pragma once

#include "Game/Events/EventBusHandler.h"

namespace Corvane::Speck
{
// An event-bus handler calling a member of the component: BusHandler<&C::OnSomething>(this).
template <auto Method>
struct BusCall;

template <class C, void (C::*Method)(ScriptObject*)>
struct BusCall<Method>
{
    static void Body(ScriptObject* target, ScriptObject* record) { (static_cast<C*>(target)->*Method)(record); }
};
template <auto Method, class C>
EventBusHandler* BusHandler(C* self)
{
    return EventBusHandler::Make(&BusCall<Method>::Body, self);
}
}
