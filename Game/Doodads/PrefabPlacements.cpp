/*
 * Turns level placements into live copies of a prefab, either at once on waking or when a matching
 * event id arrives on the event bus. Both kinds copy the prefab at their own position and rotation
 * and hang the copy beside themselves, under their own parent, so that it outlives them. The
 * event-driven kind listens from Start until its first matching id, and its object lingers for a
 * delay after that.
 */
#include "Game/Doodads/PrefabPlacements.h"

#include "Game/DoodadBase/MessageStamps.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
// The bus hands over plain ScriptObject pointers. The casts hold because this function is
// registered for IdEvent only, with a placement as its target.
void HandleAppearIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<OnEventTriggerPrefabPlacement*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// The copy joins the placement's parent with local scale one.
void AdoptBesidePlacement(RevazErevav::Transform* copy, RevazErevav::Transform* placement)
{
    copy->set_parent(placement->get_parent());
    copy->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

void PrefabPlacement::Awake()
{
    RevazErevav::Transform* own = get_transform();
    // A reference can be set and yet point to something no longer alive, so both are tested, null
    // first.
    if (m_prefabToInstantiate == nullptr || !Framework::IsAlive(m_prefabToInstantiate))
    {
        Framework::LogWarning(MessageStamps::RealTimeAndBlank() + "PrefabPlacement on " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              " has a null prefab to instantiate. Self destructing.");
        Destroy(get_gameObject());
        return;
    }
    auto* made = ScriptCastTo<RevazErevav::GameObject>(
        Instantiate(m_prefabToInstantiate, own->get_position(), own->get_rotation()));
    if (made == nullptr)
    {
        Framework::LogWarning(MessageStamps::RealTimeAndBlank() + Framework::Utf8(get_gameObject()->get_name()) +
                              " had an error instantiating prefab " +
                              Framework::Utf8(m_prefabToInstantiate->get_name()) + ". Self destructing.");
        Destroy(get_gameObject());
        return;
    }
    RevazErevav::Transform* madeTransform = made->get_transform();
    // Local scale is relative to the parent, so it is written once the copy has its final parent.
    // With a parent of scale 2 and a placement of local scale 0.5, the copy keeps 0.5 locally and
    // shows at full size.
    madeTransform->set_parent(own->get_parent());
    madeTransform->set_localScale(own->get_localScale());
    Destroy(get_gameObject());
}

void OnEventTriggerPrefabPlacement::Start()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleAppearIdEvent, this));
}

void OnEventTriggerPrefabPlacement::OnDestroy()
{
    // After a placement has fired this is the second removal, because HandleIdEvent has already
    // made one. Removing an absent listener must therefore stay harmless.
    StopListening();
}

void OnEventTriggerPrefabPlacement::StopListening()
{
    // The function and target must be the same pair that Start registered, or the removal would
    // name a different listener.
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
    // The object stays for kSelfDestructDelay seconds, so listening ends now. Otherwise the same
    // id raised again within those 5 seconds would place a second copy.
    StopListening();
    if (m_appearEffectPrefab != nullptr && Framework::IsAlive(m_appearEffectPrefab))
        PlayAppearEffect();
    Destroy(get_gameObject(), kSelfDestructDelay);
}

void OnEventTriggerPrefabPlacement::PlayAppearEffect()
{
    RevazErevav::Transform* own = get_transform();
    auto* effect = ScriptCastTo<CvAnim>(Instantiate(m_appearEffectPrefab, own->get_position(), own->get_rotation()));
    // Without an effect the method just ends, and the caller still schedules the placement's
    // removal.
    if (effect == nullptr)
        return;
    RevazErevav::GameObject* effectObject = effect->get_gameObject();
    Framework::LogInfo(MessageStamps::EngineTimeInBrackets() + "appearEffect: " + Framework::Utf8(effectObject->ToString()));
    AdoptBesidePlacement(effect->get_transform(), own);
    // The effect takes the layer of the placement rather than that of its prefab, and does so
    // before it starts to play.
    CvUtils::SetLayerRecursively(effectObject, get_gameObject()->get_layer(), true);
    static_cast<Anim*>(effect)->Play();
}
}

SCRIPT_MEMBERS(Corvane::Speck::PrefabPlacement)
{
    SCRIPT_FIELD(m_prefabToInstantiate);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(Corvane::Speck::OnEventTriggerPrefabPlacement)
{
    SCRIPT_FIELD(m_placeOnThisEventId);
    SCRIPT_FIELD(m_prefabToPlace);
    SCRIPT_FIELD(m_appearEffectPrefab);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(Corvane::Speck::PlacementDataBase)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(Corvane::Speck::BombeePlacementData)
{
    builder.Serializable();
    SCRIPT_FIELD(testString);
    SCRIPT_FIELD(pingPongOffset);
}
