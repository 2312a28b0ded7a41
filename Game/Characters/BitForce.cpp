/*
 * Gives the hero a timed power that adds the lava layer to the controller's collision mask.
 * AttachBitForce reuses or creates the component and calls Init, which starts the look, the
 * countdown and the death listener. The countdown leads to WarnEnding and RemoveBitForce; a death
 * goes straight to removal.
 */
#include "Game/Characters/BitForce.h"

#include "Game/Characters/HeroPowerSupport.h"
#include "Game/Characters/PowerCountdown.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Items/SpeckConfig.h"
#include "Game/Progress/BusHandler.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
TobbinVfx* PowerEffects()
{
    return FrameworkViewAs<TobbinVfx>(PoweredHero()->get_characterVfx());
}

ICharacterController* HeroController()
{
    return Framework::Required(Framework::Required(PoweredHero()->get_tobbinMovementController())->get_controller());
}

void SetSpongeLook(bool active, bool warn)
{
    if (TobbinVfx* effects = PowerEffects())
    {
        effects->SpongeActive(active, true);
        effects->SpongeWarn(warn, true);
    }
}
}

void BitForce::AttachBitForce(RevazErevav::Transform* parent)
{
    if (parent == nullptr)
        return;
    BitForce* force = parent->GetComponent<BitForce>();
    if (force == nullptr)
        force = parent->get_gameObject()->AddComponent<BitForce>();
    force->Init();
}

void BitForce::Init()
{
    // Found first: a hero without a controller refuses the power before any of it starts.
    ICharacterController* controller = HeroController();
    m_activated = true;
    PoweredHero()->set_isBitForceActivated(true);
    SetSpongeLook(true, false);
    RestartPowerCountdown<BitForce, &BitForce::WarnEnding, &BitForce::RemoveBitForce>(
        this, SpeckConfig::ITEM_BIT_FORCE_DURATION);
    EventBus* bus = EventBus::get_instance();
    // Removing before adding keeps a single registration when the power is picked up again while
    // active.
    bus->RemoveListener<TobbinDeathEvent>(BusHandler<&BitForce::HandleTobbinDeath>(this));
    bus->AddListener<TobbinDeathEvent>(BusHandler<&BitForce::HandleTobbinDeath>(this));
    // Saved only once per activation. A second Init would otherwise save a mask that already holds
    // the lava bit, and removal could not take it out.
    if (!m_layerMaskSaved)
    {
        m_savedLayerMask = controller->get_collisionLayerMask();
        m_layerMaskSaved = true;
    }
    controller->set_collisionLayerMask(controller->get_collisionLayerMask() | kLavaLayerBit);
}

void BitForce::WarnEnding()
{
    // Only the look changes here; the power and its collision mask stay in force until removal.
    SetSpongeLook(false, true);
}

void BitForce::RemoveBitForce()
{
    SetSpongeLook(false, false);
    m_activated = false;
    PoweredHero()->set_isBitForceActivated(false);
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(BusHandler<&BitForce::HandleTobbinDeath>(this));
    if (m_layerMaskSaved)
    {
        // Puts the whole saved mask back, so other changes made to it during the power are lost.
        HeroController()->set_collisionLayerMask(m_savedLayerMask);
        m_layerMaskSaved = false;
    }
}

void BitForce::HandleTobbinDeath(ScriptObject*)
{
    if (!m_activated)
        return;
    // Stops this component's coroutines first, so that none goes on after the early removal.
    StopAllCoroutines();
    RemoveBitForce();
}
}

SCRIPT_MEMBERS(Corvane::Speck::BitForce)
{
    SCRIPT_FIELD(m_activated).Private().NotSerialized();
    SCRIPT_FIELD(m_layerMaskSaved).Private().NotSerialized();
    SCRIPT_FIELD(m_savedLayerMask).Private().NotSerialized();
    SCRIPT_FIELD(m_gameTimeToDestruct).Private().NotSerialized();
}
