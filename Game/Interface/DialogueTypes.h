// The records of the game's spoken dialogue: conversations by id, each a list of lines naming the
// speaker (portrait id and localization key of the name) and the localization key of the text, and
// the dialogue file that holds them.
//
// Holds DialogueLineData, DialogueConversationData and DialogueData.
#pragma once

#include <string_view>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class DialogueLineData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DialogueLineData, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "DialogueLineData")
public:
    DialogueLineData() = default;
    DialogueLineData(ScriptString* line, ScriptString* portraidId) : who(portraidId), stringId(line) {}

    ScriptString* get_who() const { return who; }
    void set_who(ScriptString* value) { who = value; }
    ScriptString* get_stringId() const { return stringId; }
    void set_stringId(ScriptString* value) { stringId = value; }

    ScriptString* who = nullptr;
    ScriptString* stringId = nullptr;
};

class DialogueConversationData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DialogueConversationData, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "DialogueConversationData")
public:
    using Lines = ScriptArrayOf<DialogueLineData*>;

    DialogueConversationData() = default;
    // An ad-hoc conversation: one line per key that is neither null nor empty, all said by
    // `personSpeakingLinesId`.
    DialogueConversationData(ScriptArrayOf<ScriptString*>* linesToSay, ScriptString* personSpeakingLinesId);

    ScriptString* get_id() const { return id; }
    void set_id(ScriptString* value) { id = value; }
    Lines* get_characterLines() const { return characterLines; }
    void set_characterLines(Lines* value) { characterLines = value; }
    // The number of lines; none for a conversation without its list.
    int32_t LineCount() const { return characterLines != nullptr ? characterLines->GetLength() : 0; }

    ScriptString* id = nullptr;
    Lines* characterLines = nullptr;
};

class DialogueData : public ScriptObject
{
    SCRIPT_CLASS(DialogueData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DialogueData")
public:
    ScriptArrayOf<DialogueConversationData*>* get_conversations() const { return conversations; }
    void set_conversations(ScriptArrayOf<DialogueConversationData*>* value) { conversations = value; }

    // The dialogue file's records: absent and null members read as null. Null when the text is no
    // JSON of that shape, with the reason.
    static DialogueData* Read(std::string_view text, std::string& reason);

    ScriptArrayOf<DialogueConversationData*>* conversations = nullptr;
};
}
