// Channels, sounds, groups and units: each call takes the system's lock, logs itself to a capture,
// and answers kErrInvalidHandle for a channel that ended.
#include <algorithm>
#include <cstring>

#include "Platform/SoundKit/SoundKitInternal.h"

namespace SoundKit
{
namespace
{
using ObjectLock = std::lock_guard<std::recursive_mutex>;

std::string ObjectArgument(int value) { return std::to_string(value); }
std::string ObjectArgument(unsigned int value) { return std::to_string(value); }
// Without this overload a bool would promote to int and be logged as 1 or 0. A pointer other than
// a char pointer would also convert to bool here and be logged as "true", so the calls below leave
// such arguments out of their trace.
std::string ObjectArgument(bool value) { return value ? "true" : "false"; }
std::string ObjectArgument(float value) { return FormatFloat(value); }
// Takes a C string, so a null name can be logged as "null"; callers that hold a std::string pass
// its c_str().
std::string ObjectArgument(const char* value) { return value != nullptr ? value : "null"; }

// Builds the argument text of one traced call: the fold appends the values from left to right, so
// (3, true) gives "3, true". With no values the fold does nothing and the text stays empty.
template <typename... Values>
std::string ObjectArguments(const Values&... values)
{
    std::string text;
    ((text += (text.empty() ? "" : ", ") + ObjectArgument(values)), ...);
    return text;
}

// Turns a channel handle into its slot, or null when the handle no longer names a live channel.
// Slots are reused, so the index alone proves nothing: a handle made at generation 1 stops
// matching once its slot has moved on to generation 2. Call it with the system's lock held, and
// don't keep the pointer after the lock is dropped, since another thread may then end the channel
// and reuse the slot.
ChannelSlot* FindSlot(const Channel& channel)
{
    std::vector<ChannelSlot>& slots = channel.m_System->m_Impl->channels;
    if (channel.m_Index >= slots.size())
        return nullptr;
    ChannelSlot& slot = slots[channel.m_Index];
    return slot.active && slot.generation == channel.m_Generation ? &slot : nullptr;
}

}  // namespace

// ---- Channel ----

#define CHANNEL_ENTER(callName, ...)                                                                   \
    if (m_System == nullptr || m_System->m_Impl == nullptr)                                        \
        return kErrInvalidHandle;                                                                  \
    ObjectLock lock(m_System->m_Impl->mutex);                                                      \
    if (int fault = m_System->m_Impl->Trace("channel", callName, ObjectArguments(__VA_ARGS__)))        \
        return fault;                                                                              \
    ChannelSlot* slot = FindSlot(*this);                                                           \
    if (slot == nullptr)                                                                           \
        return kErrInvalidHandle;

int Channel::stop()
{
    // The macro declares `lock` and `slot` in the method's own scope, so the lock is held until
    // the method returns. Its order matters: the trace comes before the slot lookup, so a call on
    // an ended channel is still logged, and a nonzero result from Trace ends the call before any
    // state changes.
    CHANNEL_ENTER("stop");
    StopChannelSlot(*slot);
    return kOk;
}

int Channel::setPaused(bool paused)
{
    CHANNEL_ENTER("setPaused", paused);
    slot->paused = paused;
    return kOk;
}

int Channel::getPaused(bool* paused)
{
    CHANNEL_ENTER("getPaused");
    *paused = slot->paused;
    return kOk;
}

// The answer is set to false before the macro can return, so a caller that ignores the error code
// still reads false for an ended channel. Reaching the end of the macro is itself the proof of
// playing: a paused or muted channel therefore counts as playing too.
int Channel::isPlaying(bool* playing)
{
    *playing = false;
    CHANNEL_ENTER("isPlaying");
    *playing = true;
    return kOk;
}

int Channel::setVolume(float volume)
{
    CHANNEL_ENTER("setVolume", volume);
    // Stored as given, with no clamp, unlike the frequency and pan below.
    slot->volume = volume;
    return kOk;
}

int Channel::getVolume(float* volume)
{
    CHANNEL_ENTER("getVolume");
    *volume = slot->volume;
    return kOk;
}

int Channel::setFrequency(float frequency)
{
    CHANNEL_ENTER("setFrequency", frequency);
    // Out-of-range requests are pulled into range and still answer kOk: a negative frequency
    // becomes 0, and the top is 256 times the mix rate. getFrequency reports the clamped value,
    // not the requested one.
    slot->frequency = std::clamp(frequency, 0.0f, kMixRate * 256.0f);
    return kOk;
}

int Channel::getFrequency(float* frequency)
{
    CHANNEL_ENTER("getFrequency");
    *frequency = slot->frequency;
    return kOk;
}

int Channel::setPan(float pan)
{
    CHANNEL_ENTER("setPan", pan);
    slot->pan = std::clamp(pan, -1.0f, 1.0f);
    return kOk;
}

int Channel::setMute(bool mute)
{
    CHANNEL_ENTER("setMute", mute);
    slot->mute = mute;
    return kOk;
}

int Channel::setPriority(int priority)
{
    CHANNEL_ENTER("setPriority", priority);
    // Refused instead of clamped, and both ends are allowed: 0 and 256 pass, -1 and 257 leave the
    // old priority in place.
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    slot->priority = priority;
    return kOk;
}

int Channel::setMode(uint32_t mode)
{
    CHANNEL_ENTER("setMode", static_cast<unsigned int>(mode));
    // Only the loop and 2D/3D choices change on a playing channel.
    const uint32_t loops = kModeLoopOff | kModeLoopNormal | kModeLoopBidi;
    // Each family of flags is replaced as a whole, and only if the caller names one of its
    // members. Passing just kMode3D to a looping 2D channel makes it 3D and keeps its loop flag;
    // other flags in `mode` are ignored without an error.
    if ((mode & loops) != 0)
        slot->mode = (slot->mode & ~loops) | (mode & loops);
    if ((mode & (kMode2D | kMode3D)) != 0)
        slot->mode = (slot->mode & ~(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    return kOk;
}

int Channel::setLoopCount(int count)
{
    CHANNEL_ENTER("setLoopCount", count);
    slot->loopCount = count;
    return kOk;
}

// Moves the channel to a place in its sound, converting from the caller's unit to frames first.
// The checks and the decoder's seek come before any write to the slot, so a refused position
// leaves the window and the play position as they were.
int Channel::setPosition(unsigned int position, TimeUnit unit)
{
    CHANNEL_ENTER("setPosition", position, static_cast<unsigned int>(unit));
    // A generator channel has no sound, so this return must stay ahead of the read of slot->sound
    // below. The request is accepted and changes nothing.
    if (slot->generator != nullptr)
        return kOk;
    const SoundFormatInfo& format = slot->sound->format;
    uint64_t frame = position;
    // The product is taken in 64 bits and before the division, so neither large positions nor
    // fractions of a second are lost: 1500 ms at 44100 Hz is 66150000 / 1000 = frame 66150. A byte
    // position rounds down to a whole frame, so byte 4001 of a sound with 4-byte frames is frame
    // 1000.
    if (unit == kTimeUnitMs)
        frame = static_cast<uint64_t>(position) * static_cast<uint64_t>(format.frequency) / 1000;
    else if (unit == kTimeUnitPcmBytes)
        frame = position / static_cast<unsigned int>(std::max(1, BytesPerSample(format.format) * format.channels));
    else if (unit != kTimeUnitPcm)
        return kErrInvalidParam;
    // The end itself is out of range: with 1000 frames, 999 is the last position accepted. A
    // length of 0 switches the check off.
    if (format.lengthFrames != 0 && frame >= format.lengthFrames)
        return kErrInvalidParam;
    if (slot->decoder != nullptr)
    {
        // Sounds marked userPcm answer kOk here without seeking, so the channel's position stays
        // where it was.
        if (slot->sound->userPcm)
            return kOk;
        int result = slot->decoder->SeekFrame(frame);
        if (result != kOk)
            return result;
        // The frames already decoded belong to the old place. The window is emptied and its start
        // moved to the new frame together, because windowStart gives the frame number of the
        // window's first entry. The ended flag is cleared as well, or a channel whose decoder had
        // run out would still be marked as finished after seeking back.
        slot->window.clear();
        slot->windowStart = frame;
        slot->decoderEnded = false;
    }
    // The position restarts within the sound's first pass, so any loops counted into the old
    // logical frame are dropped. For a sample held as decoded frames this is the one change a seek
    // makes.
    slot->position = static_cast<double>(frame);
    return kOk;
}

int Channel::getPosition(unsigned int* position, TimeUnit unit)
{
    CHANNEL_ENTER("getPosition", static_cast<unsigned int>(unit));
    if (slot->generator != nullptr)
    {
        *position = 0;
        return kOk;
    }
    const SoundFormatInfo& format = slot->sound->format;
    // The play position goes on counting through loops, so it is folded back into the sound:
    // logical frame 2500 of a 1000-frame sound is reported as 500. The cast drops the fraction
    // between two frames, and a length of 0 skips the fold, which would otherwise divide by zero.
    uint64_t frame = static_cast<uint64_t>(slot->position);
    if (format.lengthFrames != 0)
        frame %= format.lengthFrames;
    // The reverse of setPosition's conversion: frame 66150 at 44100 Hz gives 1500 ms. A unit that
    // is neither milliseconds nor bytes is answered in frames here, whereas setPosition refuses
    // units it doesn't know.
    if (unit == kTimeUnitMs)
        *position = static_cast<unsigned int>(frame * 1000 / static_cast<uint64_t>(std::max(1, format.frequency)));
    else if (unit == kTimeUnitPcmBytes)
        *position = static_cast<unsigned int>(frame * BytesPerSample(format.format) * format.channels);
    else
        *position = static_cast<unsigned int>(frame);
    return kOk;
}

int Channel::setDelay(int type, unsigned int high, unsigned int low)
{
    CHANNEL_ENTER("setDelay", type, high, low);
    // Type 1 is the one delay kind accepted, here and in getDelay; other values leave the slot
    // unchanged.
    if (type != 1)
        return kErrInvalidParam;
    slot->delayed = true;
    // Joins the two halves into one 64-bit start: high 1 and low 5 make 4294967301. The cast must
    // come before the shift, since shifting a 32-bit value by 32 is undefined. getDelay splits the
    // value the same way.
    slot->delayStart = (static_cast<uint64_t>(high) << 32) | low;
    return kOk;
}

int Channel::getDelay(int type, unsigned int* high, unsigned int* low)
{
    CHANNEL_ENTER("getDelay", type);
    if (type != 1)
        return kErrInvalidParam;
    *high = static_cast<unsigned int>(slot->delayStart >> 32);
    *low = static_cast<unsigned int>(slot->delayStart);
    return kOk;
}

int Channel::setChannelGroup(ChannelGroup* group)
{
    CHANNEL_ENTER("setChannelGroup", group != nullptr ? group->m_Data->name.c_str() : "master");
    // Membership lives in the slot alone: groups keep no list of their channels, so there is
    // nothing to unlink from the old group. A null group means the master.
    slot->group = group != nullptr ? group->m_Data : m_System->m_Impl->master;
    return kOk;
}

int Channel::getCurrentSound(Sound** sound)
{
    // Hands out the address of the handle stored inside the sound's own record, so the pointer is
    // good until that sound is released. A channel playing a generator yields null.
    CHANNEL_ENTER("getCurrentSound");
    *sound = slot->sound != nullptr ? &slot->sound->handle : nullptr;
    return kOk;
}

int Channel::setUserData(void* data)
{
    CHANNEL_ENTER("setUserData");
    slot->userData = data;
    return kOk;
}

int Channel::getUserData(void** data)
{
    CHANNEL_ENTER("getUserData");
    *data = slot->userData;
    return kOk;
}

int Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    CHANNEL_ENTER("set3DAttributes");
    // Either pointer may be null, which keeps the stored vector; a caller can move the channel
    // without touching its velocity.
    if (position != nullptr)
        slot->position3D = *position;
    if (velocity != nullptr)
        slot->velocity3D = *velocity;
    return kOk;
}

int Channel::get3DAttributes(Vector* position, Vector* velocity)
{
    CHANNEL_ENTER("get3DAttributes");
    if (position != nullptr)
        *position = slot->position3D;
    if (velocity != nullptr)
        *velocity = slot->velocity3D;
    return kOk;
}

int Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    CHANNEL_ENTER("set3DMinMaxDistance", minDistance, maxDistance);
    // Equal distances are allowed; a negative minimum or a maximum below it is refused, and both
    // old values are then kept.
    if (minDistance < 0.0f || maxDistance < minDistance)
        return kErrInvalidParam;
    slot->minDistance = minDistance;
    slot->maxDistance = maxDistance;
    return kOk;
}

int Channel::set3DPanLevel(float level)
{
    CHANNEL_ENTER("set3DPanLevel", level);
    slot->panLevel = std::clamp(level, 0.0f, 1.0f);
    return kOk;
}

int Channel::set3DSpread(float angle)
{
    CHANNEL_ENTER("set3DSpread", angle);
    // Limits the angle to a full circle in degrees; the pan level above and the Doppler level
    // below are clamped the same way, to 0..1 and 0..5.
    slot->spread = std::clamp(angle, 0.0f, 360.0f);
    return kOk;
}

int Channel::set3DDopplerLevel(float level)
{
    CHANNEL_ENTER("set3DDopplerLevel", level);
    slot->dopplerLevel = std::clamp(level, 0.0f, 5.0f);
    return kOk;
}

int Channel::setReverbLevel(float level)
{
    CHANNEL_ENTER("setReverbLevel", level);
    slot->reverbLevel = level;
    return kOk;
}

int Channel::addDSP(DSP* unit)
{
    CHANNEL_ENTER("addDSP");
    if (unit == nullptr || unit->m_Data == nullptr)
        return kErrInvalidParam;
    // A unit sits in one chain at a time, so it leaves its old one before joining this one at the
    // end. Adding a unit the channel already holds therefore moves it to the end instead of
    // listing it twice. The channel index is written last, as the link back from the unit to its
    // new chain.
    DetachUnit(*m_System->m_Impl, *unit->m_Data);
    slot->units.push_back(unit->m_Data);
    unit->m_Data->channelIndex = static_cast<int>(m_Index);
    return kOk;
}

int Channel::getAudibility(float* audibility)
{
    // Combines the channel's own volume with the distance gain last computed by update(): volume
    // 0.5 and gain 0.5 give 0.25 in 3D, and 0.5 in 2D. Mute, pause and group volumes don't enter
    // into it.
    CHANNEL_ENTER("getAudibility");
    *audibility = slot->volume * ((slot->mode & kMode3D) != 0 ? slot->gain3D : 1.0f);
    return kOk;
}
#undef CHANNEL_ENTER

// ---- Sound ----

#define SOUND_ENTER(callName, ...)                                                                  \
    if (m_Data == nullptr)                                                                      \
        return kErrInvalidHandle;                                                               \
    SystemImpl& system = *m_Data->system;                                                       \
    ObjectLock lock(system.mutex);                                                              \
    if (int fault = system.Trace("sound", callName, ObjectArguments(__VA_ARGS__)))                  \
        return fault;

// Ends every channel playing the sound before destroying it, because slots hold plain pointers to
// the record.
int Sound::release()
{
    SOUND_ENTER("release");
    for (ChannelSlot& slot : system.channels)
        if (slot.active && slot.sound == m_Data)
            StopChannelSlot(slot);
    auto& sounds = system.sounds;
    // The handle being called may live inside the record that is about to be destroyed. remove_if
    // can destroy that record partway through its pass, when a later pointer is moved over it, so
    // the predicate compares with a local copy and doesn't read m_Data again. The lock is
    // unaffected, as it belongs to the system.
    SoundData* data = m_Data;
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [data](const auto& s) { return s.get() == data; }),
                 sounds.end());
    return kOk;
}

int Sound::getLength(unsigned int* length, TimeUnit unit)
{
    SOUND_ENTER("getLength", static_cast<unsigned int>(unit));
    const SoundFormatInfo& format = m_Data->format;
    uint64_t frames = format.lengthFrames;
    // Fractions of a millisecond are cut off: 1000 frames at 44100 Hz is reported as 22 ms. A
    // stored length of 0 comes out as 0 in each unit, and an unknown unit leaves the output
    // unwritten.
    if (unit == kTimeUnitMs)
        *length = static_cast<unsigned int>(frames * 1000 / static_cast<uint64_t>(std::max(1, format.frequency)));
    else if (unit == kTimeUnitPcm)
        *length = static_cast<unsigned int>(frames);
    else if (unit == kTimeUnitPcmBytes)
        *length = static_cast<unsigned int>(frames * BytesPerSample(format.format) * format.channels);
    else
        return kErrInvalidParam;
    return kOk;
}

int Sound::getFormat(int* type, int* format, int* channels, int* bits)
{
    SOUND_ENTER("getFormat");
    if (type != nullptr)
        *type = m_Data->format.type;
    if (format != nullptr)
        *format = m_Data->format.format;
    if (channels != nullptr)
        *channels = m_Data->format.channels;
    if (bits != nullptr)
        *bits = m_Data->format.bits;
    return kOk;
}

int Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    SOUND_ENTER("getDefaults");
    // The frequency is the sound's own; the other three are fixed and equal to the values a fresh
    // ChannelSlot starts with, so the two places must be changed together. Null outputs are
    // skipped.
    if (frequency != nullptr)
        *frequency = static_cast<float>(m_Data->format.frequency);
    if (volume != nullptr)
        *volume = 1.0f;
    if (pan != nullptr)
        *pan = 0.0f;
    if (priority != nullptr)
        *priority = 128;
    return kOk;
}

int Sound::getMode(uint32_t* mode)
{
    SOUND_ENTER("getMode");
    *mode = m_Data->mode;
    return kOk;
}

int Sound::setMode(uint32_t mode)
{
    SOUND_ENTER("setMode", static_cast<unsigned int>(mode));
    const uint32_t loops = kModeLoopOff | kModeLoopNormal | kModeLoopBidi;
    // Follows the same replace-by-family rule as Channel::setMode, but changes the sound's record
    // alone: channels already playing it keep the mode in their own slots.
    if ((mode & loops) != 0)
        m_Data->mode = (m_Data->mode & ~loops) | (mode & loops);
    if ((mode & (kMode2D | kMode3D)) != 0)
        m_Data->mode = (m_Data->mode & ~(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    return kOk;
}

int Sound::getUserData(void** data)
{
    SOUND_ENTER("getUserData");
    *data = m_Data->userData;
    return kOk;
}

int Sound::setUserData(void* data)
{
    SOUND_ENTER("setUserData");
    m_Data->userData = data;
    return kOk;
}

// Reads the next frames as PCM in the sound's own sample format, going through floats on the way.
// A stream advances its decoder, while a sample advances readFrame; both positions belong to the
// sound, so all callers reading it share one position.
int Sound::readData(void* buffer, unsigned int length, unsigned int* read)
{
    SOUND_ENTER("readData", length);
    *read = 0;
    const int channels = std::max(1, m_Data->format.channels);
    const int bytesPerFrame = BytesPerSample(m_Data->format.format) * channels;
    // Whole frames only: a 10-byte buffer with 4-byte frames asks for 2 frames and at most 8 bytes
    // are reported as read.
    unsigned int frames = length / static_cast<unsigned int>(bytesPerFrame);
    std::vector<float> decoded(static_cast<size_t>(frames) * channels);
    unsigned int got = 0;
    if (m_Data->stream)
        m_Data->stream->ReadFrames(decoded.data(), frames, &got);
    else
    {
        uint64_t total = m_Data->pcm.size() / channels;
        // Limits the request to what is left: at frame 900 of 1000, asking for 200 yields 100. The
        // inner min stops the unsigned subtraction from wrapping when seekData has put the
        // position past the end, so the count is then 0.
        got = static_cast<unsigned int>(std::min<uint64_t>(frames, total - std::min(total, m_Data->readFrame)));
        std::copy_n(m_Data->pcm.begin() + static_cast<long>(m_Data->readFrame * channels), got * channels,
                    decoded.begin());
        m_Data->readFrame += got;
    }
    FloatToPcm(decoded.data(), m_Data->format.format, static_cast<size_t>(got) * channels,
               static_cast<uint8_t*>(buffer));
    *read = got * static_cast<unsigned int>(bytesPerFrame);
    // A short read still delivers its data, so callers must use *read even when the answer is
    // kErrFileEof. A request that ends exactly at the last frame is kOk, and the next one reports
    // the end with 0 bytes.
    return got < frames ? kErrFileEof : kOk;
}

int Sound::seekData(unsigned int pcm)
{
    SOUND_ENTER("seekData", pcm);
    // A stream has a single decoder, which the channel playing it reads from too, so seeking here
    // moves that shared decoder. For a sample the frame is stored without a range check, and
    // playing channels are unaffected because they keep their own positions.
    if (m_Data->stream)
        return m_Data->stream->SeekFrame(pcm);
    m_Data->readFrame = pcm;
    return kOk;
}
#undef SOUND_ENTER

// ---- ChannelGroup ----

#define GROUP_ENTER(callName, ...)                                                                  \
    if (m_Data == nullptr)                                                                      \
        return kErrInvalidHandle;                                                               \
    SystemImpl& system = *m_Data->system;                                                       \
    ObjectLock lock(system.mutex);                                                              \
    if (int fault = system.Trace(m_Data->name, callName, ObjectArguments(__VA_ARGS__)))             \
        return fault;

// Removes a group while keeping everything that hung from it: channels and child groups move up
// one level, and units are left without a chain. All these links are plain pointers, so they must
// be redirected before the record is erased at the end.
int ChannelGroup::release()
{
    GROUP_ENTER("release");
    GroupData* data = m_Data;
    // The master can't go, since it is the fallback parent below and the target for channels set
    // to a null group.
    if (data == system.master)
        return kErrInvalidParam;
    // Its channels and child groups play into its parent from now on.
    GroupData* parent = data->parent != nullptr ? data->parent : system.master;
    // Ended slots are redirected as well, so no slot keeps a pointer to the erased group.
    for (ChannelSlot& slot : system.channels)
        if (slot.group == data)
            slot.group = parent;
    for (GroupData* child : data->children)
    {
        child->parent = parent;
        parent->children.push_back(child);
    }
    // The system owns the units, so they outlive the group. Clearing the link keeps a later
    // DetachUnit from following it to a destroyed group.
    for (DspData* unit : data->units)
        unit->group = nullptr;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), data), siblings.end());
    system.groups.erase(std::remove_if(system.groups.begin(), system.groups.end(),
                                       [data](const auto& g) { return g.get() == data; }),
                        system.groups.end());
    return kOk;
}

int ChannelGroup::addGroup(ChannelGroup* child)
{
    GROUP_ENTER("addGroup", child != nullptr ? child->m_Data->name.c_str() : "null");
    if (child == nullptr || child->m_Data == nullptr || child->m_Data == m_Data)
        return kErrInvalidParam;
    // Walks from this group up to the root and refuses a child found on the way, which would close
    // a loop in the tree. If A holds B and B holds C, then C.addGroup(A) visits C, B and A, and
    // fails. Without this, the walk itself would never end on the next call.
    for (GroupData* above = m_Data; above != nullptr; above = above->parent)
        if (above == child->m_Data)
            return kErrInvalidParam;
    GroupData* moved = child->m_Data;
    // A group has one parent, so it leaves the old list first; otherwise it would appear under two
    // parents.
    if (moved->parent != nullptr)
    {
        auto& siblings = moved->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), moved), siblings.end());
    }
    moved->parent = m_Data;
    m_Data->children.push_back(moved);
    return kOk;
}

int ChannelGroup::setVolume(float volume)
{
    GROUP_ENTER("setVolume", volume);
    m_Data->volume = volume;
    return kOk;
}

int ChannelGroup::getVolume(float* volume)
{
    GROUP_ENTER("getVolume");
    *volume = m_Data->volume;
    return kOk;
}

int ChannelGroup::setPaused(bool paused)
{
    GROUP_ENTER("setPaused", paused);
    // Sets this group's flag alone. Child groups and channels keep their own, so
    // Channel::getPaused doesn't reflect a paused group.
    m_Data->paused = paused;
    return kOk;
}

int ChannelGroup::setMute(bool mute)
{
    GROUP_ENTER("setMute", mute);
    m_Data->mute = mute;
    return kOk;
}

int ChannelGroup::addDSP(DSP* unit)
{
    GROUP_ENTER("addDSP");
    if (unit == nullptr || unit->m_Data == nullptr)
        return kErrInvalidParam;
    // Same one-chain rule as Channel::addDSP: a unit taken from a channel or another group moves
    // here, to the end of the chain.
    DetachUnit(system, *unit->m_Data);
    m_Data->units.push_back(unit->m_Data);
    unit->m_Data->group = m_Data;
    return kOk;
}

int ChannelGroup::getName(char* name, int length)
{
    GROUP_ENTER("getName");
    if (length > 0)
    {
        // With a length of 8, at most 7 characters are copied. strncpy adds no terminator when the
        // name fills that space, so the last byte is set by hand. A longer name is cut without an
        // error, and a length of 0 or less leaves the buffer untouched.
        std::strncpy(name, m_Data->name.c_str(), static_cast<size_t>(length) - 1);
        name[length - 1] = '\0';
    }
    return kOk;
}

int ChannelGroup::getNumChannels(int* count)
{
    // Counts live channels attached directly to this group; those in child groups aren't included.
    GROUP_ENTER("getNumChannels");
    *count = static_cast<int>(std::count_if(system.channels.begin(), system.channels.end(),
                                            [this](const ChannelSlot& s) { return s.active && s.group == m_Data; }));
    return kOk;
}
#undef GROUP_ENTER

// ---- DSP ----

#define UNIT_ENTER(callName, ...)                                                                   \
    if (m_Data == nullptr)                                                                      \
        return kErrInvalidHandle;                                                               \
    SystemImpl& system = *m_Data->system;                                                       \
    ObjectLock lock(system.mutex);                                                              \
    if (int fault = system.Trace("dsp", callName, ObjectArguments(__VA_ARGS__)))                    \
        return fault;

int DSP::release()
{
    UNIT_ENTER("release");
    DspData* data = m_Data;
    // The unit must leave its chain before it is destroyed, because chains hold plain pointers to
    // it.
    DetachUnit(system, *data);
    system.units.erase(std::remove_if(system.units.begin(), system.units.end(),
                                      [data](const auto& u) { return u.get() == data; }),
                       system.units.end());
    return kOk;
}

int DSP::remove()
{
    UNIT_ENTER("remove");
    // Unlike release, this keeps the unit's record in the system, so the handle still works and
    // addDSP can place it in a chain again.
    DetachUnit(system, *m_Data);
    return kOk;
}

int DSP::setParameter(int index, float value)
{
    UNIT_ENTER("setParameter", index, value);
    // The limit is the size of the shared parameter array, not the number of parameters this
    // unit's type uses, and the value itself isn't checked.
    if (index < 0 || index >= kMaxDspParameters)
        return kErrInvalidParam;
    m_Data->parameters[index] = value;
    return kOk;
}

int DSP::getParameter(int index, float* value)
{
    UNIT_ENTER("getParameter", index);
    if (index < 0 || index >= kMaxDspParameters)
        return kErrInvalidParam;
    *value = m_Data->parameters[index];
    return kOk;
}

int DSP::setBypass(bool bypass)
{
    UNIT_ENTER("setBypass", bypass);
    // Bypass and active are separate flags; setting one leaves the other as it was.
    m_Data->bypass = bypass;
    return kOk;
}

int DSP::getBypass(bool* bypass)
{
    UNIT_ENTER("getBypass");
    *bypass = m_Data->bypass;
    return kOk;
}

int DSP::setActive(bool active)
{
    UNIT_ENTER("setActive", active);
    m_Data->active = active;
    return kOk;
}

int DSP::getActive(bool* active)
{
    UNIT_ENTER("getActive");
    *active = m_Data->active;
    return kOk;
}

int DSP::getUserData(void** data)
{
    UNIT_ENTER("getUserData");
    *data = m_Data->userData;
    return kOk;
}

int DSP::setUserData(void* data)
{
    UNIT_ENTER("setUserData");
    m_Data->userData = data;
    return kOk;
}

int DSP::getType(int* type)
{
    UNIT_ENTER("getType");
    *type = m_Data->type;
    return kOk;
}
#undef UNIT_ENTER
// ---- Reverb ----

#define REVERB_ENTER(callName, ...)                                                                 \
    if (m_Data == nullptr)                                                                      \
        return kErrInvalidHandle;                                                               \
    SystemImpl& system = *m_Data->system;                                                       \
    ObjectLock lock(system.mutex);                                                              \
    if (int fault = system.Trace("reverb", callName, ObjectArguments(__VA_ARGS__)))                 \
        return fault;

int Reverb::release()
{
    REVERB_ENTER("release");
    // As with sounds, the pointer is copied first because erasing may destroy the handle this call
    // came through.
    ReverbData* data = m_Data;
    system.reverbs.erase(std::remove_if(system.reverbs.begin(), system.reverbs.end(),
                                        [data](const auto& reverb) { return reverb.get() == data; }),
                         system.reverbs.end());
    return kOk;
}

int Reverb::setActive(bool active)
{
    REVERB_ENTER("setActive", active);
    m_Data->active = active;
    return kOk;
}

int Reverb::getActive(bool* active)
{
    REVERB_ENTER("getActive");
    *active = m_Data->active;
    return kOk;
}

int Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    REVERB_ENTER("set3DAttributes", minDistance, maxDistance);
    // A null position keeps the old one, but both distances are overwritten on each call. They are
    // stored without the order check that Channel::set3DMinMaxDistance makes.
    if (position != nullptr)
        m_Data->position = *position;
    m_Data->minDistance = minDistance;
    m_Data->maxDistance = maxDistance;
    return kOk;
}

int Reverb::get3DAttributes(Vector* position, float* minDistance, float* maxDistance)
{
    REVERB_ENTER("get3DAttributes");
    if (position != nullptr)
        *position = m_Data->position;
    if (minDistance != nullptr)
        *minDistance = m_Data->minDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_Data->maxDistance;
    return kOk;
}

int Reverb::setProperties(const ReverbProperties* properties)
{
    REVERB_ENTER("setProperties");
    if (properties == nullptr)
        return kErrInvalidParam;
    // The whole struct is copied, so the caller's own may change or go away afterwards.
    m_Data->properties = *properties;
    return kOk;
}

int Reverb::getProperties(ReverbProperties* properties)
{
    REVERB_ENTER("getProperties");
    *properties = m_Data->properties;
    return kOk;
}
#undef REVERB_ENTER
}  // namespace SoundKit
