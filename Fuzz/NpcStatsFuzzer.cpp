// libFuzzer entry over the enemy stat table: any text is parsed as the stat service reads its
// text asset, then every sheet is read. Seeds: tables like the game's and the tests', written as
// JSON text.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/Characters/NpcStatService.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    nlohmann::json tables = nlohmann::json::array();
    tables.push_back({{"Beetle", {{"characterName", "Beetle"}, {"maxHealth", 2}, {"lootTableId", "X"}, {"speed", 1.5}}},
                      {"Goboom", {{"spikey", true}, {"isInvincible", true}, {"deathDelay", 0.5}, {"Xp", 3}}}});
    tables.push_back({{"Rock", {{"maxHealth", "many"}, {"speed", true}}}, {"Empty", nlohmann::json::array()}});
    tables.push_back({{"Huge", {{"maxHealth", 1e20}, {"baseDamage", 4294967297u}, {"Xp", 2147483647}, {"speed", 1e39}}}});
    tables.push_back(nlohmann::json::array({1, 2}));
    int index = 0;
    for (const nlohmann::json& table : tables)
        seeds.Add("stats-" + std::to_string(index++) + ".json", table.dump());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartGameScriptsForFuzzing();
        // A number out of its field's range is logged with the engine time, kept by the time manager.
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        return true;
    }();
    (void)started;
    using Corvane::Speck::CharacterSheet;
    using Corvane::Speck::NpcStatService;
    std::string error;
    NpcStatService::SheetTable* table =
        NpcStatService::ParseSheets(std::string(reinterpret_cast<const char*>(data), size), error);
    size_t shown = error.size();
    for (int32_t i = 0; i < table->get_Count(); ++i)
    {
        CharacterSheet* sheet = table->ValueAt(i);
        // Summed as sizes: the fields may each hold their type's largest value.
        for (const int32_t value : {sheet->maxHealth, sheet->baseDamage, sheet->Xp, sheet->nextLevelXP})
            shown += static_cast<size_t>(value);
        if (sheet->lootTableId != nullptr)
            shown += static_cast<size_t>(sheet->lootTableId->GetLength());
    }
    return shown == size_t(-1) ? 1 : 0;
}
