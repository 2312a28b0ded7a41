// The masked blend against the blend's arithmetic written out per target: every bone of a
// character, bit for bit, over samples that move within segments, cross keys and leave the key
// range, with bones that some states do not animate, stepped segments and opposite rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"

using namespace AnimationTests;

namespace
{
constexpr int kBones = 11;
constexpr float kStep = std::numeric_limits<float>::infinity();

const char* const kAttributes[3][4] = {{"localPosition.x", "localPosition.y", "localPosition.z", nullptr},
                                       {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"},
                                       {"localScale.x", "localScale.y", "localScale.z", nullptr}};

std::string BoneName(int bone)
{
    return "bone" + std::to_string(bone);
}

// One component's curve: keys every 0.3 s from 0 to 1.2 with slopes, values from a seed;
// a stepped segment where asked.
AnimationCurve<float> ComponentCurve(float seed, bool stepped)
{
    AnimationCurve<float> curve;
    for (int k = 0; k < 5; ++k)
    {
        const float t = 0.3f * static_cast<float>(k);
        Keyframe<float> key(t, seed + 0.4f * std::sin(seed * 7.0f + t * 2.5f));
        key.inSlope = 0.9f * std::cos(seed * 3.0f + t);
        key.outSlope = (stepped && k == 1) ? kStep : key.inSlope * 1.3f;
        curve.AddKey(key);
    }
    return curve;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The blend's arithmetic for one target of walk and run (one layer) with lean added on top;
// the curves are copies of the clips' (their own caches). A state without a curve is null.
struct Reference
{
    static Quaternionf NormalizedOrIdentity(const Quaternionf& q)
    {
        const float length = Magnitude(q);
        return length < 0.00001f ? Quaternionf::Identity() : q * (1.0f / length);
    }

    // Layer weights of one layer's contributing states, in state order.
    static void Weights(const float* raw, const bool* contributes, int count, float* weights)
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            if (contributes[k])
                sum += raw[k];
        const float factor = 1.0f / std::max(sum, 1.0f);
        float total = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            weights[k] = contributes[k] ? raw[k] * factor : 0.0f;
            total += weights[k];
        }
        const float scale = total > 0.0001f ? 1.0f / total : 0.0f;
        for (int k = 0; k < count; ++k)
            weights[k] *= scale;
    }

    static Vector3f Vector(AnimationCurve<Vector3f>* const* curves, const float* times, const float* raw,
                           float additiveWeight, const Vector3f& before)
    {
        bool contributes[2] = {curves[0] != nullptr, curves[1] != nullptr};
        float weights[2];
        Weights(raw, contributes, 2, weights);
        Vector3f value = before;
        if (contributes[0] || contributes[1])
        {
            Vector3f sum(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 2; ++k)
                if (contributes[k])
                    sum = sum + curves[k]->EvaluateClamp(times[k]) * weights[k];
            value = sum;
        }
        if (curves[2] != nullptr)
            value = value + (curves[2]->EvaluateClamp(times[2]) - curves[2]->GetKey(0).value) * additiveWeight;
        return value;
    }

    static Quaternionf Rotation(AnimationCurve<Quaternionf>* const* curves, const float* times, const float* raw,
                                float additiveWeight, const Quaternionf& before)
    {
        bool contributes[2] = {curves[0] != nullptr, curves[1] != nullptr};
        float weights[2];
        Weights(raw, contributes, 2, weights);
        Quaternionf value = before;
        if (contributes[0] || contributes[1])
        {
            Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 2; ++k)
            {
                if (!contributes[k])
                    continue;
                Quaternionf q = curves[k]->EvaluateClamp(times[k]);
                if (Dot(q, sum) < 0.0f)
                    q = -q;
                sum = sum + q * weights[k];
            }
            value = NormalizedOrIdentity(sum);
        }
        if (curves[2] != nullptr)
        {
            Quaternionf d = Conjugate(curves[2]->GetKey(0).value) * curves[2]->EvaluateClamp(times[2]);
            if (d.w < 0.0f)
                d = -d;
            const float w = additiveWeight;
            value = NormalizedOrIdentity(
                value * NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, 1.0f + w * (d.w - 1.0f))));
        }
        return value;
    }
};
}

TEST_F(AnimationTest, TheMaskedBlendWritesTheBlendArithmeticOfEveryTargetBitForBit)
{
    GameObject& root = MakeHierarchy();
    std::vector<Transform*> bones;
    for (int bone = 0; bone < kBones; ++bone)
    {
        GameObject& child = MakeGameObject(BoneName(bone).c_str());
        bones.push_back(static_cast<Transform*>(child.GetTransformComponent()));
        bones.back()->SetParent(static_cast<Transform*>(root.GetTransformComponent()));
        bones.back()->SetLocalPosition(Vector3f(0.5f * static_cast<float>(bone), -1.0f, 2.0f));
        bones.back()->SetLocalScale(Vector3f(1.0f, 1.5f, 1.0f));
    }

    // Which bones a state leaves alone, per channel (position, rotation, scale): the groups of
    // four neighbours then differ in shape, and some targets are additive only or blended only.
    const auto skips = [](int state, int channel, int bone) {
        switch (state)
        {
        case 0: return (channel == 1 && bone == 5) || (channel == 0 && bone == 10) || (channel == 2 && bone == 10);
        case 1: return (channel == 1 && (bone == 5 || bone == 6)) || (channel == 2 && bone == 10);
        default: return bone == 7 || (channel == 0 && bone == 2);
        }
    };
    const char* names[3] = {"walk", "run", "lean"};
    std::vector<AnimationClip*> clips;
    for (int state = 0; state < 3; ++state)
    {
        AnimationClip& clip = MakeClip(names[state]);
        for (int bone = 0; bone < kBones; ++bone)
            for (int channel = 0; channel < 3; ++channel)
            {
                if (skips(state, channel, bone))
                    continue;
                for (int c = 0; c < (channel == 1 ? 4 : 3); ++c)
                {
                    float seed = 0.37f * static_cast<float>(bone) + 1.1f * static_cast<float>(state) +
                                 0.21f * static_cast<float>(c);
                    // Run's rotations are walk's turned to the other side on some bones.
                    if (channel == 1 && state == 1 && bone % 3 == 0)
                        seed = -(0.37f * static_cast<float>(bone) + 0.21f * static_cast<float>(c));
                    const AnimationCurve<float> curve = ComponentCurve(seed, bone == 4 && c == 1);
                    clip.SetCurve(BoneName(bone), 4, 0, kAttributes[channel][c], &curve);
                }
            }
        // A single key never animates.
        const AnimationCurve<float> single = MakeCurve({{0.0f, 9.0f}});
        if (state == 0)
            for (int c = 0; c < 3; ++c)
                clip.SetCurve(BoneName(10), 4, 0, kAttributes[0][c], &single);
        clips.push_back(&clip);
    }

    Animation& animation = AddAnimation(root);
    for (int state = 0; state < 3; ++state)
        animation.AddClip(clips[state], names[state]);
    AnimationState* states[3];
    const float raw[3] = {0.7f, 0.45f, 0.8f};
    for (int state = 0; state < 3; ++state)
    {
        states[state] = animation.GetState(names[state]);
        states[state]->SetEnabled(true);
        states[state]->SetWeight(raw[state]);
    }
    states[2]->SetBlendMode(kAnimationBlendModeAdditive);
    states[2]->SetLayer(1);

    // Copies of the clips' curves per bone, evaluated by the reference with their own caches.
    std::vector<AnimationCurve<Vector3f>> positionCopies, scaleCopies;
    std::vector<AnimationCurve<Quaternionf>> rotationCopies;
    positionCopies.reserve(3 * kBones);
    scaleCopies.reserve(3 * kBones);
    rotationCopies.reserve(3 * kBones);
    AnimationCurve<Vector3f>* positions[kBones][3] = {};
    AnimationCurve<Vector3f>* scales[kBones][3] = {};
    AnimationCurve<Quaternionf>* rotations[kBones][3] = {};
    for (int state = 0; state < 3; ++state)
        for (int bone = 0; bone < kBones; ++bone)
        {
            for (const Vector3Curve& record : clips[state]->GetPositionCurves())
                if (record.path == BoneName(bone) && record.curve.GetKeyCount() >= 2)
                    positions[bone][state] = &positionCopies.emplace_back(record.curve);
            for (const Vector3Curve& record : clips[state]->GetScaleCurves())
                if (record.path == BoneName(bone) && record.curve.GetKeyCount() >= 2)
                    scales[bone][state] = &scaleCopies.emplace_back(record.curve);
            for (const QuaternionCurve& record : clips[state]->GetRotationCurves())
                if (record.path == BoneName(bone) && record.curve.GetKeyCount() >= 2)
                    rotations[bone][state] = &rotationCopies.emplace_back(record.curve);
        }
    ASSERT_EQ(rotations[5][0], nullptr);
    ASSERT_NE(rotations[4][0], nullptr);

    // Times within a segment, across keys, on a key, backwards and past the last key.
    const float walkTimes[] = {0.0f, 0.05f, 0.1f, 0.31f, 0.3f, 0.62f, 0.2f, 1.19f, 1.6f, 0.75f};
    for (size_t frame = 0; frame < std::size(walkTimes); ++frame)
    {
        const float requested[3] = {walkTimes[frame], std::fmod(walkTimes[frame] * 1.7f + 0.11f, 1.4f),
                                    std::fmod(walkTimes[frame] * 0.6f + 0.5f, 1.3f)};
        for (int state = 0; state < 3; ++state)
            states[state]->SetTime(requested[state]);
        float times[3];
        for (int state = 0; state < 3; ++state)
            times[state] = states[state]->GetWrappedTime();
        const float additiveWeight = std::clamp(raw[2], 0.0f, 1.0f);

        std::vector<Vector3f> expectedPositions, expectedScales;
        std::vector<Quaternionf> expectedRotations;
        for (int bone = 0; bone < kBones; ++bone)
        {
            expectedPositions.push_back(
                Reference::Vector(positions[bone], times, raw, additiveWeight, bones[bone]->GetLocalPosition()));
            expectedScales.push_back(
                Reference::Vector(scales[bone], times, raw, additiveWeight, bones[bone]->GetLocalScale()));
            expectedRotations.push_back(
                Reference::Rotation(rotations[bone], times, raw, additiveWeight, bones[bone]->GetLocalRotation()));
        }
        animation.Sample();
        for (int bone = 0; bone < kBones; ++bone)
        {
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_TRUE(SameBits(bones[bone]->GetLocalPosition()[c], expectedPositions[bone][c]))
                    << "frame " << frame << " bone " << bone << " position " << c << ": "
                    << bones[bone]->GetLocalPosition()[c] << " != " << expectedPositions[bone][c];
                EXPECT_TRUE(SameBits(bones[bone]->GetLocalScale()[c], expectedScales[bone][c]))
                    << "frame " << frame << " bone " << bone << " scale " << c;
            }
            for (int c = 0; c < 4; ++c)
                EXPECT_TRUE(SameBits(bones[bone]->GetLocalRotation()[c], expectedRotations[bone][c]))
                    << "frame " << frame << " bone " << bone << " rotation " << c << ": "
                    << bones[bone]->GetLocalRotation()[c] << " != " << expectedRotations[bone][c];
        }
    }
}
