#include "Tools/DemoDataBuilder/DemoToneSource.h"

#include <algorithm>
#include <cmath>

#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
struct ClipScope
{
    AudioClip* clip = CreateObjectOfType<AudioClip>();
    ~ClipScope() { DestroySingleObject(clip); }
};

void AppendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendTag(std::vector<uint8_t>& bytes, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(tag[i]));
}

// A number of the description within (low, high], or [low, high] when lowIncluded.
bool ReadNumber(const Json& tone, const char* key, double low, double high, bool lowIncluded, double& value,
                std::string& error)
{
    if (!tone.contains(key) || !tone[key].is_number() ||
        !(lowIncluded ? tone[key].get<double>() >= low : tone[key].get<double>() > low) ||
        !(tone[key].get<double>() <= high))
    {
        error = std::string("\"") + key + "\" must be a number " + (lowIncluded ? "from " : "above ") +
                std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    value = tone[key].get<double>();
    return true;
}

bool BuildClip(const Json& tone, DynamicArray<uint8_t>& bytes, std::string& error)
{
    if (!tone.is_object() || !tone.contains("name") || !tone["name"].is_string())
    {
        error = "a tone source needs a \"name\"";
        return false;
    }
    Json withDefaults = tone;
    if (!withDefaults.contains("sampleRate"))
        withDefaults["sampleRate"] = 44100;
    double rate = 0.0, frequency = 0.0, seconds = 0.0, peak = 0.0;
    if (!ReadNumber(withDefaults, "sampleRate", 8000, 96000, true, rate, error) || rate != std::floor(rate) ||
        !ReadNumber(withDefaults, "frequency", 0, rate / 2, false, frequency, error) ||
        !ReadNumber(withDefaults, "seconds", 0, 60, false, seconds, error) ||
        !ReadNumber(withDefaults, "peak", 0, 1, false, peak, error))
    {
        if (error.empty())
            error = "\"sampleRate\" must be a whole number";
        return false;
    }
    if (frequency >= rate / 2)
    {
        error = "\"frequency\" must be below half the sample rate";
        return false;
    }
    if (tone.contains("is3D") && !tone["is3D"].is_boolean())
    {
        error = "\"is3D\" must be true or false";
        return false;
    }

    const size_t count = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(peak * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate));

    ClipScope scope;
    AudioClip& clip = *scope.clip;
    clip.SetName(tone["name"].get<std::string>().c_str());
    clip.m_Type = SoundKit::kTypeWav;
    clip.m_Format = SoundKit::kFormatPcm16;
    clip.m_3D = tone.value("is3D", true);
    clip.m_Stream = AudioClip::kDecompressOnLoad;
    clip.m_AudioData = MakeMonoWav16(samples, static_cast<int>(rate));
    WriteObjectToMemory(clip, bytes, kTransferReadWriteFromSerializedFile);
    return true;
}
}  // namespace

std::vector<uint8_t> MakeMonoWav16(const std::vector<float>& samples, int sampleRate)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    AppendTag(bytes, "RIFF");
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    AppendTag(bytes, "WAVE");
    AppendTag(bytes, "fmt ");
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);  // PCM
    AppendLittleEndian(bytes, 1, 2);  // one channel
    AppendLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(sampleRate) * 2, 4);
    AppendLittleEndian(bytes, 2, 2);   // bytes per frame
    AppendLittleEndian(bytes, 16, 2);  // bits per sample
    AppendTag(bytes, "data");
    AppendLittleEndian(bytes, dataSize, 4);
    for (float sample : samples)
    {
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        AppendLittleEndian(bytes, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFFu, 2);
    }
    return bytes;
}

bool ExpandToneSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("tone"))
            continue;
        DynamicArray<uint8_t> bytes;
        if (!BuildClip(object["tone"], bytes, error))
        {
            error = "tone " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        object.erase("tone");
        object["classID"] = AudioClip::kClassID;
        object["data"] = BytesAsHex(bytes);
    }
    return true;
}
}
