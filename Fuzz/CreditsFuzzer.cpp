// libFuzzer entry over the credits text: each input is taken as the credits' text asset's text
// and split into the lines the credits roll, as the credits presenter splits it. Every line
// break ("\n" or "\r\n") ends one line, so the lines hold no "\n" and number one more than the
// breaks. Seeds: the game's own credits and a few shapes of line breaks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/FrontEnd/CreditsPresenter.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.AddSourceFile("game-credits.txt", "/Assets/Demos/Game/Credits.txt", "the game's credits");
    seeds.Add("breaks.txt", std::string("one\r\ntwo\n\nthree\rstill three\n"));
    seeds.Add("trailing.txt", std::string("last line\r\n"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartGameScriptsForFuzzing();
    // The text asset hands its text over up to the first zero byte, as a C string.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ScriptString* text = ScriptRuntime::StringNewUTF8(bytes.c_str());
    ScriptArrayOf<ScriptString*>* lines = Corvane::Speck::CreditsPresenter::SplitLines(text);
    const std::string whole = ScriptRuntime::StringToUTF8(text);
    size_t breaks = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        breaks += whole[i] == '\n';
    if (lines == nullptr || static_cast<size_t>(lines->GetLength()) != breaks + 1)
    {
        std::fprintf(stderr, "the credits split into %d lines over %zu breaks\n", lines != nullptr ? lines->GetLength() : -1,
                     breaks);
        std::abort();
    }
    for (int32_t i = 0; i < lines->GetLength(); ++i)
        if (ScriptRuntime::StringToUTF8((*lines)[i]).find('\n') != std::string::npos)
        {
            std::fprintf(stderr, "a credits line holds a line break\n");
            std::abort();
        }
    return 0;
}
