// libFuzzer entry over the enemy stat table: any text is parsed as the stat service reads its
// text asset, then every sheet is read. Seeds: tables like the game's and the tests', written as
// JSON text.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/Characters/NpcStatService.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    nlohmann::json tables = nlohmann::json::array();
    tables.push_back({{"Beetle", {{"characterName", "Beetle"}, {"maxHealth", 2}, {"lootTableId", "X"}, {"speed", 1.5}}},
                      {"Goboom", {{"spikey", true}, {"isInvincible", true}, {"deathDelay", 0.5}, {"Xp", 3}}}});
    tables.push_back({{"Rock", {{"maxHealth", "many"}, {"speed", true}}}, {"Empty", nlohmann::json::array()}});
    tables.push_back(nlohmann::json::array({1, 2}));
    int index = 0;
    for (const nlohmann::json& table : tables)
        seeds.Add("stats-" + std::to_string(index++) + ".json", table.dump());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartGameScriptsForFuzzing();
    using Corvane::Speck::CharacterSheet;
    using Corvane::Speck::NpcStatService;
    std::string error;
    NpcStatService::SheetTable* table =
        NpcStatService::ParseSheets(std::string(reinterpret_cast<const char*>(data), size), error);
    size_t shown = error.size();
    for (int32_t i = 0; i < table->get_Count(); ++i)
    {
        CharacterSheet* sheet = table->ValueAt(i);
        shown += static_cast<size_t>(sheet->maxHealth + sheet->baseDamage + sheet->Xp + sheet->nextLevelXP);
        if (sheet->lootTableId != nullptr)
            shown += static_cast<size_t>(sheet->lootTableId->GetLength());
    }
    return shown == size_t(-1) ? 1 : 0;
}
