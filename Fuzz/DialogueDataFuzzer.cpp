// libFuzzer entry over the game's dialogue data: each input is read as the dialogue database reads
// its JSON text asset; a file that reads is walked as the dialogue box walks it (every
// conversation's id and every line's speaker and text key). Seeds: the game's own dialogue file
// and a few small shapes of it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/Interface/DialogueTypes.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.AddSourceFile("game-dialogue.json", "/Assets/Demos/Game/Dialogue/Dialogue.json", "the game's dialogue file");
    seeds.Add("one-line.json",
              std::string(R"({"conversations":[{"id":"hello","characterLines":[{"who":"Villager","stringId":"Hi"}]}]})"));
    seeds.Add("nulls.json", std::string(R"({"conversations":[null,{"id":null,"characterLines":[null,{}]}]})"));
    seeds.Add("wrong-kinds.json", std::string(R"({"conversations":{"id":3},"characterLines":"x"})"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartGameScriptsForFuzzing();
    using namespace Corvane::Speck;
    std::string reason;
    DialogueData* dialogue = DialogueData::Read(std::string_view(reinterpret_cast<const char*>(data), size), reason);
    if (dialogue == nullptr)
    {
        if (reason.empty())
        {
            std::fprintf(stderr, "a refused dialogue file gave no reason\n");
            std::abort();
        }
        return 0;
    }
    ScriptArrayOf<DialogueConversationData*>* conversations = dialogue->get_conversations();
    const int32_t count = conversations != nullptr ? conversations->GetLength() : 0;
    size_t seen = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        DialogueConversationData* conversation = (*conversations)[i];
        if (conversation == nullptr)
            continue;
        seen += conversation->get_id() != nullptr;
        for (int32_t line = 0; line < conversation->LineCount(); ++line)
            if (DialogueLineData* said = (*conversation->get_characterLines())[line])
                seen += (said->get_who() != nullptr) + (said->get_stringId() != nullptr);
    }
    (void)seen;
    return 0;
}
