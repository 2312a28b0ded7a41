// Loot: the level's loot manager. The manager draws a drop from the loot tables (LootTableDatabase,
// in a header of its own, as are the tables and their entries): its coins added up go to the coin
// factory on its object, every other item drops as a pooled collectable; a room change takes the
// dropped items back. The tables are read once per program run and kept across levels.
#pragma once

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Level/ILevelLootManager.h"
#include "Game/World/LootTableDatabase.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CollectableLoot;
class InventoryService;
class VaderFactory;

// What lives in a room asks for drops through its ILootDrops.
class LootManager : public RevazErevav::ScriptBehaviour, public virtual ILevelLootManager, public ILootDrops
{
    SCRIPT_CLASS(LootManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LootManager")
public:
    static constexpr const char* _noLootId = "noLoot";

    void Awake();
    void OnDestroy();
    // Registers the manager (while one is registered, itself too, the call is reported and does
    // nothing), listens for room changes and reads the tables when no level has read them yet in
    // this run; no text, or text that is no object of tables, is reported and keeps none.
    void Init() override;

    static LootManager* get_instance() { return Framework::IsAlive(m_instance) ? m_instance : nullptr; }

    // One draw of the table at the spot: its coins (twice each while the inventory holds "Midas")
    // added up for the coin factory, also an amount of 0; other items but currencies dropped one
    // by one (reported and not dropped when the manager has no item prefab); "noLoot" drops nothing.
    // Without tables the drop is reported and drops nothing; without the coin factory its coins are
    // reported.
    void GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition) override;
    void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation)
    {
        GenerateLoot(characterSheet, corpseWorldLocation, false);
    }
    // The flag changes nothing.
    void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation,
                      bool generateOnlyCurrency) override;

    bool get_doubleCoinStatus();
    VaderFactory* get_vaderFactory() const { return vaderFactory; }
    void set_vaderFactory(VaderFactory* value) { vaderFactory = value; }
    System::Collections::Generic::List<CollectableLoot*>* get_activeCollectableLoots() const
    {
        return activeCollectableLoots;
    }
    void HandleRoomChange(RoomChangeEvent* e);

    RevazErevav::TextAsset* m_lootJson = nullptr;
    CollectableLoot* m_collectableLootPrefab = nullptr;
    int32_t m_debugPrevQuantity = 0;
    RevazErevav::Vector2 m_debugPrevWorldPosition;
    System::Collections::Generic::List<ScriptString*>* m_lootIdsGenerated = nullptr;
    static inline LootManager* m_instance = nullptr;
    static inline LootTableDatabase* m_lootTables = nullptr;
    InventoryService* m_inventory = nullptr;
    VaderFactory* vaderFactory = nullptr;
    System::Collections::Generic::List<CollectableLoot*>* activeCollectableLoots = nullptr;
    bool m_listening = false;

private:
    void GeneratePixels(int32_t quantity, RevazErevav::Vector2 worldPosition);
    void ProcessLoot(ScriptString* lootId, RevazErevav::Vector2 worldPosition);
};

// ILootDrops' finder: what lives in a room asks the registered manager for its drops.
ILootDrops* FindLootManager();
}
