/*
 * Keeps one shared list of the mud patches that hold the hero and derives his movement and jump
 * modifiers from whether it is empty and from his level. OnTriggerStay adds a patch; OnTriggerExit
 * removes it, or leaves that to DoUpdate when he is in the air; OnDestroy removes it too. The
 * handlers change the list first and write the modifiers after, because those are computed from
 * it. Separately, each patch picks its own layer from the hero's level and his position relative
 * to it.
 */
#include "Game/Doodads/Mud.h"

#include <algorithm>

#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
void CallMudLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<Mud*>(target)->HandleTobbinLevelChange(static_cast<TobbinLevelChangeEvent*>(record));
}

BaseController* MudHeroController(Tobbin* hero)
{
    TobbinMovementController* movement = hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
    return movement != nullptr ? movement->get_controller() : nullptr;
}

void SetHeroMudModifiers(Tobbin* hero, float movement, float jump)
{
    StatusEffectController* effects = Framework::Required(hero->get_statusEffectController());
    // All patches write under this one key, so no patch has modifiers of its own to undo.
    ScriptString* key = Framework::Text(Mud::_doodadId);
    effects->SetMovementSpeedModifier(key, movement);
    effects->SetJumpSpeedModifier(key, jump);
}
}

void Mud::OnEnable()
{
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&CallMudLevelChange, this));
}

void Mud::OnDisable()
{
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(
        EventBusHandler::Make(&CallMudLevelChange, this));
}

void Mud::HandleTobbinLevelChange(TobbinLevelChangeEvent*)
{
    UpdateModifiers();
}

RevazErevav::Bounds Mud::PatchBounds()
{
    return Framework::Required(get_gameObject()->GetComponent<RevazErevav::Collider>())->get_bounds();
}

bool Mud::get_rightOfTobbin()
{
    // The strict comparison counts touching edges as overlap: a hero whose right edge is at x 3,
    // beside mud that starts at x 3, is not clear of it.
    return Framework::Required(MudHeroController(Tobbin::get_instance()))->get_bounds().get_max().x <
           PatchBounds().get_min().x;
}

bool Mud::get_leftOfTobbin()
{
    return Framework::Required(MudHeroController(Tobbin::get_instance()))->get_bounds().get_min().x >
           PatchBounds().get_max().x;
}

bool Mud::get_belowTobbin()
{
    // Feet level with the top do not count as above it: 1.0 < 1.0 is false, while feet at 1.02
    // pass.
    return PatchBounds().get_max().y <
           Framework::Required(MudHeroController(Tobbin::get_instance()))->get_bounds().get_min().y;
}

bool Mud::get_shouldBlockTobbin()
{
    return !get_rightOfTobbin() && !get_leftOfTobbin() && get_belowTobbin();
}

void Mud::UpdateLayer()
{
    Tobbin* hero = Tobbin::get_instance();
    // The controller test must stay ahead of get_shouldBlockTobbin, whose checks put the
    // controller through Required. Without a hero the patch goes to the trigger layer.
    const bool block = hero != nullptr && hero->get_stats()->get_level() == 1 && MudHeroController(hero) != nullptr &&
                       get_shouldBlockTobbin();
    get_gameObject()->set_layer(block ? TobbinLayers::_doodadsCollide : TobbinLayers::_doodadsTrigger);
}

void Mud::UpdateModifiers()
{
    UpdateLayer();
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return;
    // The list is shared, so the zeros are written only when no patch at all holds the hero, not
    // merely when this one doesn't.
    if (!get_insideMud())
    {
        SetHeroMudModifiers(hero, 0.0f, 0.0f);
        return;
    }
    switch (hero->get_stats()->get_level())
    {
    case 1:
        // The light form walks on mud and keeps whatever it had.
        break;
    case 2:
        SetHeroMudModifiers(hero, -0.66f, -0.5f);
        break;
    // Every level other than 1 and 2 lands here.
    default:
        SetHeroMudModifiers(hero, -0.75f, -0.9f);
        break;
    }
}

bool Mud::InList() const
{
    return std::find(m_mudAffectingTobbin.begin(), m_mudAffectingTobbin.end(), this) != m_mudAffectingTobbin.end();
}

void Mud::RemoveFromList()
{
    m_mudAffectingTobbin.erase(std::remove(m_mudAffectingTobbin.begin(), m_mudAffectingTobbin.end(), this),
                               m_mudAffectingTobbin.end());
}

void Mud::OnTriggerEnter(RevazErevav::Collider*)
{
    UpdateModifiers();
    // One splash per patch at a time, however many colliders enter.
    if (m_mudParticleInstance == nullptr && m_mudParticleEffect != nullptr)
    {
        m_mudParticleInstance = ScriptCastTo<RevazErevav::GameObject>(RevazErevav::Object::Instantiate(m_mudParticleEffect));
        RevazErevav::Transform* splash = Framework::Required(m_mudParticleInstance)->get_transform();
        splash->set_parent(get_transform());
        // Set after the parent, so that zero means the patch's own origin.
        splash->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    }
}

void Mud::OnTriggerStay(RevazErevav::Collider* c)
{
    // Repeats for as long as the hero stays, so the steps behind it must bear repetition; InList
    // keeps the patch from being added twice.
    if (c != nullptr && c->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        OnTobbinTriggerEnter();
}

void Mud::OnTobbinTriggerEnter()
{
    // He is back in the mud before landing, so the pending removal is dropped.
    m_waitingForTobbinToLand = false;
    // Has to precede push_back, after which get_insideMud is true. Entering a second, overlapping
    // patch finds the list filled and leaves his velocity alone.
    if (!get_insideMud())
        if (BaseController* controller = MudHeroController(Tobbin::get_instance()))
            controller->set_velocity(RevazErevav::Vector2(0.0f, 0.0f));
    if (!InList())
        m_mudAffectingTobbin.push_back(this);
    UpdateModifiers();
}

void Mud::OnTriggerExit(RevazErevav::Collider* c)
{
    if (m_mudParticleInstance != nullptr)
    {
        Destroy(m_mudParticleInstance);
        m_mudParticleInstance = nullptr;
    }
    if (c == nullptr || c->get_gameObject()->GetComponent<Tobbin>() == nullptr || !InList())
        return;
    BaseController* controller = MudHeroController(Tobbin::get_instance());
    if (controller != nullptr && !controller->get_hitBelow())
    {
        // The patch stays listed, so get_insideMud and with it the slowdown hold until DoUpdate
        // sees him land.
        m_waitingForTobbinToLand = true;
        return;
    }
    RemoveFromList();
    UpdateModifiers();
}

void Mud::DoUpdate()
{
    UpdateLayer();
    if (!m_waitingForTobbinToLand)
        return;
    BaseController* controller = MudHeroController(Tobbin::get_instance());
    // Without a controller the wait simply goes on.
    if (controller == nullptr || !controller->get_hitBelow())
        return;
    m_waitingForTobbinToLand = false;
    RemoveFromList();
    UpdateModifiers();
}

void Mud::OnDestroy()
{
    // The static list outlives the patch and would keep a pointer to it. Removal also precedes the
    // get_insideMud test below, so that the test speaks for the remaining patches only.
    RemoveFromList();
    Tobbin* hero = Tobbin::get_instance();
    // The effects controller is tested here because SetHeroMudModifiers puts it through Required.
    if (!get_insideMud() && hero != nullptr && hero->get_statusEffectController() != nullptr)
        SetHeroMudModifiers(hero, 0.0f, 0.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Mud)
{
    SCRIPT_FIELD(m_mudParticleEffect);
    SCRIPT_FIELD(m_mudParticleInstance).Private().NotSerialized();
    SCRIPT_FIELD(m_waitingForTobbinToLand).Private().NotSerialized();
    SCRIPT_METHOD(UpdateModifiers);
    SCRIPT_METHOD(UpdateLayer);
    SCRIPT_METHOD(HandleTobbinLevelChange);
    SCRIPT_METHOD(get_shouldBlockTobbin);
    SCRIPT_METHOD(get_rightOfTobbin);
    SCRIPT_METHOD(get_leftOfTobbin);
    SCRIPT_METHOD(get_belowTobbin);
    SCRIPT_METHOD(get_insideMud);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(OnDestroy);
}
