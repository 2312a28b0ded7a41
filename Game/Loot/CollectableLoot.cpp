/*
 * Runs a dropped item from throw to pool. Init resets a reused item, throws it, subscribes Award
 * to the detector and starts the shrink routine. The first accepted touch makes Award give the
 * item, start its float upward and set m_deleteTime, after which Update returns it to the pool. An
 * item left lying is shrunk and returned by WaitThenDisappearStep instead. The timing runs on the
 * game clock.
 */
#include "Game/Loot/CollectableLoot.h"

#include <algorithm>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Items/Instause.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Loot/BaseLoot.h"
#include "Game/Loot/TobbinDetector.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// The shrink timer of a dropped item: its wait and, once shrinking, the time shrunk so far.
class LootDisappearTimer : public ScriptObject
{
    SCRIPT_CLASS(LootDisappearTimer, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootDisappearTimer")
public:
    float duration = 0.0f;
    // Used twice: it counts the wait first, then restarts from zero for the shrinking.
    float elapsed = 0.0f;
};

namespace
{
void HandleAward(const CvCallback& callback)
{
    // The target is the loot that AwardHandler put into the callback, which makes the cast valid.
    static_cast<CollectableLoot*>(callback.target)->Award();
}

enum LootDisappearPhase : int32_t
{
    kLootWaiting = 0,
    kLootStartShrink = 1,
    kLootShrinking = 2
};

// Waits its time on the game clock, adding a frame's delta at a time, then shrinks the item from 1
// to 0.01 over a quarter of a game second, a step a frame, and parks it.
bool WaitThenDisappearStep(FrameworkRoutine& routine)
{
    auto* loot = static_cast<CollectableLoot*>(routine.self);
    auto* timer = static_cast<LootDisappearTimer*>(routine.argument);
    // A break leaves just the switch, so a change of phase goes round the loop and continues in
    // the same frame; a Yield is what ends the frame's work.
    for (;;)
    {
        switch (routine.state)
        {
        case kLootWaiting:
            if (timer->elapsed < timer->duration)
            {
                timer->elapsed += GameTime::get_deltaTime();
                return routine.Yield(kLootWaiting, nullptr);
            }
            routine.state = kLootStartShrink;
            break;
        case kLootStartShrink:
            // From here on Award refuses the item, so it cannot be collected while it shrinks.
            loot->m_isDisappearing = true;
            timer->elapsed = 0.0f;
            routine.state = kLootShrinking;
            break;
        case kLootShrinking:
        {
            // Tested before the next step, so the smallest size is shown for a frame. With frames
            // of 0.1 s the scale goes 0.604, 0.208, 0.01, and the fourth step returns the item.
            // The cap on the elapsed time keeps the scale from dropping below 0.01.
            if (timer->elapsed >= CollectableLoot::kShrinkTime)
            {
                PrefabPool::Return(loot);
                return false;
            }
            timer->elapsed += GameTime::get_deltaTime();
            const float scale = 1.0f - 0.99f * std::min(timer->elapsed, CollectableLoot::kShrinkTime) /
                                           CollectableLoot::kShrinkTime;
            loot->get_transform()->set_localScale(SE::Vector3(scale, scale, scale));
            return routine.Yield(kLootShrinking, nullptr);
        }
        default:
            return false;
        }
    }
}
}

CvCallback* CollectableLoot::AwardHandler()
{
    // Subscribing and unsubscribing both build their callback here from the same function and
    // target, which is what lets the detector's list match one to the other.
    return CvCallback::Make(&HandleAward, this);
}

void CollectableLoot::DestroyTweens()
{
    // Clears every tween on the object, so a reused item does not go on with the float of its last
    // pickup.
    ScriptArrayOf<UITweener*>* tweens = get_gameObject()->GetComponents<UITweener>();
    for (int32_t i = 0; i < tweens->GetLength(); ++i)
        SE::Object::Destroy((*tweens)[i]);
}

void CollectableLoot::Init(ScriptString* newLootId)
{
    // An item dropped at game time 10 can be taken from 10.25 on; Award turns down earlier
    // touches, even if the hero stands on the spot.
    collectableGameTime = GameTime::get_gameTime() + kCollectableAfter;
    // The shrink routine leaves a returned item at scale 0.01.
    get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    awarded = false;
    touched = false;
    m_itemId = newLootId;
    // A null or empty id is logged and no icon is loaded, but the throw goes ahead.
    if (newLootId == nullptr || ScriptRuntime::StringLength(newLootId) == 0)
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "Could not find item with id " + Framework::Utf8(newLootId));
    else if (InventoryService* inventory = InventoryService::Find();
             inventory != nullptr && Framework::IsAlive(inventory->get_iconDatabase()))
        LoaderPlacement::Load(get_gameObject(), inventory->GetIcon(newLootId));
    auto* body = static_cast<SE::Rigidbody*>(get_rigidbody());
    auto* own = static_cast<SE::Collider*>(get_collider());
    // Award and the landing leave the body kinematic, and Award makes the collider a trigger. Both
    // are undone before the throw, as a kinematic body would not follow the velocity set below.
    if (body != nullptr)
        body->set_isKinematic(false);
    if (own != nullptr)
        own->set_isTrigger(false);
    if (body != nullptr)
    {
        // The upward speed comes from a random value between 3.5 and 5, the sideways speed from a
        // range around zero, so items scatter to both sides.
        const float up = Kinematics::GetInitialVerticalVelocity(SE::Random::Range(3.5f, 5.0f), 1.0f);
        body->set_velocity(SE::Vector3(SE::Random::Range(-3.5f, 3.5f), up, 0.0f));
    }
    if (Framework::IsAlive(m_tobbinDetector))
    {
        // An item that shrank away went back to the pool with its handler still subscribed.
        // Removing before adding keeps a single subscription.
        m_tobbinDetector->remove_TobbinDetected(AwardHandler());
        m_tobbinDetector->add_TobbinDetected(AwardHandler());
    }
    // A value of zero or less means no return is due, and Update then does nothing.
    m_deleteTime = -1.0f;
    DestroyTweens();
    m_isDisappearing = false;
    const SE::Vector3 at = get_transform()->get_position();
    // The guards start from the current position, so the caller has to place the item before
    // calling Init.
    InitDonts(SE::Vector2(at.x, at.y));
    // Must come before the new routine starts: it ends a countdown left from the previous drop,
    // which would otherwise shrink this one early.
    StopAllCoroutines();
    auto* timer = ScriptNew<LootDisappearTimer>();
    timer->duration = SE::Random::Range(m_minDisappearTime, m_maxDisappearTime);
    StartCoroutine(FrameworkRoutine::Make(&WaitThenDisappearStep, this, timer));
}

void CollectableLoot::Award()
{
    // The detector reports on every physics step of contact. The first accepted one sets touched,
    // and the repeats end here, so the item is given once.
    if (touched || GameTime::get_gameTime() < collectableGameTime || m_isDisappearing)
        return;
    touched = true;
    if (Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector->remove_TobbinDetected(AwardHandler());
    // A kinematic body is not pulled down by gravity while the tween lifts it, and as a trigger it
    // no longer bumps into anything.
    if (auto* body = static_cast<SE::Rigidbody*>(get_rigidbody()))
        body->set_isKinematic(true);
    if (auto* own = static_cast<SE::Collider*>(get_collider()))
        own->set_isTrigger(true);
    if (AudioSingleton* sounds = AudioSingleton::get_instance())
        sounds->PlaySound(AudioSingletonEnum::TreasureOpen, true);
    // An item that Instause recognises is used on the spot and does not enter the inventory.
    // Without an inventory service nothing is added, yet the float and the return still follow.
    if (Instause::IsInstause(m_itemId))
        Instause::Use(m_itemId);
    else if (InventoryService* inventory = InventoryService::Find())
        inventory->AddItem(m_itemId);
    // Local position is used because a landed item may be a child of its support. From a local
    // height of 2 it rises to 3.75.
    const SE::Vector3 up = get_transform()->get_localPosition() + SE::Vector3(0.0f, kDingHeight, 0.0f);
    if (TweenPosition* ding = TweenPosition::Begin(get_gameObject(), kDingTime, up))
    {
        ding->method = UITweener::Method::EaseOut;
        ding->steeperCurves = true;
    }
    // Matches the length of the float: picked up at game time 20, the item goes back on the first
    // frame after 21.
    m_deleteTime = GameTime::get_gameTime() + kDingTime;
}

void CollectableLoot::Disappear()
{
    PrefabPool::Return(this);
}

void CollectableLoot::Update()
{
    if (m_deleteTime <= 0.0f || GameTime::get_gameTime() <= m_deleteTime)
        return;
    if (touched && !awarded)
    {
        // The tweens go before the object is returned, so none stays on it in the pool.
        DestroyTweens();
        awarded = true;
    }
    if (Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector->remove_TobbinDetected(AwardHandler());
    PrefabPool::Return(this);
}

void CollectableLoot::OnCollisionEnter(SE::Collision* c)
{
    if (!awarded)
        BaseLoot::OnCollisionEnter(c);
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootDisappearTimer)
{
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(elapsed);
}

SCRIPT_MEMBERS(Corvane::Speck::CollectableLoot)
{
    SCRIPT_FIELD(m_minDisappearTime);
    SCRIPT_FIELD(m_maxDisappearTime);
    // The fields from here on are state of a single drop, set again by Init or by Award, and so
    // are not saved with the prefab.
    SCRIPT_FIELD(m_isDisappearing).Private().NotSerialized();
    SCRIPT_FIELD(m_itemId).Private().NotSerialized();
    SCRIPT_FIELD(m_deleteTime).Private().NotSerialized();
    SCRIPT_FIELD(collectableGameTime).Private().NotSerialized();
    SCRIPT_FIELD(touched).Private().NotSerialized();
    SCRIPT_FIELD(awarded).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Award);
    SCRIPT_METHOD(Disappear);
}
