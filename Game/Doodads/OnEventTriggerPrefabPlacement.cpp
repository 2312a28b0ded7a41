/*
 * Waits on the event bus for one IdEvent id and then puts a copy of a prefab where this object
 * stands. Start subscribes; the first match places the copy, unsubscribes, plays the optional
 * effect and schedules the object's removal. A missing or destroyed prefab skips the copy, but the
 * remaining steps still run.
 */
#include "Game/Doodads/OnEventTriggerPrefabPlacement.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace
{
void HandleAppearIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<OnEventTriggerPrefabPlacement*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// The copy joins the placement's parent with local scale one.
void AdoptBesidePlacement(RevazErevav::Transform* copy, RevazErevav::Transform* placement)
{
    // Parent before scale: local scale is relative to the parent, so it is written once the parent
    // is final.
    copy->set_parent(placement->get_parent());
    copy->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

void OnEventTriggerPrefabPlacement::Start()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleAppearIdEvent, this));
}

void OnEventTriggerPrefabPlacement::OnDestroy()
{
    // Covers a placement destroyed before its event came; after a match it repeats the removal
    // already made.
    StopListening();
}

void OnEventTriggerPrefabPlacement::StopListening()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleAppearIdEvent, this));
}

void OnEventTriggerPrefabPlacement::HandleIdEvent(IdEvent* e)
{
    if (!ScriptStringEqual()(e->get_eventId(), m_placeOnThisEventId))
        return;
    RevazErevav::Transform* own = get_transform();
    if (m_prefabToPlace != nullptr && Framework::IsAlive(m_prefabToPlace))
    {
        auto* made = ScriptCastTo<RevazErevav::GameObject>(
            Instantiate(m_prefabToPlace, own->get_position(), own->get_rotation()));
        if (made != nullptr)
            AdoptBesidePlacement(made->get_transform(), own);
    }
    // Has to happen now and not wait for OnDestroy: the object lives 5 more seconds, in which a
    // repeat of the id would place another copy.
    StopListening();
    if (m_appearEffectPrefab != nullptr && Framework::IsAlive(m_appearEffectPrefab))
        PlayAppearEffect();
    Destroy(get_gameObject(), kSelfDestructDelay);
}

void OnEventTriggerPrefabPlacement::PlayAppearEffect()
{
    RevazErevav::Transform* own = get_transform();
    auto* effect = ScriptCastTo<CvAnim>(Instantiate(m_appearEffectPrefab, own->get_position(), own->get_rotation()));
    // Leaves only the effect out; the caller still schedules the removal.
    if (effect == nullptr)
        return;
    RevazErevav::GameObject* effectObject = effect->get_gameObject();
    Framework::LogInfo(Framework::EngineTimePrefix() + "appearEffect: " + Framework::Utf8(effectObject->ToString()));
    AdoptBesidePlacement(effect->get_transform(), own);
    // The effect's whole hierarchy takes the placement's layer, whatever the prefab was set to.
    CvUtils::SetLayerRecursively(effectObject, get_gameObject()->get_layer(), true);
    static_cast<Anim*>(effect)->Play();
}
}

SCRIPT_MEMBERS(Corvane::Speck::OnEventTriggerPrefabPlacement)
{
    SCRIPT_FIELD(m_placeOnThisEventId);
    SCRIPT_FIELD(m_prefabToPlace);
    SCRIPT_FIELD(m_appearEffectPrefab);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}
