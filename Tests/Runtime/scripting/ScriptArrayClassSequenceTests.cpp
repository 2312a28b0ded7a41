// Sequences of serializable classes and structs, transferred with the whole behaviour: the
// element commands run once per element, null elements become new instances, and nested
// sequences take no bytes and no type-tree node; a null bool sequence is an empty one; a read
// that fails inside an element refuses the sequence.
#include <gtest/gtest.h>

#include "Tests/Runtime/scripting/ScriptArrayTestSupport.h"
#include "Tests/Runtime/scripting/ScriptFieldTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace SequencesTests;
using FieldsTests::ByteBuilder;

namespace
{
class ScriptClassSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpSequencesScripting(); }

    static SequencesItem* Item(int32_t count, const char* label)
    {
        SequencesItem* item = ScriptNew<SequencesItem>();
        item->count = count;
        item->label = ScriptRuntime::StringNewUTF8(label);
        return item;
    }
};

const FieldsTests::Bytes& GoldenBehaviourBytes()
{
    static const ByteBuilder golden = ByteBuilder()
                                          .Int(2)
                                          .Int(3)
                                          .Int(2)
                                          .Text("ab")
                                          .Align()
                                          .Int(0)
                                          .Int(0)
                                          .Int(1)
                                          .Int(7)
                                          .Float(1.5f)
                                          .Int(0)
                                          .Int(99);
    return golden.Get();
}
} // namespace

TEST_F(ScriptClassSequenceTest, NullElementIsWrittenAsANewInstanceAndNestedSequencesTakeNoBytes)
{
    SequencesBehaviour* behaviour = ScriptNew<SequencesBehaviour>();
    behaviour->items = ScriptNew<ScriptList<SequencesItem*>>();
    behaviour->items->Add(Item(3, "ab"));
    behaviour->items->Add(nullptr);
    behaviour->points = MakeArray<SequencesPoint>({{7, 1.5f}});
    behaviour->jagged = MakeArray<ScriptArrayOf<int32_t>*>({MakeArray<int32_t>({1})});
    behaviour->tail = 99;

    EXPECT_EQ(FieldsTests::WriteFields(behaviour, nullptr), GoldenBehaviourBytes());
    SequencesItem* created = (*behaviour->items)[1];
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->count, 0);
}

TEST_F(ScriptClassSequenceTest, ReadMakesTheListAndFillsEachElement)
{
    SequencesBehaviour* behaviour = ScriptNew<SequencesBehaviour>();
    ASSERT_TRUE(FieldsTests::ReadFields(behaviour, GoldenBehaviourBytes(), nullptr));
    ASSERT_NE(behaviour->items, nullptr);
    ASSERT_EQ(behaviour->items->_size, 2);
    EXPECT_EQ((*behaviour->items)[0]->count, 3);
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*behaviour->items)[0]->label), "ab");
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*behaviour->items)[1]->label), "");
    ASSERT_NE(behaviour->points, nullptr);
    EXPECT_EQ((*behaviour->points)[0].x, 7);
    EXPECT_FLOAT_EQ((*behaviour->points)[0].y, 1.5f);
    EXPECT_EQ(behaviour->jagged, nullptr);
    EXPECT_EQ(behaviour->nestedLists, nullptr);
    EXPECT_EQ(behaviour->tail, 99);
}

TEST_F(ScriptClassSequenceTest, TypeTreeNamesTheElementClassAndLeavesNestedSequencesOut)
{
    const std::string text = FieldsTests::DescribeFields(ScriptNew<SequencesBehaviour>(), nullptr);
    EXPECT_NE(text.find("  items SequencesItem"), std::string::npos) << text;
    EXPECT_NE(text.find("      data SequencesItem"), std::string::npos) << text;
    EXPECT_NE(text.find("        count int 4"), std::string::npos) << text;
    EXPECT_NE(text.find("  points SequencesPoint"), std::string::npos) << text;
    // The built-in table marks bool sequences; the vector node and its array both align.
    EXPECT_NE(text.find("  switches vector -1 c900\n    Array Array -1 4900\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      data UInt8 1 900"), std::string::npos) << text;
    EXPECT_EQ(text.find("jagged"), std::string::npos) << text;
    EXPECT_EQ(text.find("nestedLists"), std::string::npos) << text;
}

// Elements of a class that serializes nothing take no bytes: any count reads back, however few
// bytes follow it, and only a negative or an absurd count is refused as damage.
TEST_F(ScriptClassSequenceTest, ElementsWithoutFieldsReadWhateverBytesFollow)
{
    for (int32_t count : {0, 2, 4, 5, 100})
    {
        SCOPED_TRACE(count);
        SequencesMarkerBehaviour* written = ScriptNew<SequencesMarkerBehaviour>();
        written->markers = ScriptNew<ScriptList<SequencesMarker*>>();
        for (int32_t i = 0; i < count; ++i)
            written->markers->Add(ScriptNew<SequencesMarker>());
        written->tail = 99;
        const FieldsTests::Bytes bytes = FieldsTests::WriteFields(written, nullptr);
        EXPECT_EQ(bytes, ByteBuilder().Int(count).Int(99).Get());

        ConsoleCapture console;
        SequencesMarkerBehaviour* read = ScriptNew<SequencesMarkerBehaviour>();
        EXPECT_TRUE(FieldsTests::ReadFields(read, bytes, nullptr));
        EXPECT_EQ(console.Text(), "");
        ASSERT_NE(read->markers, nullptr);
        ASSERT_EQ(read->markers->_size, count);
        for (int32_t i = 0; i < count; ++i)
            EXPECT_NE((*read->markers)[i], nullptr);
        EXPECT_EQ(read->tail, 99);
    }
    for (int32_t count : {-1, kMaxScriptElementsWithoutData + 1, 0x7FFFFFFF})
    {
        SCOPED_TRACE(count);
        ConsoleCapture console;
        SequencesMarkerBehaviour* read = ScriptNew<SequencesMarkerBehaviour>();
        EXPECT_FALSE(FieldsTests::ReadFields(read, ByteBuilder().Int(count).Int(99).Get(), nullptr));
        EXPECT_EQ(read->markers, nullptr);
        EXPECT_NE(console.Text().find("is corrupted!"), std::string::npos) << console.Text();
    }
}

// A read that fails inside an element leaves the elements after it unmade: the sequence is
// refused, as one whose count the data cannot hold is, and holds no null element.
TEST_F(ScriptClassSequenceTest, AReadThatFailsInsideAnElementRefusesTheSequence)
{
    const FieldsTests::Bytes damaged[] = {
        // The first of two elements' label runs past the data.
        ByteBuilder().Int(2).Int(3).Int(0x7FFFFFFF).Get(),
        // The second's count is cut off.
        ByteBuilder().Int(2).Int(3).Int(2).Text("ab").Align().Get(),
    };
    for (const FieldsTests::Bytes& bytes : damaged)
    {
        ConsoleCapture console;
        SequencesBehaviour* read = ScriptNew<SequencesBehaviour>();
        EXPECT_FALSE(FieldsTests::ReadFields(read, bytes, nullptr));
        EXPECT_EQ(read->items, nullptr);
    }
}
