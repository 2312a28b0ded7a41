/*
 * Pays out an amount as a spray of coins, one coin per routine step. Each step picks a random
 * denomination that fits the remainder, then a random prefab of that denomination, and takes the
 * coin from the pool. Awake works out the smallest and largest denominations, which the steps rely
 * on, so it has to run before a spray begins. Each spray keeps its progress in its own VaderSpray,
 * so several can run side by side.
 */
#include "Game/Loot/VaderFactory.h"

#include <limits>

#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/PrefabPool.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// What a spray keeps between its coins.
class VaderSpray : public ScriptObject
{
    SCRIPT_CLASS(VaderSpray, ScriptObject, kGameAssemblyName, "Corvane.Speck", "VaderSpray")
public:
    // The amount still to be paid, not a number of coins.
    int32_t quantity = 0;
    int32_t pixelsMade = 0;
    SE::Vector2 worldPosition;
};

namespace
{
bool CoinSprayStep(FrameworkRoutine& routine)
{
    auto* factory = static_cast<VaderFactory*>(routine.self);
    auto* spray = static_cast<VaderSpray*>(routine.argument);
    // Ends the spray once no denomination fits. With coins of 5 and 10, an amount of 12 may pay
    // one 10, and the remaining 2 is not paid out.
    if (spray->quantity < factory->m_smallestAwardableAmount)
        return false;
    const int32_t value = factory->PickAValue(spray->quantity, spray->pixelsMade);
    ++spray->pixelsMade;
    // Zero means nothing could be picked. The test also stops a denomination of zero or less,
    // which would not reduce the remainder and so would keep the spray going.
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
    // The next step starts again at the top of the function; what carries over is the remainder
    // and the coin count in the spray.
    return routine.Yield(0, ScriptNew<SE::WaitForSeconds>(VaderFactory::kSecondsBetweenCoins));
}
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
    // Fills the pool ahead of time, so the first sprays can draw on coins that already exist. Gaps
    // in the lists are skipped.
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
    // If the list holds no usable entry this limit is returned as it is, and a spray of any
    // smaller amount then ends at its first check.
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
    // The routine is only built here; it runs once it is started, as MakePixels does.
    return FrameworkRoutine::Make(&CoinSprayStep, this, spray);
}

void VaderFactory::MakePixels(int32_t quantity, SE::Vector2 worldPosition)
{
    StartCoroutine(MakePixelsOverTime(quantity, worldPosition));
}

// Chooses at random among the denominations between a lower bound and the amount left. If the
// largest coin were 100, the limit 10 coins, 3 already made and 650 left, the bound would be 650 -
// 100 * 6 = 50: after a 50, six coins of 100 still cover the other 600, while a 10 would leave too
// much. The 64-bit arithmetic keeps the product from overflowing.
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
    // The upper end of the integer range is exclusive, so three candidates give an index from 0 to
    // 2. The list is not empty here, which keeps the index valid.
    return candidates[static_cast<size_t>(SE::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

VaderLoot* VaderFactory::GetPrefabKey(int32_t value)
{
    if (m_vaderLootPrefabs == nullptr)
        return nullptr;
    for (VaderLootValues* values : *m_vaderLootPrefabs)
    {
        // The first entry with the value decides: if it has no prefabs the result is null, even
        // when a later entry repeats the value.
        if (values == nullptr || values->coinValue != value)
            continue;
        if (values->vaderLootPrefabs == nullptr || values->vaderLootPrefabs->GetLength() == 0)
            return nullptr;
        return (*values->vaderLootPrefabs)[SE::Random::Range(0, values->vaderLootPrefabs->GetLength())];
    }
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::VaderSpray)
{
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(pixelsMade);
    SCRIPT_FIELD(worldPosition);
}

SCRIPT_MEMBERS(Corvane::Speck::VaderFactory)
{
    SCRIPT_FIELD(m_vaderLootPrefabs);
    // Both limits are derived from the prefab list in Awake, so they are not saved.
    SCRIPT_FIELD(m_smallestAwardableAmount).Private().NotSerialized();
    SCRIPT_FIELD(m_largestAwardableAmount).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
}
