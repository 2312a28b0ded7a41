// libFuzzer entry over the localization table: each input is read as the interface toolkit reads
// the "Localization" text asset (a CSV table, its header row naming the languages) and as a
// single-language table of "key = value" lines; every key is then looked up in every language
// column, as the labels ask for their texts. Seeds: the game's own table and a few small shapes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Kits/InterfaceToolkit/Internal/ByteReader.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Every lookup answers some text; the tables are the reader's, not the player's preferences.
void LookUpEveryKey()
{
    Localization::CsvTable* rows = Localization::mDictionary;
    const int32_t columns = Localization::mLanguages != nullptr ? Localization::mLanguages->GetLength() : 0;
    for (int32_t column = -1; column < columns; ++column)
    {
        Localization::mLanguageIndex = column;
        for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
            Check(Localization::Get(rows->KeyAt(i)) != nullptr, "a key of the table had no text");
        for (int32_t i = 0; Localization::mOldDictionary != nullptr && i < Localization::mOldDictionary->get_Count(); ++i)
            Check(Localization::Get(Localization::mOldDictionary->KeyAt(i)) != nullptr, "a key had no text");
    }
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.AddSourceFile("game-localization.csv", "/Assets/Demos/Game/Localization.csv", "the game's localization table");
    seeds.Add("two-languages.csv", std::string("KEY,English,Deutsch\nStart,Start,Los\nStart Mobile,Tap,Tippen\nShort,Kurz\n"));
    seeds.Add("quoted.csv", std::string("KEY,English\n\"a,b\",\"say \"\"hi\"\"\"\nStart,\"two\nlines\"\nStart,again\n"));
    seeds.Add("single-language.txt", std::string("Start = Go\nQuit = Leave\n// a comment\nBroken line\n"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartGameScriptsForFuzzing();
        return true;
    }();
    (void)started;
    auto* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(size));
    for (size_t i = 0; i < size; ++i)
        (*bytes)[static_cast<int32_t>(i)] = data[i];

    // Loaded and selected by hand: the language setters store the player's preference.
    Localization::loadFunction = nullptr;
    Localization::localizationHasBeenSet = true;
    Localization::mLanguages = nullptr;
    Localization::mOldDictionary = nullptr;
    Localization::mDictionary = nullptr;
    Localization::mLanguageIndex = -1;
    Localization::mLanguage = nullptr;
    if (Localization::LoadCSV(bytes))
    {
        Check(Localization::mLanguages != nullptr && Localization::mLanguages->GetLength() >= 1,
              "a table that loaded named no language");
        LookUpEveryKey();
    }
    Localization::mDictionary = nullptr;
    Localization::mOldDictionary = ScriptNew<ByteReader>(bytes)->ReadDictionary();
    LookUpEveryKey();
    Localization::mOldDictionary = nullptr;
    Localization::mLanguages = nullptr;
    return 0;
}
