// The built-in DSP units' signal processing, run in place on interleaved stereo blocks at the
// mixer rate. Parameters are read at every block, so a change takes effect at the next one.
#pragma once

#include <memory>

namespace SoundKit
{
constexpr int kMaxDspParameters = 16;

class DspProcessor
{
public:
    virtual ~DspProcessor() = default;
    virtual void Process(float* buffer, unsigned int frames, const float* parameters) = 0;
};

// The processor of a built-in type, null for an unknown type.
std::unique_ptr<DspProcessor> MakeDspProcessor(int type);
// Fills the defaults of a type's parameters; returns how many it has.
int DefaultDspParameters(int type, float* parameters);
}  // namespace SoundKit
