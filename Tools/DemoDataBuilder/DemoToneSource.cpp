/*
 * Replaces "tone" descriptions by the stored bytes of an audio clip. For each one
 * ExpandToneSources calls BuildClip, which first checks and reads the whole description into
 * notes, a wave and an envelope, then has Render compute float samples, MakeMonoWav16 pack them as
 * a WAV, and the clip write itself to memory. The sample rate is read before the notes, because it
 * limits the pitches they may have. The readers return false with the reason in `error`, and
 * ExpandToneSources puts the tone's id and name in front of it.
 */
#include "Tools/DemoDataBuilder/DemoToneSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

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
// Owns the clip for one BuildClip call, so it is destroyed on each way out of the scope. It must
// not be copied, or the same clip would be destroyed twice.
struct ClipScope
{
    AudioClip* clip = CreateObjectOfType<AudioClip>();
    ~ClipScope() { DestroySingleObject(clip); }
};

// Lowest byte first: 44100 is 0xAC44, so with size 4 it becomes 44 AC 00 00. `size` is at most 4,
// since a 32-bit value can't be shifted any further.
void AppendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The array type only accepts literals of four characters plus the closing zero, and that zero is
// not written.
void AppendTag(std::vector<uint8_t>& bytes, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(tag[i]));
}

// A number of the description within (low, high], or [low, high] when lowIncluded.
bool ReadNumber(const Json& tone, const char* key, double low, double high, bool lowIncluded, double& value,
                std::string& error)
{
    // The range tests are written as negations so that a value that compares false with
    // everything, a NaN, is refused too. `value` is set only on success.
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

// As ReadNumber, keeping `value` when the key is absent.
bool ReadOptionalNumber(const Json& tone, const char* key, double low, double high, bool lowIncluded, double& value,
                        std::string& error)
{
    return !tone.contains(key) || ReadNumber(tone, key, low, high, lowIncluded, value, error);
}

// A new wave needs an entry in kWaves, its name in ReadWave's error text and a case in WaveValue.
enum class Wave
{
    Sine,
    Square,
    Triangle,
    Saw,
    Noise
};

// Per note: a rise over `attack` seconds, a fall to `sustain` over `decay`, and a fall to silence
// over the note's last `release` seconds. The default holds full level, as a plain tone does.
struct Envelope
{
    double attack = 0.0;
    double decay = 0.0;
    // A level from 0 to 1 relative to the tone's peak, while the other three are seconds.
    double sustain = 1.0;
    double release = 0.0;
};

// Render divides by `seconds` when a note sweeps, so the readers only let lengths above 0 through.
// They also keep both frequencies below half the sample rate.
struct Note
{
    double frequency = 0.0;  // 0 for a rest
    double sweepTo = 0.0;    // the frequency at the note's end; 0 holds `frequency`
    double seconds = 0.0;
};

bool ReadWave(const Json& tone, Wave& wave, std::string& error)
{
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"noise", Wave::Noise}};
    // Without the key the caller's default stays. A value that isn't text equals none of the names
    // and ends in the error below.
    if (!tone.contains("wave"))
        return true;
    for (const auto& [name, kind] : kWaves)
        if (tone["wave"] == name)
        {
            wave = kind;
            return true;
        }
    error = "\"wave\" must be one of \"sine\", \"square\", \"triangle\", \"saw\", \"noise\"";
    return false;
}

bool ReadEnvelope(const Json& tone, Envelope& envelope, std::string& error)
{
    if (!tone.contains("envelope"))
        return true;
    const Json& given = tone["envelope"];
    bool known = given.is_object();
    // `known` is tested first, so keys are only asked for when the value is an object. An
    // unfamiliar key is refused, so that a misspelt one doesn't pass unnoticed.
    for (auto entry = given.begin(); known && entry != given.end(); ++entry)
        known = entry.key() == "attack" || entry.key() == "decay" || entry.key() == "sustain" ||
                entry.key() == "release";
    if (!known)
    {
        error = "\"envelope\" must be an object of \"attack\", \"decay\", \"sustain\" and \"release\"";
        return false;
    }
    // Stops at the first bad entry, whose name is then in `error`; absent entries keep the
    // struct's defaults.
    return ReadOptionalNumber(given, "attack", 0, 10, true, envelope.attack, error) &&
           ReadOptionalNumber(given, "decay", 0, 10, true, envelope.decay, error) &&
           ReadOptionalNumber(given, "sustain", 0, 1, true, envelope.sustain, error) &&
           ReadOptionalNumber(given, "release", 0, 10, true, envelope.release, error);
}

// "C4", "F#5", "Bb3": the pitch's frequency in equal temperament from A4 = 440 Hz; "R" a rest (0).
bool ReadPitch(const std::string& pitch, double& frequency)
{
    if (pitch == "R")
    {
        frequency = 0.0;
        return true;
    }
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A to G, from C
    // The length is checked first, as the characters are read by position below. Two characters
    // are a letter and an octave; three have a sharp or flat between them.
    if (pitch.size() < 2 || pitch.size() > 3 || pitch[0] < 'A' || pitch[0] > 'G')
        return false;
    int semitone = kSemitones[pitch[0] - 'A'];
    size_t at = 1;
    if (pitch.size() == 3)
    {
        if (pitch[1] != '#' && pitch[1] != 'b')
            return false;
        semitone += pitch[1] == '#' ? 1 : -1;
        at = 2;
    }
    if (pitch[at] < '0' || pitch[at] > '8')
        return false;
    // "F#5" gives 12 * 6 + 6 = 78, nine semitones above A4 at 69, so about 740 Hz. The semitone
    // may leave its octave and still come out right: "Cb4" gives 60 - 1 = 59, the same as "B3".
    const int midi = 12 * (pitch[at] - '0' + 1) + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// "C4:1 E4:0.5 R:1": pitches (or R) with their lengths in beats, separated by spaces.
bool ReadNotes(const Json& tone, double rate, std::vector<Note>& notes, std::string& error)
{
    const char* const kShape = "\"notes\" must be a text of notes such as \"C4:1 E4:0.5 R:1\"";
    if (!tone["notes"].is_string())
    {
        error = kShape;
        return false;
    }
    double tempo = 120.0;
    // The tempo is read before the notes because it turns each length in beats into seconds.
    if (!ReadOptionalNumber(tone, "tempo", 20, 400, true, tempo, error))
        return false;
    std::istringstream words(tone["notes"].get<std::string>());
    std::string word;
    // Counts from 1, as the number is only used in messages.
    for (int index = 1; words >> word; ++index)
    {
        const std::string where = "\"notes\": \"" + word + "\" (note " + std::to_string(index) + ")";
        const size_t colon = word.find(':');
        Note note;
        if (colon == std::string::npos || !ReadPitch(word.substr(0, colon), note.frequency))
        {
            error = where + " is not a pitch (A to G, then # or b, then an octave 0 to 8, or R) and \":\" with a "
                            "length in beats";
            return false;
        }
        const std::string length = word.substr(colon + 1);
        char* end = nullptr;
        const double beats = length.empty() ? 0.0 : std::strtod(length.c_str(), &end);
        // `end` must have reached the end of the text, so "1x" is refused. strtod also reads "nan"
        // and "inf"; the negated range test turns both away.
        if (length.empty() || end != length.c_str() + length.size() || !(beats > 0.0 && beats <= 64.0))
        {
            error = where + " needs a length in beats above 0 and at most 64";
            return false;
        }
        // A rest has frequency 0 and always passes.
        if (note.frequency >= rate / 2)
        {
            error = where + " is not below half the sample rate";
            return false;
        }
        // At a tempo of 120, "E4:0.5" lasts 0.5 * 60 / 120 = 0.25 seconds.
        note.seconds = beats * 60.0 / tempo;
        notes.push_back(note);
    }
    // Reached when the text is empty or only blanks, as the loop then never ran.
    if (notes.empty())
    {
        error = kShape;
        return false;
    }
    return true;
}

// The description's notes: one tone of "frequency" (gliding to "sweepTo" when given) for
// "seconds", or the sequence of "notes", each played "repeat" times over.
bool ReadSequence(const Json& tone, double rate, std::vector<Note>& notes, std::string& error)
{
    if (tone.contains("notes"))
    {
        if (tone.contains("frequency") || tone.contains("seconds") || tone.contains("sweepTo"))
        {
            error = "a tone gives either \"frequency\" and \"seconds\" or \"notes\"";
            return false;
        }
        if (!ReadNotes(tone, rate, notes, error))
            return false;
    }
    else
    {
        Note note;
        if (!ReadNumber(tone, "frequency", 0, rate / 2, false, note.frequency, error) ||
            !ReadNumber(tone, "seconds", 0, 60, false, note.seconds, error) ||
            !ReadOptionalNumber(tone, "sweepTo", 0, rate / 2, false, note.sweepTo, error))
            return false;
        // ReadNumber's upper limit is inclusive, so exactly half the sample rate has to be refused
        // here. An absent "sweepTo" is 0 and passes.
        if (note.frequency >= rate / 2 || note.sweepTo >= rate / 2)
        {
            error = "\"frequency\" and \"sweepTo\" must be below half the sample rate";
            return false;
        }
        notes.push_back(note);
    }
    if (tone.contains("repeat"))
    {
        const Json& repeat = tone["repeat"];
        if (!repeat.is_number_integer() || repeat.get<int64_t>() < 1 || repeat.get<int64_t>() > 64)
        {
            error = "\"repeat\" must be a whole number from 1 to 64";
            return false;
        }
        // A copy, since a vector can't insert a range of its own elements into itself. The notes
        // already hold the first run, so a repeat of 3 appends the phrase twice.
        const std::vector<Note> phrase = notes;
        for (int64_t i = 1; i < repeat.get<int64_t>(); ++i)
            notes.insert(notes.end(), phrase.begin(), phrase.end());
    }
    // Summed after repeating, so the limit holds for the clip as a whole. It also bounds the work:
    // 60 seconds at 96000 Hz are 5,760,000 samples.
    double total = 0.0;
    for (const Note& note : notes)
        total += note.seconds;
    if (total > 60.0)
    {
        error = "the tone lasts " + std::to_string(total) + " seconds; at most 60";
        return false;
    }
    return true;
}

double EnvelopeLevel(const Envelope& envelope, double t, double length)
{
    // An attack or decay of 0 never enters its branch, so neither is divided by when it is 0. With
    // attack 0.01, decay 0.05 and sustain 0.6, the level at 0.035 s is 1 - 0.4 * 0.025 / 0.05 =
    // 0.8.
    double level = envelope.sustain;
    if (t < envelope.attack)
        level = t / envelope.attack;
    else if (t < envelope.attack + envelope.decay)
        level = 1.0 - (1.0 - envelope.sustain) * (t - envelope.attack) / envelope.decay;
    // The release scales whatever level the note has reached, so a note too short for its attack
    // and decay still fades out. With sustain 0.6 and release 0.05, 0.02 s before the end gives
    // 0.6 * 0.4 = 0.24.
    if (envelope.release > 0.0)
        level *= std::min(1.0, (length - t) / envelope.release);
    return level;
}

// The waveform at `phase` (cycles, from 0), each starting at 0 except the square; noise holds a
// new value of `random` every half cycle.
double WaveValue(Wave wave, double phase, double random)
{
    // The part of the current cycle already passed, from 0 up to but not including 1.
    const double p = phase - std::floor(phase);
    switch (wave)
    {
    case Wave::Sine: return std::sin(2.0 * M_PI * phase);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
    case Wave::Saw: return p < 0.5 ? 2.0 * p : 2.0 * p - 2.0;
    case Wave::Noise: return random;
    }
    return 0.0;
}

// The notes one after another, the phase carried across them so a sequence does not click where
// two notes meet; each note's start and end fall on the sample nearest its time in the sequence.
std::vector<float> Render(const std::vector<Note>& notes, Wave wave, const Envelope& envelope, double peak,
                          double rate)
{
    std::vector<float> samples;
    double phase = 0.0, start = 0.0, random = 0.0;
    // The phase is never negative, so -1 matches no half cycle and the first noise sample draws a
    // value.
    int64_t halfCycle = -1;
    // A fixed start value makes the noise the same on each run, so one description always gives
    // the same samples.
    uint32_t seed = 0x2545F491u;
    for (const Note& note : notes)
    {
        // Start and end are rounded as positions in the whole sequence, so rounding errors don't
        // add up. Three notes of 1/3 s at 8000 Hz get 2667, 2666 and 2667 samples, 8000 in all;
        // rounded one by one they would make 8001.
        const int64_t first = std::llround(start * rate);
        const int64_t count = std::llround((start + note.seconds) * rate) - first;
        // The length of the samples really written, so the release reaches its end together with
        // the last of them.
        const double length = static_cast<double>(count) / rate;
        for (int64_t i = 0; i < count; ++i)
        {
            const double t = static_cast<double>(i) / rate;
            // A rest leaves the phase where it is, and the next note goes on from there.
            if (note.frequency == 0.0)
            {
                samples.push_back(0.0f);
                continue;
            }
            // A new value comes twice a cycle, so the pitch sets how coarse the noise is: 440 Hz
            // draws 880 values a second.
            if (wave == Wave::Noise && static_cast<int64_t>(std::floor(phase * 2.0)) != halfCycle)
            {
                halfCycle = static_cast<int64_t>(std::floor(phase * 2.0));
                seed = seed * 1664525u + 1013904223u;
                // The upper 24 bits of the seed, divided by 2^23, run from 0 to just under 2; less
                // 1 this gives a value from -1 to just under 1.
                random = static_cast<double>(seed >> 8) / static_cast<double>(1u << 23) - 1.0;
            }
            samples.push_back(
                static_cast<float>(peak * EnvelopeLevel(envelope, t, length) * WaveValue(wave, phase, random)));
            // A sweep is linear in time: from 440 to 880 Hz over one second it is at 660 Hz
            // halfway. Adding up each sample's share of a cycle keeps the phase continuous while
            // the frequency changes.
            const double frequency =
                note.sweepTo > 0.0 ? note.frequency + (note.sweepTo - note.frequency) * t / note.seconds
                                   : note.frequency;
            phase += frequency / rate;
        }
        start += note.seconds;
    }
    return samples;
}

bool BuildClip(const Json& tone, DynamicArray<uint8_t>& bytes, std::string& error)
{
    if (!tone.is_object() || !tone.contains("name") || !tone["name"].is_string())
    {
        error = "a tone source needs a \"name\"";
        return false;
    }
    // The default goes into a copy, so ReadNumber can treat the rate as a required number and the
    // given description stays unchanged.
    Json withDefaults = tone;
    if (!withDefaults.contains("sampleRate"))
        withDefaults["sampleRate"] = 44100;
    double rate = 0.0, peak = 0.0;
    if (!ReadNumber(withDefaults, "sampleRate", 8000, 96000, true, rate, error))
        return false;
    // The rate is cast to an integer for the WAV header, so a fraction would make the header
    // differ from the rate used for rendering.
    if (rate != std::floor(rate))
    {
        error = "\"sampleRate\" must be a whole number";
        return false;
    }
    std::vector<Note> notes;
    Wave wave = Wave::Sine;
    Envelope envelope;
    if (!ReadSequence(tone, rate, notes, error) || !ReadNumber(tone, "peak", 0, 1, false, peak, error) ||
        !ReadWave(tone, wave, error) || !ReadEnvelope(tone, envelope, error))
        return false;
    if (tone.contains("is3D") && !tone["is3D"].is_boolean())
    {
        error = "\"is3D\" must be true or false";
        return false;
    }

    // The clip is only created once the whole description has passed, so nothing below has to
    // report an error.
    ClipScope scope;
    AudioClip& clip = *scope.clip;
    clip.SetName(tone["name"].get<std::string>().c_str());
    clip.m_Type = SoundKit::kTypeWav;
    clip.m_Format = SoundKit::kFormatPcm16;
    clip.m_3D = tone.value("is3D", true);
    clip.m_Stream = AudioClip::kDecompressOnLoad;
    clip.m_AudioData = MakeMonoWav16(Render(notes, wave, envelope, peak, rate), static_cast<int>(rate));
    WriteObjectToMemory(clip, bytes, kTransferReadWriteFromSerializedFile);
    return true;
}
}  // namespace

std::vector<uint8_t> MakeMonoWav16(const std::vector<float>& samples, int sampleRate)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> bytes;
    // 44 bytes is the length of the header written below.
    bytes.reserve(44 + dataSize);
    AppendTag(bytes, "RIFF");
    // The size counts what follows this field: the 44 header bytes less the 8 written up to its
    // end, plus the samples.
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    AppendTag(bytes, "WAVE");
    AppendTag(bytes, "fmt ");
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);  // PCM
    AppendLittleEndian(bytes, 1, 2);  // one channel
    AppendLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second: the sample rate times the two bytes of a frame.
    AppendLittleEndian(bytes, static_cast<uint32_t>(sampleRate) * 2, 4);
    AppendLittleEndian(bytes, 2, 2);   // bytes per frame
    AppendLittleEndian(bytes, 16, 2);  // bits per sample
    AppendTag(bytes, "data");
    AppendLittleEndian(bytes, dataSize, 4);
    for (float sample : samples)
    {
        // Scaling by 32767 makes both ends symmetric: 1 becomes 32767 and -1 becomes -32767, and
        // 0.5 rounds to 16384. Without the clamp a louder sample would not fit 16 bits.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        AppendLittleEndian(bytes, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFFu, 2);
    }
    return bytes;
}

bool ExpandToneSources(Json& objects, std::string& error)
{
    // Anything but a list has no tones to replace and is left alone.
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("tone"))
            continue;
        DynamicArray<uint8_t> bytes;
        if (!BuildClip(object["tone"], bytes, error))
        {
            // The name is read with care, as its absence may be the very reason for the failure.
            const Json& tone = object["tone"];
            const std::string name =
                tone.is_object() && tone.contains("name") && tone["name"].is_string() ? " " + tone["name"].dump() : "";
            error = "tone " + object.value("localID", Json()).dump() + name + ": " + error;
            return false;
        }
        // The description goes and the class id and hex bytes take its place; the object's other
        // entries, such as its local id, stay. Tones before a failing one have already been
        // replaced.
        object.erase("tone");
        object["classID"] = AudioClip::kClassID;
        object["data"] = BytesAsHex(bytes);
    }
    return true;
}
}
