/*
 * Drives two detectors on a shared base: one runs a timed check when CheckForVillager is called,
 * the other searches around the hero on each Update. Both checks do nothing until AttachDetector
 * has set m_detectorActive, and both give their answer through SetDetected, which writes the
 * pop-up's animator bool. Bus events arrive through free functions that call the base's virtual
 * handlers, so a derived detector changes its reaction by overriding one.
 */
#include "Game/World/Detectors.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/LostVillager.h"
#include "Game/Doodads/TreasureChest.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
// Bus handlers that reach the detector's overridden operations.
void OnRoomChange(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleRoomChange(e);
}
void OnQuitToMap(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleQuitToMap(e);
}
void OnLevelComplete(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleLevelComplete(e);
}
void OnTobbinDeath(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleTobbinDeath(e);
}

void PlayDetectedSound(RevazErevav::AudioClip* clip)
{
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}

bool HeroHasLanded()
{
    // A missing hero, movement controller or inner controller counts as not landed, so the routine
    // that asks goes on waiting instead of failing.
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
    return movement != nullptr && movement->get_controller() != nullptr && movement->get_controller()->get_hitBelow();
}

// Waits for the hero to land, 0.25 s more, then shows the answer for 2.5 s when the active room's
// lost villager is still lost.
bool DetectLostVillager(FrameworkRoutine& routine)
{
    auto* detector = static_cast<VillagerDetector*>(routine.self);
    switch (routine.state)
    {
    // Yielding state 0 again repeats this test at the next resume, so the 0.25 s delay starts only
    // once there is ground contact.
    case 0:
        if (!HeroHasLanded())
            return routine.Yield(0, nullptr);
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(VillagerDetector::kLandedDelay));
    case 1:
    {
        // The room is looked up after the waits, so the answer is for the room active now, not the
        // one active when the check began. A missing universe, room or villager, or one already
        // found, ends the routine with nothing shown.
        Universe* universe = Universe::get_instance();
        SpeckRoom* room = universe != nullptr ? universe->get_activeRoom() : nullptr;
        LostVillager* villager = room != nullptr ? room->GetComponentInChildren<LostVillager>() : nullptr;
        if (villager == nullptr || villager->get_isFound())
            return false;
        detector->SetDetected(true);
        PlayDetectedSound(detector->m_detectorAudio);
        return routine.Yield(2, ScriptNew<RevazErevav::WaitForSeconds>(VillagerDetector::kShowSeconds));
    }
    // Reached only if the routine runs to its end. Stopping it during the 2.5 s leaves the answer
    // on, which is why the methods that stop it also call SetDetected(false) themselves.
    case 2:
        detector->SetDetected(false);
        return false;
    default:
        return false;
    }
}
}

void DetectorItem::OnEnable()
{
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<RoomChangeEvent>(EventBusHandler::Make(&OnRoomChange, this));
    bus->AddListener<QuitToMapEvent>(EventBusHandler::Make(&OnQuitToMap, this));
    bus->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelComplete, this));
    bus->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&OnTobbinDeath, this));
}

void DetectorItem::OnDestroy()
{
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&OnRoomChange, this));
    bus->RemoveListener<QuitToMapEvent>(EventBusHandler::Make(&OnQuitToMap, this));
    bus->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelComplete, this));
    bus->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&OnTobbinDeath, this));
}

void DetectorItem::AttachDetector()
{
    // The pop-up is made once and kept for later uses. Without a prefab, or when the new object
    // gives no animator, the detector is still switched on below.
    if (m_detectorAnimator == nullptr && m_detectorPopupAnimPrefab != nullptr)
    {
        m_detectorAnimator =
            FrameworkViewAs<RevazErevav::Animator>(RevazErevav::Object::Instantiate(m_detectorPopupAnimPrefab));
        if (m_detectorAnimator != nullptr)
        {
            m_detectorAnimator->get_transform()->set_parent(get_transform());
            // Set after the parent because it is relative to it: zero puts the pop-up right on the
            // detector.
            m_detectorAnimator->get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    m_detectorActive = true;
    // Comes last, so an override finds the detector already active and the pop-up, if there is
    // one, in place.
    OnDetectorAttached();
}

void DetectorItem::SetDetected(bool detected)
{
    if (m_detectorAnimator != nullptr)
        m_detectorAnimator->SetBool(Framework::Text(_detectorAnimatorParameterName), detected);
}

bool DetectorItem::get_detected()
{
    return m_detectorAnimator != nullptr && m_detectorAnimator->GetBool(Framework::Text(_detectorAnimatorParameterName));
}

void VillagerDetector::CheckForVillager()
{
    if (!m_detectorActive)
        return;
    // The old answer is cleared and the old routine stopped before a new one starts. Two routines
    // running together would let the first one's state 2 end the second one's answer early.
    SetDetected(false);
    StopAllCoroutines();
    StartCoroutine(FrameworkRoutine::Make(&DetectLostVillager, this));
}

void VillagerDetector::HandleTobbinDeath(ScriptObject*)
{
    // Keeps a check that is still waiting from answering after the death, and clears an answer the
    // stopped routine would have left on. The detector stays active, so CheckForVillager can start
    // again later.
    StopAllCoroutines();
    SetDetected(false);
}

void TreasureDetector::OnDetectorAttached()
{
    // Reused on a second use, so attaching again does not pile up colliders; the body below is
    // handled the same way.
    if (m_collider == nullptr)
        m_collider = get_gameObject()->AddComponent<RevazErevav::SphereCollider>();
    m_collider->set_enabled(true);
    m_collider->set_radius(SpeckConfig::ITEM_TREASURE_DETECTOR_RADIUS);
    m_collider->set_isTrigger(true);
    auto* body = GetComponent<RevazErevav::Rigidbody>();
    if (body == nullptr)
        body = get_gameObject()->AddComponent<RevazErevav::Rigidbody>();
    // A kinematic body is not moved by forces or gravity, so the detector stays where its parent
    // carries it.
    body->set_isKinematic(true);
}

void TreasureDetector::Update()
{
    Tobbin* hero = Tobbin::get_instance();
    if (!m_detectorActive || hero == nullptr)
        return;
    // The search is a query around the hero's position; it does not read m_collider, though both
    // use the same radius.
    ScriptArrayOf<RevazErevav::Collider*>* near =
        RevazErevav::Physics::OverlapSphere(hero->get_transform()->get_position(), SpeckConfig::ITEM_TREASURE_DETECTOR_RADIUS);
    int32_t unopened = 0;
    // Only whether the count is above zero matters. With a wall, an opened chest and a closed
    // chest in range, the count is 1 and the answer is yes.
    for (int32_t i = 0; near != nullptr && i < near->GetLength(); ++i)
        if (auto* chest = (*near)[i]->GetComponent<TreasureChest>(); chest != nullptr && !chest->get_isOpened())
            ++unopened;
    // Reads the previous answer, so this must come before SetDetected. With a pop-up, the other
    // order would make the old and new answers equal and the sound would never play.
    if (unopened > 0 && !get_detected())
        PlayDetectedSound(m_detectorAudio);
    SetDetected(unopened > 0);
}
}

SCRIPT_MEMBERS(Corvane::Speck::DetectorItem)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(m_detectorPopupAnimPrefab);
    SCRIPT_FIELD(m_detectorAudio);
    SCRIPT_FIELD(m_detectorActive).Private().NotSerialized();
    SCRIPT_FIELD(m_detectorAnimator).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerDetector) {}

SCRIPT_MEMBERS(Corvane::Speck::TreasureDetector)
{
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(m_collider).Private().NotSerialized();
}
