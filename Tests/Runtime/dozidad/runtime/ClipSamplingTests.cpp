// Muscle-clip sampling on hand-made streams: the scan's bounds, untrusted curve indices, the
// zeroed cache, dense edges and constant counts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipSampling.h"

namespace dozidad_ClipSamplingTests
{
using namespace dozidad;
using namespace dozidad::animation;

namespace
{
uint32_t Word(float value)
{
    // The stream is an array of 32-bit words that also holds floats, so the bits are copied as
    // they are. A cast would convert the number instead.
    uint32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}

// A frame: time, key count, then per key the curve and c0..c3.
void Frame(std::vector<uint32_t>& words, float time, std::vector<std::pair<int32_t, float>> constants)
{
    // A frame with n keys takes 2 + 5n words. The last two words of a key are slope and value, so
    // a key of 10 at time 0 reads 10.25 at 0.25.
    words.push_back(Word(time));
    words.push_back(static_cast<uint32_t>(constants.size()));
    for (const auto& [curve, value] : constants)
    {
        words.push_back(static_cast<uint32_t>(curve));
        words.push_back(Word(0));
        words.push_back(Word(0));
        words.push_back(Word(1)); // slope 1 from the key's time
        words.push_back(Word(value));
    }
}

struct HandMadeClip
{
    memory::ChainedAllocator allocator{4096};
    // The initializer uses the allocator, so this member must be declared after it.
    Clip* clip = NewConstantRecord<Clip>(&allocator);
    std::vector<uint32_t> words;
    std::vector<float> dense;
    std::vector<float> constants;

    // The clip points into the vectors and does not own their data. Call this after the last
    // change to them, since a vector that grows can move its storage and leave the clip pointing
    // at freed memory.
    void Finish(uint32_t streamedCurves)
    {
        clip->m_StreamedClip.data.Set(words.data());
        clip->m_StreamedClip.dataSize = static_cast<uint32_t>(words.size());
        clip->m_StreamedClip.curveCount = streamedCurves;
        clip->m_DenseClip.m_SampleArray.Set(dense.empty() ? nullptr : dense.data());
        clip->m_DenseClip.m_SampleArraySize = static_cast<uint32_t>(dense.size());
        clip->m_ConstantClip.data.Set(constants.empty() ? nullptr : constants.data());
        clip->m_ConstantClip.curveCount = static_cast<uint32_t>(constants.size());
    }
};
}

TEST(ClipSampling, TheScanStaysInsideTheStreamAndTrustsNoCurveIndex)
{
    HandMadeClip made;
    // Curve 0 from 0 and curve 1 from 0.5; a key for curve 7 (there are 2) and none closing.
    Frame(made.words, 0.0f, {{0, 10.0f}, {7, 99.0f}});
    // The index -3 is stored as a large unsigned word, so this row covers an index below the range
    // and the 7 above covers one past it. Neither value may reach the cache.
    Frame(made.words, 0.5f, {{1, 20.0f}, {-3, 99.0f}});
    made.Finish(2);
    ClipMemory* memory = CreateClipMemory(*made.clip, 2, made.allocator);
    ASSERT_NE(memory, nullptr);
    float values[2];
    SampleClip(*made.clip, 0.25f, *memory, values);
    EXPECT_FLOAT_EQ(values[0], 10.25f);
    EXPECT_EQ(values[1], 0.0f) << "a curve without a key yet reads the zeroed cache";
    SampleClip(*made.clip, 3.0f, *memory, values);
    // Both curves run on from their last key: 10 + 3 = 13, and 20 + (3 - 0.5) = 22.5.
    EXPECT_FLOAT_EQ(values[0], 13.0f) << "past the last frame the scan ends at the data's end";
    EXPECT_FLOAT_EQ(values[1], 22.5f);
    // The read position counts bytes: two frames of 12 words each make 96.
    EXPECT_EQ(memory->m_ReadPosition, made.words.size() * 4);

    // A frame cut short at the end of the data is not read.
    HandMadeClip cut;
    Frame(cut.words, 0.0f, {{0, 1.0f}});
    Frame(cut.words, 0.5f, {{0, 5.0f}});
    // Ten of the second frame's twelve words remain, so its key is incomplete. Curve 0 goes on
    // from its first key, 1 + 1 = 2, whereas the cut key would have given 5.5.
    cut.words.resize(cut.words.size() - 2);
    cut.Finish(1);
    ClipMemory* cutMemory = CreateClipMemory(*cut.clip, 1, cut.allocator);
    EXPECT_FLOAT_EQ(SampleClipAtIndex(*cut.clip, 1.0f, *cutMemory, 0), 2.0f);
}

TEST(ClipSampling, DenseEdgesAndConstantCounts)
{
    HandMadeClip made;
    made.clip->m_DenseClip.m_CurveCount = 1;
    made.clip->m_DenseClip.m_FrameCount = 3;
    made.clip->m_DenseClip.m_SampleRate = 10.0f;
    // With 10 samples a second from 1.0, the three frames lie at 1.0, 1.1 and 1.2 s.
    made.clip->m_DenseClip.m_BeginTime = 1.0f;
    made.dense = {2.0f, 4.0f, 8.0f};
    made.constants = {5.0f};
    made.Finish(0);
    // The memory is bound for more constants than the clip stores: those read 0.
    ClipMemory* memory = CreateClipMemory(*made.clip, 3, made.allocator);
    // Three outputs less one dense curve leave two constants, although the clip stores one.
    EXPECT_EQ(memory->m_ConstantCount, 2u);
    float values[3];
    // The time is half a frame before the first one. Extending the line from 2 to 4 backward would
    // give 1.
    SampleClip(*made.clip, 0.95f, *memory, values);
    EXPECT_EQ(values[0], 2.0f) << "just before the begin time: the first frame, not an extrapolation";
    EXPECT_EQ(values[1], 5.0f);
    EXPECT_EQ(values[2], 0.0f);
    // This time is halfway between the frames 4 and 8.
    EXPECT_FLOAT_EQ(SampleClipAtIndex(*made.clip, 1.15f, *memory, 0), 6.0f);
    EXPECT_EQ(SampleClipAtIndex(*made.clip, 9.0f, *memory, 0), 8.0f) << "after the last frame: the last";

    // The samples stay in the array, so the result depends on the frame count alone.
    made.clip->m_DenseClip.m_FrameCount = 0;
    EXPECT_EQ(SampleClipAtIndex(*made.clip, 1.1f, *memory, 0), 0.0f) << "no frames sample as 0";

    // Only constants: the number copied is the memory's count.
    HandMadeClip constantsOnly;
    constantsOnly.constants = {1.0f, 2.0f, 3.0f};
    constantsOnly.Finish(0);
    ClipMemory* two = CreateClipMemory(*constantsOnly.clip, 2, constantsOnly.allocator);
    // The -1 in the last place shows whether the copy writes past the two constants the memory is
    // bound for, although the clip stores three.
    float out[3] = {-1.0f, -1.0f, -1.0f};
    SampleClip(*constantsOnly.clip, 0.0f, *two, out);
    EXPECT_EQ(out[1], 2.0f);
    EXPECT_EQ(out[2], -1.0f);
    // Destroying a null memory must do nothing.
    DestroyClipMemory(nullptr, constantsOnly.allocator);
    // A count of 0 still gives an output record, with no values behind it.
    ClipOutput* empty = CreateClipOutput(0, constantsOnly.allocator);
    EXPECT_EQ(empty->m_Values, nullptr);
}
}
