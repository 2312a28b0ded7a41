// The place history kept in memory.
#pragma once

#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::App
{
// A stack of places behind the history contract; an empty history answers pop and peek with null
// instead of raising an error.
class InMemPlaceHistory : public ScriptObject, public virtual PlaceHistorySpi
{
    SCRIPT_CLASS(InMemPlaceHistory, ScriptObject, kGameAssemblyName, "Corvane.App", "InMemPlaceHistory")
public:
    void PushPlace(Place* place) override;
    Place* PopPlace() override;
    Place* PeekPlace() override;
    void ClearHistory() override { m_history.clear(); }
    ScriptVector<Place*> get_history() override { return m_history; }

    // Oldest place first; the back is the top that pushes compare against.
    ScriptVector<Place*> m_history;
};
}
