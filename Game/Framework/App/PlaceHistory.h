// The place history: pushes, pops and peeks over the store installed as its implementation.
#pragma once

#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::App
{
// All members are static and work on one shared store, so each caller sees the same history.
class PlaceHistory : public ScriptObject
{
    SCRIPT_CLASS(PlaceHistory, ScriptObject, kGameAssemblyName, "Corvane.App", "PlaceHistory")
public:
    static PlaceHistorySpi* get_impl();
    // Has to run before the first push to catch every place: entries in the earlier store are not
    // moved over.
    static void set_impl(PlaceHistorySpi* value) { m_impl = value; }
    static void PushPlace(Place* place) { get_impl()->PushPlace(place); }
    static Place* PopPlace() { return get_impl()->PopPlace(); }
    static Place* PeekPlace() { return get_impl()->PeekPlace(); }
    static void ClearHistory() { get_impl()->ClearHistory(); }
    static ScriptVector<Place*> get_history() { return get_impl()->get_history(); }

    // Null means the default store is made at the next call.
    static inline PlaceHistorySpi* m_impl = nullptr;
};
}
