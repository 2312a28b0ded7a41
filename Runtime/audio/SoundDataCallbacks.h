// The callbacks that feed the sound kit data that is not a finished file: four file callbacks
// that stream a web download while it arrives (reading the received bytes under the request's
// lock), a PCM read callback that takes bytes from a clip's PCM queue, and the read and
// set-position callbacks of a clip fed by script code (its script object's
// "InvokePCMReaderCallback_Internal" and "InvokePCMSetPositionCallback_Internal"). They run on the kit's
// threads and answer the kit's result codes (0, 20 could not seek, 22 end of file, 37 invalid
// parameter, 54 not ready).
#pragma once

#include "Platform/SoundKit/SoundKit.h"

// name is the WWW request itself.
int SoundDataOpenCallback(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
int SoundDataCloseCallback(void* handle, void* userData);
int SoundDataReadCallback(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
int SoundDataSeekCallback(void* handle, unsigned int position, void* userData);

// The clip is the sound's user data.
int QueuedPCMReadCallback(SoundKit::Sound* sound, void* data, unsigned int dataLength);
// Float samples from the script; a throwing script is logged and its block left as the kit gave
// it (zeroed: silence). Always 0.
int ScriptPCMReadCallback(SoundKit::Sound* sound, void* data, unsigned int dataLength);
int ScriptPCMSetPositionCallback(SoundKit::Sound* sound, int subSound, unsigned int position, SoundKit::TimeUnit unit);

// The length a download reports at open: received / progress, truncated to 32 bits. A progress of
// 0 or less (nothing known yet) reports what was received; a quotient beyond 32 bits reports the
// largest 32-bit size rather than a wrapped one.
unsigned int EstimateDownloadLength(unsigned int received, float progress);
