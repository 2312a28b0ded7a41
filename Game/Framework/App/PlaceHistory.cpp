/*
 * Creates the default in-memory place history the first time one is needed, then reuses it.
 */
#include "Game/Framework/App/PlaceHistory.h"

#include "Game/Framework/App/InMemPlaceHistory.h"

namespace Corvane::App
{
PlaceHistorySpi* PlaceHistory::get_impl()
{
    if (m_impl == nullptr)
        m_impl = ScriptNew<InMemPlaceHistory>();
    return m_impl;
}
}

SCRIPT_MEMBERS(Corvane::App::PlaceHistory)
{
}
