// Turns an amount of coins (the game's pixels) into a spray of coin objects of its denominations,
// one every 0.05 s of engine time.
#pragma once

#include "Game/Loot/VaderLoot.h"
#include "Game/Loot/VaderLootValues.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class VaderFactory : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(VaderFactory, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "VaderFactory")
public:
    static constexpr int32_t _maxPixelsToDrop = 2147483647;
    static constexpr int32_t kPreloadedPerPrefab = 5;
    static constexpr float kSecondsBetweenCoins = 0.05f;

    void Awake();
    void Start();
    // The spray as a coroutine; the loot manager starts it on the factory.
    ScriptObject* MakePixelsOverTime(int32_t quantity, RevazErevav::Vector2 worldPosition);
    void MakePixels(int32_t quantity, RevazErevav::Vector2 worldPosition);

    // The value of the next coin (a random denomination not above what is left), 0 for none.
    int32_t PickAValue(int32_t totalToAward, int32_t pixelsMadeSoFar);
    // A random coin prefab of the value; none when no denomination has it or it lists no prefab.
    VaderLoot* GetPrefabKey(int32_t coinValue);

    ScriptArrayOf<VaderLootValues*>* m_vaderLootPrefabs = nullptr;
    int32_t m_smallestAwardableAmount = 0;
    int32_t m_largestAwardableAmount = 0;

private:
    int32_t CalculateSmallestVaderLoot();
    int32_t CalculateLargestVaderLoot();
};
}
