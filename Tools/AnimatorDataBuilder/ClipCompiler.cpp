/*
 * Turns a clip's JSON text into a runtime clip whose record and arrays come from the caller's
 * allocator. Streamed keys are first gathered per curve, then regrouped by time into frames of
 * cubic coefficients and flattened into one word stream. Dense samples and constants are copied
 * into plain float arrays. Malformed input ends in an error text and a null result, whether a
 * check here finds it or the JSON library throws, because the public entry point wraps the compile
 * step in a catch.
 */
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_data
{
using dozidad::animation::Clip;
using Json = nlohmann::json;

namespace
{
// One streamed key. A segment uses the outSlope of its first key and the inSlope of its second, so
// the first key's inSlope and the last key's outSlope have no effect.
struct Key
{
    float time;
    float value;
    float inSlope;
    float outSlope;
};

// Raw, unfilled storage that the caller must write. A count of zero gives null, so an empty array
// is a null pointer with size 0.
template <class T>
T* NewArray(dozidad::memory::Allocator& allocator, size_t count)
{
    return count == 0 ? nullptr : static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
}

void PutWord(std::vector<uint32_t>& words, float value)
{
    // Copies the float's bits without converting the number: 1.0f becomes 0x3F800000.
    uint32_t word;
    std::memcpy(&word, &value, 4);
    words.push_back(word);
}

// Hermite segment from key a to key b as the cubic c3 + d (c2 + d (c1 + d c0)).
void SegmentCubic(const Key& a, const Key& b, float c[4])
{
    // d is the time since key a. dt must not be zero, which the ascending-time check on the keys
    // ensures. With flat slopes from (0, 0) to (2, 4), slope is 2, c1 is 3 and c0 is -1, so d = 2
    // gives 3*4 - 8 = 4.
    const float dt = b.time - a.time;
    const float slope = (b.value - a.value) / dt;
    c[3] = a.value;
    c[2] = a.outSlope;
    c[1] = (3.0f * slope - 2.0f * a.outSlope - b.inSlope) / dt;
    c[0] = (a.outSlope + b.inSlope - 2.0f * slope) / (dt * dt);
}
}

namespace
{
Clip* CompileClip(const std::string& jsonText, dozidad::memory::Allocator& allocator, std::string& error)
{
    // With exceptions off, a syntax error yields a discarded value, tested below. Later type
    // mismatches still throw.
    const Json json = Json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = "the clip is not a JSON object";
        return nullptr;
    }
    // Streamed curves: keys [time, value, in slope, out slope] in ascending time.
    std::vector<std::vector<Key>> curves;
    for (const Json& curve : json.value("streamed", Json::array()))
    {
        std::vector<Key> keys;
        for (const Json& key : curve.value("keys", Json::array()))
        {
            if (!key.is_array() || key.size() != 4)
            {
                error = "a streamed key is not [time, value, inSlope, outSlope]";
                return nullptr;
            }
            keys.push_back(Key{key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
            // The negated comparison rejects equal times and also a NaN time.
            if (keys.size() > 1 && !(keys.back().time > keys[keys.size() - 2].time))
            {
                error = "streamed keys must be in ascending time";
                return nullptr;
            }
        }
        if (keys.empty())
        {
            error = "a streamed curve has no keys";
            return nullptr;
        }
        curves.push_back(std::move(keys));
    }

    // Frames by time: each curve's segment starts at its key; its last key holds its value.
    std::map<float, std::vector<std::pair<int32_t, std::array<float, 4>>>> frames;
    for (size_t i = 0; i < curves.size(); ++i)
    {
        const std::vector<Key>& keys = curves[i];
        for (size_t k = 0; k < keys.size(); ++k)
        {
            std::array<float, 4> c{0, 0, 0, keys[k].value};
            if (k + 1 < keys.size())
                SegmentCubic(keys[k], keys[k + 1], c.data());
            // Curves with a key at the same time share a frame, in ascending curve index because
            // the outer loop runs over curves. Keys at 0 and 1 on curve 0, and 0 and 2 on curve 1,
            // give three frames, the first holding both curves.
            frames[keys[k].time].push_back({static_cast<int32_t>(i), c});
        }
    }
    std::vector<uint32_t> words;
    // A frame takes 2 + 5n words for n keys: time and count, then a curve index and four
    // coefficients for each key.
    auto putFrame = [&](float time, const std::vector<std::pair<int32_t, std::array<float, 4>>>& keys) {
        PutWord(words, time);
        words.push_back(static_cast<uint32_t>(keys.size()));
        for (const auto& [curve, c] : keys)
        {
            words.push_back(static_cast<uint32_t>(curve));
            for (float coefficient : c)
                PutWord(words, coefficient);
        }
    };
    // The map iterates in ascending time, which gives the stream its order.
    for (const auto& [time, keys] : frames)
        putFrame(time, keys);
    // The closing frame, later than any time sampled: the scan always ends on a frame.
    if (!curves.empty())
        putFrame(std::numeric_limits<float>::max(), {{0, {0, 0, 0, curves[0].back().value}}});

    Clip* clip = dozidad::NewConstantRecord<Clip>(&allocator);
    if (clip == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    uint32_t* stream = NewArray<uint32_t>(allocator, words.size());
    if (!words.empty())
        std::memcpy(stream, words.data(), words.size() * 4);
    clip->m_StreamedClip.data.Set(stream);
    // Counted in 32-bit words, not bytes. One curve with two keys makes three frames of 7 words,
    // the closing one included, so 21.
    clip->m_StreamedClip.dataSize = static_cast<uint32_t>(words.size());
    clip->m_StreamedClip.curveCount = static_cast<uint32_t>(curves.size());

    // Dense frames: "curves" lists per curve its samples at the sample rate from the begin time.
    const Json dense = json.value("dense", Json::object());
    const Json denseCurves = dense.value("curves", Json::array());
    size_t frameCount = 0;
    for (const Json& curve : denseCurves)
        frameCount = std::max(frameCount, curve.size());
    for (const Json& curve : denseCurves)
    {
        // frameCount is the longest curve's length, so a shorter one fails here and the fill loop
        // below can index every curve by every frame.
        if (curve.size() != frameCount)
        {
            error = "dense curves must all have the same number of frames";
            return nullptr;
        }
    }
    clip->m_DenseClip.m_FrameCount = static_cast<int32_t>(frameCount);
    clip->m_DenseClip.m_CurveCount = static_cast<uint32_t>(denseCurves.size());
    clip->m_DenseClip.m_SampleRate = dense.value("sampleRate", 0.0f);
    clip->m_DenseClip.m_BeginTime = dense.value("beginTime", 0.0f);
    const size_t sampleCount = frameCount * denseCurves.size();
    float* samples = NewArray<float>(allocator, sampleCount);
    for (size_t frame = 0; frame < frameCount; ++frame)
    {
        // Samples are interleaved by frame: with 3 curves, frame 2 of curve 1 lands at index 2*3 +
        // 1 = 7.
        for (size_t curve = 0; curve < denseCurves.size(); ++curve)
            samples[frame * denseCurves.size() + curve] = denseCurves[curve][frame].get<float>();
    }
    clip->m_DenseClip.m_SampleArray.Set(samples);
    clip->m_DenseClip.m_SampleArraySize = static_cast<uint32_t>(sampleCount);

    const Json constants = json.value("constants", Json::array());
    float* constantValues = NewArray<float>(allocator, constants.size());
    for (size_t i = 0; i < constants.size(); ++i)
        constantValues[i] = constants[i].get<float>();
    clip->m_ConstantClip.data.Set(constantValues);
    clip->m_ConstantClip.curveCount = static_cast<uint32_t>(constants.size());
    return clip;
}
}

Clip* BuildClip(const std::string& jsonText, dozidad::memory::Allocator& allocator, std::string& error)
{
    try
    {
        return CompileClip(jsonText, allocator, error);
    }
    catch (const Json::exception& exception)
    {
        // Reached when a value has the wrong type, such as a string where a float is read.
        error = exception.what();
        return nullptr;
    }
}
}
