/*
 * Keeps visited places as a stack in a vector, with the newest at the back. A push drops a place
 * equal to the one on top, so going to the same place twice leaves one entry.
 */
#include "Game/Framework/App/InMemPlaceHistory.h"

#include <mutex>

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::App
{
namespace
{
// Pushes and pops of the history hold it (main thread only in practice).
std::recursive_mutex s_PlaceHistoryLock;
}

void InMemPlaceHistory::PushPlace(Place* place)
{
    if (place == nullptr)
        Framework::Raise("ArgumentNullException", "Place cannot be null");
    std::lock_guard<std::recursive_mutex> lock(s_PlaceHistoryLock);
    // Only the top is compared: pushing A, A, B, A leaves A, B, A. Equals runs while the lock is
    // held, and the recursive mutex lets the same thread enter again from there.
    if (!m_history.empty() && m_history.back() != nullptr && m_history.back()->Equals(FrameworkObjectOf(place)))
        return;
    m_history.push_back(place);
}

Place* InMemPlaceHistory::PopPlace()
{
    std::lock_guard<std::recursive_mutex> lock(s_PlaceHistoryLock);
    if (m_history.empty())
        return nullptr;
    Place* top = m_history.back();
    m_history.pop_back();
    return top;
}

Place* InMemPlaceHistory::PeekPlace()
{
    return m_history.empty() ? nullptr : m_history.back();
}
}

SCRIPT_MEMBERS(Corvane::App::InMemPlaceHistory)
{
    builder.Interface<Corvane::App::PlaceHistorySpi>();
}
