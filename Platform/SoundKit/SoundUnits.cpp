/*
 * Runs six stereo sound effects in place over interleaved float blocks. MakeDspProcessor creates
 * the unit for a type, and DefaultDspParameters fills an array by the same index order that unit's
 * Process reads, so the two have to change together. Every unit except the distortion carries
 * filter state or delay lines from one block to the next, so an object belongs to one signal and
 * needs its blocks in order.
 */
#include "Platform/SoundKit/SoundUnits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/SoundKit/SoundKit.h"

namespace SoundKit
{
namespace
{
constexpr float kPi = 3.14159265358979f;

float MillibelsToGain(float millibels)
{
    // A gain of 1 is 0 millibels and -2000 gives 0.1. From -10000 down the result is an exact
    // zero, not the 0.00001 the formula would give.
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

// Low- and high-pass: second-order sections after the usual bilinear design, the cutoff kept
// below the mixer's Nyquist frequency.
class BiquadUnit : public DspProcessor
{
public:
    explicit BiquadUnit(bool highPass) : m_HighPass(highPass) {}
    void Process(float* buffer, unsigned int frames, const float* parameters) override
    {
        // The floor on q keeps the division in Design finite.
        Design(parameters[0], std::max(parameters[1], 0.1f));
        for (unsigned int i = 0; i < frames; ++i)
            for (int c = 0; c < 2; ++c)
            {
                float x = buffer[i * 2 + c];
                float* z = m_State[c];
                float y = m_B0 * x + z[0];
                // z[0] takes the old z[1], so it has to be updated before z[1] is overwritten.
                z[0] = m_B1 * x - m_A1 * y + z[1];
                z[1] = m_B2 * x - m_A2 * y;
                buffer[i * 2 + c] = y;
            }
    }

private:
    void Design(float cutoff, float q)
    {
        cutoff = std::clamp(cutoff, 10.0f, kMixRate * 0.49f);
        // Coefficients are recomputed only when a parameter moved. The initial -1 can't equal a
        // clamped cutoff, so the first block designs the filter. m_State is left alone, so the
        // signal runs on through a change.
        if (cutoff == m_Cutoff && q == m_Q)
            return;
        m_Cutoff = cutoff;
        m_Q = q;
        float w = 2.0f * kPi * cutoff / kMixRate;
        float alpha = std::sin(w) / (2.0f * q);
        float cosw = std::cos(w);
        float a0 = 1.0f + alpha;
        // At zero frequency the high-pass numerator sums to nothing, while the low-pass one equals
        // its denominator, which gives a gain of 1 there.
        float b1 = m_HighPass ? -(1.0f + cosw) : 1.0f - cosw;
        m_B0 = m_HighPass ? (1.0f + cosw) / 2.0f / a0 : (1.0f - cosw) / 2.0f / a0;
        m_B1 = b1 / a0;
        m_B2 = m_B0;
        m_A1 = -2.0f * cosw / a0;
        m_A2 = (1.0f - alpha) / a0;
    }

    bool m_HighPass;
    float m_Cutoff = -1.0f, m_Q = -1.0f;
    float m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    float m_State[2][2] = {};
};

// Echo: the first repeat at the wet level, each later one multiplied by the decay ratio.
class EchoUnit : public DspProcessor
{
public:
    void Process(float* buffer, unsigned int frames, const float* parameters) override
    {
        // Milliseconds are rounded to whole frames. At least one frame is needed, since the
        // position is taken modulo this length.
        size_t delay = std::max<size_t>(1, static_cast<size_t>(parameters[0] * kMixRate / 1000.0f + 0.5f));
        // A new delay clears the line, so repeats still sounding are cut off. m_Delay starts at 0,
        // which makes the first block allocate.
        if (delay != m_Delay)
        {
            m_Delay = delay;
            m_Line.assign(delay * 2, 0.0f);
            m_Position = 0;
        }
        float decay = parameters[1], dry = parameters[3], wet = parameters[4];
        for (unsigned int i = 0; i < frames; ++i)
        {
            for (int c = 0; c < 2; ++c)
            {
                float x = buffer[i * 2 + c];
                // The slot is read before it is overwritten, so it holds the frame from exactly
                // m_Delay frames ago. With decay 0.5 and wet 1, an impulse of 1 returns as 1, then
                // 0.5, then 0.25.
                float echoed = m_Line[m_Position * 2 + c];
                m_Line[m_Position * 2 + c] = x + echoed * decay;
                buffer[i * 2 + c] = x * dry + echoed * wet;
            }
            m_Position = (m_Position + 1) % m_Delay;
        }
    }

private:
    size_t m_Delay = 0, m_Position = 0;
    std::vector<float> m_Line;
};

// Soft clip: level 0 leaves the signal alone, higher levels bend it sooner.
class DistortionUnit : public DspProcessor
{
public:
    void Process(float* buffer, unsigned int frames, const float* parameters) override
    {
        // The cap below 1 keeps the next division finite; k then reaches about 1998 at most.
        float level = std::clamp(parameters[0], 0.0f, 0.999f);
        if (level == 0.0f)
            return;
        // Level 0.5 gives k = 2: a sample of 0.5 becomes 1.5 / 2 = 0.75, while 1 stays 1 and the
        // sign is kept.
        float k = 2.0f * level / (1.0f - level);
        for (unsigned int i = 0; i < frames * 2; ++i)
            buffer[i] = (1.0f + k) * buffer[i] / (1.0f + k * std::fabs(buffer[i]));
    }
};

// Chorus: three taps around the delay, each swept by a sine of the rate at the depth, a third of
// a cycle apart.
class ChorusUnit : public DspProcessor
{
public:
    // A quarter second of frames, times two channels.
    ChorusUnit() : m_Line(static_cast<size_t>(kMixRate) / 4 * 2, 0.0f) {}
    void Process(float* buffer, unsigned int frames, const float* parameters) override
    {
        size_t length = m_Line.size() / 2;
        float delay = parameters[4] * kMixRate / 1000.0f;
        for (unsigned int i = 0; i < frames; ++i)
        {
            m_Phase += parameters[5] / kMixRate;
            // The phase counts cycles and is wrapped to 0..1, so it doesn't lose float precision
            // as it runs. It advances once per frame, so both channels share one sweep.
            m_Phase -= std::floor(m_Phase);
            for (int c = 0; c < 2; ++c)
            {
                float x = buffer[i * 2 + c];
                m_Line[m_Position * 2 + c] = x;
                float out = x * parameters[0];
                for (int tap = 0; tap < 3; ++tap)
                {
                    float sweep = std::sin(2.0f * kPi * (m_Phase + tap / 3.0f));
                    // A delay of 40 ms at depth 0.03 swings between 38.8 and 41.2 ms. The upper
                    // limit leaves room for the one older frame that interpolation reads.
                    float at = std::clamp(delay * (1.0f + parameters[6] * sweep), 1.0f, length - 2.0f);
                    size_t whole = static_cast<size_t>(at);
                    float frac = at - whole;
                    // Adding length first keeps the unsigned subtraction from wrapping. b is one
                    // frame older than a: a distance of 10.25 takes 0.75 of the frame 10 back and
                    // 0.25 of the one 11 back.
                    size_t a = (m_Position + length - whole) % length, b = (a + length - 1) % length;
                    out += parameters[1 + tap] * (m_Line[a * 2 + c] * (1 - frac) + m_Line[b * 2 + c] * frac);
                }
                buffer[i * 2 + c] = out;
            }
            m_Position = (m_Position + 1) % length;
        }
    }

private:
    std::vector<float> m_Line;
    size_t m_Position = 0;
    float m_Phase = 0;
};

// Reverb: parallel feedback combs whose gains make the tail fall 60 dB in the decay time, then
// two all-passes for density. Dry level, room and reverb level are millibels.
class ReverbUnit : public DspProcessor
{
public:
    ReverbUnit()
    {
        // Lengths in frames at 44100 Hz, scaled below so that the delay times hold at the mixer
        // rate. They differ so that the combs' repeats don't coincide.
        const int combs[kCombs] = {1557, 1617, 1491, 1422, 1277, 1356};
        for (int i = 0; i < kCombs; ++i)
            m_Combs[i].assign(static_cast<size_t>(combs[i] * kMixRate / 44100), 0.0f);
        m_AllPass[0].assign(556 * kMixRate / 44100, 0.0f);
        m_AllPass[1].assign(441 * kMixRate / 44100, 0.0f);
        m_PreDelay.assign(static_cast<size_t>(kMixRate) / 5, 0.0f);
    }
    void Process(float* buffer, unsigned int frames, const float* parameters) override
    {
        float dry = MillibelsToGain(parameters[0]);
        // Adding millibels multiplies the gains, and dividing by kCombs averages the combs. The
        // default room level of -10000 makes this zero, so only the dry signal is heard until it
        // is raised.
        float wet = MillibelsToGain(parameters[1] + parameters[7]) / kCombs;
        float decayTime = std::max(parameters[3], 0.1f);
        // A pre-delay equal to the line's size would wrap round to no delay, hence the limit one
        // below it.
        size_t preDelay = std::min(m_PreDelay.size() - 1, static_cast<size_t>(parameters[8] * kMixRate));
        float feedback[kCombs];
        // A comb of L frames goes round decayTime * kMixRate / L times within the decay time; this
        // gain to that power is 0.001, which is -60 dB.
        for (int i = 0; i < kCombs; ++i)
            feedback[i] = std::pow(10.0f, -3.0f * m_Combs[i].size() / (decayTime * kMixRate));
        for (unsigned int n = 0; n < frames; ++n)
        {
            float in = (buffer[n * 2] + buffer[n * 2 + 1]) * 0.5f;
            // Written before the read, so a pre-delay of 0 returns the current frame.
            m_PreDelay[m_PrePosition] = in;
            float delayed = m_PreDelay[(m_PrePosition + m_PreDelay.size() - preDelay) % m_PreDelay.size()];
            m_PrePosition = (m_PrePosition + 1) % m_PreDelay.size();
            float late = 0.0f;
            for (int i = 0; i < kCombs; ++i)
            {
                std::vector<float>& line = m_Combs[i];
                size_t& at = m_CombPositions[i];
                float out = line[at];
                line[at] = delayed + out * feedback[i];
                at = (at + 1) % line.size();
                late += out;
            }
            for (int i = 0; i < 2; ++i)
            {
                std::vector<float>& line = m_AllPass[i];
                size_t& at = m_AllPassPositions[i];
                float stored = line[at];
                // The same 0.5 fed forward negatively and back positively gives equal gain at
                // every frequency, so echoes are spread without colouring the tail.
                float out = stored - 0.5f * late;
                line[at] = late + 0.5f * out;
                at = (at + 1) % line.size();
                late = out;
            }
            buffer[n * 2] = buffer[n * 2] * dry + late * wet;
            buffer[n * 2 + 1] = buffer[n * 2 + 1] * dry + late * wet;
        }
    }

private:
    static constexpr int kCombs = 6;
    std::vector<float> m_Combs[kCombs];
    size_t m_CombPositions[kCombs] = {};
    std::vector<float> m_AllPass[2];
    size_t m_AllPassPositions[2] = {};
    std::vector<float> m_PreDelay;
    size_t m_PrePosition = 0;
};
}  // namespace

// Each call returns a new processor with its own empty state, owned by the caller.
std::unique_ptr<DspProcessor> MakeDspProcessor(int type)
{
    switch (type)
    {
        case kDspLowPass: return std::make_unique<BiquadUnit>(false);
        case kDspHighPass: return std::make_unique<BiquadUnit>(true);
        case kDspEcho: return std::make_unique<EchoUnit>();
        case kDspDistortion: return std::make_unique<DistortionUnit>();
        case kDspChorus: return std::make_unique<ChorusUnit>();
        case kDspReverb: return std::make_unique<ReverbUnit>();
        default: return nullptr;
    }
}

int DefaultDspParameters(int type, float* p)
{
    // The whole array is cleared whatever the type, so p needs room for kMaxDspParameters values
    // even when fewer are returned.
    std::fill(p, p + kMaxDspParameters, 0.0f);
    switch (type)
    {
        case kDspLowPass: p[0] = 5000; p[1] = 1; return 2;
        case kDspHighPass: p[0] = 5000; p[1] = 1; return 2;
        case kDspEcho: p[0] = 500; p[1] = 0.5f; p[2] = 0; p[3] = 1; p[4] = 1; return 5;
        case kDspDistortion: p[0] = 0.5f; return 1;
        case kDspChorus: p[0] = 0.5f; p[1] = p[2] = p[3] = 0.5f; p[4] = 40; p[5] = 0.8f; p[6] = 0.03f; return 7;
        case kDspReverb:
            p[0] = 0; p[1] = -10000; p[2] = 0; p[3] = 1; p[4] = 0.5f; p[5] = -10000; p[6] = 0.02f; p[7] = 0;
            p[8] = 0.04f; p[9] = 100; p[10] = 100; p[11] = 5000; p[12] = 0; p[13] = 250;
            return 14;
        default: return 0;
    }
}
}  // namespace SoundKit
