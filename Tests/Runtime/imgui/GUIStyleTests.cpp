/*
 * Checks how a GUIStyle passes through the transfer classes: written to bytes and read back,
 * remapped, and described as a type tree. The tests of the round trip and of remapping start from
 * one filled style whose states and offsets are numbered by index, so a swapped pair shows up.
 * Field order is what ties the tests together, since it fixes the byte layout, the order of
 * remapped references and the children of the tree. Adding, moving or resizing a field therefore
 * breaks several expectations at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/imgui/GUIStyle.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"

namespace
{
// Fills the style with values that can be told apart: backgrounds run from -20 for state 0 to -34
// for state 7, and the font's -50 lies outside that range.
GUIStyle MakeStyle()
{
    GUIStyle style;
    style.m_Name = "box";
    for (int i = 0; i < kGUIStyleStateCount; ++i)
    {
        style.GetState(i).m_Background = PPtr<Texture2D>(-20 - 2 * i);
        style.GetState(i).m_TextColor = ColorRGBAf{0.5f, 0.25f, float(i), 1.0f};
    }
    // Offset i holds i to i + 3, so the last one, m_Overflow, is {3, 4, 5, 6}.
    for (int i = 0; i < kGUIStyleOffsetCount; ++i)
        style.GetOffset(i) = RectOffset{i, i + 1, i + 2, i + 3};
    style.m_Font = PPtr<Font>(-50);
    style.m_FontSize = 14;
    style.m_FontStyle = 2;
    style.m_Alignment = 4;
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 3;
    style.m_ContentOffset = Vector2f{1.5f, -2.0f};
    style.m_FixedWidth = 64.0f;
    style.m_FixedHeight = 32.0f;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}

// Notes each reference in the order it is visited and answers with an id shifted by 1000, so a
// test can see both the visit and whether the answer was written back.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override
    {
        visits.push_back({instanceID, metaFlags});
        return instanceID - 1000;
    }
    std::vector<std::pair<InstanceID, uint32_t>> visits;
};

// Lists the direct children only, as "name:type"; the fields of a nested type need a call of their
// own on that node.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    return names;
}
} // namespace

TEST(GUIStyleTests, DefaultStyleIsThreeHundredTwelveBytesEndingAligned)
{
    // name 4, states 8 x 24, offsets 4 x 16, font 8, three ints, two bools padded to 4, two ints,
    // the content offset, two floats, two bools padded to 4.
    GUIStyle style;
    const Bytes bytes = WriteValue(style);
    // Running total: 4, 196, 260, 268, 280, 284, 292, 300, 308, 312.
    EXPECT_EQ(bytes.size(), 312u);

    // The name's two letters are padded, then the first state's background follows.
    style.m_Name = "ab";
    const Bytes named = WriteValue(style);
    // Two letters and two bytes of padding add 4 to the 312. The check is fatal because the next
    // line reads the first 8 bytes.
    ASSERT_EQ(named.size(), 316u);
    EXPECT_EQ(Bytes(named.begin(), named.begin() + 8), (Bytes{2, 0, 0, 0, 'a', 'b', 0, 0}));
}

TEST(GUIStyleTests, EveryFieldSurvivesAWriteAndRead)
{
    GUIStyle style = MakeStyle();
    const Bytes bytes = WriteValue(style);
    GUIStyle readBack;
    const ReadResult result = ReadValue(bytes, readBack);
    ASSERT_FALSE(result.failed);
    // The read must stop exactly at the end; a smaller position would mean that bytes were left
    // over.
    EXPECT_EQ(result.endPosition, bytes.size());
    // Equal bytes cover every field that is transferred, but a field skipped by both write and
    // read would go unnoticed; the checks by name below catch that for the fields they look at.
    EXPECT_EQ(WriteValue(readBack), bytes);
    EXPECT_EQ(readBack.m_Name, "box");
    EXPECT_EQ(readBack.m_OnFocused.m_Background.GetInstanceID(), -34);
    EXPECT_EQ(readBack.m_Overflow, (RectOffset{3, 4, 5, 6}));
    EXPECT_EQ(readBack.m_Font.GetInstanceID(), -50);
    EXPECT_TRUE(readBack.m_WordWrap);
    EXPECT_FALSE(readBack.m_RichText);
    EXPECT_EQ(readBack.m_ImagePosition, 3);
    EXPECT_FLOAT_EQ(readBack.m_ContentOffset.y, -2.0f);
    EXPECT_TRUE(readBack.m_StretchHeight);
}

TEST(GUIStyleTests, RemappingVisitsTheEightBackgroundsThenTheFont)
{
    GUIStyle style = MakeStyle();
    RecordingFunctor functor;
    RemapPPtrTransfer remap(0, true);
    // The functor is set before the transfer that calls it, and is passed by pointer, so it has to
    // live until that transfer is done.
    remap.SetGenerateIDFunctor(&functor);
    remap.Transfer(style, "style", kFollowReferenceMetaFlag);

    // Eight backgrounds and one font; fatal, because the checks below index up to visits[8].
    ASSERT_EQ(functor.visits.size(), 9u);
    for (int i = 0; i < kGUIStyleStateCount; ++i)
    {
        EXPECT_EQ(functor.visits[i].first, -20 - 2 * i);
        EXPECT_EQ(functor.visits[i].second, uint32_t(kFollowReferenceMetaFlag));
        // The shifted id is stored in the style itself: state 0 goes from -20 to -1020, state 7
        // from -34 to -1034.
        EXPECT_EQ(style.GetState(i).m_Background.GetInstanceID(), -1020 - 2 * i);
    }
    EXPECT_EQ(functor.visits[8].first, -50);
    EXPECT_EQ(style.m_Font.GetInstanceID(), -1050);
}

TEST(GUIStyleTests, TypeTreeNamesTheLayout)
{
    GUIStyle style;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    // The 0x800 given for the root is looked for again on m_Hover below, as the flag has to reach
    // nested nodes.
    transfer.Transfer(style, "m_Style", 0x800);

    EXPECT_EQ(std::string(tree.m_Type.c_str()), "GUIStyle");
    const std::vector<std::string> expected = {
        "m_Name:string",           "m_Normal:GUIStyleState",   "m_Hover:GUIStyleState",
        "m_Active:GUIStyleState",  "m_Focused:GUIStyleState",  "m_OnNormal:GUIStyleState",
        "m_OnHover:GUIStyleState", "m_OnActive:GUIStyleState", "m_OnFocused:GUIStyleState",
        "m_Border:RectOffset",     "m_Margin:RectOffset",      "m_Padding:RectOffset",
        "m_Overflow:RectOffset",   "m_Font:PPtr<Font>",        "m_FontSize:int",
        "m_FontStyle:int",         "m_Alignment:int",          "m_WordWrap:bool",
        "m_RichText:bool",         "m_TextClipping:int",       "m_ImagePosition:int",
        "m_ContentOffset:Vector2f", "m_FixedWidth:float",      "m_FixedHeight:float",
        "m_StretchWidth:bool",     "m_StretchHeight:bool"};
    // The vectors are compared in order, so moving a field fails here even if its name and type
    // stay the same.
    EXPECT_EQ(ChildNames(tree), expected);

    const TypeTree* state = TypeTree::FindChildByPath(tree, "m_Hover");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(ChildNames(*state), (std::vector<std::string>{"m_Background:PPtr<Texture2D>", "m_TextColor:ColorRGBA"}));
    // 8 bytes of reference and four floats of 4 make 24.
    EXPECT_EQ(state->m_ByteSize, 24);
    EXPECT_EQ(state->m_MetaFlag & 0x800u, 0x800u);

    const TypeTree* border = TypeTree::FindChildByPath(tree, "m_Border");
    EXPECT_EQ(ChildNames(*border), (std::vector<std::string>{"m_Left:int", "m_Right:int", "m_Top:int", "m_Bottom:int"}));
    EXPECT_EQ(border->m_ByteSize, 16);
    EXPECT_EQ(border->m_MetaFlag & kAlignAfterMetaFlag, 0u);

    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_WordWrap")->m_ByteSize, 1);
    // The alignment flag sits on the second bool of each pair: m_WordWrap and m_RichText take one
    // byte each, then two of padding follow.
    EXPECT_NE(TypeTree::FindChildByPath(tree, "m_RichText")->m_MetaFlag & kAlignAfterMetaFlag, 0u);
    EXPECT_NE(TypeTree::FindChildByPath(tree, "m_ContentOffset")->m_MetaFlag & kCompactValueMetaFlag, 0u);
    EXPECT_NE(TypeTree::FindChildByPath(tree, "m_StretchHeight")->m_MetaFlag & kAlignAfterMetaFlag, 0u);
}

TEST(GUIStyleTests, RectOffsetIsSixteenBytesWithoutPadding)
{
    // Mixed signs and four different values show up a swapped side or a lost sign.
    RectOffset offset{1, -2, 3, -4};
    Bytes expected;
    for (int32_t value : {1, -2, 3, -4})
        AppendValue(expected, value);
    EXPECT_EQ(WriteValue(offset), expected);
    RectOffset readBack;
    EXPECT_FALSE(ReadValue(expected, readBack).failed);
    EXPECT_EQ(readBack, offset);
}
