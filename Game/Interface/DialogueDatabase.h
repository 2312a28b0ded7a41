// The game's spoken dialogue as data: conversations by id, each a list of lines naming the speaker
// (portrait id and localization key of the name) and the localization key of the text. The
// database reads its JSON text asset once, on first use, and never answers null: a missing id gets
// a one-line "Ghost" conversation showing the id itself.
#pragma once

#include "Game/Interface/DialogueTypes.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

class DialogueDatabase : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DialogueDatabase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DialogueDatabase")
public:
    using Table = System::Collections::Generic::Dictionary<ScriptString*, Corvane::Speck::DialogueConversationData*>;

    // Never null; an id the file lacks is warned about and answered by a new one-line substitute.
    Corvane::Speck::DialogueConversationData* GetConversation(ScriptString* id);
    Table* get_keyedConversations();

    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_dialogueJSON;
    Table* m_keyedConversations = nullptr;

private:
    void LoadDialogueDictionary();
};
