// libFuzzer entry over the game's tables read by name (`Tables/*.csv`): each input is the CSV file
// a script source names under "tables", read by the demo data builder into that field's records.
// A table that reads gives one record a data row, each holding a value for every column. Seeds:
// the game's own tables and a few shapes of header and cell kinds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Tools/DemoDataBuilder/DemoTableSource.h"

namespace
{
using SerializedTools::Json;

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::filesystem::path tables = std::filesystem::path(FuzzSourceFolder()) / "Assets" / "Demos" / "Game" / "Tables";
    for (const char* name : {"levels.csv", "villagers.csv", "villagers-placed.csv"})
    {
        const std::string contents = ReadWhole(tables / name);
        if (contents.empty())
            seeds.Fail(std::string("the game's table ") + name + " could not be read");
        else
            seeds.Add(name, contents);
    }
    seeds.Add("kinds.csv", std::string("name,count:int,scale:float,on:bool,at:vector2,art:ref,kind:enum(a|b|c)\n"
                                       "\"x, y\",3,0.5,true,1 2,1:100,b\n,,,,,,\n"));
    seeds.Add("numbers.csv", std::string("count:int,at:ref\n1e300,9e18:1\n-0,inf:nan\n"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        StartEngineForFuzzing();
        const std::string made = MakeFuzzTemporaryFolder("game_tables");
        std::filesystem::create_directories(std::filesystem::path(made) / "Tables");
        return made;
    }();
    {
        std::ofstream file(std::filesystem::path(folder) / "Tables" / "fuzz.csv", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Json objects = Json::array(
        {Json{{"localID", 1}, {"script", Json::object()}, {"tables", {{"m_rows", "Tables/fuzz.csv"}}}, {"fields", Json::object()}}});
    std::string error;
    if (!DemoData::ExpandTableSources(objects, folder, error))
    {
        if (error.empty())
        {
            std::fprintf(stderr, "a refused table gave no reason\n");
            std::abort();
        }
        return 0;
    }
    const Json& records = objects[0]["fields"]["m_rows"];
    if (!records.is_array() || objects[0].contains("tables"))
    {
        std::fprintf(stderr, "a table that read left no list of records\n");
        std::abort();
    }
    for (const Json& record : records)
        if (!record.is_object() || record.empty())
        {
            std::fprintf(stderr, "a record of the table holds no values\n");
            std::abort();
        }
    return 0;
}
