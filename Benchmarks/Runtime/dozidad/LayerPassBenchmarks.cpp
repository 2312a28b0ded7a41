// Both passes of an animator evaluation for 100 animators of 20 transforms (positions, rotations
// and scales from dense 60 Hz clips): layer 0 a 3-clip 1D tree in the middle of a transition to
// a single clip, layer 1 an override clip at weight 0.5. The plain loop samples the same clips
// with SampleClip and blends them with the same weights into float4 arrays (weighted sums,
// sign-aligned rotations normalised once, then the second layer interpolated over the first).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerBindingConstant.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/LayerPass.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace layer_pass_benchmarks
{
using namespace dozidad;
using namespace dozidad::animation;

constexpr uint32_t kAnimators = 100;
constexpr uint32_t kTransforms = 20;
// Three position, four rotation and three scale curves; the bindings and the offsets 3 and 7 used
// below depend on this order.
constexpr uint32_t kCurvesPerTransform = 10;
// 61 frames enclose 60 steps, so each clip lasts exactly one second.
constexpr int kFrames = 61;
constexpr float kStep = 1.0f / 60.0f;

// Speed at 0.5 lies halfway between thresholds 0 and 1, so c0 and c1 share the tree equally and c2
// gets no weight. The very long transition duration keeps the move to Idle from finishing during a
// run.
const char* const kController = R"({
  "parameters": [{"name": "Speed", "type": "float", "default": 0.5}, {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Upper", "stateMachine": 1, "weight": 0.5}],
  "stateMachines": [
    {"name": "Base", "defaultState": "Move", "states": [
      {"name": "Move", "loop": true, "motion": {"blend1d": {"parameter": "Speed", "children": [
        {"threshold": 0, "motion": {"clip": "c0"}}, {"threshold": 1, "motion": {"clip": "c1"}},
        {"threshold": 2, "motion": {"clip": "c2"}}]}},
       "transitions": [{"to": "Idle", "duration": 100000, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
      {"name": "Idle", "loop": true, "motion": {"clip": "c3"}}]},
    {"name": "Upper", "defaultState": "Wave", "states": [{"name": "Wave", "loop": true, "motion": {"clip": "c4"}}]}]})";

// Transform k's curves: position 10k..10k+2, rotation 10k+3..10k+6, scale 10k+7..10k+9.
std::string DenseClipJson(uint32_t clip)
{
    std::string json = R"({"dense": {"sampleRate": 60, "curves": [)";
    for (uint32_t k = 0; k < kTransforms; ++k)
    {
        for (uint32_t c = 0; c < kCurvesPerTransform; ++c)
        {
            // Curves follow each other transform by transform, so curve c of transform k lands at
            // index 10k + c.
            json += k == 0 && c == 0 ? "[" : ", [";
            for (int f = 0; f < kFrames; ++f)
            {
                const float t = static_cast<float>(f) * kStep;
                // The clip number changes the speed and the transform number the offset, so the
                // blended inputs differ from one another.
                const float phase = t * (1.0f + 0.1f * static_cast<float>(clip)) + 0.05f * static_cast<float>(k);
                float value;
                // The first three channels are position. Of the rotation only y and w are nonzero,
                // sin and cos of half the phase, which is a unit turn about y. Scale stays between
                // 0.9 and 1.1 and so never reaches 0.
                if (c < 3)
                    value = std::sin(phase + static_cast<float>(c));
                else if (c < 7)
                    value = c == 4 ? std::sin(0.5f * phase) : c == 6 ? std::cos(0.5f * phase) : 0.0f;
                else
                    value = 1.0f + 0.1f * std::sin(phase);
                json += (f == 0 ? "" : ",") + std::to_string(value);
            }
            json += "]";
        }
    }
    return json + "]}}";
}

// The controller, its clips and animation set, shared by every animator.
struct Shared
{
    memory::ChainedAllocator allocator{1 << 20};
    animator_data::ControllerOwner owner;
    std::vector<std::string> clipNames;
    ValueArrayConstant* animated = nullptr;
    ValueArray* defaults = nullptr;
    AnimationSet* set = nullptr;
    AvatarConstant avatar;
    // Turns true only on the constructor's last line, so an early return leaves it false; both
    // benchmarks test it before using the rest.
    bool loaded = false;

    Shared()
    {
        std::string error;
        if (!animator_data::BuildControllerConstant(kController, owner, clipNames, error))
            return;
        // Every entry is created as a position and then given its real type below. The default
        // values have to be created after that loop, because they are laid out from these entries.
        animated = CreateValueArrayConstant(kPositionType, 3 * kTransforms, allocator);
        for (uint32_t k = 0; k < kTransforms; ++k)
        {
            // Each transform takes three consecutive entries with ids counted from 1. For
            // transform 2 the rotation is entry 7 with id 8, and all three entries carry k as
            // their last field.
            const uint32_t types[3] = {kPositionType, kQuaternionType, kScaleType};
            for (uint32_t g = 0; g < 3; ++g)
                animated->m_ValueArray[3 * k + g] = ValueConstant{3 * k + g + 1, 0, types[g], k};
        }
        defaults = CreateValueArray(*animated, allocator);
        set = CreateAnimationSet(*owner.GetConstant(), static_cast<uint32_t>(clipNames.size()), allocator);
        set->m_AnimatedValues = CloneValueArrayConstant(*animated, animated->m_Count, allocator);
        for (uint32_t e = 0; e < set->m_ClipCount; ++e)
        {
            AnimationSetClip& entry = set->m_ClipConstant[e];
            // The curves are generated from the entry number, so the plain version can pick its
            // clips by the same numbers.
            Clip* curves = animator_data::BuildClip(DenseClipJson(e), allocator, error);
            ClipMuscleConstant* constant = NewClipMuscleConstant(allocator);
            if (curves == nullptr || constant == nullptr)
                return;
            constant->m_Clip.Set(curves);
            // -1 can name no curve, so none of these slots refers to one.
            for (uint32_t i = 0; i < kClipIndexCount; ++i)
                constant->m_IndexArray[i] = -1;
            constant->m_LoopTime = true;
            entry.m_Clip = constant;
            entry.m_ClipID = static_cast<int32_t>(e);
            entry.m_PositionBindings = NewRecordArray<int16_t>(allocator, kTransforms, -1);
            entry.m_QuaternionBindings = NewRecordArray<int16_t>(allocator, kTransforms, -1);
            entry.m_ScaleBindings = NewRecordArray<int16_t>(allocator, kTransforms, -1);
            for (uint32_t k = 0; k < kTransforms; ++k)
            {
                // The index of the first curve in each group: transform 2 gets 20, 23 and 27. The
                // highest is 197, which fits an int16_t easily.
                entry.m_PositionBindings[k] = static_cast<int16_t>(kCurvesPerTransform * k);
                entry.m_QuaternionBindings[k] = static_cast<int16_t>(kCurvesPerTransform * k + 3);
                entry.m_ScaleBindings[k] = static_cast<int16_t>(kCurvesPerTransform * k + 7);
            }
        }
        loaded = true;
    }
};

// One animator's evaluation records.
struct Animator
{
    ClipEvaluationSet* clipSet = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;
    ControllerBindingConstant binding;

    // Allocates this animator's records and drives it into the transition. It returns false when a
    // record it tests is null, when the trigger is missing, or when the state machine is not in
    // transition at the end.
    bool Build(Shared& shared, memory::Allocator& allocator)
    {
        const ControllerConstant& controller = *shared.owner.GetConstant();
        clipSet = CreateClipEvaluationSet(*shared.set, false, allocator);
        input = CreateAvatarInput(&controller, allocator);
        memory = CreateAvatarMemory(allocator);
        workspace = CreateAvatarWorkspace(shared.avatar, allocator);
        output = CreateAvatarOutput(shared.avatar, true, allocator);
        if (!clipSet || !input || !memory || !workspace || !output)
            return false;
        // Laid out from the same entries as the shared defaults, so an index means the same value
        // in both.
        output->m_Values = CreateValueArray(*shared.animated, allocator);
        ControllerMemory* controllerMemory = CreateControllerMemory(controller, shared.avatar, *shared.animated, allocator);
        memory->m_ControllerMemory.Set(controllerMemory);
        workspace->m_ControllerWorkspace =
            CreateControllerWorkspace(controller, shared.avatar, *shared.set, *shared.animated, allocator);
        if (controllerMemory == nullptr || workspace->m_ControllerWorkspace == nullptr)
            return false;
        // The binding keeps addresses inside the shared data, so that object must outlive every
        // animator and stay where it is.
        binding.m_Avatar = &shared.avatar;
        binding.m_Controller = &controller;
        binding.m_AnimationSet = shared.set;
        binding.m_DefaultValues = shared.defaults;
        binding.m_AnimatedValues = shared.animated;
        input->m_DeltaTime = kStep;
        // Into the transition, then halfway through it: its length keeps it there.
        const int32_t go = FindValueIndex(controller.m_Values.Get(), StringToHash("Go"));
        if (go < 0)
            return false;
        // The trigger's flag sits among the bool values, at the index its entry names. It must be
        // set before the evaluation below, which is the step that takes the transition.
        controllerMemory->m_Values->m_BoolValues[controller.m_Values->m_ValueArray[go].m_Index] = true;
        Evaluate(controller, *shared.set);
        // Only meaningful once that evaluation has started the transition; written earlier, there
        // would be no running transition to place at its middle.
        controllerMemory->m_StateMachineMemory[0]->m_TransitionTime = 0.5f;
        return controllerMemory->m_StateMachineMemory[0]->m_InTransition;
    }

    void Evaluate(const ControllerConstant& controller, const AnimationSet& set)
    {
        // The state machines go first because the layers read the memory and workspace they have
        // just updated.
        EvaluateStateMachines(*input, *memory, *workspace, &controller, &set);
        EvaluateLayers(binding, *input, *output, *memory, *workspace, *clipSet);
    }
};

void BM_LayerPass100Animators(benchmark::State& state)
{
    Shared shared;
    memory::ChainedAllocator allocator(1 << 20);
    // The vector has its full size before any Build, so the animators are set up in place and
    // never moved.
    std::vector<Animator> animators(kAnimators);
    bool built = shared.loaded;
    // After one failure the && skips the remaining builds, and the result stays false.
    for (Animator& animator : animators)
        built = built && animator.Build(shared, allocator);
    if (!built)
    {
        // Reports the failure and returns before the loop, since the records may be null.
        state.SkipWithError("the animators did not build");
        return;
    }
    const ControllerConstant& controller = *shared.owner.GetConstant();
    for (auto _ : state)
    {
        for (Animator& animator : animators)
            animator.Evaluate(controller, *shared.set);
        // Names only the last animator's last rotation; ClobberMemory makes the compiler treat all
        // other written memory as observed, so no animator's work can be dropped.
        benchmark::DoNotOptimize(animators.back().output->m_Values->m_QuaternionValues[kTransforms - 1]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayerPass100Animators);

// The same clips, times and weights by hand: four clips sampled, layer 0 blended from three of
// them, layer 1 interpolated over it at 0.5.
void BM_PlainSampleAndBlend100Animators(benchmark::State& state)
{
    using namespace math;
    Shared shared;
    if (!shared.loaded)
    {
        state.SkipWithError("the clips did not build");
        return;
    }
    memory::ChainedAllocator allocator(1 << 20);
    const uint32_t curveCount = kTransforms * kCurvesPerTransform;
    // The clips the animators sample: the tree's two weighted leaves, the next state, layer 1's.
    const uint32_t sampled[4] = {0, 1, 3, 4};
    // Each plain animator has its own clip memories and clock, as the real ones do, so no sampling
    // cache is shared between them.
    struct Plain
    {
        ClipMemory* memory[4];
        float time = 0.0f;
        std::vector<float4> position, rotation, scale;
    };
    std::vector<Plain> plains(kAnimators);
    for (Plain& plain : plains)
    {
        for (uint32_t c = 0; c < 4; ++c)
            plain.memory[c] = CreateClipMemory(*shared.set->m_ClipConstant[sampled[c]].m_Clip->m_Clip, curveCount, allocator);
        // Sized once here, so the timed loop allocates nothing for its results.
        plain.position.resize(kTransforms);
        plain.rotation.resize(kTransforms);
        plain.scale.resize(kTransforms);
    }
    // One scratch buffer of 4 * 200 floats, with sampled clip c starting at 200c. Every animator
    // can reuse it because all four clips are sampled again before any blending.
    std::vector<float> curves(4 * curveCount);
    const float blend = 0.5f;
    // The two tree leaves share what the transition leaves to the current state, giving 0.25, 0.25
    // and 0.5. They add up to 1, so positions and scales need no division afterwards.
    const float weights[3] = {0.5f * (1.0f - blend), 0.5f * (1.0f - blend), blend};
    const simd::float4 upper = simd::Splat(0.5f);
    for (auto _ : state)
    {
        for (Plain& plain : plains)
        {
            plain.time += kStep;
            // Keeps only the fraction, which loops the one-second clip: 1.25 is sampled at 0.25.
            const float clipTime = plain.time - std::floor(plain.time);
            for (uint32_t c = 0; c < 4; ++c)
                SampleClip(*shared.set->m_ClipConstant[sampled[c]].m_Clip->m_Clip, clipTime, *plain.memory[c],
                           &curves[c * curveCount]);
            for (uint32_t k = 0; k < kTransforms; ++k)
            {
                const auto at = [&](uint32_t clip, uint32_t curve) {
                    const float* v = &curves[clip * curveCount + kCurvesPerTransform * k + curve];
                    // Only a rotation reads a fourth float. For a scale, v[3] would belong to the
                    // next transform, or lie past the buffer for the last one of the last clip, so
                    // w is set to a constant instead.
                    return simd::Set(v[0], v[1], v[2], curve == 3 ? v[3] : curve == 7 ? 1.0f : 0.0f);
                };
                simd::float4 p = simd::Zero();
                simd::float4 q = simd::Zero();
                simd::float4 s = simd::Zero();
                for (uint32_t c = 0; c < 3; ++c)
                {
                    const simd::float4 w = simd::Splat(weights[c]);
                    p = p + at(c, 0) * w;
                    s = s + at(c, 7) * w;
                    const simd::float4 r = at(c, 3);
                    // The And keeps just the sign bit of the dot product and the Or puts it on 1,
                    // giving 1 or -1 without a branch. As q and -q are the same rotation, flipping
                    // r when the dot is negative, for example w = -1 against w = 1, stops the two
                    // from cancelling.
                    const simd::float4 sign = simd::Or(simd::Splat(1.0f), simd::And(Dot4(q, r), simd::Splat(-0.0f)));
                    q = q + r * (sign * w);
                }
                // The weighted sum of differing unit quaternions is shorter than 1, so it is
                // normalised once after all three are in.
                q = Normalize4(q);
                // Layer 1 over layer 0 at 0.5.
                const simd::float4 p1 = at(3, 0);
                const simd::float4 s1 = at(3, 7);
                const simd::float4 r1 = at(3, 3);
                // Aligned against the finished layer 0 rotation, so the interpolation below takes
                // the shorter way round.
                const simd::float4 sign = simd::Or(simd::Splat(1.0f), simd::And(Dot4(q, r1), simd::Splat(-0.0f)));
                plain.position[k] = Store(p + upper * (p1 - p));
                plain.scale[k] = Store(s + upper * (s1 - s));
                // A straight interpolation leaves the unit sphere, hence the second normalisation;
                // positions and scales are simply moved halfway, 2 and 4 giving 3.
                plain.rotation[k] = Store(Normalize4(q + upper * (sign * r1 - q)));
            }
        }
        benchmark::DoNotOptimize(plains.back().rotation[kTransforms - 1]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainSampleAndBlend100Animators);
}
