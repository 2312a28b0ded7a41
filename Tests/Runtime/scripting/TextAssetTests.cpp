// TextAsset: registration under the script description class, the stored form (strings with
// their padding, read back to the same bytes), the type tree, and its two internal calls.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/TextAssetCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "Runtime/scripting/bindings/TextAssetBindings.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/ObjectOwningTest.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"

namespace
{
// The explicit length keeps the embedded zero; built from the literal alone, the string would end
// after "ab".
const std::string kNotesBytes("ab\0cd", 5);

// Runs the asset's own write method into memory. The call is virtual, so a ScriptAsset passed as a
// TextAsset writes its own stored form.
Bytes WriteTextAsset(TextAsset& asset)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    asset.VirtualTransferWrite(writer);
    // Finishes the cached writer before the array is read, as buffered bytes might otherwise be
    // missing from the result.
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

// Success asks for two things: the reader reported no failure, and it stopped exactly at the end
// of the input, so unread trailing bytes count as an error too.
bool ReadTextAsset(TextAsset& asset, const Bytes& bytes)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    asset.VirtualTransferRead(reader);
    return !reader.HasFailed() && reader.GetCachedReader().End() == bytes.size();
}

// Builds the expected bytes independently of the writer: a four-byte length, the characters
// without a terminator, then zeros up to a multiple of four.
void AppendStoredString(Bytes& bytes, const std::string& text)
{
    AppendValue(bytes, static_cast<int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Rounds the size of the whole buffer. For "notes" at the start, 4 + 5 = 9 becomes 12; a size
    // that is already a multiple of four stays as it is.
    bytes.resize((bytes.size() + 3) & ~size_t{3});
}

class TextAssetTest : public ObjectOwningTest
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetTextAssetBindingGroups());
    }

    // The three fields get different values, so that two fields swapped in the stored form would
    // be noticed.
    TextAsset* MakeNotes()
    {
        TextAsset* asset = Make<TextAsset>();
        asset->SetName("notes");
        asset->SetScript(kNotesBytes);
        asset->SetPathName("Assets/Data/notes.bytes");
        return asset;
    }
};
}

TEST_F(TextAssetTest, IsClass49UnderNamedObjectAndTheBaseOfScriptAsset)
{
    EXPECT_EQ(ClassNameToID("TextAsset"), 49);
    EXPECT_EQ(GetSuperClassID(49), NamedObject::kClassID);
    EXPECT_EQ(GetSuperClassID(ScriptAsset::kClassID), 49);

    TextAsset* asset = Make<TextAsset>();
    EXPECT_EQ(asset->GetClassIDVirtual(), 49);
    EXPECT_EQ(asset->GetScript(), "");
    EXPECT_EQ(asset->GetScriptClassName(), "");
    ScriptAsset* script = Make<ScriptAsset>();
    script->Init("text", "Mover", "Game", "Assembly-CSharp.dll", false);
    // Read through the base type on purpose: the plain asset answered with an empty class name,
    // while this one gives "Mover", so the call must reach the derived class.
    const TextAsset& asText = *script;
    EXPECT_EQ(asText.GetScriptClassName(), "Mover");
    EXPECT_EQ(asText.GetScript(), "text");

    // The script's stored form leaves the text out: its name, then its own fields.
    script->SetName("Mover");
    Bytes expected;
    AppendStoredString(expected, "Mover");
    AppendValue(expected, int32_t{0});
    AppendValue(expected, uint32_t{0});
    // The class name is a string of its own and appears again even though it equals the object's
    // name.
    AppendStoredString(expected, "Mover");
    AppendStoredString(expected, "Game");
    AppendStoredString(expected, "Assembly-CSharp.dll");
    // One last byte with no padding after it, which makes the whole form 12 + 4 + 4 + 12 + 8 + 24
    // + 1 = 65 bytes.
    expected.push_back(0);
    EXPECT_EQ(WriteTextAsset(*script), expected);
}

TEST_F(TextAssetTest, StoredFormPadsEachStringAndReadsBackToTheSameBytes)
{
    TextAsset* notes = MakeNotes();
    Bytes expected;
    // Takes 4 + 5 bytes and 3 of padding, so the contents start at offset 12, where the slice
    // below begins.
    AppendStoredString(expected, "notes");
    AppendStoredString(expected, kNotesBytes);
    AppendStoredString(expected, "Assets/Data/notes.bytes");
    const Bytes written = WriteTextAsset(*notes);
    EXPECT_EQ(written, expected);
    // The contents take 4 + 5 + 3 bytes, the padding zero.
    EXPECT_EQ(Bytes(written.begin() + 12, written.begin() + 24),
              (Bytes{5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 0, 0, 0}));

    TextAsset* copy = Make<TextAsset>();
    ASSERT_TRUE(ReadTextAsset(*copy, written));
    EXPECT_STREQ(copy->GetName(), "notes");
    EXPECT_EQ(copy->GetScript(), kNotesBytes);
    EXPECT_EQ(copy->GetPathName(), "Assets/Data/notes.bytes");
    // Writing the copy again catches a field that was read but altered, which the separate getters
    // might miss.
    EXPECT_EQ(WriteTextAsset(*copy), written);

    Bytes truncated = written;
    // Twenty bytes hold the name (12), the contents' length (4) and four of the five bytes it
    // announces, so the read has to fail inside the string.
    truncated.resize(20);
    EXPECT_FALSE(ReadTextAsset(*Make<TextAsset>(), truncated));
}

TEST_F(TextAssetTest, TypeTreeNamesTheContentsThenThePath)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    // An asset with default values is enough, because the tree describes the fields and not what
    // they hold.
    Make<TextAsset>()->VirtualTransferTypeTree(transfer);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TextAsset");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(child.m_Name.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name", "m_Script", "m_PathName"}));
    for (const char* field : {"m_Script", "m_PathName"})
    {
        const TypeTree* node = TypeTree::FindChildByPath(tree, field);
        ASSERT_NE(node, nullptr) << field;
        EXPECT_EQ(node->m_Type, "string");
        // Masked before comparing, so other flags on the node do not matter.
        EXPECT_EQ(node->m_MetaFlag & kHideInEditorMetaFlag, kHideInEditorMetaFlag);
        const TypeTree* array = TypeTree::FindChildByPath(*node, "Array");
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->m_IsArray, 1);
        // The alignment flag sits on the Array node inside the string. It describes the padding
        // after the characters, which are one byte each and so may end at any offset.
        EXPECT_EQ(array->m_MetaFlag & (kHideInEditorMetaFlag | kAlignAfterMetaFlag),
                  kHideInEditorMetaFlag | kAlignAfterMetaFlag);
        const TypeTree* size = TypeTree::FindChildByPath(*array, "size");
        const TypeTree* data = TypeTree::FindChildByPath(*array, "data");
        ASSERT_TRUE(size != nullptr && data != nullptr);
        EXPECT_EQ(size->m_Type, "int");
        EXPECT_EQ(data->m_Type, "char");
        EXPECT_EQ(data->m_ByteSize, 1);
    }
}

TEST_F(TextAssetTest, TextStopsAtTheFirstZeroByteWhileBytesHoldEverything)
{
    ScriptObject* notes = GetScriptingWrapper(MakeNotes());
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(InternalCalls::TextAsset::get_text::Call(notes)), "ab");
    ScriptArray* bytes = InternalCalls::TextAsset::get_bytes::Call(notes);
    // Must stop the test on a mismatch, since five bytes are read from the array's first element
    // further down.
    ASSERT_EQ(GetScriptingArrayLength(bytes), 5);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(bytes),
              ScriptingArrayClassOf(GetScriptingManager().GetCommonClasses().systemByte, 1));
    // Built with a length of 5, so the zero byte and the two after it are compared as well.
    EXPECT_EQ(std::string(static_cast<const char*>(ScriptingArrayElementAddress(bytes, 0, 1)), 5), kNotesBytes);

    // An asset whose contents were never set gives empty text and an array of length 0, and raises
    // nothing.
    ScriptObject* empty = GetScriptingWrapper(Make<TextAsset>());
    EXPECT_EQ(ScriptingStringToUTF8(InternalCalls::TextAsset::get_text::Call(empty)), "");
    EXPECT_EQ(GetScriptingArrayLength(InternalCalls::TextAsset::get_bytes::Call(empty)), 0);

    // A null script object must raise this exception, with an empty message, in both calls.
    const RaisedScriptException nullReference{"System.NullReferenceException", ""};
    EXPECT_EQ(CatchScriptException([] { InternalCalls::TextAsset::get_text::Call(nullptr); }), nullReference);
    EXPECT_EQ(CatchScriptException([] { InternalCalls::TextAsset::get_bytes::Call(nullptr); }), nullReference);
}
