// Sound files made in code for the audio tests: 16-bit WAV, Ogg Vorbis (reference encoder), MP3
// (LAME) and a one-sample MOD, plus the measurements the tests take of mixed output.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundFixtures
{
std::vector<float> Sine(double frequency, double seconds, int rate, float amplitude);
// Interleaved samples when channels is 2.
std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int rate, int channels);
std::vector<uint8_t> MakeOggVorbis(const std::vector<float>& mono, int rate);
std::vector<uint8_t> MakeMp3(const std::vector<float>& mono, int rate);
// One looped sample holding a sine that plays at the frequency on the pattern's one note.
std::vector<uint8_t> MakeOneSampleMod(double frequency);

// The left channel of interleaved stereo from a frame on.
std::vector<float> LeftChannel(const std::vector<float>& stereo, size_t fromFrame = 0);
double Rms(const std::vector<float>& samples);
// From the rising zero crossings, interpolated between samples.
double ZeroCrossingFrequency(const std::vector<float>& samples, int rate);
// Amplitude of one frequency (a single DFT bin).
double ToneLevel(const std::vector<float>& samples, double frequency, int rate);
}  // namespace SoundFixtures
