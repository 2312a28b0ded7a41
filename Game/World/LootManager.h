// The level's loot: LootManager, the per-level singleton that runs drops, and LootTableDatabase,
// the loot tables (named lists of weighted entries, read from a JSON text asset, which may nest).
// A drop draws its table into item ids; the coin results are added up into one amount for the
// coin factory. The coin factory and the collectable items are not part of the game yet: the
// amount and the spot of the last drop are kept on the manager, and other items are not dropped.
#pragma once

#include <string>

#include "Game/Characters/CharacterSheet.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LootTableItem : public ScriptObject
{
    SCRIPT_CLASS(LootTableItem, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootTableItem")
public:
    ScriptString* id = nullptr;
    int32_t quantity = 1;
    int32_t raffleTickets = 0;
};

class LootTableDatabase : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LootTableDatabase, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "LootTableDatabase")
public:
    using ItemList = System::Collections::Generic::List<LootTableItem*>;

    LootTableDatabase() = default;
    // Tables from the text; a text that is no JSON object gives none, members of the wrong kind
    // keep the entry's defaults.
    explicit LootTableDatabase(const std::string& lootJson);
    // One draw of the table resolved into ids; an id that is no table is its own result.
    ScriptArrayOf<ScriptString*>* GetLootList(ScriptString* lootTableId);

    System::Collections::Generic::Dictionary<ScriptString*, ItemList*>* m_lootTables = nullptr;

private:
    void Resolve(ScriptString* lootTableId, System::Collections::Generic::List<ScriptString*>* into);
};

class LootManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LootManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LootManager")
public:
    static constexpr const char* _noLootId = "noLoot";

    static LootManager* get_instance() { return m_instance; }
    void Awake();
    // Registers the manager (a second one logs and stays unregistered) and reads the tables once
    // per run.
    void Init();
    void OnDestroy();
    void GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition);
    void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation)
    {
        GenerateLoot(characterSheet, corpseWorldLocation, false);
    }
    // The flag changes nothing.
    void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation,
                      bool generateOnlyCurrency);

    RevazErevav::TextAsset* m_lootJson = nullptr;
    int32_t m_debugPrevQuantity = 0;
    RevazErevav::Vector2 m_debugPrevWorldPosition;
    System::Collections::Generic::List<ScriptString*>* m_lootIdsGenerated = nullptr;
    static inline LootManager* m_instance = nullptr;
    static inline LootTableDatabase* m_lootTables = nullptr;

private:
    void GeneratePixels(int32_t quantity, RevazErevav::Vector2 worldPosition);
};
}
