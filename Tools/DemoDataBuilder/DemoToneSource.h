// Sounds written from a description: an object {"localID": n, "tone": {...}} of a demo data file
// becomes an AudioClip holding a 16-bit mono PCM WAV, stored by the clip's own transfer and decoded
// in memory when it loads. A tone is one pitch held (or gliding) for a time, or a sequence of notes:
//
//   "tone": {"name": "Tone",
//            "frequency": 440,            Hz, above 0 and below half the sample rate
//            "seconds": 1,                the clip's length, above 0 and at most 60
//            "sweepTo": 880,              optional: the pitch glides to this frequency by the end
//         or "notes": "C4:1 E4:0.5 R:1",  pitches (A to G, # or b, octave 0 to 8) or R for a rest,
//                                         each with its length in beats
//            "tempo": 120,                optional with "notes": beats a minute, 20 to 400
//            "repeat": 1,                 optional: the sequence played 1 to 64 times over (a loop
//                                         of a music track); the whole clip lasts at most 60 s
//            "wave": "sine",              optional: "sine", "square", "triangle", "saw" or "noise"
//            "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.05},
//                                         optional, per note: seconds to full level, seconds on to
//                                         the sustain level (0 to 1), and the note's last seconds
//                                         falling to silence; the default holds full level
//            "peak": 0.5,                 the wave's amplitude, above 0 and at most 1
//            "sampleRate": 44100,         optional: 8000 to 96000 (default 44100)
//            "is3D": true}                optional: placed in the scene (default true)
//
// A description that does not fit stops the build with the tone's local id, its name and the reason.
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
