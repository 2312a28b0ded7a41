#include "Game/Loot/VaderLoot.h"

#include <limits>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvUtils.h"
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

// What a spray keeps between its coins.
class VaderSpray : public ScriptObject
{
    SCRIPT_CLASS(VaderSpray, ScriptObject, kGameAssemblyName, "Corvane.Speck", "VaderSpray")
public:
    int32_t quantity = 0;
    int32_t pixelsMade = 0;
    SE::Vector2 worldPosition;
};

namespace
{
constexpr int32_t kLootIgnoreTobbinLayer = 25;
constexpr int32_t kLootLayer = 18;

void HandleCoinRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<VaderLoot*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

void HandleCoinDetected(const CvCallback& callback)
{
    static_cast<VaderLoot*>(callback.target)->HandleTobbinDetected();
}

bool CoinTweenRunning(UITweener* tween)
{
    return Framework::IsAlive(tween) && tween->get_enabled();
}

// The world point of a viewport position under the main camera, on the play plane; none without
// a main camera.
bool CoinViewportToPlay(SE::Vector2 viewport, SE::Vector3& into)
{
    SE::Camera* main = SE::Camera::get_main();
    if (main == nullptr)
        return false;
    const SE::Vector3 world = main->ViewportToWorldPoint(SE::Vector3(viewport.x, viewport.y, 0.0f));
    into = SE::Vector3(world.x, world.y, 0.0f);
    return true;
}

bool CoinSprayStep(FrameworkRoutine& routine)
{
    auto* factory = static_cast<VaderFactory*>(routine.self);
    auto* spray = static_cast<VaderSpray*>(routine.argument);
    if (spray->quantity < factory->m_smallestAwardableAmount)
        return false;
    const int32_t value = factory->PickAValue(spray->quantity, spray->pixelsMade);
    ++spray->pixelsMade;
    if (value <= 0)
        return false;
    VaderLoot* prefab = factory->GetPrefabKey(value);
    // A denomination without coin objects pays nothing: the spray ends rather than count coins
    // it never threw.
    if (prefab == nullptr)
        return false;
    auto* coin = static_cast<VaderLoot*>(PrefabPool::Get(prefab));
    coin->get_transform()->set_position(SE::Vector3(spray->worldPosition.x, spray->worldPosition.y, 0.0f));
    coin->ReadyForTheWorld();
    coin->coinValue = value;
    spray->quantity -= value;
    return routine.Yield(0, ScriptNew<SE::WaitForSeconds>(VaderFactory::kSecondsBetweenCoins));
}
}

SE::Camera* VaderLoot::get_hudCamera()
{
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
    m_deleteTime = std::numeric_limits<float>::max();
    m_collectableTime = GameTime::get_gameTime() + m_waitUntilCollectableTime;
    if (own != nullptr)
        own->set_isTrigger(false);
    m_collectable = false;
    collected = false;
    auto* body = static_cast<SE::Rigidbody*>(get_rigidbody());
    if (body != nullptr)
    {
        body->set_isKinematic(false);
        const float up = Kinematics::GetInitialVerticalVelocity(SE::Random::Range(3.5f, 5.0f), 1.0f);
        body->set_velocity(SE::Vector3(SE::Random::Range(-3.5f, 3.5f), up, 0.0f));
    }
    get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    SE::Camera* hud = get_hudCamera();
    SE::Transform* chest = get_lootChestTarget();
    if (hud != nullptr && chest != nullptr)
    {
        const SE::Vector3 viewport = hud->WorldToViewportPoint(chest->get_position());
        hudViewportPosition = SE::Vector2(viewport.x, viewport.y);
    }
    m_timeToDisappear = GameTime::get_gameTime() + SE::Random::Range(m_minDisappearTime, m_maxDisappearTime);
    m_justActivated = true;
    const SE::Vector3 at = get_transform()->get_position();
    InitDonts(SE::Vector2(at.x, at.y));
    if (Framework::IsAlive(m_tobbinDetector) && m_tobbinDetector->get_gameObject()->get_activeSelf())
        m_tobbinDetector->get_gameObject()->SetActive(false);
}

void VaderLoot::OnCollisionEnter(SE::Collision* c)
{
    if (!m_justActivated)
        BaseLoot::OnCollisionEnter(c);
}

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
    if (FlightUnderWay() && CoinViewportToPlay(hudViewportPosition, target))
        tweener->to = target;
    if (now >= m_deleteTime)
    {
        PrefabPool::Return(this);
        return;
    }
    if (!m_disappearing && now >= m_timeToDisappear && !FlightUnderWay())
    {
        m_disappearing = true;
        scaleTweener = TweenScale::Begin(get_gameObject(), 0.25f, SE::Vector3(0.000001f, 0.000001f, 0.000001f));
        m_timeToDisappear = now + 0.25f;
        return;
    }
    if (m_disappearing && now >= m_timeToDisappear)
        PrefabPool::Return(this);
}

void VaderLoot::GetCollected()
{
    if (collected || GameTime::get_gameTime() < m_collectableTime)
        return;
    Reward();
    auto* body = static_cast<SE::Rigidbody*>(get_rigidbody());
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
    if (InventoryService* inventory = InventoryService::Find())
        inventory->AddItem(Framework::Text("coin"), coinValue, false);
}

void VaderLoot::FlyToHudCounter()
{
    SE::Transform* transform = get_transform();
    SE::Vector3 at = transform->get_position();
    if (SE::Camera* main = SE::Camera::get_main())
        at.z = main->get_transform()->get_position().z + 1.0f;
    transform->set_position(at);
    SE::Vector3 target(at.x, at.y, 0.0f);
    CoinViewportToPlay(hudViewportPosition, target);
    transform->SetParent(nullptr);
    tweener = TweenPosition::Begin(get_gameObject(), _flyToChestTime, target);
    if (tweener != nullptr)
        tweener->method = UITweener::Method::EaseInOut;
    m_deleteTime = GameTime::get_gameTime() + _flyToChestTime;
}

void VaderLoot::HandleTobbinDetected()
{
    if (!collected)
        GetCollected();
}

void VaderLoot::HandleRoomChange(RoomChangeEvent*)
{
    if (get_gameObject()->get_activeSelf())
        PrefabPool::Return(this);
}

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

void VaderFactory::Awake()
{
    m_smallestAwardableAmount = CalculateSmallestVaderLoot();
    m_largestAwardableAmount = CalculateLargestVaderLoot();
}

void VaderFactory::Start()
{
    if (m_vaderLootPrefabs == nullptr)
        return;
    for (VaderLootValues* values : *m_vaderLootPrefabs)
        if (values != nullptr && values->vaderLootPrefabs != nullptr)
            for (VaderLoot* prefab : *values->vaderLootPrefabs)
                if (prefab != nullptr)
                    PrefabPool::PreLoadInstances(prefab, kPreloadedPerPrefab);
}

int32_t VaderFactory::CalculateSmallestVaderLoot()
{
    if (m_vaderLootPrefabs == nullptr)
        return 0;
    int32_t smallest = std::numeric_limits<int32_t>::max();
    for (VaderLootValues* values : *m_vaderLootPrefabs)
        if (values != nullptr)
            smallest = std::min(smallest, values->coinValue);
    return smallest;
}

int32_t VaderFactory::CalculateLargestVaderLoot()
{
    if (m_vaderLootPrefabs == nullptr)
        return 0;
    int32_t largest = std::numeric_limits<int32_t>::min();
    for (VaderLootValues* values : *m_vaderLootPrefabs)
        if (values != nullptr)
            largest = std::max(largest, values->coinValue);
    return largest;
}

ScriptObject* VaderFactory::MakePixelsOverTime(int32_t quantity, SE::Vector2 worldPosition)
{
    auto* spray = ScriptNew<VaderSpray>();
    spray->quantity = quantity;
    spray->worldPosition = worldPosition;
    return FrameworkRoutine::Make(&CoinSprayStep, this, spray);
}

void VaderFactory::MakePixels(int32_t quantity, SE::Vector2 worldPosition)
{
    StartCoroutine(MakePixelsOverTime(quantity, worldPosition));
}

int32_t VaderFactory::PickAValue(int32_t totalToAward, int32_t pixelsMadeSoFar)
{
    if (m_vaderLootPrefabs == nullptr)
        return 0;
    // The second bound keeps the rest payable within the coin limit; it excludes nothing for any
    // amount the game drops.
    const int64_t least = static_cast<int64_t>(totalToAward) -
                          static_cast<int64_t>(m_largestAwardableAmount) *
                              (static_cast<int64_t>(_maxPixelsToDrop) - 1 - pixelsMadeSoFar);
    ScriptVector<int32_t> candidates;
    for (VaderLootValues* values : *m_vaderLootPrefabs)
        if (values != nullptr && values->coinValue <= totalToAward && values->coinValue >= least)
            candidates.push_back(values->coinValue);
    if (candidates.empty())
        return 0;
    return candidates[static_cast<size_t>(SE::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

VaderLoot* VaderFactory::GetPrefabKey(int32_t value)
{
    if (m_vaderLootPrefabs == nullptr)
        return nullptr;
    for (VaderLootValues* values : *m_vaderLootPrefabs)
    {
        if (values == nullptr || values->coinValue != value)
            continue;
        if (values->vaderLootPrefabs == nullptr || values->vaderLootPrefabs->GetLength() == 0)
            return nullptr;
        return (*values->vaderLootPrefabs)[SE::Random::Range(0, values->vaderLootPrefabs->GetLength())];
    }
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::ILootChestTarget)
{
}

SCRIPT_MEMBERS(Corvane::Speck::VaderSpray)
{
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(pixelsMade);
    SCRIPT_FIELD(worldPosition);
}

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

SCRIPT_MEMBERS(Corvane::Speck::VaderLootValues)
{
    // Kept in the coin factory's prefab.
    builder.Serializable();
    SCRIPT_FIELD(coinValue);
    SCRIPT_FIELD(vaderLootPrefabs);
}

SCRIPT_MEMBERS(Corvane::Speck::VaderFactory)
{
    SCRIPT_FIELD(m_vaderLootPrefabs);
    SCRIPT_FIELD(m_smallestAwardableAmount).Private().NotSerialized();
    SCRIPT_FIELD(m_largestAwardableAmount).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
}
