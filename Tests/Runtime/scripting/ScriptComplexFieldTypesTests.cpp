// Fields of the wrapper types AnimationCurve, Gradient, RectOffset and GUIStyle: serialized as
// the engine value behind the wrapper, a null field getting a wrapper on read but not on
// write, GUIStyle's references remapped and its after-read hook called.
#include <gtest/gtest.h>

#include "Runtime/scripting/ScriptComplexFieldTypes.h"
#include "Runtime/scripting/bindings/AnimationCurveBindings.h"
#include "Runtime/scripting/bindings/GradientBindings.h"
#include "Runtime/imgui/gui/GUIBindings.h"
#include "Tests/Runtime/scripting/ScriptArrayTestSupport.h"

using namespace SequencesTests;

namespace
{
class ScriptComplexFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Scripting has to be running before the internal calls are registered and before the
        // holder, itself a script object, is created.
        BridgeTests::SetUpScripting();
        // A gradient and a curve make their engine values through their internal calls.
        RegisterInternalCallGroups(GetGradientBindingGroups());
        RegisterInternalCallGroups(GetAnimationCurveBindingGroups());
        RegisterInternalCallGroups(GetImmediateGUIBindingGroups());
        // A new holder for each test, with its wrapper fields null; tests that need a value assign
        // a wrapper themselves.
        m_Holder = ScriptNew<SequencesFieldHolder>();
        // The counter is static and survives from test to test, so it is reset here for the tests
        // that compare exact numbers.
        SequencesProbeStyle::s_Calls = 0;
    }

    // Picks the handler for one field of the holder and one kind of transfer, chosen by T. The
    // function and the field data it needs are returned together, ready for the read, write, remap
    // or describe helpers. If marked is given, it receives whether the field may hold object
    // references.
    template <class T>
    static std::pair<ScriptFieldRunFunction, ScriptFieldData> Command(const char* name, bool* marked = nullptr)
    {
        ScriptFieldData data = FieldData(name);
        ScriptFieldDescriptor descriptor;
        // Starts as false, so a handler has to set it for a field to count as holding references.
        bool mayHoldReferences = false;
        ScriptFieldRunFunction run = ChooseComplexScriptFieldHandler<T>(descriptor, data, mayHoldReferences);
        if (marked != nullptr)
            *marked = mayHoldReferences;
        return {run, data};
    }

    SequencesFieldHolder* m_Holder = nullptr;
};

// Serializes a default-constructed engine value directly, without a wrapper or a field, to get the
// bytes a null field should produce.
template <class Value>
Bytes DefaultValueBytes()
{
    Value value;
    return WriteValue(value);
}
} // namespace

TEST_F(ScriptComplexFieldTest, NullFieldIsWrittenAsADefaultWrapperAndGetsOneOnRead)
{
    // The four fields have different wrapper types, so their member pointers are cast to one
    // common type. The loop can then read any of them as a plain ScriptObject pointer.
    const struct
    {
        const char* field;
        Bytes defaultBytes;
        ScriptObject* SequencesFieldHolder::*member;
    } cases[] = {
        {"curve", DefaultValueBytes<::AnimationCurve<float>>(),
         reinterpret_cast<ScriptObject* SequencesFieldHolder::*>(&SequencesFieldHolder::curve)},
        {"gradient", DefaultValueBytes<GradientNEW>(),
         reinterpret_cast<ScriptObject* SequencesFieldHolder::*>(&SequencesFieldHolder::gradient)},
        {"offset", DefaultValueBytes<::RectOffset>(),
         reinterpret_cast<ScriptObject* SequencesFieldHolder::*>(&SequencesFieldHolder::offset)},
        {"style", DefaultValueBytes<::GUIStyle>(),
         reinterpret_cast<ScriptObject* SequencesFieldHolder::*>(&SequencesFieldHolder::style)},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.field);
        const auto [writeRun, writeData] = Command<BinaryWriteTransfer>(entry.field);
        ASSERT_NE(writeRun, nullptr);
        EXPECT_EQ(WriteField(writeRun, writeData, m_Holder), entry.defaultBytes);
        // Writing must not change the object: the default value goes to the output only and the
        // field stays null.
        EXPECT_EQ(m_Holder->*entry.member, nullptr);

        const auto [readRun, readData] = Command<BinaryReadTransfer>(entry.field);
        // The same default bytes are read back into the field that is still null. The handler has
        // to make a wrapper first, and must consume every byte, or the fields after it would be
        // read from the wrong position.
        const ReadResult result = ReadField(readRun, readData, entry.defaultBytes, m_Holder);
        EXPECT_FALSE(result.failed);
        EXPECT_EQ(result.endPosition, entry.defaultBytes.size());
        ScriptObject* wrapper = m_Holder->*entry.member;
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(ScriptRuntime::ObjectGetClass(wrapper), readData.fieldClass);
        EXPECT_NE(GetEngineValueOfWrapper(wrapper), nullptr);
    }
    EXPECT_EQ(DefaultValueBytes<::RectOffset>().size(), 16u);
    // A size divisible by 4 leaves the data behind a default style aligned to four bytes.
    EXPECT_EQ(DefaultValueBytes<::GUIStyle>().size() % 4, 0u);
}

TEST_F(ScriptComplexFieldTest, ReadCopiesIntoTheWrapperTheFieldHolds)
{
    auto* source = ScriptNew<RevazErevav::AnimationCurve>();
    auto* sourceCurve = static_cast<::AnimationCurve<float>*>(source->m_Ptr);
    sourceCurve->AddKey(Keyframe<float>(0.0f, 1.0f));
    sourceCurve->AddKey(Keyframe<float>(2.0f, 3.0f));
    m_Holder->curve = source;
    const auto [writeRun, writeData] = Command<BinaryWriteTransfer>("curve");
    const Bytes bytes = WriteField(writeRun, writeData, m_Holder);

    // A second wrapper with an empty curve takes the place of the source, so the keys found in it
    // later can only come from the bytes.
    auto* target = ScriptNew<RevazErevav::AnimationCurve>();
    m_Holder->curve = target;
    const auto [readRun, readData] = Command<BinaryReadTransfer>("curve");
    EXPECT_FALSE(ReadField(readRun, readData, bytes, m_Holder).failed);
    // The wrapper keeps its identity and only its engine value changes, so other script references
    // to the same object see the new curve.
    EXPECT_EQ(m_Holder->curve, target);
    auto* targetCurve = static_cast<::AnimationCurve<float>*>(target->m_Ptr);
    ASSERT_EQ(targetCurve->GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(targetCurve->Evaluate(2.0f), 3.0f);
    // The source still has its own two keys, so the target received a copy and does not share the
    // engine value.
    EXPECT_EQ(sourceCurve->GetKeyCount(), 2);
}

TEST_F(ScriptComplexFieldTest, StyleRemapVisitsNineReferencesAndRunsTheHook)
{
    bool marked = false;
    const auto [remapRun, remapData] = Command<RemapPPtrTransfer>("style", &marked);
    EXPECT_TRUE(marked);
    // Starts as true, so the check below proves that Command really wrote false for a curve, which
    // holds no references.
    bool curveMarked = true;
    Command<RemapPPtrTransfer>("curve", &curveMarked);
    EXPECT_FALSE(curveMarked);

    auto* style = ScriptNew<SequencesProbeStyle>();
    // Every state gets a different id, -100, -102 and so on down to -114 for the eighth, and the
    // font gets -200. The order of visits can then be read from the ids alone.
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        EngineStyleOf(style).GetState(i).m_Background = PPtr<Texture2D>(-100 - 2 * i);
    EngineStyleOf(style).m_Font = PPtr<Font>(-200);
    m_Holder->style = style;

    RecordingFunctor functor;
    RemapField(remapRun, remapData, functor, m_Holder);
    // Eight state backgrounds and one font make nine. The backgrounds come first, in state order,
    // and the font is visited last, at index 8.
    ASSERT_EQ(functor.visits.size(), 9u);
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        EXPECT_EQ(functor.visits[i], (std::pair<InstanceID, uint32_t>{-100 - 2 * i, 0x800}));
    EXPECT_EQ(functor.visits[8].first, -200);
    // The functor's answers must end up in the style itself: -200 has become -1200, and the last
    // state's -114 has become -1114.
    EXPECT_EQ(EngineStyleOf(style).m_Font.GetInstanceID(), -1200);
    EXPECT_EQ(EngineStyleOf(style).m_OnFocused.m_Background.GetInstanceID(), -1114);
    EXPECT_EQ(m_Holder->style, style);
    // Remapping changes the style's references, so the hook runs, and exactly once for the whole
    // style rather than once per reference.
    EXPECT_EQ(SequencesProbeStyle::s_Calls, 1);

    // Writing and describing never call the hook; reading does.
    const auto [writeRun, writeData] = Command<BinaryWriteTransfer>("style");
    const Bytes bytes = WriteField(writeRun, writeData, m_Holder);
    TypeTree tree;
    const auto [describeRun, describeData] = Command<TypeTreeTransfer>("style");
    DescribeField(describeRun, describeData, tree);
    EXPECT_EQ(SequencesProbeStyle::s_Calls, 1);
    const auto [readRun, readData] = Command<BinaryReadTransfer>("style");
    EXPECT_FALSE(ReadField(readRun, readData, bytes, m_Holder).failed);
    // The count goes from 1 to 2: the write and the description in between added nothing, and the
    // read added one.
    EXPECT_EQ(SequencesProbeStyle::s_Calls, 2);
}

TEST_F(ScriptComplexFieldTest, TypeTreesDescribeTheEngineValuesWhateverTheFieldHolds)
{
    // The first tree is described while the field is null, the second with a style that has a long
    // name. They must be equal, because the layout depends on the type and not on the value.
    TypeTree emptyTree;
    const auto [run, data] = Command<TypeTreeTransfer>("style");
    DescribeField(run, data, emptyTree);
    m_Holder->style = ScriptNew<RevazErevav::GUIStyle>();
    EngineStyleOf(m_Holder->style).m_Name = "a long name";
    TypeTree fullTree;
    {
        // Spelled out here because the handler has to be given m_Holder, so that it meets a field
        // that is filled. The root node is opened and closed by hand around it.
        TypeTreeTransfer transfer(fullTree, 0);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        RunCommand(run, &data, transfer, m_Holder);
        transfer.EndTransfer();
    }
    EXPECT_TRUE(TypeTree::Equals(emptyTree, fullTree));
    const TypeTree* style = TypeTree::FindChildByPath(emptyTree, "style");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(std::string(style->m_Type.c_str()), "GUIStyle");
    EXPECT_EQ(style->m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(style->m_Children.size(), 26u);

    // An offset and a gradient have a fixed size. A curve has -1, since its size grows with the
    // number of keys.
    const struct
    {
        const char* field;
        const char* type;
        int32_t byteSize;
    } cases[] = {{"offset", "RectOffset", 16}, {"curve", "AnimationCurve", -1}, {"gradient", "GradientNEW", 66}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.field);
        TypeTree tree;
        const auto [describeRun, describeData] = Command<TypeTreeTransfer>(entry.field);
        DescribeField(describeRun, describeData, tree);
        const TypeTree* node = TypeTree::FindChildByPath(tree, entry.field);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(std::string(node->m_Type.c_str()), entry.type);
        EXPECT_EQ(node->m_ByteSize, entry.byteSize);
        EXPECT_EQ(node->m_MetaFlag & 0x800u, 0x800u);
    }
}

TEST_F(ScriptComplexFieldTest, WrappersOwnADefaultEngineValueBehindTheirFirstField)
{
    const char* const names[] = {"AnimationCurve", "Gradient", "RectOffset", "GUIStyle"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        ScriptClass* klass =
            ScriptRuntime::ClassFromName(ScriptMetadata::FindImage(kEngineAssemblyName), "RevazErevav", name);
        ASSERT_NE(klass, nullptr);
        // In all four classes the pointer to the engine value must be the first field, directly
        // behind the object header. Adding a field before it in any of them would break this.
        ScriptField* first = ScriptRuntime::ClassGetField(klass, 0);
        EXPECT_STREQ(ScriptRuntime::FieldGetName(first), "m_Ptr");
        EXPECT_EQ(ScriptRuntime::FieldGetOffset(first), int32_t(kScriptObjectHeaderSize));
        // Made without its constructor the wrapper owns nothing.
        EXPECT_EQ(GetEngineValueOfWrapper(ScriptRuntime::ObjectNew(klass)), nullptr);
    }
    // ScriptNew, unlike ObjectNew above, runs the constructor, so these wrappers come with an
    // engine value in its default state: two colour keys for a gradient, no keys and clamping for
    // a curve, and width stretching for a style.
    auto* gradient = ScriptNew<RevazErevav::Gradient>();
    ASSERT_NE(gradient->m_Ptr, nullptr);
    EXPECT_EQ(static_cast<GradientNEW*>(gradient->m_Ptr)->m_NumColorKeys, 2);
    auto* curve = ScriptNew<RevazErevav::AnimationCurve>();
    EXPECT_EQ(static_cast<::AnimationCurve<float>*>(curve->m_Ptr)->GetKeyCount(), 0);
    EXPECT_EQ(static_cast<::AnimationCurve<float>*>(curve->m_Ptr)->m_PostInfinity, kCurveWrapClamp);
    EXPECT_TRUE(static_cast<::GUIStyle*>(ScriptNew<RevazErevav::GUIStyle>()->m_Ptr)->m_StretchWidth);
}
