/*
 * Mixes the playing channels through groups, units and reverbs into blocks of stereo floats, and
 * carries out the calls that create sounds, units and groups and start channels. The output calls
 * MixBlock, which takes the same lock as the System methods, so both sides can share the state in
 * SystemImpl. init has to come before sounds, groups and plays; update works out gain, pan and
 * pitch for 3D channels, and the mixer uses those values until the next update. SystemImpl owns
 * the objects behind the pointers given to callers, so they die with close.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Platform/SoundKit/SoundKitInternal.h"

namespace SoundKit
{
namespace
{
std::string ArgumentText(int value) { return std::to_string(value); }
std::string ArgumentText(unsigned int value) { return std::to_string(value); }
std::string ArgumentText(bool value) { return value ? "true" : "false"; }
std::string ArgumentText(float value) { return FormatFloat(value); }
// Text arguments land here; without this overload a char pointer would convert to bool and be
// traced as "true".
std::string ArgumentText(const char* value) { return value != nullptr ? value : "null"; }
std::string ArgumentText(const std::string& value) { return value; }

template <typename... Values>
std::string Arguments(const Values&... values)
{
    // The fold runs from left to right: Arguments(3, true, 0.5f) gives "3, true, 0.5", and no
    // values give an empty text.
    std::string text;
    ((text += (text.empty() ? "" : ", ") + ArgumentText(values)), ...);
    return text;
}

using Lock = std::lock_guard<std::recursive_mutex>;

bool LoopsOn(const ChannelSlot& slot)
{
    // kModeLoopOff wins over a loop flag set beside it. MixBlock relies on the same flag to let a
    // channel run out once its loop count is used up.
    return (slot.mode & (kModeLoopNormal | kModeLoopBidi)) != 0 && (slot.mode & kModeLoopOff) == 0;
}

bool EffectivelyPaused(const ChannelSlot& slot)
{
    if (slot.paused)
        return true;
    // Pausing a group also silences the groups below it, so the walk goes up until a group has no
    // parent.
    for (const GroupData* group = slot.group; group != nullptr; group = group->parent)
        if (group->paused)
            return true;
    return false;
}

// A block going down a chain of units: it lives in the chain's own buffer, or in the memory of the
// last unit that filtered it in place, from where the next step reads it without a copy back.
struct ChainBlock
{
    // The chain's own memory, two floats for each frame. It stays put while current moves, which
    // gives RunUnit a place to bring the block back to.
    float* home;
    float* current;
};

// Runs one unit on the block. A built-in processor works directly on block.current; a unit with a
// read callback gets a copy as input, or works in its own buffer when it offers one. Afterwards
// block.current says where the result lies, so a caller has to read from there and not from the
// buffer it started with.
void RunUnit(DspData& unit, ChainBlock& block, unsigned int frames)
{
    if (unit.bypass || !unit.active)
        return;
    if (unit.description.read == nullptr)
    {
        // A unit with neither a read callback nor a processor lets the block through unchanged.
        if (unit.processor)
            unit.processor->Process(block.current, frames, unit.parameters);
        return;
    }
    // Counted in floats, not frames: 1024 stereo frames make 2048.
    const unsigned int samples = frames * 2;
    DspState state{&unit.handle, unit.userData};
    // The unit is asked for its buffer on each block. Null sends this block down the copying path;
    // a pointer must have room for all the samples, as they are copied in below.
    float* own = unit.description.inputBuffer != nullptr ? unit.description.inputBuffer(&state, samples) : nullptr;
    if (own == nullptr)
    {
        // The output arrives holding the input, so a callback that writes nothing passes it on.
        unit.input.assign(block.current, block.current + samples);
        unit.description.read(&state, unit.input.data(), block.current, frames, 2, 2);
        return;
    }
    if (own == block.current)
    {
        // An earlier unit left the block in the same memory: it goes home first, so that a
        // failing callback still has the block to pass on.
        std::memcpy(block.home, block.current, samples * sizeof(float));
        block.current = block.home;
    }
    // In place in the unit's memory; the block stays where it was when the callback fails.
    std::memcpy(own, block.current, samples * sizeof(float));
    if (unit.description.read(&state, own, own, frames, 2, 2) == kOk)
        block.current = own;
}

// The output's soft limit: the mix passes unchanged up to the knee and bends smoothly above it
// toward full scale, which it never passes, so sounds that peak together (music under a few
// effects) round off instead of clipping at the device.
constexpr float kLimitKnee = 0.8f;

float SoftLimit(float sample)
{
    const float size = std::fabs(sample);
    if (size <= kLimitKnee)
        return sample;
    // NaN fails the comparison above and arrives here; it becomes silence, since tanh would pass
    // it on to the device. Infinity needs no case of its own: tanh gives 1 and the result is full
    // scale.
    if (std::isnan(sample))
        return 0.0f;
    const float room = 1.0f - kLimitKnee;
    // With the knee at 0.8 the room is 0.2, so a sample of 1.0 gives 0.8 + 0.2 * tanh(1), about
    // 0.952. The slope of tanh at zero is 1, so the curve leaves the straight part without a
    // corner.
    const float limited = kLimitKnee + room * std::tanh((size - kLimitKnee) / room);
    return sample < 0.0f ? -limited : limited;
}

float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Resamples a decoded sample (mono or stereo) into a stereo target with the gains, looping or
// ending the channel at the sound's end. The hot path of the mixer: one pass, no copies.
void MixSampleInto(ChannelSlot& slot, unsigned int start, unsigned int length, float gainLeft, float gainRight,
                   float* target)
{
    // The sound is read without a null check: MixBlock gets here only for channels without a
    // generator, and playSound gives those a sound.
    const SoundData& sound = *slot.sound;
    const int channels = std::max(1, sound.format.channels);
    const float* pcm = sound.pcm.data();
    const size_t frames = sound.pcm.size() / static_cast<size_t>(channels);
    // Source frames to move for each output frame: a sound recorded at half of kMixRate and played
    // at its own pitch moves 0.5, so every second output frame is interpolated halfway between two
    // of its frames.
    const double step = slot.frequency * slot.pitch3D / kMixRate;
    // An empty sound ends at once; the loop below would otherwise read its first frame.
    bool ended = frames == 0;
    for (unsigned int n = start; n < length && !ended; ++n)
    {
        // The position must lie inside the sound here, as the frame is read unchecked. The wrap or
        // the end at the bottom of the loop keeps that true for the next round.
        size_t whole = static_cast<size_t>(slot.position);
        const float frac = static_cast<float>(slot.position - static_cast<double>(whole));
        // A negative count loops without end and zero means no more loops. With a count of 2 the
        // sound wraps twice, so it is heard three times. Reading it anew each round lets the last
        // pass end the channel.
        const bool loops = LoopsOn(slot) && slot.loopCount != 0;
        // The last frame blends into the first when the sound loops, so the seam does not click;
        // otherwise it blends with itself, which avoids a read past the end.
        size_t next = whole + 1;
        if (next >= frames)
            next = loops ? 0 : whole;
        const float* a = pcm + whole * channels;
        const float* b = pcm + next * channels;
        const float left = a[0] + (b[0] - a[0]) * frac;
        // Mono feeds both sides with the same value, and the two gains then place it.
        const float right = channels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
        target[n * 2] += left * gainLeft;
        target[n * 2 + 1] += right * gainRight;
        slot.position += step;
        // Tested after the step, so the frame at the old position has already been added to the
        // target.
        if (slot.position >= static_cast<double>(frames))
        {
            if (loops)
            {
                // A step can be longer than the whole sound (a high rate over a few frames).
                slot.position = std::fmod(slot.position, static_cast<double>(frames));
                // One wrap costs one count, even when a long step jumped over several passes:
                // position 10.5 in a sound of 4 frames goes to 2.5 and the count drops by one.
                if (slot.loopCount > 0)
                    --slot.loopCount;
            }
            else
                ended = true;
        }
    }
    // Stopping waits until the loop is over, because it clears slot.sound, whose data the loop
    // reads through pcm.
    if (ended)
        StopChannelSlot(slot);
}

// Frames of a channel's sound around a logical frame; false when they are not there yet
// (starved) or never will be (*ended).
struct FrameSource
{
    // A reference, so Decode and Trim change the window of the channel itself and the frames stay
    // there for the next block.
    ChannelSlot& slot;
    unsigned int blockLength;

    int Channels() const { return std::max(1, slot.sound->format.channels); }

    // Gives a pointer to the first value of a frame. For a fully decoded sound it points into the
    // sound's samples; for a decoder it points into the window, which is filled as far as needed.
    // The pointer holds until the next Decode or Trim, since both can move the window.
    bool Frame(uint64_t frame, const float** samples, bool* ended)
    {
        // Sixteen zeros cover one frame of the widest sound that createSound accepts from a PCM
        // callback.
        static const float kSilence[16] = {};
        SoundData& sound = *slot.sound;
        *ended = false;
        if (slot.decoder == nullptr)
        {
            uint64_t length = sound.pcm.size() / Channels();
            if (frame >= length)
            {
                // The length test comes first in effect: an empty sound ends even when it loops,
                // which also keeps the modulo below from dividing by zero.
                if (length == 0 || !LoopsOn(slot))
                {
                    *samples = kSilence;
                    *ended = true;
                    return false;
                }
                // The mixer asks for one frame beyond the current one, so at the end of a loop it
                // gets the first frame: frame 1000 of 1000 becomes 0.
                frame %= length;
            }
            *samples = sound.pcm.data() + frame * Channels();
            return true;
        }
        // The window covers the frames from windowStart on. With windowStart 1000 and 2048 stereo
        // values it holds frames 1000 to 2023, so asking for 2024 decodes more. Each round either
        // adds frames, notes the decoder's end or gives up, so the loop finishes.
        while (frame >= slot.windowStart + slot.window.size() / Channels())
            if (!Decode(ended))
                return false;
        // A frame that the window has already dropped counts as found but silent, which keeps the
        // channel moving instead of stopping it.
        if (frame < slot.windowStart)
        {
            *samples = kSilence;
            return true;
        }
        *samples = slot.window.data() + (frame - slot.windowStart) * Channels();
        return true;
    }

    // Appends more frames to the window, rewinding a looping decoder that has run out. False with
    // *ended set means the sound is over; false without it means that the decoder has nothing
    // ready yet and the channel should try again in a later block.
    bool Decode(bool* ended)
    {
        bool restarted = false;
        if (slot.decoderEnded)
        {
            // A decoder that cannot go back to its start cannot loop, so the channel ends here
            // even with looping on.
            if (!LoopsOn(slot) || slot.decoder->SeekFrame(0) != kOk)
            {
                *ended = true;
                return false;
            }
            slot.decoderEnded = false;
            restarted = true;
        }
        // Reading at least 1024 frames keeps small mix blocks from calling the decoder for a
        // handful of frames each time.
        unsigned int want = std::max(blockLength, 1024u);
        size_t old = slot.window.size();
        // The window grows by the full request so the decoder can write into it directly, and is
        // then cut back to what came. If 1024 stereo frames were wanted and 300 arrived, 600 of
        // the 2048 new values stay.
        slot.window.resize(old + static_cast<size_t>(want) * Channels());
        unsigned int got = 0;
        // got starts at zero, so a decoder that delivers nothing leaves the window as it was.
        slot.decoder->ReadFrames(slot.window.data() + old, want, &got);
        slot.window.resize(old + static_cast<size_t>(got) * Channels());
        // A short read alone is not the end, since the decoder may just be behind; only its own
        // word marks it as finished.
        if (got < want && slot.decoder->Ended())
            slot.decoderEnded = true;
        // A looping sound with no frames at all would restart forever: it ends instead.
        if (got == 0 && slot.decoderEnded && restarted)
        {
            *ended = true;
            return false;
        }
        // True with no new frames when the decoder has just ended: Frame then calls again, and
        // that second call rewinds or ends the channel.
        return got != 0 || slot.decoderEnded;
    }

    // Forgets decoded frames before the one the channel stands on.
    void Trim(uint64_t frame)
    {
        // A fully decoded sound has no window, and a position at or before its start leaves
        // nothing to drop.
        if (slot.decoder == nullptr || frame <= slot.windowStart)
            return;
        // Capped at what the window holds, as the position may have stepped past it at a high
        // rate. From windowStart 1000, trimming to frame 1500 of a stereo sound drops 1000 values.
        size_t drop = std::min<size_t>((frame - slot.windowStart) * Channels(), slot.window.size());
        slot.window.erase(slot.window.begin(), slot.window.begin() + static_cast<long>(drop));
        // Moves by the frames really dropped, so the first value left always belongs to
        // windowStart. A looping decoder goes on counting: neither the window start nor the
        // position returns to zero when it rewinds.
        slot.windowStart += drop / Channels();
    }
};
}  // namespace

// Frees a slot for the next play. The units are released first, while the slot still lists them,
// so that none keeps the index of a channel it no longer sits in. The slot does not own them; they
// live on and can be attached elsewhere.
void StopChannelSlot(ChannelSlot& slot)
{
    for (DspData* unit : slot.units)
        unit->channelIndex = -1;
    slot.units.clear();
    slot.active = false;
    // A Channel handle carries the generation it was made with, so after this step handles of the
    // finished play no longer match the slot.
    ++slot.generation;
    // May point into ownDecoder or into a sound's stream; it is cleared before the owned decoder
    // is destroyed so that it does not dangle.
    slot.decoder = nullptr;
    slot.ownDecoder.reset();
    slot.window.clear();
    slot.sound = nullptr;
    slot.generator = nullptr;
}

// Takes a unit out of the group or channel chain it sits in and stops a channel that plays it as
// its generator. After that no chain and no channel of this system runs it, so it can be put in a
// new place. The lock must be held, as the mixer walks the same lists.
void DetachUnit(SystemImpl& system, DspData& unit)
{
    if (unit.group != nullptr)
    {
        auto& units = unit.group->units;
        units.erase(std::remove(units.begin(), units.end(), &unit), units.end());
        unit.group = nullptr;
    }
    if (unit.channelIndex >= 0)
    {
        // The list is reached through the index stored in the unit, so the two have to change
        // together, here and in StopChannelSlot.
        auto& units = system.channels[static_cast<size_t>(unit.channelIndex)].units;
        units.erase(std::remove(units.begin(), units.end(), &unit), units.end());
        unit.channelIndex = -1;
    }
    for (ChannelSlot& slot : system.channels)
        if (slot.active && slot.generator == &unit)
            StopChannelSlot(slot);
}

std::string FormatFloat(float value)
{
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 1.0f gives "1" and 0.25f gives
    // "0.25".
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// Reports a call to the capture, if there is one. A non-zero result is a fault, which the calling
// method returns before it touches its own state.
int SystemImpl::Trace(const std::string& object, const char* name, const std::string& arguments)
{
    return capture != nullptr ? capture->Enter(object, name, arguments) : kOk;
}

// Produces dspBufferLength stereo frames in out. The order is fixed: channels add into their
// groups, groups fold into the master, reverbs join, the limit comes last and then the clock moves
// on. All of it runs under the lock, so calls from other threads wait for the block to finish. The
// mutex is recursive, so a unit's callback can call back into the kit from this thread.
void SystemImpl::MixBlock(float* out)
{
    Lock lock(mutex);
    const unsigned int length = dspBufferLength;
    // Channels only add to these buffers, so each block has to start from silence or the last one
    // would sound again.
    for (auto& group : groups)
        group->buffer.assign(static_cast<size_t>(length) * 2, 0.0f);
    scratch.resize(static_cast<size_t>(length) * 2);
    // Decided once for the whole block: the send buffer is cleared only when it will be used, and
    // AddChannelBlock and MixReverbs must agree with that.
    const bool sending = std::any_of(reverbs.begin(), reverbs.end(), [](const auto& r) { return r->active; });
    if (sending)
        reverbSend.assign(static_cast<size_t>(length) * 2, 0.0f);
    for (size_t index = 0; index < channels.size(); ++index)
    {
        // Paused channels are skipped whole: their position, decoder and units stand still until
        // they resume.
        ChannelSlot& slot = channels[index];
        if (!slot.active || EffectivelyPaused(slot))
            continue;
        unsigned int start = 0;
        if (slot.delayed)
        {
            // A start beyond this block leaves the channel untouched. With the clock at 4096 and
            // blocks of 1024 frames, a start at 5000 falls inside, and the channel begins at frame
            // 904; a start in the past begins at frame 0.
            if (slot.delayStart >= clock + length)
                continue;
            if (slot.delayStart > clock)
                start = static_cast<unsigned int>(slot.delayStart - clock);
        }
        float volume = slot.mute ? 0.0f : slot.volume;
        float pan = slot.pan;
        if ((slot.mode & kMode3D) != 0)
        {
            // panLevel blends the 2D and 3D placement. At 0.25, a pan of 0 with a pan3D of 0.8
            // gives 0.2, and a gain3D of 0.4 scales the volume by 0.75 + 0.1 = 0.85.
            pan = pan * (1.0f - slot.panLevel) + slot.pan3D * slot.panLevel;
            volume *= (1.0f - slot.panLevel) + slot.panLevel * slot.gain3D;
        }
        // A balance, not a constant-power pan: the near side stays at full volume while the far
        // side falls. A pan of 0.5 gives 0.5 on the left and 1 on the right.
        const float gainLeft = volume * std::min(1.0f, 1.0f - pan);
        const float gainRight = volume * std::min(1.0f, 1.0f + pan);
        std::vector<float>& target = (slot.group != nullptr ? slot.group : master)->buffer;
        if (slot.generator != nullptr)
        {
            // The generator is handed silence and runs for the full block even when the channel
            // starts late; the frames before start are left out when the result is added.
            std::fill(scratch.begin(), scratch.end(), 0.0f);
            ChainBlock block{scratch.data(), scratch.data()};
            RunUnit(*slot.generator, block, length);
            for (DspData* unit : slot.units)
                RunUnit(*unit, block, length);
            AddChannelBlock(slot, block.current, start, length, gainLeft, gainRight, sending, target.data());
            continue;
        }
        // The short way skips scratch, so it is closed to channels that need a block of their own:
        // for units, for a decoder's window or for the reverb send.
        if (!sending && slot.decoder == nullptr && slot.units.empty() && slot.sound->format.channels <= 2)
        {
            // A decoded sample without units of its own: resampled straight into its group.
            MixSampleInto(slot, start, length, gainLeft, gainRight, target.data());
            continue;
        }
        // Frames before start, and those after an end or a starved decoder, keep this silence, so
        // the units below still get a full block.
        std::fill(scratch.begin(), scratch.end(), 0.0f);
        FrameSource source{slot, length};
        const int inChannels = source.Channels();
        const double step = slot.frequency * slot.pitch3D / kMixRate;
        bool ended = false;
        for (unsigned int n = start; n < length; ++n)
        {
            uint64_t whole = static_cast<uint64_t>(slot.position);
            float frac = static_cast<float>(slot.position - static_cast<double>(whole));
            // The next frame first: decoding it may move the window the current one lies in.
            const float *a = nullptr, *b = nullptr;
            bool nextEnded = false;
            bool haveNext = source.Frame(whole + 1, &b, &nextEnded);
            // Without the current frame the channel stops filling the block. A starved channel
            // keeps its position and tries again next block; one that has ended is stopped further
            // down.
            if (!source.Frame(whole, &a, &ended))
                break;
            // The last frame of a sound has no neighbour, so it is held instead of blended.
            if (!haveNext)
                b = a;
            float left = a[0] + (b[0] - a[0]) * frac;
            float right = inChannels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
            scratch[n * 2] = left;
            scratch[n * 2 + 1] = right;
            slot.position += step;
            // Decoded sounds wrap here; for decoders the rewind in Decode does it and the position
            // runs on.
            if (slot.decoder == nullptr && LoopsOn(slot))
            {
                double soundLength = static_cast<double>(slot.sound->pcm.size() / inChannels);
                if (slot.loopCount != 0 && slot.position >= soundLength && soundLength > 0)
                {
                    // Subtracting keeps the fraction, so the pitch stays even across the seam:
                    // 1000.25 in a sound of 1000 frames becomes 0.25.
                    slot.position -= soundLength;
                    if (slot.loopCount > 0)
                        --slot.loopCount;
                }
                else if (slot.loopCount == 0 && slot.position >= soundLength)
                    slot.mode = (slot.mode & ~(kModeLoopNormal | kModeLoopBidi)) | kModeLoopOff;
            }
        }
        // Safe for the sample pointers only after the loop, since erasing shifts the window they
        // point into.
        source.Trim(static_cast<uint64_t>(slot.position));
        ChainBlock block{scratch.data(), scratch.data()};
        for (DspData* unit : slot.units)
            RunUnit(*unit, block, length);
        // The whole block is added, not just the part from start, because the beginning of scratch
        // is silence that has already gone through the units.
        AddChannelBlock(slot, block.current, 0, length, gainLeft, gainRight, sending, target.data());
        // Last, because stopping clears the unit list and the units still had to process the block
        // that holds the sound's end.
        if (ended)
            StopChannelSlot(slot);
    }
    // Groups mix their children, run their units in order, then take their volume.
    auto process = [&](auto&& self, GroupData& group) -> void {
        // The lambda receives itself as an argument, since it cannot name itself. Each child is
        // finished, volume included, before its parent adds it, so a parent's units hear the
        // complete sum of its subtree.
        for (GroupData* child : group.children)
        {
            self(self, *child);
            for (size_t i = 0; i < group.buffer.size(); ++i)
                group.buffer[i] += child->buffer[i];
        }
        ChainBlock block{group.buffer.data(), group.buffer.data()};
        for (DspData* unit : group.units)
            RunUnit(*unit, block, length);
        // The volume pass also brings home a block a unit left in its own memory.
        const float volume = group.mute ? 0.0f : group.volume;
        // Applied after the units, so turning a group down does not change the level its units
        // work at; a muted group still runs them.
        for (size_t i = 0; i < group.buffer.size(); ++i)
            group.buffer[i] = block.current[i] * volume;
    };
    if (master != nullptr)
    {
        // Starts at the top and reaches the other groups through children, so a group that hangs
        // below no other is not heard.
        process(process, *master);
        std::copy(master->buffer.begin(), master->buffer.end(), out);
    }
    else
        std::fill(out, out + length * 2, 0.0f);
    if (sending)
        MixReverbs(out, length);
    // After the reverbs, so their tails count toward the limit as well.
    for (unsigned int i = 0; i < length * 2; ++i)
        out[i] = SoftLimit(out[i]);
    // Moves on with each block, even one with no channels. Delayed starts are measured against
    // this clock, in output frames.
    clock += length;
}

void SystemImpl::AddChannelBlock(const ChannelSlot& slot, const float* block, unsigned int start, unsigned int length,
                                 float gainLeft, float gainRight, bool sending, float* target)
{
    for (unsigned int n = start; n < length; ++n)
    {
        target[n * 2] += block[n * 2] * gainLeft;
        target[n * 2 + 1] += block[n * 2 + 1] * gainRight;
    }
    // The level is in hundredths of a decibel: 0 sends at full gain and -2000, which is -20 dB, at
    // 0.1. From -10000 down nothing is sent, which saves the second loop.
    if (sending && slot.reverbLevel > -10000.0f)
    {
        const float send = std::pow(10.0f, slot.reverbLevel / 2000.0f);
        for (unsigned int n = start; n < length; ++n)
        {
            reverbSend[n * 2] += block[n * 2] * gainLeft * send;
            reverbSend[n * 2 + 1] += block[n * 2 + 1] * gainRight * send;
        }
    }
}

void SystemImpl::MixReverbs(float* out, unsigned int length)
{
    // Each active reverb works on its own copy of the shared send, so several can sound at once
    // without hearing each other.
    for (auto& reverb : reverbs)
    {
        if (!reverb->active)
            continue;
        const float dx = listenerPosition.x - reverb->position.x, dy = listenerPosition.y - reverb->position.y,
                    dz = listenerPosition.z - reverb->position.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        float weight = 1.0f;
        // Full weight up to minDistance, then a straight fall to zero at maxDistance: with 10 and
        // 30, a listener at 15 gets 0.75. Equal distances do not divide by zero, since one of the
        // first two cases then catches every distance.
        if (distance > reverb->maxDistance)
            weight = 0.0f;
        else if (distance > reverb->minDistance)
            weight = (reverb->maxDistance - distance) / (reverb->maxDistance - reverb->minDistance);
        // The wet tail alone: the dry signal is already in the output.
        const ReverbProperties& p = reverb->properties;
        float parameters[kMaxDspParameters] = {};
        // Defaults first, so that parameters not set from the properties below still hold usable
        // values.
        DefaultDspParameters(kDspReverb, parameters);
        parameters[0] = -10000.0f;
        parameters[1] = static_cast<float>(p.room);
        parameters[2] = static_cast<float>(p.roomHF);
        parameters[3] = p.decayTime;
        parameters[4] = p.decayHFRatio;
        parameters[5] = static_cast<float>(p.reflections);
        parameters[6] = p.reflectionsDelay;
        parameters[7] = static_cast<float>(p.reverb);
        parameters[8] = p.reverbDelay;
        reverb->buffer.resize(static_cast<size_t>(length) * 2);
        // A weight of zero still feeds silence through the processor, so a tail begun earlier
        // rings out after the listener has left.
        for (size_t i = 0; i < reverb->buffer.size(); ++i)
            reverb->buffer[i] = reverbSend[i] * weight;
        reverb->processor->Process(reverb->buffer.data(), length, parameters);
        for (size_t i = 0; i < reverb->buffer.size(); ++i)
            out[i] += reverb->buffer[i];
    }
}

// ---- System ----

int Debug_SetLevel(int level)
{
    if (MemoryCapture* capture = MemoryCapture::Installed())
        return capture->Enter("kit", "Debug_SetLevel", Arguments(level));
    return kOk;
}

int Memory_Initialize(void* pool, int length, MemoryAllocCallback allocate, MemoryReallocCallback reallocate,
                      MemoryFreeCallback free, uint32_t types)
{
    if (MemoryCapture* capture = MemoryCapture::Installed())
        if (int fault = capture->Enter("kit", "Memory_Initialize", Arguments(length, types)))
            return fault;
    // A pool is refused whatever the callbacks are; without one, all three callbacks must be
    // given.
    if (pool != nullptr || allocate == nullptr || reallocate == nullptr || free == nullptr)
        return pool != nullptr ? kErrUnsupported : kErrInvalidParam;
    return kOk;
}

int System_Create(System** system)
{
    auto* created = new System();
    created->m_Impl = new SystemImpl();
    // The handle is a copy of the System, so m_Impl has to be set before it is taken.
    created->m_Impl->handle = *created;
    created->m_Impl->capture = MemoryCapture::Installed();
    if (created->m_Impl->capture != nullptr)
    {
        created->m_Impl->capture->system = created;
        if (int fault = created->m_Impl->Trace("system", "System_Create", ""))
        {
            delete created->m_Impl;
            delete created;
            *system = nullptr;
            return fault;
        }
    }
    *system = created;
    return kOk;
}

// Opens a method: takes the lock, reports the call and returns early when the capture answers with
// a fault. The lock is a plain declaration, so it lasts to the end of the enclosing scope;
// wrapping the macro in a block of its own would release it at once.
#define KIT_ENTER(object, name, ...)                                      \
    Lock lock(m_Impl->mutex);                                             \
    if (int fault = m_Impl->Trace(object, name, Arguments(__VA_ARGS__))) \
        return fault;

int System::release()
{
    // Closing comes first, because it stops the output's thread, which still uses m_Impl. It also
    // closes the device before the audio subsystem is shut down below.
    close();
    StopDeviceAudio(*m_Impl);
    // The capture may already point at a System created later, so the pointer is cleared only when
    // it is this one.
    if (m_Impl->capture != nullptr && m_Impl->capture->system == this)
        m_Impl->capture->system = nullptr;
    delete m_Impl;
    delete this;
    return kOk;
}

int System::setOutput(int output)
{
    KIT_ENTER("system", "setOutput", output);
    // StartOutput reads the output kind inside init, so a change after that is refused.
    if (m_Impl->initialized)
        return kErrInitialized;
    m_Impl->output = output;
    return kOk;
}

int System::getOutput(int* output)
{
    KIT_ENTER("system", "getOutput");
    *output = m_Impl->output;
    return kOk;
}

int System::getNumDrivers(int* count)
{
    KIT_ENTER("system", "getNumDrivers");
    // A capture answers with its own count and leaves the audio hardware alone. Otherwise
    // CountDevices may start the audio subsystem, which is skipped when no sound was asked for.
    if (m_Impl->capture != nullptr)
        *count = m_Impl->capture->drivers;
    else
        *count = m_Impl->output == kOutputNoSound ? 0 : CountDevices(*m_Impl);
    return kOk;
}

int System::getDriver(int* driver)
{
    KIT_ENTER("system", "getDriver");
    *driver = m_Impl->driver;
    return kOk;
}

int System::setDriver(int driver)
{
    KIT_ENTER("system", "setDriver", driver);
    m_Impl->driver = driver;
    return kOk;
}

int System::getDriverCaps(int driver, unsigned int* caps, int* outputRate, int* speakerMode)
{
    KIT_ENTER("system", "getDriverCaps", driver);
    if (caps != nullptr)
        *caps = 0;
    if (outputRate != nullptr)
        *outputRate = kMixRate;
    if (speakerMode != nullptr)
        *speakerMode = m_Impl->capture != nullptr ? m_Impl->capture->driverSpeakerMode : 2;
    return kOk;
}

int System::setSpeakerMode(int mode)
{
    KIT_ENTER("system", "setSpeakerMode", mode);
    if (m_Impl->initialized)
        return kErrInitialized;
    m_Impl->speakerMode = mode;
    return kOk;
}

int System::getSpeakerMode(int* mode)
{
    KIT_ENTER("system", "getSpeakerMode");
    *mode = m_Impl->speakerMode;
    return kOk;
}

int System::setDSPBufferSize(unsigned int length, int count)
{
    KIT_ENTER("system", "setDSPBufferSize", length, count);
    if (m_Impl->initialized)
        return kErrInitialized;
    // The length is in frames per MixBlock. It may not change after init, because the output sizes
    // its own buffer from it.
    if (length < 16 || length > 65536 || count < 1)
        return kErrInvalidParam;
    m_Impl->dspBufferLength = length;
    m_Impl->dspBufferCount = count;
    return kOk;
}

int System::getDSPBufferSize(unsigned int* length, int* count)
{
    KIT_ENTER("system", "getDSPBufferSize");
    *length = m_Impl->dspBufferLength;
    if (count != nullptr)
        *count = m_Impl->dspBufferCount;
    return kOk;
}

int System::setStreamBufferSize(unsigned int size, TimeUnit unit)
{
    KIT_ENTER("system", "setStreamBufferSize", size, static_cast<unsigned int>(unit));
    return kOk;
}

int System::setCallback(SystemCallback callback)
{
    KIT_ENTER("system", "setCallback");
    m_Impl->systemCallback = callback;
    return kOk;
}

int System::set3DRolloffCallback(RolloffCallback callback)
{
    KIT_ENTER("system", "set3DRolloffCallback");
    m_Impl->rolloffCallback = callback;
    return kOk;
}

int System::init(int maxChannels, uint32_t flags, const void* extraDriverData)
{
    std::string extra = "null";
    if (extraDriverData != nullptr)
    {
        // Needs six readable bytes: a 32-bit number in the machine's byte order and two single
        // bytes. On a little-endian machine 1, 0, 0, 0, 2, 3 is traced as "{1, 2, 3}". The copy
        // avoids a read through a pointer that may not be aligned.
        const auto* bytes = static_cast<const uint8_t*>(extraDriverData);
        uint32_t category;
        std::memcpy(&category, bytes, 4);
        extra = "{" + Arguments(static_cast<unsigned int>(category), static_cast<int>(bytes[4]),
                                static_cast<int>(bytes[5])) + "}";
    }
    bool startOutput = false;
    {
        KIT_ENTER("system", "init", maxChannels, flags, extra);
        if (m_Impl->initialized)
            return kErrInitialized;
        if (maxChannels < 1 || maxChannels > 4093)
            return kErrInvalidParam;
        m_Impl->channels.clear();
        // The number of channels is settled here; a play that finds none free takes over a busy
        // one instead of adding to the list.
        m_Impl->channels.resize(static_cast<size_t>(maxChannels));
        auto master = std::make_unique<GroupData>();
        master->system = m_Impl;
        master->name = "master";
        // The raw pointers are taken before the owner moves into groups, and stay valid because
        // the move does not relocate the object.
        master->handle.m_Data = master.get();
        m_Impl->master = master.get();
        m_Impl->groups.push_back(std::move(master));
        m_Impl->initialized = true;
        // With a capture no output is started, so no thread or device mixes on its own.
        startOutput = m_Impl->capture == nullptr;
    }
    // The output's thread takes the lock to mix, under the audio device's own lock: start it
    // without holding ours, as close() stops it before taking ours.
    if (startOutput)
    {
        const int result = StartOutput(*m_Impl);
        if (result != kOk)
        {
            Lock lock(m_Impl->mutex);
            m_Impl->initialized = false;
            m_Impl->groups.clear();
            m_Impl->master = nullptr;
            return result;
        }
    }
    return kOk;
}

int System::close()
{
    {
        // The braces release the lock before the output is stopped: StopOutput waits for the
        // mixing thread, which could itself be waiting for this lock to finish its block.
        KIT_ENTER("system", "close");
    }
    // The output's thread takes the lock to mix: stop it before holding the lock.
    StopOutput(*m_Impl);
    Lock lock(m_Impl->mutex);
    // Channels go first, since stopping one writes to the units in its chain, which are destroyed
    // just below.
    for (ChannelSlot& slot : m_Impl->channels)
        if (slot.active)
            StopChannelSlot(slot);
    // Sounds, units, reverbs and groups hold the handles that callers were given, so those
    // pointers are dead from here on.
    m_Impl->sounds.clear();
    m_Impl->units.clear();
    m_Impl->reverbs.clear();
    m_Impl->groups.clear();
    m_Impl->master = nullptr;
    m_Impl->initialized = false;
    return kOk;
}

// Recomputes gain, pan and pitch of the active 3D channels from the positions set since the last
// call. The mixer reads the three values for each block, so without calls to update a moving
// source stays where it was heard last.
int System::update()
{
    KIT_ENTER("system", "update");
    if (!m_Impl->initialized)
        return kErrUninitialized;
    SystemImpl& system = *m_Impl;
    // Up crossed with forward: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0, 0).
    Vector right = Cross(system.listenerUp, system.listenerForward);
    // The speed of sound in metres per second, turned into world units: a factor of 100 gives
    // 34000.
    const float speedOfSound = 340.0f * system.distanceFactor;
    for (size_t index = 0; index < system.channels.size(); ++index)
    {
        ChannelSlot& slot = system.channels[index];
        if (!slot.active || (slot.mode & kMode3D) == 0)
            continue;
        Vector offset{slot.position3D.x - system.listenerPosition.x, slot.position3D.y - system.listenerPosition.y,
                      slot.position3D.z - system.listenerPosition.z};
        float distance = std::sqrt(Dot(offset, offset));
        // The callback gets a handle with the current generation. It runs under the lock and sees
        // the true distance, which is not clamped.
        Channel handle(this, static_cast<uint32_t>(index), slot.generation);
        if ((slot.mode & kModeCustomRolloff3D) != 0 && system.rolloffCallback != nullptr)
            slot.gain3D = system.rolloffCallback(handle, distance);
        else
        {
            float clamped = std::clamp(distance, slot.minDistance, slot.maxDistance);
            // The inverse distance curve: with a minDistance of 10 and a scale of 1, a source at
            // 40 gets 10 / (10 + 30) = 0.25. Beyond maxDistance the gain stays level, and the
            // small floor prevents a division by zero when minDistance is 0.
            slot.gain3D = slot.minDistance /
                          std::max(1e-6f, slot.minDistance + system.rolloffScale * (clamped - slot.minDistance));
        }
        // Pan from the side of the listener the source is on, narrowed as the spread widens.
        float side = distance > 1e-6f ? Dot(offset, right) / distance : 0.0f;
        // A source fully to the right has side 1; a spread of 180 halves that and 360 puts it in
        // the centre.
        slot.pan3D = side * (1.0f - std::clamp(slot.spread, 0.0f, 360.0f) / 360.0f);
        // Doppler from both velocities along the line between them.
        float pitch = 1.0f;
        // At zero distance there is no line to measure speeds along, and dividing by it would
        // fail, so the pitch stays 1, as it does when either scale is off.
        if (distance > 1e-6f && system.dopplerScale > 0.0f && slot.dopplerLevel > 0.0f)
        {
            float listenerSpeed = Dot(system.listenerVelocity, offset) / distance;
            float sourceSpeed = Dot(slot.velocity3D, offset) / distance;
            float scale = system.dopplerScale * slot.dopplerLevel;
            float toward = std::clamp(speedOfSound - sourceSpeed * scale, speedOfSound * 0.1f, speedOfSound * 10.0f);
            pitch = std::clamp((speedOfSound + listenerSpeed * scale) / toward, 0.1f, 10.0f);
        }
        slot.pitch3D = pitch;
    }
    return kOk;
}

int System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    KIT_ENTER("system", "set3DSettings", dopplerScale, distanceFactor, rolloffScale);
    // Stored only; the channels take the new values up at the next update.
    m_Impl->dopplerScale = dopplerScale;
    m_Impl->distanceFactor = distanceFactor;
    m_Impl->rolloffScale = rolloffScale;
    return kOk;
}

int System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                    const Vector* forward, const Vector* up)
{
    KIT_ENTER("system", "set3DListenerAttributes", listener);
    // There is a single listener, number 0. Null pointers leave the matching attribute as it was.
    if (listener != 0)
        return kErrInvalidParam;
    if (position != nullptr)
        m_Impl->listenerPosition = *position;
    if (velocity != nullptr)
        m_Impl->listenerVelocity = *velocity;
    if (forward != nullptr)
        m_Impl->listenerForward = *forward;
    if (up != nullptr)
        m_Impl->listenerUp = *up;
    return kOk;
}

// Splits the 64-bit frame count into halves: 4294967297 gives high 1 and low 1.
int System::getDSPClock(unsigned int* high, unsigned int* low)
{
    KIT_ENTER("system", "getDSPClock");
    *high = static_cast<unsigned int>(m_Impl->clock >> 32);
    *low = static_cast<unsigned int>(m_Impl->clock);
    return kOk;
}

int System::getSoftwareFormat(int* sampleRate, int* format, int* outputChannels, int* maxInputChannels)
{
    KIT_ENTER("system", "getSoftwareFormat");
    if (sampleRate != nullptr)
        *sampleRate = kMixRate;
    if (format != nullptr)
        *format = kFormatPcmFloat;
    if (outputChannels != nullptr)
        *outputChannels = kMixChannels;
    // Every chain of units runs on the mix's stereo.
    if (maxInputChannels != nullptr)
        *maxInputChannels = kMixChannels;
    return kOk;
}

int System::getMasterChannelGroup(ChannelGroup** group)
{
    KIT_ENTER("system", "getMasterChannelGroup");
    // The master exists from init to close; outside that span there is nothing to hand out.
    if (m_Impl->master == nullptr)
        return kErrUninitialized;
    *group = &m_Impl->master->handle;
    return kOk;
}

int System::createChannelGroup(const char* name, ChannelGroup** group)
{
    KIT_ENTER("system", "createChannelGroup", name);
    if (m_Impl->master == nullptr)
        return kErrUninitialized;
    auto created = std::make_unique<GroupData>();
    created->system = m_Impl;
    created->name = name != nullptr ? name : "";
    created->handle.m_Data = created.get();
    // A new group plays into the master until it is added elsewhere.
    created->parent = m_Impl->master;
    // The parent keeps a plain pointer, while ownership goes to groups below.
    m_Impl->master->children.push_back(created.get());
    *group = &created->handle;
    m_Impl->groups.push_back(std::move(created));
    return kOk;
}

// Opens a sound from a PCM callback, user file callbacks, memory or a file, then keeps it in one
// of three forms that playSound tells apart: a stream with one decoder, compressed bytes that each
// play decodes for itself, or samples decoded in full. Until the end the data belongs to a local
// pointer, so an early return frees it and leaves *sound null.
int System::createSound(const char* nameOrData, uint32_t mode, CreateSoundInfo* info, Sound** sound)
{
    KIT_ENTER("system", "createSound", mode, info != nullptr ? info->suggestedSoundType : 0);
    *sound = nullptr;
    if (!m_Impl->initialized)
        return kErrUninitialized;
    CreateSoundInfo settings = info != nullptr ? *info : CreateSoundInfo{};
    auto data = std::make_unique<SoundData>();
    data->system = m_Impl;
    data->handle.m_Data = data.get();
    data->mode = mode;
    data->info = settings;
    data->userData = settings.userData;
    std::unique_ptr<SoundDecoder> decoder;
    if ((mode & kModeOpenUser) != 0)
    {
        if (settings.numChannels < 1 || settings.numChannels > 16 || settings.defaultFrequency < 1)
            return kErrInvalidParam;
        decoder = MakePcmCallbackDecoder(&data->handle, settings);
        data->userPcm = true;
    }
    else
    {
        std::unique_ptr<SoundBytes> bytes;
        int result = kOk;
        if (settings.userOpen != nullptr)
            result = OpenCallbackBytes(nameOrData, settings, &bytes);
        else if ((mode & (kModeOpenMemory | kModeOpenMemoryPoint)) != 0)
        {
            if (nameOrData == nullptr)
                return kErrInvalidParam;
            const auto* begin = reinterpret_cast<const uint8_t*>(nameOrData);
            // The bytes are copied, for both memory modes, so the caller's buffer is not needed
            // after this call.
            data->compressed = std::make_shared<const std::vector<uint8_t>>(begin, begin + settings.length);
            bytes = MakeMemoryBytes(data->compressed);
        }
        else
        {
            if (nameOrData == nullptr)
                return kErrInvalidParam;
            std::string path;
            if ((mode & kModeUnicode) != 0)
            {
                // UTF-16 name ending in a zero unit.
                const auto* units = reinterpret_cast<const uint8_t*>(nameOrData);
                // Goes two bytes at a time, low byte first, and builds UTF-8 for OpenFileBytes.
                for (size_t i = 0;; i += 2)
                {
                    uint32_t unit = units[i] | (units[i + 1] << 8);
                    if (unit == 0)
                        break;
                    if (unit >= 0xD800 && unit < 0xDC00)
                    {
                        uint32_t low = units[i + 2] | (units[i + 3] << 8);
                        // A surrogate pair makes one code point: D83D and DE00 give 0x10000 +
                        // 0xF400 + 0x200 = 0x1F600, written below as F0 9F 98 80. The extra step
                        // skips the second half.
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                        i += 2;
                    }
                    if (unit < 0x80)
                        path += static_cast<char>(unit);
                    else if (unit < 0x800)
                    {
                        path += static_cast<char>(0xC0 | (unit >> 6));
                        path += static_cast<char>(0x80 | (unit & 0x3F));
                    }
                    else if (unit < 0x10000)
                    {
                        // Three bytes for the rest of the 16-bit range: 20AC becomes E2 82 AC.
                        path += static_cast<char>(0xE0 | (unit >> 12));
                        path += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                        path += static_cast<char>(0x80 | (unit & 0x3F));
                    }
                    else
                    {
                        path += static_cast<char>(0xF0 | (unit >> 18));
                        path += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
                        path += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                        path += static_cast<char>(0x80 | (unit & 0x3F));
                    }
                }
            }
            else
                path = nameOrData;
            result = OpenFileBytes(path.c_str(), settings.fileOffset, settings.length, &bytes);
        }
        if (result != kOk)
            return result;
        // A compressed sample keeps its bytes in memory, read from any source once.
        if ((mode & kModeCreateCompressedSample) != 0 && (mode & kModeCreateStream) == 0 && !data->compressed)
        {
            auto all = std::make_shared<std::vector<uint8_t>>(bytes->Size());
            unsigned int read = 0;
            bytes->Read(all->data(), static_cast<unsigned int>(all->size()), &read);
            // Cut to what was really read, so a source that delivers less than its size leaves no
            // zeros at the end.
            all->resize(read);
            data->compressed = all;
            bytes = MakeMemoryBytes(data->compressed);
        }
        result = OpenDecoder(std::move(bytes), mode, settings, &decoder);
        if (result != kOk)
            return result;
    }
    // Taken now, because the decoder is moved away or dropped in the branches below.
    data->format = decoder->Format();
    // A PCM callback plays as a stream unless a sample is asked for explicitly. In the compressed
    // case the decoder has served to read the format and is dropped.
    if ((mode & kModeCreateStream) != 0 || (data->userPcm && (mode & kModeCreateSample) == 0))
        data->stream = std::move(decoder);
    else if ((mode & kModeCreateCompressedSample) != 0 && data->compressed)
        decoder.reset();
    else
    {
        // A sample: everything decoded now.
        const int channels = std::max(1, data->format.channels);
        std::vector<float> block(4096 * static_cast<size_t>(channels));
        for (;;)
        {
            unsigned int got = 0;
            decoder->ReadFrames(block.data(), 4096, &got);
            data->pcm.insert(data->pcm.end(), block.begin(), block.begin() + got * channels);
            // A short read ends the sound. A PCM callback may go on delivering forever, so it also
            // stops once the announced length is reached.
            if (got < 4096 || (data->userPcm && data->pcm.size() / channels >= data->format.lengthFrames))
                break;
        }
        // Replaces the announced length with the number of frames that were decoded.
        data->format.lengthFrames = data->pcm.size() / channels;
        // playSound opens a decoder whenever compressed bytes are present, so they have to go for
        // the samples to be used.
        data->compressed.reset();
    }
    *sound = &data->handle;
    m_Impl->sounds.push_back(std::move(data));
    return kOk;
}

// Picks a slot, frees it and fills it for the new play. A valid index is taken even when busy; any
// other value means the first free slot, or a stolen one. On failure *channel stays an empty
// handle.
int System::playSound(int channelIndex, Sound* sound, bool paused, Channel* channel)
{
    KIT_ENTER("system", "playSound", channelIndex, paused);
    *channel = Channel();
    if (!m_Impl->initialized)
        return kErrUninitialized;
    if (sound == nullptr || sound->m_Data == nullptr)
        return kErrInvalidParam;
    SoundData& data = *sound->m_Data;
    std::vector<ChannelSlot>& slots = m_Impl->channels;
    // One past the end stands for no slot found yet.
    size_t index = slots.size();
    if (channelIndex >= 0 && static_cast<size_t>(channelIndex) < slots.size())
        index = static_cast<size_t>(channelIndex);
    else
    {
        for (size_t i = 0; i < slots.size() && index == slots.size(); ++i)
            if (!slots[i].active)
                index = i;
        if (index == slots.size())
        {
            // All busy: steal the least important voice (the highest priority number).
            index = 0;
            // The comparison is strict, so of equal priorities the lowest index goes: with 128,
            // 200 and 200 channel 1 is taken.
            for (size_t i = 1; i < slots.size(); ++i)
                if (slots[i].priority > slots[index].priority)
                    index = i;
        }
    }
    // A stream has one decoder: a new play takes it from the channel playing it.
    if (data.stream)
    {
        for (ChannelSlot& other : slots)
            if (other.active && other.sound == &data)
                StopChannelSlot(other);
        // Rewound after the old channel has let go, so the new play starts at the first frame.
        data.stream->SeekFrame(0);
    }
    ChannelSlot& slot = slots[index];
    if (slot.active)
        StopChannelSlot(slot);
    // The reset below would take the generation back to its default and let handles of earlier
    // plays match again, so the number is carried over.
    uint32_t generation = slot.generation;
    slot = ChannelSlot{};
    slot.generation = generation;
    slot.active = true;
    slot.sound = &data;
    if (data.stream)
        slot.decoder = data.stream.get();
    else if (data.compressed)
    {
        // Each play gets its own decoder over the shared bytes, so one compressed sound can
        // overlap itself.
        std::unique_ptr<SoundDecoder> decoder;
        int result = OpenDecoder(MakeMemoryBytes(data.compressed), data.mode, data.info, &decoder);
        if (result != kOk)
        {
            // Leaves the slot free again and its generation raised, as after a normal stop.
            StopChannelSlot(slot);
            return result;
        }
        slot.ownDecoder = std::move(decoder);
        slot.decoder = slot.ownDecoder.get();
    }
    slot.frequency = static_cast<float>(data.format.frequency);
    slot.mode = data.mode;
    slot.paused = paused;
    slot.group = m_Impl->master;
    *channel = Channel(this, static_cast<uint32_t>(index), slot.generation);
    return kOk;
}

int System::playDSP(int channelIndex, DSP* unit, bool paused, Channel* channel)
{
    KIT_ENTER("system", "playDSP", channelIndex, paused);
    *channel = Channel();
    if (!m_Impl->initialized)
        return kErrUninitialized;
    if (unit == nullptr || unit->m_Data == nullptr)
        return kErrInvalidParam;
    std::vector<ChannelSlot>& slots = m_Impl->channels;
    size_t index = slots.size();
    if (channelIndex >= 0 && static_cast<size_t>(channelIndex) < slots.size())
        index = static_cast<size_t>(channelIndex);
    else
    {
        for (size_t i = 0; i < slots.size() && index == slots.size(); ++i)
            if (!slots[i].active)
                index = i;
        if (index == slots.size())
        {
            index = 0;
            for (size_t i = 1; i < slots.size(); ++i)
                if (slots[i].priority > slots[index].priority)
                    index = i;
        }
    }
    // A unit runs in one place at a time, so it leaves its old chain or channel first. Done after
    // the slot is filled, this would stop the new channel too, as it looks for channels with this
    // generator.
    DetachUnit(*m_Impl, *unit->m_Data);
    ChannelSlot& slot = slots[index];
    if (slot.active)
        StopChannelSlot(slot);
    uint32_t generation = slot.generation;
    slot = ChannelSlot{};
    slot.generation = generation;
    slot.active = true;
    slot.generator = unit->m_Data;
    slot.frequency = static_cast<float>(kMixRate);
    // The 2D mode keeps update from placing the channel. Nothing in the mixer ends a generator by
    // itself: it plays until it is stopped or its slot is taken.
    slot.mode = kMode2D | kModeLoopNormal | kModeCustomRolloff3D;
    slot.paused = paused;
    slot.group = m_Impl->master;
    *channel = Channel(this, static_cast<uint32_t>(index), slot.generation);
    return kOk;
}

int System::createDSPByType(int type, DSP** unit)
{
    KIT_ENTER("system", "createDSPByType", type);
    *unit = nullptr;
    auto processor = MakeDspProcessor(type);
    if (!processor)
        return kErrUnsupported;
    auto data = std::make_unique<DspData>();
    data->system = m_Impl;
    data->handle.m_Data = data.get();
    data->type = type;
    data->processor = std::move(processor);
    // The processor reads its settings from this array on each block, so it must be filled before
    // the unit can run.
    DefaultDspParameters(type, data->parameters);
    *unit = &data->handle;
    m_Impl->units.push_back(std::move(data));
    return kOk;
}

int System::createReverb(Reverb** reverb)
{
    KIT_ENTER("system", "createReverb");
    *reverb = nullptr;
    if (!m_Impl->initialized)
        return kErrUninitialized;
    auto data = std::make_unique<ReverbData>();
    data->system = m_Impl;
    data->handle.m_Data = data.get();
    // Each reverb has a processor of its own, so that their tails do not mix.
    data->processor = MakeDspProcessor(kDspReverb);
    *reverb = &data->handle;
    m_Impl->reverbs.push_back(std::move(data));
    return kOk;
}

int System::createDSP(const DspDescription* description, DSP** unit)
{
    KIT_ENTER("system", "createDSP", description != nullptr ? description->name : "");
    *unit = nullptr;
    if (description == nullptr)
        return kErrInvalidParam;
    auto data = std::make_unique<DspData>();
    data->system = m_Impl;
    data->handle.m_Data = data.get();
    // The description is copied, but the callbacks and user data it points to must outlive the
    // unit. No processor is set: RunUnit goes by the read callback.
    data->description = *description;
    data->userData = description->userData;
    *unit = &data->handle;
    m_Impl->units.push_back(std::move(data));
    return kOk;
}

// Counts occupied slots, so paused channels and those waiting for a delayed start are included.
int System::getChannelsPlaying(int* count)
{
    KIT_ENTER("system", "getChannelsPlaying");
    *count = static_cast<int>(std::count_if(m_Impl->channels.begin(), m_Impl->channels.end(),
                                            [](const ChannelSlot& slot) { return slot.active; }));
    return kOk;
}
#undef KIT_ENTER
}  // namespace SoundKit
