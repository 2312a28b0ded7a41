/*
 * Serves the sound kit's requests for data from a growing web download, a clip's queue or a clip's
 * script. For a download, open allocates a small handle that read and seek move along and close
 * deletes, so the request must outlive the handle that points to it. Open, read and seek hold the
 * request's partial-data lock while they look at the received bytes, and release it on each way
 * out. The queue and script callbacks keep no state here and find their clip through the sound's
 * user data.
 */
#include "Runtime/audio/SoundDataCallbacks.h"

#include <cstring>

#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace
{
// One open stream's read cursor. The request is borrowed: deleting the handle leaves it alone.
struct DownloadStreamHandle
{
    WWW* request;
    // Byte offset of the next read. Read and seek never move it past the size received when they
    // ran.
    unsigned int position;
    // Fixed at open and not refined as more data arrives; it is the second limit on seeks.
    unsigned int estimatedLength;
};
}  // namespace

unsigned int EstimateDownloadLength(unsigned int received, float progress)
{
    // Negated so that a NaN progress is caught here too; a plain "progress <= 0" test would let it
    // through.
    if (!(progress > 0.0f))
        return received;
    // Worked in double because a float would round large byte counts. 1000 bytes at progress 0.25
    // give 1000 * 4 = 4000.
    double estimate = static_cast<double>(received) * (1.0 / static_cast<double>(progress));
    // Tested before the cast, since converting a double outside the target's range is undefined.
    // 3000000000 bytes at 0.5 make 6000000000 and take this branch.
    if (estimate >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<unsigned int>(estimate);
}

int SoundDataOpenCallback(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    // The argument is a pointer in disguise and must not be read as text.
    auto* request = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (request == nullptr)
        return SoundKit::kErrInvalidParam;
    request->LockPartialData();
    unsigned int received = request->GetPartialSize();
    // Without a byte there is no length to estimate. The outputs stay untouched and no handle
    // exists, so there is nothing to close.
    if (received == 0)
    {
        request->UnlockPartialData();
        return SoundKit::kErrNotReady;
    }
    unsigned int length = EstimateDownloadLength(received, request->GetProgress());
    *fileSize = length;
    *handle = new DownloadStreamHandle{request, 0, length};
    *userData = request;
    request->UnlockPartialData();
    return SoundKit::kOk;
}

int SoundDataCloseCallback(void* handle, void*)
{
    if (handle == nullptr)
        return SoundKit::kErrInvalidParam;
    delete static_cast<DownloadStreamHandle*>(handle);
    return SoundKit::kOk;
}

int SoundDataReadCallback(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void*)
{
    if (handle == nullptr)
        return SoundKit::kErrInvalidParam;
    auto& stream = *static_cast<DownloadStreamHandle*>(handle);
    WWW& request = *stream.request;
    request.LockPartialData();
    unsigned int received = request.GetPartialSize();
    // Keeps the unsigned subtraction below from wrapping: 100 received at position 150 would give
    // 4294967246 available bytes.
    if (received < stream.position)
    {
        request.UnlockPartialData();
        return SoundKit::kErrNotReady;
    }
    // Compared unsigned: as signed values a request or a remainder of 2 GiB or more would count
    // as negative and be copied as a length of gigabytes.
    const unsigned int available = received - stream.position;
    // With 1000 bytes received, position 900 and 256 requested, 100 are copied, the position
    // becomes 1000 and the short count answers end of file.
    const unsigned int count = available < sizeBytes ? available : sizeBytes;
    if (count != 0)
        std::memcpy(buffer, request.GetPartialData() + stream.position, count);
    *bytesRead = count;
    stream.position += count;
    request.UnlockPartialData();
    return count < sizeBytes ? SoundKit::kErrFileEof : SoundKit::kOk;
}

int SoundDataSeekCallback(void* handle, unsigned int position, void*)
{
    if (handle == nullptr)
        return SoundKit::kErrInvalidParam;
    auto& stream = *static_cast<DownloadStreamHandle*>(handle);
    WWW& request = *stream.request;
    request.LockPartialData();
    // A position equal to either limit is accepted. A refused seek leaves the old position in
    // place.
    if (request.GetPartialSize() < position || stream.estimatedLength < position)
    {
        request.UnlockPartialData();
        return SoundKit::kErrFileCouldNotSeek;
    }
    stream.position = position;
    request.UnlockPartialData();
    return SoundKit::kOk;
}

int QueuedPCMReadCallback(SoundKit::Sound* sound, void* data, unsigned int dataLength)
{
    void* user = nullptr;
    sound->getUserData(&user);
    // The cast is unchecked, so the sound's user data must be an AudioClip pointer or null.
    auto* clip = static_cast<AudioClip*>(user);
    if (clip == nullptr || !clip->TakeQueuedPCM(data, dataLength))
        return SoundKit::kErrNotReady;
    return SoundKit::kOk;
}

namespace
{
// Invokes the clip's script method with the argument the caller adds, on the kit's thread
// attached to the scripting runtime; an exception is logged with the clip's instance id.
template <class AddArguments>
bool InvokeClipScriptMethod(AudioClip& clip, const char* methodName, AddArguments addArguments)
{
    ScriptingObjectPtr instance = GetScriptingWrapper(&clip);
    if (instance == nullptr)
        return false;
    ScriptingInvocation invocation(ScriptingObjectGetClass(instance), methodName);
    invocation.object = instance;
    // The exception is logged below instead, where the clip's instance id is at hand.
    invocation.logException = false;
    addArguments(invocation.arguments);
    ScriptingObjectPtr exception = nullptr;
    invocation.InvokeChecked(&exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, clip.GetInstanceID(), nullptr);
        return false;
    }
    return true;
}

// Null stands for a null sound, a failed lookup and missing user data alike.
AudioClip* ClipOfSound(SoundKit::Sound* sound)
{
    void* data = nullptr;
    if (sound == nullptr || sound->getUserData(&data) != SoundKit::kOk)
        return nullptr;
    return static_cast<AudioClip*>(data);
}
}  // namespace

int ScriptPCMReadCallback(SoundKit::Sound* sound, void* data, unsigned int dataLength)
{
    AudioClip* clip = ClipOfSound(sound);
    AudioManager* manager = GetAudioManagerPointer();
    if (clip == nullptr || manager == nullptr)
        return SoundKit::kOk;
    // Comes before the first use of a scripting object on this thread and lasts until return, so
    // the copy out of the script array is covered as well.
    AttachToScriptingIfNotMainThread attach;
    // The length is in bytes and a sample takes four: 4096 bytes ask for 1024 floats. The copy
    // below rounds down to whole floats in the same way.
    ScriptArray* samples = manager->GetScriptBuffers().GetPCMBuffer(static_cast<int32_t>(dataLength / 4));
    if (InvokeClipScriptMethod(*clip, "InvokePCMReaderCallback_Internal",
                               [samples](ScriptingArgumentList& arguments) { arguments.AddArray(samples); }))
        std::memcpy(data, ScriptingArrayElementAddress(samples, 0, sizeof(float)), dataLength / 4 * 4);
    return SoundKit::kOk;
}

// The result of the script call is dropped: after an exception the kit still gets success.
int ScriptPCMSetPositionCallback(SoundKit::Sound* sound, int, unsigned int position, SoundKit::TimeUnit)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return SoundKit::kOk;
    AttachToScriptingIfNotMainThread attach;
    InvokeClipScriptMethod(*clip, "InvokePCMSetPositionCallback_Internal",
                           [position](ScriptingArgumentList& arguments) {
                               arguments.AddInt(static_cast<int32_t>(position));
                           });
    return SoundKit::kOk;
}
