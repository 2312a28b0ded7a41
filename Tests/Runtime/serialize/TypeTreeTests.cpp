/*
 * Checks the type trees built from a class's Transfer method, and the binary form the same method
 * writes and reads. Trees are compared with hand-written ones, copied, searched by path and tested
 * for equality; objects are written to memory, compared with golden bytes and read back whole or
 * cut short. A tree built from an empty vector of pairs serves several of the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/serialize/SerializeTestClasses.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"

using SerializeTestClasses::SerializeTestAsset;

namespace
{
// A hand-written node: names, byte size, meta flags and children.
struct ExpectedNode
{
    const char* name;
    const char* type;
    int32_t byteSize;
    uint32_t metaFlags;
    std::vector<ExpectedNode> children;
    // Last and defaulted, so that the nested lists below can leave it out for everything but
    // arrays.
    int32_t isArray = 0;
};

// Compares node by node, every field the builder sets, with pre-order indices.
void ExpectTree(const TypeTree& actual, const ExpectedNode& expected, int32_t& index, const std::string& path)
{
    // The path so far goes into each message, as one helper reports for all levels of the tree.
    const std::string where = path + "/" + expected.name;
    EXPECT_EQ(std::string(actual.m_Name.c_str()), expected.name) << where;
    EXPECT_EQ(std::string(actual.m_Type.c_str()), expected.type) << where;
    EXPECT_EQ(actual.m_ByteSize, expected.byteSize) << where;
    EXPECT_EQ(actual.m_MetaFlag, expected.metaFlags) << where;
    EXPECT_EQ(actual.m_IsArray, expected.isArray) << where;
    EXPECT_EQ(actual.m_Version, 1) << where;
    // The counter is shared by reference through the whole recursion, so a node is numbered before
    // its children and siblings continue after the last descendant.
    EXPECT_EQ(actual.m_Index, index++) << where;
    // Must stop here on a mismatch: the loop below steps through both child lists at once and
    // would run past the shorter one.
    ASSERT_EQ(actual.m_Children.size(), expected.children.size()) << where;
    auto child = actual.m_Children.begin();
    for (const ExpectedNode& expectedChild : expected.children)
    {
        // Compares addresses, so a father left pointing at some other tree's node fails even if
        // its content is equal.
        EXPECT_EQ(child->m_Father, &actual) << where;
        ExpectTree(*child++, expectedChild, index, where);
    }
}

// Builds the node every string and vector holds: a size followed by one element description. The
// size takes over the array's flags except the align-after bit, because padding follows the whole
// array and not its count.
ExpectedNode ArrayOf(uint32_t metaFlags, ExpectedNode element)
{
    const uint32_t inherited = metaFlags & ~uint32_t(kAlignAfterMetaFlag);
    return ExpectedNode{"Array", "Array", -1, metaFlags, {{"size", "int", 4, inherited, {}}, element}, 1};
}

TEST(TypeTreeTests, TreeOfATestClassMatchesTheHandWrittenTree)
{
    SerializeTestAsset* asset = CreateObjectOfType<SerializeTestAsset>();
    TypeTree tree;
    BuildTypeTree(*asset, tree, 0);

    // Byte size is -1 wherever the length depends on the data, and that spreads up to the root.
    // Fixed nodes add up their children: two ints make 8 for the pointer, three floats make 12 for
    // the vector.
    const ExpectedNode expected{
        "Base",
        "SerializeTestAsset",
        -1,
        kChildAlignsMetaFlag,
        {
            {"m_Name", "string", -1, 0x8001, {ArrayOf(0x4001, {"data", "char", 1, 1, {}})}},
            {"m_Count", "int", 4, 0, {}},
            {"m_Bytes", "vector", -1, 0x8000, {ArrayOf(0x4000, {"data", "UInt8", 1, 0, {}})}},
            {"m_Other", "PPtr<NamedObject>", 8, 0, {{"m_FileID", "int", 4, 1, {}}, {"m_PathID", "int", 4, 1, {}}}},
            {"m_Position",
             "Vector3f",
             12,
             kCompactValueMetaFlag,
             {{"x", "float", 4, kCompactValueMetaFlag, {}},
              {"y", "float", 4, kCompactValueMetaFlag, {}},
              {"z", "float", 4, kCompactValueMetaFlag, {}}}},
        }};
    int32_t index = 0;
    ExpectTree(tree, expected, index, "");

    // Fields inside the object carry their offset; the name travels through a temporary.
    const uint8_t* base = reinterpret_cast<const uint8_t*>(asset);
    EXPECT_EQ(tree.m_ByteOffset, 0);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Count")->m_ByteOffset,
              reinterpret_cast<const uint8_t*>(&asset->m_Count) - base);
    // The offset of a nested field counts from the start of the object, not from m_Position.
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Position.y")->m_ByteOffset,
              reinterpret_cast<const uint8_t*>(&asset->m_Position.y) - base);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Name")->m_ByteOffset, -1);
    DestroySingleObject(asset);
}

TEST(TypeTreeTests, ObjectRoundTripsThroughItsBinaryForm)
{
    SerializeTestAsset* source = CreateObjectOfType<SerializeTestAsset>();
    source->SetName("ab");
    source->m_Count = 7;
    source->m_Bytes = {9};
    source->m_Other = PPtr<NamedObject>(-12);
    source->m_Position = Vector3f(1, 2, 3);

    DynamicArray<uint8_t> array;
    MemoryCacheWriter writeCacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(writeCacher);
    source->VirtualTransferWrite(writer);
    // The bytes are looked at only after Finish, which ends the write and reports whether it
    // succeeded.
    ASSERT_TRUE(writer.GetCachedWriter().Finish());

    // The name takes 4 bytes of length, 2 of text and 2 of padding, so m_Count starts at 8 and not
    // at 6. The byte vector is padded the same way: a count of 1, the 9 and three zeros.
    Bytes golden{2, 0, 0, 0, 'a', 'b', 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0};
    // With no transfer flags the pointer is stored as its instance ID followed by a zero.
    AppendValue(golden, int32_t(-12));
    AppendValue(golden, int32_t(0));
    for (float component : {1.0f, 2.0f, 3.0f})
        AppendValue(golden, component);
    EXPECT_EQ(ToBytes(array), golden);

    SerializeTestAsset* copy = CreateObjectOfType<SerializeTestAsset>();
    MemoryCacheReader readCacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(readCacher, 0, array.size());
    copy->VirtualTransferRead(reader);
    // Ending exactly at the array's size shows that the reader consumed the same padding the
    // writer produced.
    EXPECT_EQ(reader.GetCachedReader().End(), array.size());
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_STREQ(copy->GetName(), "ab");
    EXPECT_EQ(copy->m_Count, 7);
    EXPECT_EQ(copy->m_Bytes, std::vector<uint8_t>{9});
    EXPECT_EQ(copy->m_Other.GetInstanceID(), -12);
    EXPECT_EQ(copy->m_Position, Vector3f(1, 2, 3));
    DestroySingleObject(source);
    DestroySingleObject(copy);
}

// An element with one fixed and one variable-length field, so its tree has both a plain leaf and a
// nested array.
struct Pair
{
    int32_t a = 0;
    std::string b;
    DECLARE_SERIALIZE(Pair)
};

template <class TransferFunction>
void Pair::Transfer(TransferFunction& transfer)
{
    TRANSFER(a);
    TRANSFER(b);
}

// Every cut of a valid object's data fails cleanly: reported, never read past the data.
TEST(TypeTreeTests, EveryTruncationOfAnObjectFailsCleanly)
{
    SerializeTestAsset* source = CreateObjectOfType<SerializeTestAsset>();
    source->SetName("name");
    source->m_Bytes = {1, 2, 3, 4, 5};
    DynamicArray<uint8_t> array;
    MemoryCacheWriter writeCacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(writeCacher);
    source->VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();

    ConsoleCapture console;
    // The full data is 44 bytes: 8 for the name, 4 for the count, 12 for the padded bytes, 8 for
    // the pointer and 12 for the position. Cuts of 0 to 43 bytes are tried, the last one losing
    // just the final byte of z.
    for (size_t length = 0; length < array.size(); ++length)
    {
        DynamicArray<uint8_t> cut;
        cut.assign(array.data(), array.data() + length);
        MemoryCacheReader cacher(cut);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cacher, 0, cut.size());
        // Reading back into the source overwrites its fields, which does no harm because the bytes
        // were taken before the loop.
        source->VirtualTransferRead(reader);
        reader.GetCachedReader().End();
        EXPECT_TRUE(reader.HasFailed()) << length;
        // Blocks locked during the read must be released on the failing path as well.
        EXPECT_EQ(cacher.GetLockCount(), 0) << length;
    }
    DestroySingleObject(source);
}

// The root describes the vector itself, so paths start below it: Array, then Array.data, then
// Array.data.a and Array.data.b. The vector can stay empty, as the element's layout is described
// without any element.
TypeTree MakeSmallTree()
{
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    std::vector<Pair> pairs;
    transfer.Transfer(pairs, "pairs");
    return root;
}

TEST(TypeTreeTests, EqualsComparesShapeAndAlignmentOnly)
{
    const TypeTree original = MakeSmallTree();
    TypeTree copy = original;
    EXPECT_TRUE(TypeTree::Equals(original, copy));

    // The root's only child is the array node. Its array mark, index and the two flags set here
    // must not affect equality.
    TypeTree* array = &copy.m_Children.front();
    array->m_IsArray = 0;
    array->m_Index = 99;
    array->m_MetaFlag |= kChildAlignsMetaFlag | kHideInEditorMetaFlag;
    EXPECT_TRUE(TypeTree::Equals(original, copy));

    TypeTree aligned = original;
    // The search returns a const node; the cast is sound because aligned itself is not const.
    const_cast<TypeTree*>(TypeTree::FindChildByPath(aligned, "Array.data.a"))->m_MetaFlag |= kAlignAfterMetaFlag;
    EXPECT_FALSE(TypeTree::Equals(original, aligned));

    TypeTree renamed = original;
    // Renames b to c and leaves its type alone, so the name by itself must break equality.
    const_cast<TypeTree*>(TypeTree::FindChildByPath(renamed, "Array.data.b"))->m_Name.assign(1, 'c');
    EXPECT_FALSE(TypeTree::Equals(original, renamed));
}

TEST(TypeTreeTests, CopiesAreDeepWithFathersOfTheirOwn)
{
    TypeTree copy;
    {
        // The original is destroyed at the end of this block, so what follows can only pass on
        // nodes the copy owns.
        const TypeTree original = MakeSmallTree();
        copy = original;
    }
    const TypeTree* data = TypeTree::FindChildByPath(copy, "Array.data");
    ASSERT_NE(data, nullptr);
    // Two steps up from the element, through the array node, must arrive at the copy's own root.
    EXPECT_EQ(data->m_Father->m_Father, &copy);
    EXPECT_EQ(std::string(data->m_Type.c_str()), "Pair");
    // Assigning a node's own descendant to it keeps the descendant's content.
    copy = *data;
    // data pointed into the children that were just replaced, so only copy is used from here on.
    EXPECT_EQ(std::string(copy.m_Type.c_str()), "Pair");
    EXPECT_EQ(copy.m_Children.size(), 2u);
}

TEST(TypeTreeTests, FindChildByPathMatchesWholeNamesOnly)
{
    const TypeTree tree = MakeSmallTree();
    struct Case
    {
        const char* path;
        const char* type; // null when nothing matches
    };
    // Arr and Array.dat are mere prefixes of real names, a is a leaf with nothing beneath it, and
    // an empty path gives null and not the root.
    const Case cases[] = {
        {"Array", "Array"},        {"Array.data.b", "string"}, {"Array.data.b.Array.size", "int"},
        {"Array.data.a.b", nullptr}, {"Arr", nullptr},          {"Array.dat", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        const TypeTree* found = TypeTree::FindChildByPath(tree, c.path);
        if (c.type == nullptr)
        {
            EXPECT_EQ(found, nullptr) << c.path;
            continue;
        }
        // Stops the test on null, since the next line dereferences the result.
        ASSERT_NE(found, nullptr) << c.path;
        EXPECT_EQ(std::string(found->m_Type.c_str()), c.type) << c.path;
    }
}

TEST(TypeTreeTests, TypelessDataIsAnAlignedArrayOfBytes)
{
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    int32_t header = 0;
    // Opens the node that the header and the data become children of; EndTransfer has to close it
    // before the tree is examined.
    transfer.BeginTransfer("Base", "Blob", nullptr, 0);
    transfer.Transfer(header, "header");
    uint32_t count = 0;
    transfer.TransferTypelessSize(count, "m_Data");
    // A null pointer with a count of zero is enough, because building a tree records the layout
    // and reads no bytes.
    transfer.TransferTypelessBytes(count, nullptr);
    transfer.EndTransfer();

    const TypeTree* data = TypeTree::FindChildByPath(root, "m_Data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data->m_Type.c_str()), "TypelessData");
    EXPECT_EQ(data->m_IsArray, 1);
    EXPECT_EQ(data->m_ByteSize, -1);
    // The data node carries the align-after flag itself, while the root is only marked as having a
    // child that aligns.
    EXPECT_EQ(data->m_MetaFlag, uint32_t(kAlignAfterMetaFlag));
    EXPECT_EQ(std::string(TypeTree::FindChildByPath(root, "m_Data.data")->m_Type.c_str()), "UInt8");
    // The header has a fixed size of 4, but one child of varying length is enough to make the
    // parent's size -1.
    EXPECT_EQ(root.m_ByteSize, -1);
    EXPECT_EQ(root.m_MetaFlag, uint32_t(kChildAlignsMetaFlag));
}
}
