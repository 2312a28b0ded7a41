/*
 * Builds conversations either from JSON text or from a plain list of lines by one speaker. Reading
 * goes down from the document through conversations to lines, with one shared reason string as the
 * error channel: it stays empty while all is well, and the first fault stops the array loops. One
 * fault rejects the whole document, so callers get complete data or null.
 */
#include "Game/Interface/DialogueTypes.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

using Corvane::Speck::DialogueConversationData;
using Corvane::Speck::DialogueLineData;

namespace Corvane::Speck
{
namespace
{
using Json = nlohmann::json;

// A member that is a string, or null when it is absent or null; any other type is the document's
// fault, named in `reason`.
ScriptString* StringMember(const Json& record, const char* member, const std::string& path, std::string& reason)
{
    auto found = record.find(member);
    if (found == record.end() || found->is_null())
        return nullptr;
    // Null comes back for a missing member and for a wrong type alike; only the reason tells them
    // apart.
    if (!found->is_string())
    {
        reason = path + "." + member + " is not a string";
        return nullptr;
    }
    return Framework::Text(found->get_ref<const std::string&>());
}

// An array member whose elements `read` makes, or null when it is absent or null.
template <class E, class Read>
ScriptArrayOf<E>* ArrayMember(const Json& record, const char* member, const std::string& path, std::string& reason,
                              Read read)
{
    auto found = record.find(member);
    if (found == record.end() || found->is_null())
        return nullptr;
    // Paths grow on the way down from an empty root, hence the leading dot: a bad speaker in the
    // first line of the third conversation reads ".conversations[2].characterLines[0].who is not a
    // string".
    const std::string where = path + "." + member;
    if (!found->is_array())
    {
        reason = where + " is not an array";
        return nullptr;
    }
    auto* elements = ScriptNewArray<E>(static_cast<int32_t>(found->size()));
    // The loop also stops on a fault found earlier in the same record, such as a conversation id
    // that is not a string.
    for (int32_t i = 0; i < elements->GetLength() && reason.empty(); ++i)
    {
        const Json& element = (*found)[static_cast<std::size_t>(i)];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // A null element keeps its place as an empty slot, so users of the array must check for
        // null, as the database does for conversations.
        if (element.is_null())
            continue;
        if (!element.is_object())
            reason = at + " is not an object";
        else
            (*elements)[i] = read(element, at);
    }
    // After a fault this array is only partly filled; Read sees the reason and does not return it.
    return elements;
}
}

DialogueConversationData::DialogueConversationData(ScriptArrayOf<ScriptString*>* linesToSay,
                                                   ScriptString* personSpeakingLinesId)
{
    // Counted first because the array's size is fixed when it is made. For "a", an empty string
    // and "b" the count is 2, and the second pass fills slots 0 and 1 without a gap.
    int32_t count = 0;
    if (linesToSay != nullptr)
        for (ScriptString* line : *linesToSay)
            count += ScriptRuntime::StringIsNullOrEmpty(line) ? 0 : 1;
    characterLines = ScriptNewArray<DialogueLineData*>(count);
    // Also covers a null list, which the loop below would dereference. The conversation then has
    // an empty array, not a null one.
    if (count == 0)
        return;
    int32_t next = 0;
    for (ScriptString* line : *linesToSay)
        if (!ScriptRuntime::StringIsNullOrEmpty(line))
            (*characterLines)[next++] = ScriptNew<DialogueLineData>(line, personSpeakingLinesId);
}

// The reason must be empty on entry, since it decides the result at the end.
DialogueData* DialogueData::Read(std::string_view text, std::string& reason)
{
    Json document;
    try
    {
        // Malformed JSON throws here; wrong types further down are found by checks and reported
        // through the reason instead.
        document = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& error)
    {
        reason = error.what();
        return nullptr;
    }
    if (!document.is_object())
    {
        reason = "the document is not an object";
        return nullptr;
    }
    // Both members are read even if the first is at fault, so with two bad members the reason
    // names the second.
    auto readLine = [&reason](const Json& record, const std::string& path) {
        auto* line = ScriptNew<DialogueLineData>();
        line->who = StringMember(record, "who", path, reason);
        line->stringId = StringMember(record, "stringId", path, reason);
        return line;
    };
    auto readConversation = [&reason, &readLine](const Json& record, const std::string& path) {
        auto* conversation = ScriptNew<DialogueConversationData>();
        conversation->id = StringMember(record, "id", path, reason);
        // A conversation without this member is accepted and keeps a null array, which differs
        // from an empty one.
        conversation->characterLines =
            ArrayMember<DialogueLineData*>(record, "characterLines", path, reason, readLine);
        return conversation;
    };
    auto* data = ScriptNew<DialogueData>();
    // A document without conversations is no fault: the data comes back with a null array, and the
    // database ends up with an empty table and no error.
    data->conversations =
        ArrayMember<DialogueConversationData*>(document, "conversations", "", reason, readConversation);
    return reason.empty() ? data : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::DialogueLineData)
{
    // Private marks the registered field; Read and the database still reach the C++ members
    // directly.
    SCRIPT_FIELD(who).Private();
    SCRIPT_FIELD(stringId).Private();
    SCRIPT_METHOD(get_who);
    SCRIPT_METHOD(set_who);
    SCRIPT_METHOD(get_stringId);
    SCRIPT_METHOD(set_stringId);
}

SCRIPT_MEMBERS(Corvane::Speck::DialogueConversationData)
{
    SCRIPT_FIELD(id).Private();
    SCRIPT_FIELD(characterLines).Private();
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(set_id);
    SCRIPT_METHOD(get_characterLines);
    SCRIPT_METHOD(set_characterLines);
}

SCRIPT_MEMBERS(Corvane::Speck::DialogueData)
{
    SCRIPT_FIELD(conversations).Private();
    SCRIPT_METHOD(get_conversations);
    SCRIPT_METHOD(set_conversations);
}
