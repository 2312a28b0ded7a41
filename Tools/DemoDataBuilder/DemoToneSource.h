// Sounds written from a description: an object {"localID": n, "tone": {...}} of a demo data file
// becomes an AudioClip holding a 16-bit mono PCM WAV of a sine, stored by the clip's own transfer
// and decoded in memory when it loads.
//
//   "tone": {"name": "Tone",
//            "frequency": 440,            Hz, above 0 and below half the sample rate
//            "seconds": 1,                the clip's length, above 0 and at most 60
//            "peak": 0.5,                 the sine's amplitude, above 0 and at most 1
//            "sampleRate": 44100,         optional: 8000 to 96000 (default 44100)
//            "is3D": true}                optional: placed in the scene (default true)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// The bytes of a WAV file: 16-bit PCM, one channel, the samples clamped to [-1, 1].
std::vector<uint8_t> MakeMonoWav16(const std::vector<float>& samples, int sampleRate);
// Replaces every tone source among the objects by the clip's stored bytes (class 83).
bool ExpandToneSources(SerializedTools::Json& objects, std::string& error);
}
