// libFuzzer entry over the item database's text assets: each input is read as an item table; a
// table that reads must find every one of its entries under its id. Seeds: tables written from
// item records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/Items/ItemData.h"
#include "Game/Items/ItemDatabase.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
using namespace Corvane::Speck;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    table["healthPotion"] = {{"name", "healthPotionName"}, {"description", "healthPotionDescription"}, {"coinCost", 25}};
    table["Sponge"] = {{"name", "SpongeName"}, {"coinCost", 40}};
    seeds.Add("consumables.json", table.dump());
    seeds.Add("currencies.json", std::string(R"({"coin":{"coinCost":0},"heartPiece":{"coinCost":0}})"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartGameScriptsForFuzzing();
    ItemTable* table =
        ItemDatabase::ParseItemTable(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (table == nullptr)
        return 0;
    for (int32_t i = 0; i < table->get_Count(); ++i)
    {
        ItemData* item = nullptr;
        if (!table->TryGetValue(table->KeyAt(i), &item) || item == nullptr || item->coinCost != table->ValueAt(i)->coinCost)
        {
            std::fprintf(stderr, "an item of the table was not found as itself\n");
            std::abort();
        }
    }
    return 0;
}
