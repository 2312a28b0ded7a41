// Sequence fields of script classes: the binary layout per element kind (golden bytes), the
// reuse and replacement of script arrays and lists on read, null sequences, refused counts,
// object references, type trees and remapping.
#include <gtest/gtest.h>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/imgui/gui/GUIBindings.h"
#include "Runtime/serialize/ResourceImage.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/scripting/ScriptArrayTestSupport.h"
#include "Tests/Runtime/scripting/WrapperTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace SequencesTests;

namespace
{
class ScriptArrayTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        // The style wrappers make their engine styles through the GUI's calls.
        RegisterInternalCallGroups(GetImmediateGUIBindingGroups());
        // Each test gets a new holder whose sequence fields start as null; the null-sequence
        // checks rely on that.
        m_Holder = ScriptNew<SequencesFieldHolder>();
    }

    SequencesFieldHolder* m_Holder = nullptr;
};

// Copies the full length of the array. For a list's _items that is the capacity, which can be
// larger than the list's _size.
template <class E>
std::vector<E> Elements(ScriptArrayOf<E>* array)
{
    return std::vector<E>(array->begin(), array->end());
}
} // namespace

TEST_F(ScriptArrayTransferTest, WrittenSequencesMatchTheGoldenBytes)
{
    m_Holder->ints = MakeArray<int32_t>({1, -2, 3});
    m_Holder->bytes = MakeArray<uint8_t>({7, 8, 9});
    m_Holder->flags = MakeArray<bool>({true, false});
    m_Holder->strings = MakeArray<ScriptString*>({ScriptRuntime::StringNewUTF8("ab"), ScriptRuntime::StringNewUTF8("")});
    m_Holder->points = MakeArray<RevazErevav::Vector3>({{1.0f, 2.0f, 3.0f}});

    // The expected point sequence is a count of 1 and then three floats, 4 + 12 = 16 bytes.
    Bytes point = Int32Bytes({1});
    for (float value : {1.0f, 2.0f, 3.0f})
        AppendValue(point, value);
    // Each golden value starts with a four-byte count, low byte first. One-byte elements are
    // packed and the end is padded to a multiple of four: three bytes take 4 + 3 + 1 = 8. Strings
    // are padded one by one, so "ab" is its length, two characters and two zero bytes, while the
    // empty string is just a zero length.
    const struct
    {
        const char* field;
        Bytes golden;
    } cases[] = {
        {"ints", Int32Bytes({3, 1, -2, 3})},
        {"bytes", {3, 0, 0, 0, 7, 8, 9, 0}},
        {"flags", {2, 0, 0, 0, 1, 0, 0, 0}},
        {"strings", {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0}},
        {"points", point},
        // A null sequence is written as an empty one and stays null.
        {"matrices", Int32Bytes({0})},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.field);
        const auto [run, data] = ArrayCommand<BinaryWriteTransfer>(entry.field);
        EXPECT_EQ(WriteField(run, data, m_Holder), entry.golden);

        // Reading the bytes back into a fresh object gives the same bytes again.
        SequencesFieldHolder* other = ScriptNew<SequencesFieldHolder>();
        // The reader needs its own command, because the run function and the element handler are
        // chosen by transfer type. The write command is used again below on the object that was
        // read.
        const auto [readRun, readData] = ArrayCommand<BinaryReadTransfer>(entry.field);
        const ReadResult result = ReadField(readRun, readData, entry.golden, other);
        EXPECT_FALSE(result.failed);
        EXPECT_EQ(result.endPosition, entry.golden.size());
        EXPECT_EQ(WriteField(run, data, other), entry.golden);
    }
    EXPECT_EQ(m_Holder->matrices, nullptr);
}

TEST_F(ScriptArrayTransferTest, MatricesAreStoredRowByRow)
{
    RevazErevav::Matrix4x4 matrix{};
    matrix.m01 = 5.0f; // row 0, column 1
    m_Holder->matrices = MakeArray<RevazErevav::Matrix4x4>({matrix});
    const auto [run, data] = ArrayCommand<BinaryWriteTransfer>("matrices");
    const Bytes bytes = WriteField(run, data, m_Holder);
    // One matrix is the four-byte count and sixteen floats of four bytes.
    ASSERT_EQ(bytes.size(), 4u + 64u);
    float second = 0.0f;
    // Byte 8 is the second float: 4 bytes of count plus 4 for m00. Stored column by column, m01
    // would be the fifth float, at byte 4 + 16 = 20.
    std::memcpy(&second, bytes.data() + 8, sizeof(second));
    EXPECT_EQ(second, 5.0f);
}

TEST_F(ScriptArrayTransferTest, ReadKeepsTheArrayOfTheSameLengthAndReplacesOthers)
{
    ScriptArrayOf<int32_t>* original = MakeArray<int32_t>({0, 0, 0});
    m_Holder->ints = original;
    const auto [run, data] = ArrayCommand<BinaryReadTransfer>("ints");

    EXPECT_FALSE(ReadField(run, data, Int32Bytes({3, 4, 5, 6}), m_Holder).failed);
    // Three elements are read into an array of three, so the elements are overwritten in place and
    // script code that holds this array sees the new values.
    EXPECT_EQ(m_Holder->ints, original);
    EXPECT_EQ(Elements(m_Holder->ints), (std::vector<int32_t>{4, 5, 6}));

    EXPECT_FALSE(ReadField(run, data, Int32Bytes({2, 8, 9}), m_Holder).failed);
    // A script array cannot change its length, so reading two elements over three has to put
    // another array in the field.
    EXPECT_NE(m_Holder->ints, original);
    EXPECT_EQ(Elements(m_Holder->ints), (std::vector<int32_t>{8, 9}));
}

// A damaged file can store a bool as any byte: it reads as true, as a single bool field does,
// and the script side sees only 0 and 1.
TEST_F(ScriptArrayTransferTest, AnyNonzeroByteOfABoolSequenceReadsAsTrue)
{
    const auto [run, data] = ArrayCommand<BinaryReadTransfer>("flags");
    // The data is a count of 3, the elements 0x41, 0 and 1, and one padding byte.
    EXPECT_FALSE(ReadField(run, data, Bytes{3, 0, 0, 0, 0x41, 0, 1, 0}, m_Holder).failed);
    ASSERT_NE(m_Holder->flags, nullptr);
    ASSERT_EQ(m_Holder->flags->GetLength(), 3);
    // The raw bytes are compared, because a comparison as bool could take a stored 0x41 for true
    // and hide that it was not reduced to 1.
    const uint8_t* stored = reinterpret_cast<const uint8_t*>(&(*m_Holder->flags)[0]);
    EXPECT_EQ((std::vector<uint8_t>{stored[0], stored[1], stored[2]}), (std::vector<uint8_t>{1, 0, 1}));
}

TEST_F(ScriptArrayTransferTest, NullListReadsIntoANewListOfExactCapacity)
{
    const auto [run, data] = ArrayCommand<BinaryReadTransfer>("intList");
    EXPECT_FALSE(ReadField(run, data, Int32Bytes({3, 10, 20, 30}), m_Holder).failed);
    ASSERT_NE(m_Holder->intList, nullptr);
    EXPECT_EQ(m_Holder->intList->_size, 3);
    // The backing array has room for exactly the three elements read, unlike a list grown through
    // Add, which may keep spare room.
    EXPECT_EQ(m_Holder->intList->_items->GetLength(), 3);
    EXPECT_EQ(Elements(m_Holder->intList->_items), (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(ScriptArrayTransferTest, ListWritesItsSizeAndReusesItemsOnlyForTheSameSize)
{
    ScriptList<int32_t>* list = ScriptNew<ScriptList<int32_t>>();
    for (int32_t value : {1, 2, 3})
        list->Add(value);
    // The test needs spare room in the list. Without it, a writer that used the capacity instead
    // of _size would give the same bytes and go unnoticed.
    ASSERT_GT(list->_items->GetLength(), list->_size);
    m_Holder->intList = list;
    ScriptArrayOf<int32_t>* items = list->_items;

    const auto [writeRun, writeData] = ArrayCommand<BinaryWriteTransfer>("intList");
    const Bytes bytes = WriteField(writeRun, writeData, m_Holder);
    EXPECT_EQ(bytes, Int32Bytes({3, 1, 2, 3}));

    const auto [run, data] = ArrayCommand<BinaryReadTransfer>("intList");
    EXPECT_FALSE(ReadField(run, data, Int32Bytes({3, 7, 8, 9}), m_Holder).failed);
    EXPECT_EQ(m_Holder->intList, list);
    // The backing array is kept although it is longer than three: what has to match the count in
    // the data is _size, not the capacity.
    EXPECT_EQ(list->_items, items);
    EXPECT_EQ((*list)[2], 9);

    EXPECT_FALSE(ReadField(run, data, Int32Bytes({1, 5}), m_Holder).failed);
    // With one element against a _size of three, the same list object receives a new backing
    // array, cut to exactly one element.
    EXPECT_NE(list->_items, items);
    EXPECT_EQ(list->_items->GetLength(), 1);
    EXPECT_EQ(list->_size, 1);
}

TEST_F(ScriptArrayTransferTest, ShortListElementsArePaddedToFour)
{
    ScriptList<int16_t>* list = ScriptNew<ScriptList<int16_t>>();
    list->Add(-1);
    m_Holder->shortList = list;
    const auto [run, data] = ArrayCommand<BinaryWriteTransfer>("shortList");
    // The bytes are the count 1, then -1 as the two bytes FF FF, then two zero bytes that bring
    // the total to 8.
    EXPECT_EQ(WriteField(run, data, m_Holder), (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0, 0}));
}

// A count that is negative or larger than the remaining bytes could hold fails the reader
// and leaves the field as it was; nothing is allocated for it.
TEST_F(ScriptArrayTransferTest, RefusedCountsLeaveTheFieldAsItWas)
{
    ScriptArrayOf<int32_t>* original = MakeArray<int32_t>({1, 2});
    // The counts -1 and -5 are negative. Three ints need 12 bytes where 8 remain, and 0x7FFFFFFF
    // ints have no bytes left at all. Two strings need at least their two lengths, 8 bytes, where
    // 4 remain. One style needs more than the 8 bytes that follow its count.
    const struct
    {
        const char* field;
        Bytes bytes;
    } cases[] = {
        {"ints", Int32Bytes({-1, 5})},
        {"ints", Int32Bytes({3, 5, 6})},
        {"ints", Int32Bytes({0x7FFFFFFF})},
        {"strings", Int32Bytes({2, 0})},
        {"intList", Int32Bytes({-5})},
        {"styles", Int32Bytes({1, 0, 0})},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.field);
        ConsoleCapture console;
        // The fields are set again for every case, so that a change made by one case cannot hide
        // or cause a failure in the next.
        m_Holder->ints = original;
        m_Holder->strings = nullptr;
        m_Holder->intList = nullptr;
        m_Holder->styles = nullptr;
        const auto [run, data] = ArrayCommand<BinaryReadTransfer>(entry.field);
        EXPECT_TRUE(ReadField(run, data, entry.bytes, m_Holder).failed);
        EXPECT_EQ(m_Holder->ints, original);
        // The pointer check alone would miss a read that wrote some elements into the old array
        // before it failed, so the contents are checked too.
        EXPECT_EQ(Elements(original), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(m_Holder->strings, nullptr);
        EXPECT_EQ(m_Holder->intList, nullptr);
        EXPECT_EQ(m_Holder->styles, nullptr);
    }
}

TEST_F(ScriptArrayTransferTest, StringsReadBackEmptyNeverNull)
{
    m_Holder->strings = MakeArray<ScriptString*>({nullptr, ScriptRuntime::StringNewUTF8("x")});
    const auto [writeRun, writeData] = ArrayCommand<BinaryWriteTransfer>("strings");
    const Bytes bytes = WriteField(writeRun, writeData, m_Holder);
    // The null string is written as a zero length, just like an empty one. The data therefore
    // cannot tell the two apart, and reading gives an empty string for both.
    EXPECT_EQ(bytes, (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'x', 0, 0, 0}));

    // Clearing the field makes the read build a new array, so the null element of the old one
    // cannot carry over.
    m_Holder->strings = nullptr;
    const auto [run, data] = ArrayCommand<BinaryReadTransfer>("strings");
    EXPECT_FALSE(ReadField(run, data, bytes, m_Holder).failed);
    ASSERT_NE(m_Holder->strings, nullptr);
    ASSERT_NE((*m_Holder->strings)[0], nullptr);
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*m_Holder->strings)[0]), "");
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*m_Holder->strings)[1]), "x");
}

TEST_F(ScriptArrayTransferTest, ReferencesTravelAsInstanceIDsAndMissingOnesReadAsNull)
{
    WrapperTests::WrapperTestAsset* asset = CreateObjectOfType<WrapperTests::WrapperTestAsset>();
    auto* wrapper = static_cast<RevazErevav::Object*>(GetScriptingWrapper(asset));
    m_Holder->references = MakeArray<RevazErevav::ObjectRef<RevazErevav::Object>>({wrapper, nullptr});

    const auto [writeRun, writeData] = ArrayCommand<BinaryWriteTransfer>("references");
    // Each reference takes two ints, the instance ID and a zero; a null reference is two zeros.
    // Two references and the count make five ints.
    EXPECT_EQ(WriteField(writeRun, writeData, m_Holder), Int32Bytes({2, asset->GetInstanceID(), 0, 0, 0}));

    // This ID is far from the asset's own, so that no live object is expected to have it.
    const InstanceID missing = asset->GetInstanceID() - 2000000;
    const auto [run, data] = ArrayCommand<BinaryReadTransfer>("references");
    // The order is swapped against the array already in the field, with the asset now second. Both
    // elements must change, so a read that left the old values would be seen.
    EXPECT_FALSE(ReadField(run, data, Int32Bytes({2, missing, 0, asset->GetInstanceID(), 0}), m_Holder).failed);
    EXPECT_EQ((*m_Holder->references)[0].Get(), nullptr);
    EXPECT_EQ((*m_Holder->references)[1].Get(), wrapper);

    // Remapping passes each id with the field's meta flags; the results are stored back.
    RecordingFunctor functor;
    const auto [remapRun, remapData] = ArrayCommand<RemapPPtrTransfer>("references");
    // With writeBack false, the moved ID that the functor returns is not kept, so the second
    // element still refers to the wrapper afterwards. Both elements are visited, the null one
    // included.
    RemapField(remapRun, remapData, functor, m_Holder, false);
    ASSERT_EQ(functor.visits.size(), 2u);
    EXPECT_EQ(functor.visits[1], (std::pair<InstanceID, uint32_t>{asset->GetInstanceID(), 0x800}));
    EXPECT_EQ((*m_Holder->references)[1].Get(), wrapper);
    DestroySingleObject(asset);
}

TEST_F(ScriptArrayTransferTest, TypeTreesOfByteIntAndStringSequences)
{
    TypeTree root;
    const auto flags = ArrayCommand<TypeTreeTransfer>("flags", 0x100);
    const auto ints = ArrayCommand<TypeTreeTransfer>("ints");
    const auto strings = ArrayCommand<TypeTreeTransfer>("strings");
    {
        // The three commands share one Base node, which is why the paths below start with the
        // field name. They run without a script object, since the tree describes types and not
        // values. The inner scope ends the transfer before the tree is examined.
        TypeTreeTransfer transfer(root, 0);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        RunCommand(flags.first, &flags.second, transfer, nullptr);
        RunCommand(ints.first, &ints.second, transfer, nullptr);
        RunCommand(strings.first, &strings.second, transfer, nullptr);
        transfer.EndTransfer();
    }

    const TypeTree* flagsNode = TypeTree::FindChildByPath(root, "flags");
    ASSERT_NE(flagsNode, nullptr);
    EXPECT_EQ(std::string(flagsNode->m_Type.c_str()), "vector");
    // 0x900 is the 0x800 that every field command gets joined with the 0x100 passed for this
    // field, so both must reach the node.
    EXPECT_EQ(flagsNode->m_MetaFlag & 0x900u, 0x900u);
    EXPECT_NE(flagsNode->m_MetaFlag & kAlignAfterMetaFlag, 0u);
    const TypeTree* flagsArray = TypeTree::FindChildByPath(root, "flags.Array");
    EXPECT_NE(flagsArray->m_MetaFlag & kAlignAfterMetaFlag, 0u);
    const TypeTree* flagsData = TypeTree::FindChildByPath(root, "flags.Array.data");
    // In the type tree a bool element appears as a one-byte UInt8, which agrees with the one byte
    // per flag in the golden data.
    EXPECT_EQ(std::string(flagsData->m_Type.c_str()), "UInt8");
    EXPECT_EQ(flagsData->m_ByteSize, 1);

    const TypeTree* intsNode = TypeTree::FindChildByPath(root, "ints");
    // Ints fill four bytes each, so the end of the sequence is already a multiple of four and the
    // node carries no align flag, unlike the flags above.
    EXPECT_EQ(intsNode->m_MetaFlag & kAlignAfterMetaFlag, 0u);
    EXPECT_EQ(std::string(TypeTree::FindChildByPath(root, "ints.Array.data")->m_Type.c_str()), "int");
    EXPECT_EQ(TypeTree::FindChildByPath(root, "ints.Array.size")->m_ByteSize, 4);

    const TypeTree* stringsNode = TypeTree::FindChildByPath(root, "strings");
    // The padding of strings belongs to each element: the outer node has no align flag, but the
    // character array inside every string does.
    EXPECT_EQ(stringsNode->m_MetaFlag & kAlignAfterMetaFlag, 0u);
    const TypeTree* stringData = TypeTree::FindChildByPath(root, "strings.Array.data");
    EXPECT_EQ(std::string(stringData->m_Type.c_str()), "string");
    const TypeTree* chars = TypeTree::FindChildByPath(root, "strings.Array.data.Array");
    ASSERT_NE(chars, nullptr);
    EXPECT_NE(chars->m_MetaFlag & kAlignAfterMetaFlag, 0u);
    EXPECT_EQ(std::string(TypeTree::FindChildByPath(root, "strings.Array.data.Array.data")->m_Type.c_str()), "char");
}

TEST_F(ScriptArrayTransferTest, StyleSequencesRemapEveryReferenceOfEveryElement)
{
    auto* first = ScriptNew<RevazErevav::GUIStyle>();
    EngineStyleOf(first).m_Font = PPtr<Font>(-30);
    auto* probe = ScriptNew<SequencesProbeStyle>();
    EngineStyleOf(probe).m_Normal.m_Background = PPtr<Texture2D>(-40);
    m_Holder->styles = MakeArray<RevazErevav::GUIStyle*>({first, probe});
    // The counter is static and outlives a test, so it has to start from zero here.
    SequencesProbeStyle::s_Calls = 0;

    RecordingFunctor functor;
    const auto [run, data] = ArrayCommand<RemapPPtrTransfer>("styles");
    RemapField(run, data, functor, m_Holder);
    // Eighteen visits for two elements means nine references per style, although the test set only
    // one in each.
    EXPECT_EQ(functor.visits.size(), 18u);
    // The functor moves each nonzero ID by -1000, so -30 becomes -1030 and -40 becomes -1040. Here
    // writeBack keeps its default of true and the moved IDs are stored.
    EXPECT_EQ(EngineStyleOf(first).m_Font.GetInstanceID(), -1030);
    EXPECT_EQ(EngineStyleOf(probe).m_Normal.m_Background.GetInstanceID(), -1040);
    // Remapping runs the after-read hook as well. The count is one because only the second element
    // is of the class that counts.
    EXPECT_EQ(SequencesProbeStyle::s_Calls, 1);

    // Read back over the same elements: the wrappers are reused and the hook runs again.
    const auto [writeRun, writeData] = ArrayCommand<BinaryWriteTransfer>("styles");
    const Bytes bytes = WriteField(writeRun, writeData, m_Holder);
    const auto [readRun, readData] = ArrayCommand<BinaryReadTransfer>("styles");
    EXPECT_FALSE(ReadField(readRun, readData, bytes, m_Holder).failed);
    // The same wrapper object must still be in the array: a read that replaced it with a plain
    // GUIStyle would lose the script class and its hook.
    EXPECT_EQ((*m_Holder->styles)[1], probe);
    EXPECT_EQ(SequencesProbeStyle::s_Calls, 2);
}

namespace
{
// Reads the field with the reader's resource-image flag set, over a "res" image holding
// `image` bytes.
ReadResult ReadFieldFromResourceImage(const ScriptArrayCommandData& data, const Bytes& field, const Bytes& image,
                                      ScriptObject* object)
{
    // The folder is declared before the image, so it is destroyed after it and the file is still
    // there for as long as the image is in use.
    TemporaryFolder folder;
    const std::string imagePath = folder / "data.res";
    // A function that returns a value cannot use the ASSERT macros, so a failed write is reported
    // here but does not stop the helper.
    EXPECT_TRUE(WriteBytesToFile(image.data(), static_cast<int>(image.size()), imagePath));
    ResourceImage resourceImage(imagePath, false);
    ResourceImage* images[kResourceImageCount] = {nullptr, &resourceImage, nullptr};

    DynamicArray<uint8_t> array = ToArray(field);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    reader.GetCachedReader().SetResourceImages(images);
    reader.GetCachedReader().SelectResourceImage(kResourceImageDefault);
    RunCommand(GetScriptArrayRunFunction<BinaryReadTransfer>(), &data, reader, object);
    // The selection holds for one sequence: running the command must clear it, or the next
    // sequence would also be looked up in the image.
    EXPECT_FALSE(reader.GetCachedReader().HasSelectedResourceImage());
    const size_t end = reader.GetCachedReader().End();
    return ReadResult{reader.HasFailed(), end};
}
} // namespace

TEST_F(ScriptArrayTransferTest, FixedWidthSequencesReadFromTheResourceImage)
{
    // (count 3, offset 4): the three ints after the image's first four bytes.
    const ScriptArrayCommandData ints = ArrayCommand<BinaryReadTransfer>("ints").second;
    // The field's own data is just the pair, so the reader ends at 8. The elements come from the
    // image, where offset 4 skips the 99 and the next 12 bytes hold 7, 8 and 9.
    ReadResult result =
        ReadFieldFromResourceImage(ints, Int32Bytes({3, 4}), Int32Bytes({99, 7, 8, 9}), m_Holder);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.endPosition, 8u);
    ASSERT_NE(m_Holder->ints, nullptr);
    EXPECT_EQ(Elements(m_Holder->ints), (std::vector<int32_t>{7, 8, 9}));

    // A range past the image fails the read and leaves the field as it was.
    {
        ConsoleCapture console;
        // Three ints from offset 8 would end at byte 20, but this image has only 12 bytes.
        EXPECT_TRUE(ReadFieldFromResourceImage(ints, Int32Bytes({3, 8}), Int32Bytes({1, 2, 3}), m_Holder).failed);
    }
    EXPECT_EQ(Elements(m_Holder->ints), (std::vector<int32_t>{7, 8, 9}));

    // Strings have no stored form in an image: the pair is consumed and the sequence is empty.
    const ScriptArrayCommandData strings = ArrayCommand<BinaryReadTransfer>("strings").second;
    // The count of 1 lies well inside the 256-byte image, so the empty result does not come from a
    // range that failed.
    result = ReadFieldFromResourceImage(strings, Int32Bytes({1, 0}), Bytes(256, 0), m_Holder);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.endPosition, 8u);
    ASSERT_NE(m_Holder->strings, nullptr);
    EXPECT_EQ(m_Holder->strings->GetLength(), 0);
}
