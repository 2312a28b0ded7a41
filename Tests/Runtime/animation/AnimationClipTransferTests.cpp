// The clip's stored form: a little-endian stream assembled here from the field tables loads
// field by field and writes back byte for byte; compressed rotation curves; the references
// the remapping walk visits; the muscle clip's defaults and fixed arrays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/math/CompressedAnimationCurve.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/RemapPPtrTransfer.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Support/ConsoleCapture.h"

namespace clip_transfer_tests
{
// Little-endian bytes, as the binary reader and writer lay them out.
class StreamBuilder
{
public:
    // The writers return the builder, so a record can be written as one chain in stream order.
    StreamBuilder& Int(int32_t value) { return Raw(&value, 4); }
    StreamBuilder& UInt(uint32_t value) { return Raw(&value, 4); }
    StreamBuilder& Float(float value) { return Raw(&value, 4); }
    StreamBuilder& UInt16(uint16_t value) { return Raw(&value, 2); }
    StreamBuilder& Byte(uint8_t value) { return Raw(&value, 1); }
    StreamBuilder& Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            Float(value);
        return *this;
    }
    // Pads with zeros to a multiple of 4 counted from the start of the stream, not from the last
    // field: 5 bytes become 8, while 8 stay 8.
    StreamBuilder& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    // Length without a terminator, then the characters, then padding: "walk" and "hip" both take 8
    // bytes, an empty string 4.
    StreamBuilder& String(const std::string& text)
    {
        Int(static_cast<int32_t>(text.size()));
        Raw(text.data(), text.size());
        return Align();
    }
    // In-memory transfers keep a reference as (instance id, 0).
    StreamBuilder& Reference(int32_t instanceID) { return Int(instanceID).Int(0); }
    // The identity transform: t (0, 0, 0, 0), q (0, 0, 0, 1), s (1, 1, 1, 1).
    StreamBuilder& Identity() { return Floats({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}); }
    size_t Size() const { return m_Bytes.size(); }

    // Copies the bytes into the array type that the memory reader takes; the builder stays as it
    // is.
    DynamicArray<uint8_t> Data() const
    {
        DynamicArray<uint8_t> data(kMemTempAlloc);
        data.resize_initialized(m_Bytes.size());
        std::memcpy(data.data(), m_Bytes.data(), m_Bytes.size());
        return data;
    }

private:
    // Appends the value in the byte order of the machine, so the stream is little-endian when the
    // tests run on a little-endian one.
    StreamBuilder& Raw(const void* bytes, size_t count)
    {
        const uint8_t* begin = static_cast<const uint8_t*>(bytes);
        m_Bytes.insert(m_Bytes.end(), begin, begin + count);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};

// The tests fill this by position, as in {false, 10}, so the order of the fields matters.
struct StreamOptions
{
    bool compressed = false;
    // 134 is the full length of m_IndexArray; a smaller count makes a stream with a short array.
    int32_t indexCount = 134;
};

// A default muscle clip, m_IndexArray holding indexCount entries 0, 1, 2 ...
void AppendMuscleClip(StreamBuilder& s, int32_t indexCount, size_t& indexOffset, size_t& flagsOffset)
{
    s.Identity().Floats({0, 0, 0, 0}).Floats({0, 0, 0, 0}); // m_RootX, m_LookAtPosition, m_LookAtWeight
    // Even an array of fixed length is preceded by its count, here and for the fingers, the 52
    // floats and the indices below.
    s.Int(4);
    for (int goal = 0; goal < 4; ++goal)
        s.Identity().Floats({0, 0}); // 56 bytes a goal
    // A hand takes 148 bytes: 48 for the transform, 4 for the count, 80 for the 20 floats and 16
    // for the last four.
    for (int hand = 0; hand < 2; ++hand)
    {
        s.Identity().Int(20);
        for (int i = 0; i < 20; ++i)
            s.Float(0);
        s.Floats({0, 0, 0, 0});
    }
    s.Int(52);
    for (int i = 0; i < 52; ++i)
        s.Float(0);
    for (int i = 0; i < 5; ++i)
        s.Identity(); // the start and stop transforms
    s.Floats({0, 0, 0, 0});            // m_AverageSpeed
    // An empty array is just its count of 0; the reader then leaves the array pointer null.
    s.Int(0).UInt(0);                  // m_StreamedClip: data, curveCount
    s.Int(0).UInt(0).Float(0).Float(0).Int(0); // m_DenseClip
    s.Int(0);                          // m_ConstantClip
    s.Int(0);                          // m_Binding's m_ValueArray
    // The 1 in second place is the stop time that the loading test checks.
    s.Floats({0, 1, 0, 0, 0, 0});      // m_StartTime .. m_AverageAngularSpeed
    // Taken before the count is written, so a distance measured from here includes the count's 4
    // bytes.
    indexOffset = s.Size();
    s.Int(indexCount);
    // The full array holds the default -1 throughout. A short one holds its own positions, so
    // entries read from the stream can be told from defaults.
    for (int i = 0; i < indexCount; ++i)
        s.Int(indexCount == 134 ? -1 : i);
    s.Int(0); // m_ValueArrayDelta
    // Taken after the empty delta array, so the distance from indexOffset has 4 more bytes than
    // the index array itself.
    flagsOffset = s.Size();
    // Ten flags of one byte each, padded as a group to 12. Only the flag at position 7 is set, so
    // a shift by one would show.
    for (int flag = 0; flag < 10; ++flag)
        s.Byte(flag == 7 ? 1 : 0); // m_KeepOriginalPositionY
    s.Align();
}

// The stream together with the places where some sections begin, from which the loading test works
// out the section sizes.
struct WalkStream
{
    StreamBuilder bytes;
    size_t bindingOffset = 0;
    size_t indexOffset = 0;
    size_t flagsOffset = 0;
    size_t eventsOffset = 0;
};

// "walk" as the field tables lay it out.
WalkStream BuildWalk(const StreamOptions& options = {})
{
    WalkStream walk;
    StreamBuilder& s = walk.bytes;
    // 8 bytes for the name, 4 for the type and 4 for the two flags with their padding. The
    // rotation curves' count is therefore at byte 16, where a later test reads it.
    s.String("walk").Int(1).Byte(options.compressed ? 1 : 0).Byte(1).Align();
    // m_RotationCurves: "hip", two keys of 52 bytes.
    s.Int(1).Int(2);
    // A key is its time, value, in slope and out slope: 1 + 4 + 4 + 4 floats. The second key's
    // slopes all differ, so swapped components would be noticed.
    s.Floats({0.0f, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    s.Floats({1.0f, 0, 0.7071068f, 0, 0.7071068f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
    // The two wrap modes follow the keys, and the path comes last.
    s.Int(2).Int(2).String("hip");
    if (options.compressed)
    {
        // One compressed curve: a key at 0.126 holding (0, 0, 0, 1), zero slopes.
        s.Int(1).String("hip");
        // Times are kept in hundredths of a second without the remainder: 0.126 becomes 12, which
        // fits in 4 bits and reads back as 0.12.
        s.UInt(1).Int(1).Byte(12).Align().Byte(4).Align(); // m_Times: 12 on 4 bits
        // One quaternion in 32 bits. The low 3 bits hold 3 for w, the component left out; x takes
        // 9 bits, y and z 10 bits each.
        const uint32_t packed = 3u | (255u << 3) | (511u << 12) | (511u << 22);
        s.UInt(1).Int(4).UInt(packed).Align(); // m_Values
        // Four slope items of 6 bits are 24 bits, hence three data bytes. The two floats before
        // them are the packed range's settings, and the bit size comes last.
        s.UInt(4).Float(0).Float(0).Int(3).Byte(0).Byte(0).Byte(0).Align().Byte(6).Align(); // m_Slopes
        // Wrap modes of 1, unlike the 2 of the plain curve, show later which of the two curves was
        // loaded.
        s.Int(1).Int(1);
    }
    else
        s.Int(0);
    // m_PositionCurves: "hip/leg", one key of 40 bytes.
    s.Int(1).Int(1).Floats({0.5f, 5, 0, 0, 0, 0, 0, 0, 0, 0}).Int(2).Int(2).String("hip/leg");
    s.Int(0); // m_ScaleCurves
    // m_FloatCurves: "glow" of a script (instance id 1234).
    s.Int(1).Int(1).Floats({0, 2, 0, 0}).Int(2).Int(2).String("glow").String("").Int(114).Reference(1234);
    // m_PPtrCurves: two keys of 12 bytes.
    s.Int(1).Int(2).Float(0).Reference(501).Float(0.5f).Reference(502);
    // The record ends with attribute, path, class and script. Unlike the other curves it has no
    // wrap modes after its keys.
    s.String("m_Sprite").String("").Int(212).Reference(0);
    s.Float(60).Int(0).Floats({1, 2, 3, 4, 5, 6}).UInt(4096); // rate, wrap mode, bounds, m_MuscleClipSize
    AppendMuscleClip(s, options.indexCount, walk.indexOffset, walk.flagsOffset);
    walk.bindingOffset = s.Size();
    s.Int(1).UInt(0xAABBCCDD).UInt(0x11223344).Reference(1234).UInt16(114).Byte(24).Byte(0);
    // The mapping lists the same two objects as the object curve's keys above.
    s.Int(2).Reference(501).Reference(502);
    walk.eventsOffset = s.Size();
    // Time, function name, string data, object reference, float, integer and message options, in
    // that order.
    s.Int(1).Float(0.25f).String("Step").String("").Reference(503).Float(1.5f).Int(7).Int(0);
    return walk;
}

// Keeps the clips a test makes and destroys them by pointer afterwards, so a test must not destroy
// one itself.
class ClipTransferTest : public testing::Test
{
protected:
    AnimationClip& NewClip()
    {
        AnimationClip* clip = CreateObjectOfType<AnimationClip>();
        m_Clips.push_back(clip);
        return *clip;
    }
    void TearDown() override
    {
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
    }

    std::vector<AnimationClip*> m_Clips;
};

TEST_F(ClipTransferTest, AStreamFromTheFieldTablesLoadsFieldByFieldAndWritesBackTheSameBytes)
{
    const WalkStream walk = BuildWalk();
    DynamicArray<uint8_t> data = walk.bytes.Data();
    AnimationClip& clip = NewClip();
    // Captures what the read logs; the empty text expected below means that no field raised a
    // complaint.
    ConsoleCapture console;
    ReadObjectFromMemory(clip, data, 0);
    EXPECT_EQ(console.Text(), "");

    EXPECT_STREQ(clip.GetName(), "walk");
    EXPECT_EQ(clip.GetAnimationType(), 1);
    EXPECT_FALSE(clip.GetCompressed());
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u);
    const QuaternionCurve& rotation = clip.GetRotationCurves()[0];
    EXPECT_EQ(rotation.path, "hip");
    ASSERT_EQ(rotation.curve.m_Curve.size(), 2u);
    EXPECT_FLOAT_EQ(rotation.curve.m_Curve[1].value.y, 0.7071068f);
    EXPECT_FLOAT_EQ(rotation.curve.m_Curve[1].outSlope.w, 0.8f);
    ASSERT_EQ(clip.GetPositionCurves().size(), 1u);
    EXPECT_EQ(clip.GetPositionCurves()[0].path, "hip/leg");
    EXPECT_FLOAT_EQ(clip.GetPositionCurves()[0].curve.m_Curve[0].value.x, 5.0f);
    ASSERT_EQ(clip.GetFloatCurves().size(), 1u);
    EXPECT_EQ(clip.GetFloatCurves()[0].attribute, "glow");
    EXPECT_EQ(clip.GetFloatCurves()[0].classID, 114);
    EXPECT_EQ(clip.GetFloatCurves()[0].script, 1234);
    ASSERT_EQ(clip.GetPPtrCurves().size(), 1u);
    ASSERT_EQ(clip.GetPPtrCurves()[0].curve.size(), 2u);
    EXPECT_EQ(clip.GetPPtrCurves()[0].curve[1].value, 502);
    EXPECT_EQ(clip.GetSampleRate(), 60.0f);

    const auto* muscle = clip.GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_StopTime, 1.0f);
    EXPECT_TRUE(muscle->m_KeepOriginalPositionY);
    EXPECT_FALSE(muscle->m_Mirror);
    // The first and the last of the 134 entries.
    EXPECT_EQ(muscle->m_IndexArray[0], -1);
    EXPECT_EQ(muscle->m_IndexArray[133], -1);
    EXPECT_EQ(muscle->m_StartX.q.w, 1.0f);
    EXPECT_EQ(muscle->m_MotionStopX.s.x, 1.0f);
    ASSERT_NE(muscle->m_Clip.Get(), nullptr) << "the reader makes the clip record";
    EXPECT_EQ(muscle->m_Clip->m_DenseClip.m_SampleArray.Get(), nullptr) << "empty arrays keep no storage";
    EXPECT_EQ(muscle->m_Clip->m_StreamedClip.dataSize, 0u);

    const AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    ASSERT_EQ(bindings.genericBindings.size(), 1u);
    EXPECT_EQ(bindings.genericBindings[0].path, 0xAABBCCDDu);
    EXPECT_EQ(bindings.genericBindings[0].attribute, 0x11223344u);
    EXPECT_EQ(bindings.genericBindings[0].script, 1234);
    EXPECT_EQ(bindings.genericBindings[0].classID, 114);
    EXPECT_EQ(bindings.genericBindings[0].customType, 24);
    EXPECT_EQ(bindings.pptrCurveMapping, (std::vector<InstanceID>{501, 502}));
    ASSERT_EQ(clip.GetEvents().size(), 1u);
    EXPECT_EQ(clip.GetEvents()[0].functionName, "Step");
    EXPECT_EQ(clip.GetEvents()[0].objectReferenceParameter, 503);
    EXPECT_EQ(clip.GetEvents()[0].intParameter, 7);

    // The stream's layout: m_IndexArray is 4 + 134 x 4 bytes; the ten flags and their
    // padding take 12; one binding is 20 bytes (the script reference is 8), with no padding.
    EXPECT_EQ(walk.flagsOffset - walk.indexOffset, 4u + 134u * 4u + 4u);
    EXPECT_EQ(walk.bindingOffset - walk.flagsOffset, 12u);
    EXPECT_EQ(walk.eventsOffset - walk.bindingOffset, 4u + 20u + 4u + 2u * 8u);

    DynamicArray<uint8_t> written(kMemTempAlloc);
    WriteObjectToMemory(clip, written, 0);
    // The sizes are asserted first, so the comparison cannot run past the shorter buffer. Equal
    // bytes also cover fields with no check of their own above, such as the bounds and the slopes.
    ASSERT_EQ(written.size(), data.size());
    EXPECT_EQ(std::memcmp(written.data(), data.data(), data.size()), 0);
}

TEST_F(ClipTransferTest, AShortIndexArrayFillsItsFirstEntriesAndKeepsTheDefaultsAfter)
{
    DynamicArray<uint8_t> data = BuildWalk({false, 10}).bytes.Data();
    AnimationClip& clip = NewClip();
    ReadObjectFromMemory(clip, data, 0);
    const auto* muscle = clip.GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    // These ten come from the stream; from entry 10 on, the record keeps the -1 it was created
    // with.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(muscle->m_IndexArray[i], i);
    EXPECT_EQ(muscle->m_IndexArray[10], -1);
    EXPECT_EQ(muscle->m_IndexArray[133], -1);
    // The events come after the muscle clip, so they load properly only if the reader advanced by
    // the stored count and not by 134.
    EXPECT_EQ(clip.GetEvents().size(), 1u) << "the rest of the stream stays in step";
}

TEST_F(ClipTransferTest, ACompressedStreamGivesTheDecompressedRotationCurves)
{
    DynamicArray<uint8_t> data = BuildWalk({true, 134}).bytes.Data();
    AnimationClip& clip = NewClip();
    ConsoleCapture console;
    ReadObjectFromMemory(clip, data, 0);
    EXPECT_EQ(console.Text(), "");
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u) << "the stored quaternion curve is ignored";
    const AnimationCurve<Quaternionf>& curve = clip.GetRotationCurves()[0].curve;
    ASSERT_EQ(curve.m_Curve.size(), 1u);
    EXPECT_FLOAT_EQ(curve.m_Curve[0].time, 0.12f);
    // A stored number is scaled to the range -1 to 1, in which 0 has no exact code: x is 255 /
    // 255.5 - 1 and y is 511 / 511.5 - 1. The missing w is rebuilt as the square root of 1 - x² -
    // y² - z².
    EXPECT_NEAR(curve.m_Curve[0].value.x, -0.0019569f, 1e-7f);
    EXPECT_NEAR(curve.m_Curve[0].value.y, -0.0009775f, 1e-7f);
    EXPECT_NEAR(curve.m_Curve[0].value.w, 0.9999971f, 1e-7f);
    // The 1 comes from the compressed record; the plain curve had 2.
    EXPECT_EQ(curve.m_PreInfinity, 1);
    EXPECT_EQ(clip.GetEvents().size(), 1u);
}

TEST_F(ClipTransferTest, WritingACompressedClipCompressesItsRotationsAndWarnsOnceAboutNegativeTimes)
{
    AnimationClip& source = NewClip();
    source.SetName("walk");
    source.SetCompressed(true);
    // Both curves begin at a negative time, so a warning given per curve would appear twice.
    for (const char* path : {"hip", "hip/leg"})
    {
        QuaternionCurve record;
        record.path = path;
        record.curve.m_Curve.push_back(Keyframe<Quaternionf>(-0.5f, Quaternionf(0, 0, 0, 1)));
        record.curve.m_Curve.push_back(Keyframe<Quaternionf>(1.0f, Quaternionf(0.5f, 0.5f, 0.5f, 0.5f)));
        source.AddRotationCurve(record);
    }
    ConsoleCapture console;
    DynamicArray<uint8_t> written(kMemTempAlloc);
    WriteObjectToMemory(source, written, 0);
    const std::string notice = "Animation Clip walk contains negative time keys. This may cause your animation to look "
                               "wrong, as negative time keys are not supported in compressed animation clips!";
    size_t count = 0;
    // The search resumes one character after each hit, so it counts repeated notices and ends when
    // none is left.
    for (size_t at = console.Text().find(notice); at != std::string::npos; at = console.Text().find(notice, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << console.Text();
    int32_t storedRotations = -1;
    // Copied out with memcpy, as the buffer holds bare bytes and not an int32_t object.
    std::memcpy(&storedRotations, written.data() + 16, 4); // after the name, type and flags
    // A compressed clip writes its rotations to the compressed section alone and leaves the plain
    // list empty.
    EXPECT_EQ(storedRotations, 0);

    AnimationClip& loaded = NewClip();
    ReadObjectFromMemory(loaded, written, 0);
    ASSERT_EQ(loaded.GetRotationCurves().size(), 2u);
    EXPECT_EQ(loaded.GetRotationCurves()[1].path, "hip/leg");
    const auto& keys = loaded.GetRotationCurves()[0].curve.m_Curve;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].time, 0.0f) << "shifted so that the first key is at 0";
    // The shift of 0.5 that brings the first key to 0 applies to the whole curve, so the key at 1
    // ends up at 1.5.
    EXPECT_FLOAT_EQ(keys[1].time, 1.5f);
    // With four equal components x is the one left out. The others come back as about 0.4990,
    // 0.4995 and 0.4995, and x is rebuilt as the square root of 1 - 0.7480, slightly above 0.5.
    EXPECT_NEAR(keys[1].value.x, 0.5019507f, 1e-6f);
}

TEST_F(ClipTransferTest, ACompressedCurveWhosePartsDisagreeIsDroppedWithAnError)
{
    AnimationClip& clip = NewClip();
    CompressedAnimationCurve broken;
    AnimationCurve<Quaternionf> source;
    source.m_Curve.push_back(Keyframe<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
    // Starts from a valid compressed curve, so the changed time count below is the only thing
    // wrong with it.
    broken.CompressQuatCurve(source, "hip");
    broken.m_Times.m_NumItems = 2; // two times for one value
    CompressedAnimationCurve sound;
    sound.CompressQuatCurve(source, "leg");
    ConsoleCapture console;
    // The broken curve comes first, so the second one is loaded only if the loop goes on after the
    // error.
    clip.DecompressRotationCurves({broken, sound});
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip.GetRotationCurves()[0].path, "leg");
    EXPECT_NE(console.Text().find("The compressed rotation curve 'hip'"), std::string::npos) << console.Text();
}

// Records the references in visiting order and moves each by 100.
class RecordingRemapper : public GenerateIDFunctor
{
public:
    // The returned id replaces the visited one. Adding 100 makes a rewritten reference easy to
    // tell from an untouched one.
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override
    {
        ids.push_back(instanceID);
        flags.push_back(metaFlags);
        return instanceID + 100;
    }
    std::vector<InstanceID> ids;
    // Runs parallel to ids: the same index belongs to the same visit.
    std::vector<uint32_t> flags;
};

TEST_F(ClipTransferTest, RemappingVisitsEveryReferenceInOrder)
{
    AnimationClip& clip = NewClip();
    // The ids 1 to 10 are handed out in the expected visiting order, so the recorded list can be
    // compared with a plain count.
    for (InstanceID script : {1, 2})
    {
        FloatCurve curve;
        curve.script = script;
        clip.AddFloatCurve(curve);
    }
    PPtrCurve sprites;
    // The keys' objects come before the curve's script, as in the stored form.
    sprites.curve = {{0.0f, 3}, {0.5f, 4}, {1.0f, 5}};
    sprites.script = 6;
    clip.AddPPtrCurve(sprites);
    GenericBinding binding;
    binding.script = 7;
    clip.GetBindingConstant().genericBindings.push_back(binding);
    clip.GetBindingConstant().pptrCurveMapping = {8, 9};
    AnimationEvent event;
    event.objectReferenceParameter = 10;
    clip.AddEvent(event);

    // Declared before the transfer, which is given only a pointer to it.
    RecordingRemapper remapper;
    RemapPPtrTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&remapper);
    clip.VirtualTransferRemapPPtrs(transfer);
    EXPECT_EQ(remapper.ids, (std::vector<InstanceID>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The three zeros belong to the binding's script and the two mapping entries; the curves'
    // references and the event's object are visited with flag 1.
    EXPECT_EQ(remapper.flags, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 0, 0, 0, 1}));
    // Looks into the clip itself to see that the new ids were written back and not merely asked
    // for.
    EXPECT_EQ(clip.GetPPtrCurves()[0].curve[2].value, 105);
    EXPECT_EQ(clip.GetBindingConstant().pptrCurveMapping[1], 109);
    EXPECT_EQ(clip.GetEvents()[0].objectReferenceParameter, 110);
}

TEST_F(ClipTransferTest, TheTypeTreeNamesEveryFieldWhateverTheContent)
{
    // The clip stays empty on purpose: the tree has to describe the element types of arrays that
    // hold nothing.
    AnimationClip& clip = NewClip();
    TypeTree tree;
    BuildTypeTree(clip, tree, 0);
    EXPECT_EQ(std::string(tree.m_Name.c_str()), "Base");
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "AnimationClip");
    EXPECT_EQ(tree.m_Version, 4);
    std::vector<std::string> names;
    // Collects the direct children only. Their order is the order of the fields in the stream.
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_AnimationType", "m_Compressed", "m_UseHighQualityCurve",
                                               "m_RotationCurves", "m_CompressedRotationCurves", "m_PositionCurves",
                                               "m_ScaleCurves", "m_FloatCurves", "m_PPtrCurves", "m_SampleRate",
                                               "m_WrapMode", "m_Bounds", "m_MuscleClipSize", "m_MuscleClip",
                                               "m_ClipBindingConstant", "m_Events"}));
    const TypeTree* muscle = TypeTree::FindChildByPath(tree, "m_MuscleClip");
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(std::string(muscle->m_Type.c_str()), "ClipMuscleConstant");
    EXPECT_EQ(muscle->m_Version, 2);
    // "Array.data" stands for the element type, so the path leads down to one component of a key
    // although the clip has no curve.
    const TypeTree* keyValue = TypeTree::FindChildByPath(tree, "m_RotationCurves.Array.data.curve.m_Curve.Array.data.value.x");
    ASSERT_NE(keyValue, nullptr);
    // Tests the single bit, as the field may carry other flags too.
    EXPECT_NE(keyValue->m_MetaFlag & 0x200000u, 0u);
    const TypeTree* slopes = TypeTree::FindChildByPath(tree, "m_CompressedRotationCurves.Array.data.m_Slopes");
    ASSERT_NE(slopes, nullptr);
    EXPECT_EQ(std::string(slopes->m_Type.c_str()), "PackedBitVector");
    // The five are the count, the two floats, the data and the bit size, as the compressed stream
    // above writes them.
    EXPECT_EQ(slopes->m_Children.size(), 5u);
}
}
