/*
 * An action here ends its wait by calling Finish once the awaited condition holds. The waits for
 * kills, a death, a room and an item listen on the event bus, the level wait listens to the hero's
 * statistics, and the init wait polls from its update. Handlers filter what they receive first,
 * then count or compare. The two counters restart at zero on entry, so a state entered again
 * counts afresh.
 */
#include "Game/Scripting/WaitActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/BusHandler.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
namespace
{
// The callback's target is the action that subscribed, so the cast must match the type of the
// `this` handed to Make.
void LevelChanged(const CvCallback& callback)
{
    static_cast<WaitForTobbinLevel*>(callback.target)->HandleLevelChangeEvent();
}

TobbinStats* HeroStats()
{
    Tobbin* hero = Tobbin::get_instance();
    return hero != nullptr ? hero->get_stats() : nullptr;
}

// Equal lower-case forms; a missing side matches nothing.
bool SameIgnoringCase(ScriptString* a, ScriptString* b)
{
    return a != nullptr && b != nullptr &&
           ScriptRuntime::StringEqualsOrdinal(Framework::LowerInvariant(a), Framework::LowerInvariant(b));
}
}

void WaitForEnemyKills::OnEnter()
{
    killCount = 0;
    ScriptString* id = TextParameter(m_enemyId);
    // An empty id leaves before the subscription, so no kill is counted.
    if (ScriptRuntime::StringIsNullOrEmpty(id))
        return;
    // The lower-case form is written back into the parameter, so the handler has only the event's
    // id to lower: "Bat" set here and "BAT" in the event meet as "bat".
    m_enemyId->set_Value(Framework::LowerInvariant(id));
    get_eventBus()->AddListener<EnemyDiedEvent>(BusHandler<&WaitForEnemyKills::HandleEnemyDied>(this));
}

void WaitForEnemyKills::OnExit()
{
    get_eventBus()->RemoveListener<EnemyDiedEvent>(BusHandler<&WaitForEnemyKills::HandleEnemyDied>(this));
}

void WaitForEnemyKills::HandleEnemyDied(ScriptObject* e)
{
    auto* died = dynamic_cast<EnemyDiedEvent*>(e);
    if (died == nullptr || died->get_enemyId() == nullptr ||
        !ScriptRuntime::StringEqualsOrdinal(Framework::LowerInvariant(died->get_enemyId()), m_enemyId->get_Value()))
        return;
    ++killCount;
    // Tested only after a matching kill: a required 3 ends on the third, and a required 0 still
    // needs one.
    if (killCount >= IntParameter(m_quantityRequired))
    {
        // Unsubscribing before Finish keeps later kills out of the count.
        OnExit();
        Finish();
    }
}

void WaitForTobbinDeath::OnEnter()
{
    get_eventBus()->AddListener<TobbinDeathEvent>(BusHandler<&WaitForTobbinDeath::HandleTobbinDeath>(this));
}

void WaitForTobbinDeath::OnExit()
{
    get_eventBus()->RemoveListener<TobbinDeathEvent>(BusHandler<&WaitForTobbinDeath::HandleTobbinDeath>(this));
}

void WaitForTobbinDeath::HandleTobbinDeath(ScriptObject*)
{
    Finish();
}

void WaitForTobbinInit::OnUpdate()
{
    // The universe's instance outlives its level, so a destroyed one (or room) counts as absent.
    Universe* universe = Universe::get_instance();
    // The room is asked for only once the universe is known to be alive; the hero is merely tested
    // for null.
    if (Tobbin::get_instance() != nullptr && Framework::IsAlive(universe) &&
        Framework::IsAlive(universe->get_activeRoom()))
        Finish();
}

void WaitForTobbinLevel::OnEnter()
{
    TobbinStats* stats = HeroStats();
    const int32_t awaited = IntParameter(m_level);
    // A hero already at the awaited level finishes at once, without subscribing.
    if (stats != nullptr && stats->get_level() == awaited)
    {
        Finish();
        return;
    }
    m_subscribedStats = stats;
    if (stats != nullptr)
        stats->add_LevelChangeEvent(CvCallback::Make(&LevelChanged, this));
}

void WaitForTobbinLevel::OnExit()
{
    // Null when entry finished at once, when there was no hero, or when the handler has already
    // unsubscribed, so a repeated exit does nothing.
    if (m_subscribedStats != nullptr)
        m_subscribedStats->remove_LevelChangeEvent(CvCallback::Make(&LevelChanged, this));
    m_subscribedStats = nullptr;
}

void WaitForTobbinLevel::HandleLevelChangeEvent()
{
    // The event brings no level, so it is read from the current hero: with 5 awaited, a change to
    // 4 keeps the wait going.
    TobbinStats* stats = HeroStats();
    if (stats == nullptr || stats->get_level() != IntParameter(m_level))
        return;
    OnExit();
    Finish();
}

void WaitForRoomAction::OnEnter()
{
    get_eventBus()->AddListener<RoomChangeEvent>(BusHandler<&WaitForRoomAction::HandleNewRoom>(this));
}

void WaitForRoomAction::OnExit()
{
    get_eventBus()->RemoveListener<RoomChangeEvent>(BusHandler<&WaitForRoomAction::HandleNewRoom>(this));
}

void WaitForRoomAction::HandleNewRoom(ScriptObject* e)
{
    auto* change = dynamic_cast<RoomChangeEvent*>(e);
    SpeckRoom* room = change != nullptr ? change->get_room() : nullptr;
    if (room == nullptr)
        return;
    // All three names must match, so a room of the same name in another zone does not end the
    // wait.
    if (SameIgnoringCase(room->get_zoneName(), TextParameter(m_zoneName)) &&
        SameIgnoringCase(room->get_sectionName(), TextParameter(m_sectionName)) &&
        SameIgnoringCase(room->get_roomName(), TextParameter(m_roomName)))
        Finish();
}

void WaitToGetItem::OnEnter()
{
    quantityGotten = 0;
    get_eventBus()->AddListener<InventoryEvent>(BusHandler<&WaitToGetItem::HandleInventoryEvent>(this));
}

void WaitToGetItem::OnExit()
{
    get_eventBus()->RemoveListener<InventoryEvent>(BusHandler<&WaitToGetItem::HandleInventoryEvent>(this));
}

void WaitToGetItem::HandleInventoryEvent(ScriptObject* e)
{
    auto* change = dynamic_cast<InventoryEvent*>(e);
    // Unlike the enemy id, the item id is compared with its case as given.
    if (change == nullptr || m_itemIdToCheck == nullptr ||
        !ScriptRuntime::StringEqualsOrdinal(change->get_itemId(), m_itemIdToCheck->get_Value()))
        return;
    // Each matching event adds one, so a quantity of 3 takes three events.
    ++quantityGotten;
    if (quantityGotten >= IntParameter(m_quantity))
    {
        OnExit();
        Finish();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForEnemyKills)
{
    SCRIPT_FIELD(m_enemyId);
    SCRIPT_FIELD(m_quantityRequired);
    SCRIPT_FIELD(killCount).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForTobbinDeath) {}
SCRIPT_MEMBERS(Corvane::Speck::WaitForTobbinInit) {}

SCRIPT_MEMBERS(Corvane::Speck::WaitForTobbinLevel)
{
    SCRIPT_FIELD(m_level);
    SCRIPT_FIELD(m_subscribedStats).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForRoomAction)
{
    SCRIPT_FIELD(m_zoneName);
    SCRIPT_FIELD(m_sectionName);
    SCRIPT_FIELD(m_roomName);
}

SCRIPT_MEMBERS(Corvane::Speck::WaitToGetItem)
{
    SCRIPT_FIELD(m_quantity);
    SCRIPT_FIELD(m_itemIdToCheck);
    SCRIPT_FIELD(quantityGotten).Private().NotSerialized();
}
