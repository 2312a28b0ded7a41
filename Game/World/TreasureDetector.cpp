/*
 * Looks for unopened chests around the hero on every active update, hands the result to
 * SetDetected and plays the sound only when it turns from none to some.
 */
#include "Game/World/TreasureDetector.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/TreasureChest.h"
#include "Game/Items/SpeckConfig.h"
#include "Game/World/DetectorSupport.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
void TreasureDetector::OnDetectorAttached()
{
    // Attaching again reuses the collider and the body instead of adding more.
    if (m_collider == nullptr)
        m_collider = get_gameObject()->AddComponent<RevazErevav::SphereCollider>();
    m_collider->set_enabled(true);
    m_collider->set_radius(SpeckConfig::ITEM_TREASURE_DETECTOR_RADIUS);
    m_collider->set_isTrigger(true);
    auto* body = GetComponent<RevazErevav::Rigidbody>();
    if (body == nullptr)
        body = get_gameObject()->AddComponent<RevazErevav::Rigidbody>();
    body->set_isKinematic(true);
}

void TreasureDetector::Update()
{
    Tobbin* hero = Tobbin::get_instance();
    // While inactive or without a hero, the last detected state stays as it was.
    if (!m_detectorActive || hero == nullptr)
        return;
    ScriptArrayOf<RevazErevav::Collider*>* near =
        RevazErevav::Physics::OverlapSphere(hero->get_transform()->get_position(), SpeckConfig::ITEM_TREASURE_DETECTOR_RADIUS);
    int32_t unopened = 0;
    // The chest must sit on the same object as the collider. One with several colliders is counted
    // more than once, which does not matter, as only zero or more is asked.
    for (int32_t i = 0; near != nullptr && i < near->GetLength(); ++i)
        if (auto* chest = (*near)[i]->GetComponent<TreasureChest>(); chest != nullptr && !chest->get_isOpened())
            ++unopened;
    // This must come before SetDetected, while get_detected() still holds the previous result.
    if (unopened > 0 && !get_detected())
        PlayDetectedSound(m_detectorAudio);
    SetDetected(unopened > 0);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TreasureDetector)
{
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(m_collider).Private().NotSerialized();
}
