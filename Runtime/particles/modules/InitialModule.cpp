#include "Runtime/particles/modules/InitialModule.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"

namespace initial_module
{
// One step below 1e-8: a gravity change per step smaller than this is dropped.
const float kSmallestGravityChangeSquared = std::bit_cast<float>(0x322BCC76u);

// A start value or stored factor that is not a finite number (a stored NaN or infinity) counts
// as 0, one past the largest as the largest: carried on, they would reach the positions, the
// bounds and the drawn quads as infinities or NaN.
float Held(float value)
{
    constexpr float kLargest = InitialModule::kLargestStartValue;
    return std::isfinite(value) ? std::clamp(value, -kLargest, kLargest) : 0.0f;
}

MinMaxCurve::Sampled Held(MinMaxCurve::Sampled sampled)
{
    sampled.lower = Held(sampled.lower);
    sampled.upper = Held(sampled.upper);
    return sampled;
}

// A start curve at one time for many random values; mode 3 takes its constants from the first
// keys.
MinMaxCurve::Sampled SampleStartCurve(MinMaxCurve& curve, float t)
{
    return Held(curve.minMaxState == kMinMaxRandomBetweenConstants ? curve.SampleFirstKeys() : curve.Sample(t));
}

// The start colour at one time for many random bytes.
struct SampledColor
{
    ColorRGBA32 lower;
    ColorRGBA32 upper;
    bool blends;

    ColorRGBA32 At(uint8_t k) const { return blends ? LerpColorFixed(lower, upper, k) : upper; }
};

SampledColor SampleStartColor(const MinMaxGradient& gradient, float t)
{
    const uint32_t time = GradientTimeOf(t);
    switch (gradient.minMaxState)
    {
    case kGradientOneGradient:
    {
        const ColorRGBA32 color = EvaluateGradientKeys(gradient.maxGradient, time);
        return SampledColor{color, color, false};
    }
    case kGradientRandomBetweenColors:
        return SampledColor{gradient.minColor, gradient.maxColor, true};
    case kGradientRandomBetweenGradients:
        return SampledColor{EvaluateGradientKeys(gradient.minGradient, time),
                            EvaluateGradientKeys(gradient.maxGradient, time), true};
    default:
        return SampledColor{gradient.maxColor, gradient.maxColor, false};
    }
}

// The values every particle of one start call shares the evaluation of.
struct StartSamples
{
    SampledColor color;
    MinMaxCurve::Sampled size;
    MinMaxCurve::Sampled lifetime;
    MinMaxCurve::Sampled rotation;
};

StartSamples SampleStartValues(InitialModule& module, float t)
{
    return StartSamples{SampleStartColor(module.startColor, t), SampleStartCurve(module.startSize, t),
                        SampleStartCurve(module.startLifetime, t), SampleStartCurve(module.startRotation, t)};
}

// Particle i's start values from the generator output `output` (its random value and byte); the
// procedural start gives a shorter remaining lifetime than the start lifetime.
void WriteStartValues(ParticleSystemParticles& particles, size_t i, const StartSamples& samples, uint32_t output,
                      const Vector3f& position, const Vector3f& direction, float startLifetime, float lifetime)
{
    const float r = ParticleRandomFloatOf(output);
    const uint8_t k = ParticleRandomByteOf(output);
    particles.position[i] = position;
    particles.velocity[i] = direction;
    particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.lifetime[i] = lifetime;
    particles.startLifetime[i] = startLifetime;
    particles.size[i] = std::max(samples.size.At(r), 0.0f);
    particles.rotation[i] = samples.rotation.At(r);
    if (particles.usesAngularVelocity)
        particles.angularVelocity[i] = 0.0f;
    particles.color[i] = samples.color.At(k);
    if (particles.usesAxisOfRotation)
        particles.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
    for (int a = 0; a < particles.numEmitAccumulators; ++a)
        particles.emitAccumulator[a][i] = 0.0f;
}

Vector3f AxisZ(const Matrix4x4f& matrix)
{
    return matrix.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
}
}  // namespace initial_module

void InitialModule::CheckConsistency()
{
    // The curves' transfer has made a stored scalar that is not finite 0, so a lifetime that is
    // not a number takes the shortest.
    startLifetime.scalar = std::clamp(startLifetime.scalar, 0.05f, 100000.0f);
    startLifetime.BuildTwoSegmentCurves();
    startSize.scalar = std::max(startSize.scalar, 0.0f);
    startSize.BuildTwoSegmentCurves();
    // Even times a zero gravity or a standing emitter, a factor that is not finite makes NaN.
    gravityModifier = initial_module::Held(gravityModifier);
    inheritVelocity = initial_module::Held(inheritVelocity);
    maxNumParticles = std::max(maxNumParticles, 0);
}

MinMaxCurve::Sampled InitialModule::SampleStartSpeed(float t)
{
    return initial_module::Held(startSpeed.Sample(t));
}

CurveRange InitialModule::GetStartRange(const MinMaxCurve& startCurve)
{
    const CurveRange range = startCurve.GetScalarRange();
    return CurveRange{initial_module::Held(range.min), initial_module::Held(range.max)};
}

void InitialModule::ResetSeed(const ParticleSystemReadOnlyState& readOnly)
{
    random.Seed(readOnly.randomSeed != 0 ? readOnly.randomSeed : NextGlobalRandomSeed());
}

void InitialModule::Start(const ParticleSystemReadOnlyState& readOnly, ParticleSystemParticles& particles,
                          const Matrix4x4f& matrix, size_t from, float time)
{
    const float t = time / readOnly.lengthInSec;
    const initial_module::StartSamples samples = initial_module::SampleStartValues(*this, t);
    const Vector3f position = matrix.GetPosition();
    const Vector3f direction = initial_module::AxisZ(matrix);
    const size_t count = particles.GetParticleCount();
    for (size_t i = from; i < count; ++i)
    {
        const uint32_t output = random.Next();
        const float life = std::max(samples.lifetime.At(ParticleRandomFloatOf(output)), 0.0f);
        initial_module::WriteStartValues(particles, i, samples, output, position, direction, life, life);
        particles.randomSeed[i] = random.Next();
    }
}

void InitialModule::StartProcedural(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                                    ParticleSystemParticles& particles, const EmissionRecord& record)
{
    if (record.count <= 0)
        return;
    const Matrix4x4f& matrix = readOnly.moveWithTransform ? kIdentityMatrix4x4f : state.localToWorld;
    const float t = record.time / readOnly.lengthInSec;
    const initial_module::StartSamples samples = initial_module::SampleStartValues(*this, t);
    const Vector3f position = matrix.GetPosition();
    const Vector3f direction = initial_module::AxisZ(matrix);
    size_t count = particles.GetParticleCount();
    particles.resize(count + static_cast<size_t>(record.count));
    for (int32_t i = 0; i < record.count; ++i)
    {
        const uint32_t output = random.Next();
        const float life = std::max(samples.lifetime.At(ParticleRandomFloatOf(output)), 0.0f);
        const float continuous = static_cast<uint64_t>(i) < record.numContinuous ? 1.0f : 0.0f;
        const float remaining = life - record.elapsed - (static_cast<float>(i) + record.fraction) * record.spacing * continuous;
        if (remaining < 0.0f)
            continue;
        initial_module::WriteStartValues(particles, count, samples, output, position, direction, life, remaining);
        particles.randomSeed[count] = random.Next();
        ++count;
    }
    particles.resize(count);
}

Vector3f InitialModule::GetGravity(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state) const
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f gravity = physics->GetGravity() * gravityModifier;
    if (readOnly.moveWithTransform)
    {
        Matrix4x4f worldToLocal;
        state.localToWorld.InvertAffine(worldToLocal);
        gravity = worldToLocal.MultiplyVector3(gravity);
    }
    return gravity;
}

void InitialModule::Update(ParticleSystemParticles& particles, size_t from, size_t to, const Vector3f& gravity,
                           float dt) const
{
    const Vector3f change = gravity * dt;
    if (SqrMagnitude(change) >= initial_module::kSmallestGravityChangeSquared)
        for (size_t i = from; i < to; ++i)
            particles.velocity[i] = particles.velocity[i] + change;
    for (size_t i = from; i < to; ++i)
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    if (particles.usesAngularVelocity)
        for (size_t i = from; i < to; ++i)
            particles.angularVelocity[i] = 0.0f;
}
