// libFuzzer entry over the hero's levels table: any text is parsed as the table is read from its
// text asset, then every row is read as the stats read it (ability lists, numbers, the unknown-id
// check). Seeds: the tables of the hero's tests and of the game's data, written as JSON text.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/Characters/TobbinStats.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    nlohmann::json tables = nlohmann::json::array();
    tables.push_back({{"1", {{"description", "small"}, {"abilities", {"run", "punch"}}, {"health", 3}, {"speed", 4}}},
                      {"2", {{"abilities", {"run", "wallJump", "fly"}}, {"health", 3}, {"attackSpeed", 1.5}}},
                      {"3", {{"description", "big"}, {"health", 5}, {"xpRequired", 100}, {"critChance", 0.1}}}});
    tables.push_back({{"0", nlohmann::json::object()}, {"1", {{"abilities", nlohmann::json::array()}}}});
    tables.push_back({{"1", {{"health", "many"}, {"abilities", {3, nullptr, "run"}}, {"speed", true}}}});
    tables.push_back({{"1", {{"health", 1e20}, {"attack", 4294967297u}, {"xpRequired", 2147483647}, {"speed", 1e39}}}});
    tables.push_back(nlohmann::json::array({1, 2}));
    int index = 0;
    for (const nlohmann::json& table : tables)
        seeds.Add("levels-" + std::to_string(index++) + ".json", table.dump());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartGameScriptsForFuzzing();
        // The table's error messages open with the engine time, kept by the level's time manager.
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        return true;
    }();
    (void)started;
    using Corvane::Speck::TobbinStats;
    std::string error;
    TobbinStats::LevelTable* table =
        TobbinStats::ParseLevels(std::string(reinterpret_cast<const char*>(data), size), error);
    TobbinStats::ValidateLevelsData(table);
    size_t shown = error.size();
    for (const TobbinStats::LevelTable::Entry& entry : table->entries)
    {
        // Summed as sizes: the fields may each hold their type's largest value.
        for (const int32_t value : {entry.row->attack, entry.row->health, entry.row->xpRequired})
            shown += static_cast<size_t>(value);
        if (entry.row->abilities != nullptr)
            shown += static_cast<size_t>(entry.row->abilities->Count());
    }
    return shown == size_t(-1) ? 1 : 0;
}
