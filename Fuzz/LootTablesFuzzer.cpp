// libFuzzer entry over the loot tables: any text is read as the loot manager reads its text asset,
// then every table it found is drawn, and a name that is no table. Seeds: tables with quantities,
// nesting, "noLoot", entries without tickets, members of the wrong kind, tables that hold
// themselves and a draw too large, written as JSON text.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/World/LootTable.h"
#include "Game/World/LootTableDatabase.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    nlohmann::json tables = nlohmann::json::array();
    tables.push_back({{"Coins", {{{"id", "coin"}, {"quantity", 3}, {"raffleTickets", 1}}}},
                      {"SmallForestChestLoot", {{{"id", "Coins"}, {"quantity", 2}, {"raffleTickets", 3}},
                                                {{"id", "noLoot"}, {"raffleTickets", 1}},
                                                {{"id", "heartPiece"}, {"raffleTickets", 0}}}}});
    tables.push_back({{"Redraw", {{{"id", "x"}, {"quantity", 0}, {"raffleTickets", 2}}, {{"id", "y"}, {"raffleTickets", 1}}}}});
    tables.push_back({{"Odd", {{{"id", 5}, {"quantity", "two"}}, nullptr, {{"raffleTickets", -4}}}}, {"Empty", nlohmann::json::array()}});
    tables.push_back({{"Self", {{{"id", "Self"}, {"raffleTickets", 1}}}}});
    tables.push_back({{"Ping", {{{"id", "Pong"}, {"raffleTickets", 1}}}}, {"Pong", {{{"id", "Ping"}, {"raffleTickets", 1}}}},
                      {"Wide", {{{"id", "coin"}, {"quantity", 20000}, {"raffleTickets", 2147483647}}}}});
    tables.push_back(nlohmann::json::array({1, 2}));
    int index = 0;
    for (const nlohmann::json& table : tables)
        seeds.Add("loot-" + std::to_string(index++) + ".json", table.dump());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartGameScriptsForFuzzing();
    using Corvane::Speck::LootTableDatabase;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* database = ScriptNew<LootTableDatabase>(ScriptRuntime::StringNewUTF8(text.c_str()));
    size_t shown = 0;
    for (Corvane::Speck::LootTable* table : database->m_lootTables)
        shown += static_cast<size_t>(database->GetLootList(table->id)->GetLength());
    shown += static_cast<size_t>(database->GetLootList(ScriptRuntime::StringNewUTF8("none"))->GetLength());
    return shown == size_t(-1) ? 1 : 0;
}
