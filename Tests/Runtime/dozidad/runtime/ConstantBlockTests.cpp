// The constant building blocks: self-relative pointers, arrays and fixed arrays behind them,
// float4 and xform, through the binary write, binary read and type-tree transfers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/ValueConstant.h"
#include "Runtime/dozidad/runtime/Xform.h"
#include "Tests/Runtime/dozidad/runtime/ConstantTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace dozidad_ConstantBlockTests
{
using namespace dozidad;
using namespace dozidad_test;

namespace
{
// Both defaults differ from zero, so a default record that was written out and read back can be
// told from zeroed memory.
struct Leaf
{
    uint32_t m_Value = 7;
    float m_Weight = 0.5f;

    static const char* GetTypeString() { return "Leaf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Value);
        TRANSFER(m_Weight);
    }
};

// The struct holds one field for each kind of block the transfers handle. m_Points and m_Tags
// share m_PointCount, and the float after the bools shows whether the reader is still in step at
// the end. The alignment of 16 is also what the allocations below ask for.
struct alignas(16) Sample
{
    xform m_X;
    uint32_t m_WordCount = 0;
    OffsetPtr<uint32_t> m_Words;
    uint32_t m_PointCount = 0;
    OffsetPtr<float4> m_Points;
    OffsetPtr<float4> m_Tags;
    OffsetPtr<Leaf> m_Leaf;
    uint32_t m_LeafCount = 0;
    OffsetPtr<OffsetPtr<Leaf>> m_Leaves;
    staticvector<int32_t, 4> m_Fixed{{-1, -1, -1, -1}};
    uint32_t m_FlagCount = 0;
    OffsetPtr<bool> m_Flags;
    float m_After = 0.0f;

    static const char* GetTypeString() { return "Sample"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The order of these calls is the order of the bytes. The tests below patch the stream at
        // offsets counted from it, 72 for m_Fixed and 100 for the tag count, so a field added or
        // moved here means recounting them.
        TRANSFER(m_X);
        TransferOffsetPtrArray(transfer, "m_Words", m_Words, m_WordCount);
        TransferOffsetPtrArray(transfer, "m_Points", m_Points, m_PointCount);
        // The last argument marks an array whose count was already set by the one before it. A
        // different count in the stream fails the read.
        TransferOffsetPtrArray(transfer, "m_Tags", m_Tags, m_PointCount, true);
        TRANSFER(m_Leaf);
        TransferOffsetPtrArray(transfer, "m_Leaves", m_Leaves, m_LeafCount);
        TRANSFER(m_Fixed);
        TransferOffsetPtrArray(transfer, "m_Flags", m_Flags, m_FlagCount);
        TRANSFER(m_After);
    }
};

// A sample with every kind of block filled, in one chained block.
Sample* MakeSample(memory::ChainedAllocator& allocator)
{
    // The record and all its arrays come from the allocator, so they live as long as it does and
    // are not deleted one by one.
    Sample* sample = new (allocator.Allocate(sizeof(Sample), alignof(Sample))) Sample();
    sample->m_X.t = float4{1, 2, 3, 0};
    uint32_t* words = static_cast<uint32_t*>(allocator.Allocate(3 * sizeof(uint32_t), 4));
    words[0] = 10;
    words[1] = 20;
    words[2] = 30;
    // The pointer stores a distance from its own address, so it is set on the record in its final
    // place.
    sample->m_Words.Set(words);
    sample->m_WordCount = 3;
    float4* points = new (allocator.Allocate(2 * sizeof(float4), 16)) float4[2]{{1, 1, 1, 1}, {2, 2, 2, 2}};
    float4* tags = new (allocator.Allocate(2 * sizeof(float4), 16)) float4[2]{{5, 0, 0, 0}, {6, 0, 0, 0}};
    sample->m_Points.Set(points);
    sample->m_Tags.Set(tags);
    sample->m_PointCount = 2;
    // The elements of this array are relative pointers themselves, so each is set only once the
    // array stands where it will stay.
    OffsetPtr<Leaf>* leaves = new (allocator.Allocate(2 * sizeof(OffsetPtr<Leaf>), 8)) OffsetPtr<Leaf>[2];
    leaves[0].Set(new (allocator.Allocate(sizeof(Leaf), 4)) Leaf{1, 1.5f});
    leaves[1].Set(new (allocator.Allocate(sizeof(Leaf), 4)) Leaf{2, 2.5f});
    sample->m_Leaves.Set(leaves);
    sample->m_LeafCount = 2;
    sample->m_Fixed[1] = 42;
    bool* flags = static_cast<bool*>(allocator.Allocate(3, 1));
    flags[0] = true;
    flags[1] = false;
    flags[2] = true;
    sample->m_Flags.Set(flags);
    sample->m_FlagCount = 3;
    sample->m_After = 9.5f;
    // m_Leaf is still null here. Writing the sample puts a default record there, so the content
    // check holds only after a write.
    return sample;
}

// ASSERT in this helper leaves just the helper, and the calling test goes on. The asserts stand
// before the element reads they guard, so a wrong count does not lead to a read past the array.
void ExpectSampleContent(const Sample& sample)
{
    EXPECT_EQ(sample.m_X.t.y, 2.0f);
    EXPECT_EQ(sample.m_X.q.w, 1.0f);
    ASSERT_EQ(sample.m_WordCount, 3u);
    EXPECT_EQ(sample.m_Words[2], 30u);
    ASSERT_EQ(sample.m_PointCount, 2u);
    EXPECT_EQ(sample.m_Points[1].w, 2.0f);
    EXPECT_EQ(sample.m_Tags[1].x, 6.0f);
    ASSERT_FALSE(sample.m_Leaf.IsNull()) << "a null record is written, and read, as a default";
    EXPECT_EQ(sample.m_Leaf->m_Value, 7u);
    ASSERT_EQ(sample.m_LeafCount, 2u);
    EXPECT_EQ(sample.m_Leaves[1]->m_Weight, 2.5f);
    EXPECT_EQ(sample.m_Fixed[0], -1);
    EXPECT_EQ(sample.m_Fixed[1], 42);
    ASSERT_EQ(sample.m_FlagCount, 3u);
    EXPECT_TRUE(sample.m_Flags[2]);
    EXPECT_EQ(sample.m_After, 9.5f);
}

void Put(Bytes& bytes, int32_t value)
{
    // The stream stores the low byte first; the value goes through unsigned so that the shifts are
    // well defined for negative numbers.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}
}

TEST(ConstantBlocks, WriteReadRewriteIsByteForByteAndTheBlockRelocates)
{
    memory::ChainedAllocator source(4096);
    Sample* sample = MakeSample(source);
    const Bytes written = WriteConstant(*sample, "Base", &source);
    ExpectSampleContent(*sample);

    memory::ChainedAllocator target(4096);
    // Reserving up front lets all the allocations of the read fall into one block, which the raw
    // copy below depends on.
    target.Reserve(2048);
    Sample* read = NewConstantRecord<Sample>(&target);
    ASSERT_TRUE(ReadConstant(written, *read, "Base", &target));
    ExpectSampleContent(*read);
    // Comparing the rewritten bytes covers what the field checks leave out, such as padding after
    // the bools.
    EXPECT_EQ(WriteConstant(*read, "Base", &target), written);
    EXPECT_EQ(target.GetFirstBlock(), target.GetLastBlock()) << "everything read landed in the reserved block";

    // The whole block copied elsewhere walks the same: every link is relative.
    const size_t used = static_cast<size_t>(target.GetPosition() - target.GetFirstBlock()->dataStart);
    // The 16 spare bytes leave room to round the start up to a multiple of 16, which Sample needs
    // for its alignment.
    std::vector<uint8_t> raw(used + 16);
    uint8_t* copy = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw.data()) + 15) & ~uintptr_t(15));
    std::memcpy(copy, target.GetFirstBlock()->dataStart, used);
    // The old block is overwritten, so a link that still led back into it would read 0xCD bytes
    // and fail the check.
    std::memset(target.GetFirstBlock()->dataStart, 0xCD, used);
    // The record was the block's first allocation, so the copy begins with it.
    ExpectSampleContent(*reinterpret_cast<Sample*>(copy));
}

TEST(ConstantBlocks, StreamForms)
{
    memory::ChainedAllocator allocator(4096);
    Sample* sample = new (allocator.Allocate(sizeof(Sample), 16)) Sample();
    const Bytes bytes = WriteConstant(*sample, "Base", &allocator);
    // xform 48, three empty arrays 12, default leaf 8, empty leaves 4, staticvector count 4 and
    // 4 ints, empty bools 4 (aligned), float 4.
    EXPECT_EQ(bytes.size(), 48u + 12u + 8u + 4u + 4u + 16u + 4u + 4u);
    // The count follows the xform, the three empty arrays, the leaf and the empty leaves: 48 + 12
    // + 8 + 4 = 72.
    EXPECT_EQ(bytes[72], 4u) << "a staticvector always writes its capacity as the count";
    EXPECT_FALSE(sample->m_Leaf.IsNull()) << "writing leaves the default record in the constant";

    Sample* read = new (allocator.Allocate(sizeof(Sample), 16)) Sample();
    ASSERT_TRUE(ReadConstant(bytes, *read, "Base", &allocator));
    // The default leaf is present after a read, but an empty array has no storage at all, so
    // callers must look at the count before using the pointer.
    EXPECT_TRUE(read->m_Words.IsNull()) << "a count of 0 reads as a null pointer";
    EXPECT_EQ(read->m_WordCount, 0u);
}

TEST(ConstantBlocks, TypeTrees)
{
    Sample sample;
    TypeTree tree;
    // The sample is empty, yet the tree must still describe the elements: the array nodes come
    // from the types, not from the contents.
    BuildConstantTypeTree(sample, "Base", tree);
    const struct
    {
        const char* path;
        const char* type;
    } expected[] = {
        {"m_X", "xform"},
        {"m_X.q", "float4"},
        {"m_X.q.w", "float"},
        {"m_Words", "vector"},
        {"m_Words.Array", "Array"},
        {"m_Words.Array.size", "int"},
        {"m_Words.Array.data", "unsigned int"},
        {"m_Leaf", "OffsetPtr"},
        {"m_Leaf.data", "Leaf"},
        {"m_Leaf.data.m_Weight", "float"},
        {"m_Leaves.Array.data", "OffsetPtr"},
        {"m_Leaves.Array.data.data", "Leaf"},
        {"m_Fixed", "staticvector"},
        {"m_Fixed.Array.data", "int"},
        {"m_Flags.Array.data", "bool"},
    };
    for (const auto& e : expected)
    {
        const TypeTree* node = TypeTree::FindChildByPath(tree, e.path);
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_EQ(node->m_Type, e.type) << e.path;
    }
    EXPECT_NE(TypeTree::FindChildByPath(tree, "m_Flags.Array")->m_MetaFlag & kAlignAfterMetaFlag, 0u)
        << "bool arrays align after their elements";
}

// The stream claims six elements for an array of four. The first four are kept, and the other two
// must still be consumed, or the fields after them would be read 8 bytes too early.
TEST(ConstantBlocks, OverCapacityFixedArraysKeepNAndStayInStep)
{
    memory::ChainedAllocator allocator(4096);
    Sample* sample = new (allocator.Allocate(sizeof(Sample), 16)) Sample();
    Bytes bytes = WriteConstant(*sample, "Base", &allocator);
    // Replace the staticvector (at 72: count 4 and 4 ints) by a count of 6 and 6 ints.
    Bytes patched(bytes.begin(), bytes.begin() + 72);
    Put(patched, 6);
    for (int32_t i = 0; i < 6; ++i)
        Put(patched, 100 + i);
    // The 20 bytes skipped are the old count and its four ints. The rest of the stream is appended
    // unchanged.
    patched.insert(patched.end(), bytes.begin() + 72 + 20, bytes.end());

    ConsoleCapture console;
    Sample* read = new (allocator.Allocate(sizeof(Sample), 16)) Sample();
    ASSERT_TRUE(ReadConstant(patched, *read, "Base", &allocator));
    // The elements are 100 to 105, so the last one kept is 103.
    EXPECT_EQ(read->m_Fixed[3], 103);
    EXPECT_EQ(read->m_After, 0.0f) << "the field after the dropped elements is read from its own place";
    EXPECT_NE(console.Text().find("were dropped"), std::string::npos) << console.Text();
    EXPECT_EQ(console.LastLevel(), 0) << "logged as an error";

    // A count beyond the bytes left fails the read instead of reading garbage.
    Bytes huge(bytes.begin(), bytes.begin() + 72);
    // No bytes follow this count, so the read has to check it against what is left before trusting
    // it.
    Put(huge, 0x7fffffff);
    Sample* failed = new (allocator.Allocate(sizeof(Sample), 16)) Sample();
    EXPECT_FALSE(ReadConstant(huge, *failed, "Base", &allocator));
}

TEST(ConstantBlocks, FailuresFailTheRead)
{
    memory::ChainedAllocator source(4096);
    const Bytes bytes = WriteConstant(*MakeSample(source), "Base", &source);

    // An allocator that runs dry, and none at all: the read fails, nothing is written past storage.
    alignas(16) uint8_t buffer[64];
    memory::InPlaceAllocator small(buffer, sizeof(buffer));
    ConsoleCapture console;
    Sample dry;
    EXPECT_FALSE(ReadConstant(bytes, dry, "Base", &small));
    EXPECT_NE(console.Text().find("Out of memory while reading the animation constant"), std::string::npos);
    Sample none;
    EXPECT_FALSE(ReadConstant(bytes, none, "Base", nullptr));

    // Arrays sharing a count must carry the same one.
    Sample* sample = MakeSample(source);
    Bytes mismatched = WriteConstant(*sample, "Base", &source);
    // The offset adds up the fields before the tags: the xform, the words' count and 12 bytes,
    // then the points' count and 32 bytes, 100 in all. The assert below catches a layout change
    // before the wrong byte is patched.
    const size_t tagsCount = 48 + 4 + 12 + 4 + 32;
    ASSERT_EQ(mismatched[tagsCount], 2u);
    // Counts are stored low byte first, so changing this byte turns the count from 2 into 1 while
    // the points still say 2.
    mismatched[tagsCount] = 1;
    Sample* read = new (source.Allocate(sizeof(Sample), 16)) Sample();
    EXPECT_FALSE(ReadConstant(mismatched, *read, "Base", &source));
}

TEST(ConstantBlocks, NewValueConstantArrayStartsUntyped)
{
    memory::ChainedAllocator allocator(256);
    // A count of 0 gives null without any array being made, so null here does not mean that memory
    // ran out.
    EXPECT_EQ(NewValueConstantArray(allocator, 0), nullptr);
    ValueConstant* values = NewValueConstantArray(allocator, 3);
    ASSERT_NE(values, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(values[i].m_ID, 0u);
        EXPECT_EQ(values[i].m_TypeID, 0u);
        // This is the one field that does not start at 0, so handing back zeroed memory would not
        // be enough.
        EXPECT_EQ(values[i].m_Type, 10u);
        EXPECT_EQ(values[i].m_Index, 0u);
    }
    alignas(16) uint8_t buffer[16];
    memory::InPlaceAllocator small(buffer, sizeof(buffer));
    // Two records do not fit in 16 bytes, and the allocator's refusal has to come back as null
    // with nothing constructed.
    EXPECT_EQ(NewValueConstantArray(small, 2), nullptr);
}

TEST(RuntimeAllocators, InPlaceAndHeap)
{
    // The buffer is aligned to 16 so that the addresses expected below are exact: a request for
    // that alignment adds no padding at the start.
    alignas(16) uint8_t buffer[32];
    memory::InPlaceAllocator exact(buffer, sizeof(buffer));
    EXPECT_EQ(exact.Allocate(32, 16), buffer) << "a buffer of exactly the needed size holds it";
    memory::InPlaceAllocator shortOne(buffer, sizeof(buffer));
    EXPECT_EQ(shortOne.Allocate(33, 16), nullptr);
    EXPECT_EQ(shortOne.GetCursor(), buffer) << "a refusal keeps the cursor";
    // This byte moves the cursor to buffer + 1, so the next request has something to round up
    // from.
    EXPECT_NE(shortOne.Allocate(1, 1), nullptr);
    EXPECT_EQ(shortOne.Allocate(4, 16), buffer + 16) << "the cursor rounds up to the alignment";

    memory::DozidadAllocator heap;
    void* memory = heap.Allocate(100, 64);
    ASSERT_NE(memory, nullptr);
    // An alignment of 64 is more than plain heap allocation normally promises, so the allocator
    // has to arrange it itself.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 64, 0u);
    heap.Deallocate(memory);
    heap.Deallocate(nullptr);
    // The object is used and deleted through its base type, which needs a virtual destructor on
    // the interface.
    memory::Allocator& chained = *new memory::ChainedAllocator(64);
    EXPECT_NE(chained.Allocate(8, 8), nullptr) << "the chained allocator serves through the interface";
    delete &chained;
}
}
