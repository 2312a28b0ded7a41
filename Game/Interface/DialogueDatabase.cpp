/*
 * Answers conversation ids from a table filled out of one JSON text asset. The first lookup
 * triggers the load, which hands the text to DialogueData::Read and indexes the result by id.
 * Later lookups use the table alone, and a failed load leaves it empty, so lookups then fall
 * through to the substitute.
 */
#include "Game/Interface/DialogueDatabase.h"
#include "Game/Interface/DialogueTypes.h"

#include <nlohmann/json.hpp>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/ObjectModel.h"

using Corvane::Speck::DialogueConversationData;
using Corvane::Speck::DialogueLineData;

DialogueDatabase::Table* DialogueDatabase::get_keyedConversations()
{
    if (m_keyedConversations == nullptr)
        LoadDialogueDictionary();
    return m_keyedConversations;
}

void DialogueDatabase::LoadDialogueDictionary()
{
    // The table is made before the file is read, so a failed load leaves it empty rather than null
    // and the getter does not load again.
    m_keyedConversations = ScriptNew<Table>();
    std::string reason = "there is no dialogue file";
    Corvane::Speck::DialogueData* data = nullptr;
    if (m_dialogueJSON)
    {
        // Read takes an empty reason as its sign of success, so the default text must be cleared
        // first or a good file would be rejected.
        reason.clear();
        data = Corvane::Speck::DialogueData::Read(Framework::Utf8(m_dialogueJSON->get_text()), reason);
    }
    // An unreadable file plays every id as its substitute rather than stopping the level.
    if (data == nullptr)
        Framework::LogError("DialogueDatabase: the dialogue file could not be read: " + reason);
    else if (data->conversations != nullptr)
        for (DialogueConversationData* conversation : *data->conversations)
            // A conversation without an id can never be asked for; the first of an id wins.
            if (conversation != nullptr && conversation->id != nullptr &&
                !m_keyedConversations->ContainsKey(conversation->id))
                m_keyedConversations->Add(conversation->id, conversation);
    // The table now holds what is needed, so the reference to the asset is dropped.
    m_dialogueJSON = nullptr;
}

DialogueConversationData* DialogueDatabase::GetConversation(ScriptString* id)
{
    DialogueConversationData* conversation = nullptr;
    if (get_keyedConversations()->TryGetValue(id, &conversation))
        return conversation;
    Framework::LogWarning("[" + ScriptRuntime::FormatFloat(Corvane::Speck::GameTime::get_gameTime(), "") +
                                   Framework::TypeNameOf(this) + "] Cannot find conversation id " +
                                   Framework::Utf8(id));
    // The substitute is not added to the table: each request for a missing id warns again and gets
    // a new object, while a found id gives the same shared object each time.
    auto* substitute = ScriptNew<DialogueConversationData>();
    substitute->id = id;
    substitute->characterLines = ScriptNewArray<DialogueLineData*>(1);
    (*substitute->characterLines)[0] = ScriptNew<DialogueLineData>(id, Framework::Text("Ghost"));
    return substitute;
}

SCRIPT_MEMBERS(DialogueDatabase)
{
    SCRIPT_FIELD(m_dialogueJSON).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_keyedConversations).Private().NotSerialized();
    SCRIPT_METHOD(GetConversation);
    SCRIPT_METHOD(get_keyedConversations);
}
