/*
 * Turns the engine's trigger contacts into the TobbinDetected event, passing on contacts with the
 * hero's own collider and dropping the rest. The hero is looked up afresh at each contact, so the
 * detector holds no reference to him that could go stale.
 */
#include "Game/Loot/TobbinDetector.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Loot/LootSupport.h"
#include "Game/Progress/PlayReader.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The hero as the detectors see him, read through the play above the records.
SE::Component* LootHero()
{
    PlayReader* play = PlayReader::get_current();
    // Null while no play is current, in which case contacts are ignored.
    return play != nullptr ? play->get_heroBody() : nullptr;
}
}

void TobbinDetector::Awake()
{
    m_cachedCollider = LootColliderOf(this);
}

void TobbinDetector::Start()
{
    // Other builds leave here, so the prefab itself has to carry a trigger collider for
    // OnTriggerStay to be called there.
    if (!SE::Debug::get_isDebugBuild() || m_cachedCollider == nullptr || m_cachedCollider->get_isTrigger())
        return;
    Framework::LogWarning(Framework::TimePrefix() + " TobbinDetector " + Framework::Utf8(get_gameObject()->get_name()) +
                          " should have collider.isTrigger = true.");
    m_cachedCollider->set_isTrigger(true);
}

void TobbinDetector::OnTriggerStay(SE::Collider* incomingCollider)
{
    SE::Component* hero = LootHero();
    // Compares the collider itself, so other loot, or a second collider on the hero, raises
    // nothing.
    if (hero == nullptr || incomingCollider == nullptr ||
        !SE::Object::op_Equality(incomingCollider, hero->get_collider()))
        return;
    DispatchTobbinDetected();
}

void TobbinDetector::DispatchTobbinDetected()
{
    // A handler may remove itself from the list during this call, as CollectableLoot::Award does.
    RaiseEvent(TobbinDetected);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDetector)
{
    SCRIPT_FIELD(m_cachedCollider).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnTriggerStay);
}
