// libFuzzer entry over save slot files: each input is read as a save document. A document that
// reads must summarise, write, and read back into the same written text (the writing is a fixed
// point); a refused one must give its reason. The same input is read as the doodad history's JSON
// text, whose writing must read back as itself too. Seeds: documents the writer made from filled
// parts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/SaveDataContainer.h"
#include "Game/Progress/SaveFile.h"
#include "Game/Progress/SavedDoodadHistoryData.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
using namespace Corvane::Speck;


SaveDataContainer* Sample()
{
    auto* container = ScriptNew<SaveDataContainer>();
    container->savedLevelRecords = ScriptNew<LevelRecordMap>();
    auto* record = ScriptNew<LevelRecord>();
    record->levelId = Framework::Text("Forest 1-1");
    record->villagersFound->Add(Framework::Text("Bram"));
    record->isCompleted = true;
    container->savedLevelRecords->set_Item(record->levelId, record);
    container->currentLevelId = Framework::Text("Brambleton");
    container->repairedBuildings = Ids::NewList();
    container->repairedBuildings->Add(Framework::Text("Mill"));
    container->inventory = ScriptNew<ItemQuantities>();
    container->inventory->set_Item(Framework::Text("coin"), 120);
    container->inventory->set_Item(Framework::Text("heartPiece"), 2);
    container->tobbinData = ScriptNew<TobbinData>();
    container->keyActionSavedKeys = Ids::NewList();
    container->gameStats = ScriptNew<GameStatsService>();
    container->gameStats->timeSpent = 12.5f;
    return container;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartGameScriptsForFuzzing();
    seeds.Add("sample.txt", SaveFile::Write(Sample()));
    seeds.Add("fresh.txt", SaveFile::Write(ScriptNew<SaveDataContainer>()));
}

// The input as the history's JSON text: what it writes after reading must read back as itself.
static void ReadAsDoodadHistory(const uint8_t* data, size_t size)
{
    auto* history = ScriptNew<SavedDoodadHistoryData>();
    history->LoadJson(Framework::Text(std::string(reinterpret_cast<const char*>(data), size)));
    const std::string written = Framework::Utf8(history->ToJson());
    auto* reread = ScriptNew<SavedDoodadHistoryData>();
    reread->LoadJson(Framework::Text(written));
    if (Framework::Utf8(reread->ToJson()) != written)
    {
        std::fprintf(stderr, "the written doodad history does not read back as itself:\n%s\n", written.c_str());
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartGameScriptsForFuzzing();
    ReadAsDoodadHistory(data, size);
    std::string reason;
    SaveDataContainer* container = SaveFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), &reason);
    if (container == nullptr)
    {
        if (reason.empty())
        {
            std::fprintf(stderr, "a refused save document gave no reason\n");
            std::abort();
        }
        return 0;
    }
    SaveFile::Summarize(container, 0);
    const std::string written = SaveFile::Write(container);
    SaveDataContainer* reread = SaveFile::Read(written, &reason);
    if (reread == nullptr || SaveFile::Write(reread) != written)
    {
        std::fprintf(stderr, "the written save document does not read back as itself: %s\n%s\n", reason.c_str(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
