/*
 * Darkens the screen when the death event arrives and clears it when that hero is no longer dying.
 * The event handler remembers the hero, sets the scrim moving and turns the keys off; Update polls
 * the remembered hero and undoes both. That pointer is the whole state: null means idle, and
 * Update returns at once.
 */
#include "Game/Interface/TobbinDeathFade.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Interface/IgnoredKeyHint.h"
#include "Game/Presentation/Scrim.h"

namespace Corvane::Speck
{
namespace
{
void OnTobbinDeath(ScriptObject* target, ScriptObject* record)
{
    static_cast<TobbinDeathFade*>(target)->HandleTobbinDeath(static_cast<TobbinDeathEvent*>(record));
}
}

void TobbinDeathFade::OnEnable()
{
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&OnTobbinDeath, this));
}

void TobbinDeathFade::OnDisable()
{
    // The bus may already be gone at disabling, so its field is tested first. The handler is built
    // from the same function and target as in OnEnable, so that it matches the one added.
    if (EventBus::m_instance != nullptr)
        EventBus::m_instance->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&OnTobbinDeath, this));
}

void TobbinDeathFade::HandleTobbinDeath(TobbinDeathEvent*)
{
    Tobbin* hero = Tobbin::get_instance();
    // The event's record is not used: the hero himself must already report that he is dying, or no
    // fade starts.
    if (!Framework::IsAlive(hero) || !hero->get_isDying())
        return;
    m_dyingHero = hero;
    if (Framework::IsAlive(m_scrim))
        m_scrim->SetAlpha(1.0f, m_darkenRate);
    if (Framework::IsAlive(m_hint))
        m_hint->set_keysIgnored(true);
}

void TobbinDeathFade::Update()
{
    if (m_dyingHero == nullptr)
        return;
    // A hero gone with his level (a quit to the map while dying) ends the fade as a revival does.
    if (Framework::IsAlive(m_dyingHero) && m_dyingHero->get_isDying())
        return;
    // Forgetting the hero first makes this run once per death. At 2.0 alpha per second an opaque
    // scrim clears in half a second.
    m_dyingHero = nullptr;
    if (Framework::IsAlive(m_scrim))
        m_scrim->SetAlpha(0.0f, m_clearRate);
    if (Framework::IsAlive(m_hint))
        m_hint->set_keysIgnored(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDeathFade)
{
    SCRIPT_FIELD(m_scrim);
    SCRIPT_FIELD(m_hint);
    SCRIPT_FIELD(m_darkenRate);
    SCRIPT_FIELD(m_clearRate);
    SCRIPT_FIELD(m_dyingHero).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
