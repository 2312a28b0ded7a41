/*
 * Carries a coin from its throw to its return to the pool. Activate resets the reused object
 * through ReadyForTheWorld and throws it, and Update then compares the game time with the
 * deadlines stored there: collectable, shrinking, flight over. Collection enters through the
 * detector's callback or a direct GetCollected call, which pays the reward and then starts the
 * flight tween. The HUD camera and the chest are cached in statics that the coins share, while
 * each coin keeps the chest's viewport position, so its world target can be worked out again as
 * the main camera moves.
 */
#include "Game/Loot/VaderLoot.h"

#include <limits>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Loot/BaseLoot.h"
#include "Game/Loot/DontFallThroughGround.h"
#include "Game/Loot/DontGoThroughCeiling.h"
#include "Game/Loot/ILootChestTarget.h"
#include "Game/Loot/TobbinDetector.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// A coin is on this layer from its throw until m_collectableTime; Update then moves it to
// kLootLayer.
constexpr int32_t kLootIgnoreTobbinLayer = 25;
constexpr int32_t kLootLayer = 18;

// The cast is unchecked: OnEnable must go on registering this function with a VaderLoot as its
// target.
void HandleCoinRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<VaderLoot*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

void HandleCoinDetected(const CvCallback& callback)
{
    static_cast<VaderLoot*>(callback.target)->HandleTobbinDetected();
}

// The enabled flag stands for running, so switching the tween off is enough to end FlightUnderWay.
bool CoinTweenRunning(UITweener* tween)
{
    return Framework::IsAlive(tween) && tween->get_enabled();
}

// The world point of a viewport position under the main camera, on the play plane; none without
// a main camera.
bool CoinViewportToPlay(SE::Vector2 viewport, SE::Vector3& into)
{
    SE::Camera* main = SE::Camera::get_main();
    // `into` stays untouched here; FlyToHudCounter relies on that to keep its fallback target.
    if (main == nullptr)
        return false;
    const SE::Vector3 world = main->ViewportToWorldPoint(SE::Vector3(viewport.x, viewport.y, 0.0f));
    into = SE::Vector3(world.x, world.y, 0.0f);
    return true;
}
}

SE::Camera* VaderLoot::get_hudCamera()
{
    // The static can outlive the HUD it was taken from, so a plain null test would not do. While
    // no HUD is found, the search runs again on each call.
    if (!Framework::IsAlive(m_hudCamera))
        if (ILootChestTarget* hud = CvUtils::FindObjectOfType<ILootChestTarget>())
            m_hudCamera = hud->get_hudCamera();
    return Framework::IsAlive(m_hudCamera) ? m_hudCamera : nullptr;
}

SE::Transform* VaderLoot::get_lootChestTarget()
{
    if (!Framework::IsAlive(m_lootChestTarget))
        if (ILootChestTarget* hud = CvUtils::FindObjectOfType<ILootChestTarget>())
            m_lootChestTarget = hud->get_lootChestTarget();
    return Framework::IsAlive(m_lootChestTarget) ? m_lootChestTarget : nullptr;
}

bool VaderLoot::FlightUnderWay() const
{
    return CoinTweenRunning(tweener);
}

// The reset runs after the base's own activation, so the layer, collider and body settings made in
// it are the last word.
void VaderLoot::Activate()
{
    BaseLoot::Activate();
    ReadyForTheWorld();
}

void VaderLoot::Deactivate()
{
    m_disappearing = true;
    if (Framework::IsAlive(tweener))
        tweener->set_enabled(false);
    if (auto* own = static_cast<SE::Collider*>(get_collider()))
        own->set_enabled(false);
    // Makes GetCollected return at once for a coin that is out of play; ReadyForTheWorld clears
    // the flag on the next use.
    collected = true;
    if (Framework::IsAlive(m_dontFallComponent))
        m_dontFallComponent->set_enabled(false);
    if (Framework::IsAlive(m_dontGoThroughCeiling))
        m_dontGoThroughCeiling->set_enabled(false);
    if (Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector->get_gameObject()->SetActive(false);
    BaseLoot::Deactivate();
}

void VaderLoot::ReadyForTheWorld()
{
    if (Framework::IsAlive(tweener))
        tweener->set_enabled(false);
    m_disappearing = false;
    auto* own = static_cast<SE::Collider*>(get_collider());
    if (own != nullptr)
        own->set_enabled(true);
    get_gameObject()->set_layer(kLootIgnoreTobbinLayer);
    // No flight has a deadline yet: the largest float keeps Update's m_deleteTime test from
    // passing until FlyToHudCounter stores a real one.
    m_deleteTime = std::numeric_limits<float>::max();
    m_collectableTime = GameTime::get_gameTime() + m_waitUntilCollectableTime;
    // GetCollected left a collected coin as a kinematic trigger; this line and the body settings
    // below make it solid and moved by physics again.
    if (own != nullptr)
        own->set_isTrigger(false);
    m_collectable = false;
    collected = false;
    auto* body = static_cast<SE::Rigidbody*>(get_rigidbody());
    if (body != nullptr)
    {
        body->set_isKinematic(false);
        // The random number is a height, not a speed. With a gravity of -10, a height of 5 gives
        // sqrt(-10 * -2 * 1 * 5) = 10 upwards.
        const float up = Kinematics::GetInitialVerticalVelocity(SE::Random::Range(3.5f, 5.0f), 1.0f);
        body->set_velocity(SE::Vector3(SE::Random::Range(-3.5f, 3.5f), up, 0.0f));
    }
    // A coin that shrank away was pooled at almost no size, so the full scale has to be put back.
    get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    SE::Camera* hud = get_hudCamera();
    SE::Transform* chest = get_lootChestTarget();
    if (hud != nullptr && chest != nullptr)
    {
        // The chest is seen by the HUD camera but the coin flies under the main one. A viewport
        // position means the same part of the screen to both, which a world position would not.
        // Without a HUD the previous value stays.
        const SE::Vector3 viewport = hud->WorldToViewportPoint(chest->get_position());
        hudViewportPosition = SE::Vector2(viewport.x, viewport.y);
    }
    // Thrown at game time 10 with the default limits, an uncollected coin starts shrinking
    // somewhere between 14 and 16.
    m_timeToDisappear = GameTime::get_gameTime() + SE::Random::Range(m_minDisappearTime, m_maxDisappearTime);
    m_justActivated = true;
    const SE::Vector3 at = get_transform()->get_position();
    InitDonts(SE::Vector2(at.x, at.y));
    // The detector stays off until Update finds the coin collectable, so a hero standing at the
    // throw does not set it off early.
    if (Framework::IsAlive(m_tobbinDetector) && m_tobbinDetector->get_gameObject()->get_activeSelf())
        m_tobbinDetector->get_gameObject()->SetActive(false);
}

void VaderLoot::OnCollisionEnter(SE::Collision* c)
{
    if (!m_justActivated)
        BaseLoot::OnCollisionEnter(c);
}

// The order matters: the flight's end is tested before the shrinking, and each branch that pools
// or shrinks the coin returns, so one call does not return it twice.
void VaderLoot::Update()
{
    const float now = GameTime::get_gameTime();
    if (!m_collectable && now >= m_collectableTime)
    {
        get_gameObject()->set_layer(kLootLayer);
        m_collectable = true;
        if (Framework::IsAlive(m_tobbinDetector))
            m_tobbinDetector->get_gameObject()->SetActive(true);
    }
    SE::Vector3 target;
    // The tween's end point is a world position, so it is refreshed each frame to keep the coin
    // heading for the same spot on the screen while the main camera moves.
    if (FlightUnderWay() && CoinViewportToPlay(hudViewportPosition, target))
        tweener->to = target;
    if (now >= m_deleteTime)
    {
        PrefabPool::Return(this);
        return;
    }
    // A coin collected just before its time ran out is still flying; the last test keeps it from
    // shrinking on the way.
    if (!m_disappearing && now >= m_timeToDisappear && !FlightUnderWay())
    {
        m_disappearing = true;
        scaleTweener = TweenScale::Begin(get_gameObject(), 0.25f, SE::Vector3(0.000001f, 0.000001f, 0.000001f));
        // The same field now holds the end of the shrinking: begun at 15, it sends the coin to the
        // pool at 15.25, as long as the tween lasts.
        m_timeToDisappear = now + 0.25f;
        return;
    }
    if (m_disappearing && now >= m_timeToDisappear)
        PrefabPool::Return(this);
}

void VaderLoot::GetCollected()
{
    // The detector is off before m_collectableTime, but direct callers are not held back by that,
    // so the time is tested here too.
    if (collected || GameTime::get_gameTime() < m_collectableTime)
        return;
    Reward();
    auto* body = static_cast<SE::Rigidbody*>(get_rigidbody());
    // The speed is cleared while physics still moves the body, before it is made kinematic below;
    // from then on the tween alone moves the coin.
    if (body != nullptr && !body->get_isKinematic())
        body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
    if (auto* own = static_cast<SE::Collider*>(get_collider()))
        own->set_isTrigger(true);
    if (body != nullptr)
        body->set_isKinematic(true);
    if (m_collectedSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_collectedSfx);
    FlyToHudCounter();
    collected = true;
}

void VaderLoot::Reward()
{
    // Without an inventory the coin pays nothing, yet it still flies off and is pooled.
    if (InventoryService* inventory = InventoryService::Find())
        inventory->AddItem(Framework::Text("coin"), coinValue, false);
}

void VaderLoot::FlyToHudCounter()
{
    SE::Transform* transform = get_transform();
    SE::Vector3 at = transform->get_position();
    // Starts the flight one unit along z from the main camera: with the camera at -10 the coin
    // jumps to -9, then travels to the play plane at 0.
    if (SE::Camera* main = SE::Camera::get_main())
        at.z = main->get_transform()->get_position().z + 1.0f;
    transform->set_position(at);
    // The fallback without a main camera: the coin stays at its own x and y.
    SE::Vector3 target(at.x, at.y, 0.0f);
    CoinViewportToPlay(hudViewportPosition, target);
    // Without a parent, local and world positions are the same, so the world target holds for the
    // tween and a moving parent cannot drag the coin along.
    transform->SetParent(nullptr);
    tweener = TweenPosition::Begin(get_gameObject(), _flyToChestTime, target);
    if (tweener != nullptr)
        tweener->method = UITweener::Method::EaseInOut;
    // Matches the tween's duration, so a coin collected at 12 is pooled by Update at 13.
    m_deleteTime = GameTime::get_gameTime() + _flyToChestTime;
}

void VaderLoot::HandleTobbinDetected()
{
    if (!collected)
        GetCollected();
}

void VaderLoot::HandleRoomChange(RoomChangeEvent*)
{
    // An inactive coin is not in play, so the event must not return it to the pool.
    if (get_gameObject()->get_activeSelf())
        PrefabPool::Return(this);
}

// OnDisable builds its handlers anew from the same functions and target, so a change to one of
// these registrations has to be made in both methods.
void VaderLoot::OnEnable()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleCoinRoomChange, this));
    if (Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector->add_TobbinDetected(CvCallback::Make(&HandleCoinDetected, this));
}

void VaderLoot::OnDisable()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandleCoinRoomChange, this));
    if (Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector->remove_TobbinDetected(CvCallback::Make(&HandleCoinDetected, this));
}
}

// The unserialized fields are the state of one trip out of the pool; the serialized ones are the
// settings a prefab can carry.
SCRIPT_MEMBERS(Corvane::Speck::VaderLoot)
{
    SCRIPT_STATIC_FIELD(m_lootChestTarget).Private();
    SCRIPT_STATIC_FIELD(m_hudCamera).Private();
    SCRIPT_FIELD(m_waitUntilCollectableTime);
    SCRIPT_FIELD(m_minDisappearTime);
    SCRIPT_FIELD(m_maxDisappearTime);
    SCRIPT_FIELD(m_collectedSfx);
    SCRIPT_FIELD(coinValue);
    SCRIPT_FIELD(m_justActivated).Private().NotSerialized();
    SCRIPT_FIELD(m_deleteTime).Private().NotSerialized();
    SCRIPT_FIELD(m_collectableTime).Private().NotSerialized();
    SCRIPT_FIELD(m_collectable).Private().NotSerialized();
    SCRIPT_FIELD(m_disappearing).Private().NotSerialized();
    SCRIPT_FIELD(m_timeToDisappear).Private().NotSerialized();
    SCRIPT_FIELD(hudViewportPosition).Private().NotSerialized();
    SCRIPT_FIELD(tweener).Private().NotSerialized();
    SCRIPT_FIELD(scaleTweener).Private().NotSerialized();
    SCRIPT_FIELD(collected).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetCollected);
    SCRIPT_METHOD(ReadyForTheWorld);
    SCRIPT_METHOD(Init);
}
