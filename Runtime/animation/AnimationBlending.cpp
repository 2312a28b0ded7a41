// The sampling step of the Animation component: keeps the bound targets up to date, gives each
// state one curve per target, picks the contributing states, weighs them by layer and writes
// the blend (and the additive states on top) into the targets.
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Float4.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
constexpr float kWeightEpsilon = 0.0001f;

bool IsCandidate(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.GetEnabled() && state.GetWeight() > kWeightEpsilon &&
           state.GetBlendMode() == kAnimationBlendModeBlend;
}

// The state's curve for a target, or none (also while its array predates the targets).
const AnimationStateCurve* CurveFor(const AnimationState& state, size_t target, size_t targetCount)
{
    const std::vector<AnimationStateCurve>* curves = state.GetCurves();
    if (curves == nullptr || curves->size() != targetCount)
        return nullptr;
    const AnimationStateCurve& curve = (*curves)[target];
    return curve.IsSet() ? &curve : nullptr;
}

// Weights by layer for the states of a walk: the highest layer takes what its states ask for,
// lower layers share the rest, and the result sums to 1. contributes(k) says which states take
// part; the others get 0.
template <class Contributes>
void ComputeLayerWeights(AnimationState* const* states, int count, Contributes contributes, float* weights,
                         float* groupSums, int* groups)
{
    int group = -1;
    int groupLayer = 0;
    for (int k = 0; k < count; ++k)
    {
        if (!contributes(k))
        {
            weights[k] = 0.0f;
            groups[k] = -1;
            continue;
        }
        // A new group starts wherever the layer changes among the contributing states. Compared
        // with the state just before in the walk instead (contributing or not), a lower layer's
        // state would join a full upper layer's group, and share its weight, whenever a state of
        // its own layer that leaves the target alone sorts between them: the upper layer would
        // stop taking what it asks for, depending on which clips touch other targets.
        if (group < 0 || states[k]->GetLayer() != groupLayer)
        {
            ++group;
            groupSums[group] = 0.0f;
            groupLayer = states[k]->GetLayer();
        }
        groups[k] = group;
        groupSums[group] += states[k]->GetWeight();
        weights[k] = states[k]->GetWeight();
    }
    float remainder = 1.0f;
    for (int g = 0; g <= group; ++g)
    {
        const float sum = groupSums[g];
        const float factor = remainder / std::max(sum, 1.0f);
        remainder = std::max(remainder - remainder * sum, 0.0f);
        groupSums[g] = factor;
    }
    float total = 0.0f;
    for (int k = 0; k < count; ++k)
    {
        if (groups[k] >= 0)
            weights[k] *= groupSums[groups[k]];
        total += weights[k];
    }
    const float scale = total > kWeightEpsilon ? 1.0f / total : 0.0f;
    for (int k = 0; k < count; ++k)
        weights[k] *= scale;
}

// Inline: called once or twice per rotation target, where a call costs as much as the sum.
// One division for the reciprocal of the length and four products: a division costs several
// products, and a rotated bone normalises three times.
inline __attribute__((always_inline)) Quaternionf NormalizedOrIdentity(Quaternionf q)
{
    const float length = Magnitude(q);
    return length < 0.00001f ? Quaternionf::Identity() : q * (1.0f / length);
}

// Kinds 5 and 6 write into an object's fields, which it reads again once per run of targets.
class FieldWriteRefresher
{
public:
    void Wrote(const BoundTarget& target)
    {
        const uint32_t kind = target.GetKind();
        if (kind != kBindFloat && kind != kBindBool)
            return;
        if (m_Pending != nullptr && m_Pending != target.targetObject)
            Flush();
        m_Pending = target.targetObject;
    }
    void Flush()
    {
        if (m_Pending != nullptr)
            m_Pending->AwakeFromLoad(kAwakeDefault);
        m_Pending = nullptr;
    }

private:
    Object* m_Pending = nullptr;
};

// Four rotations side by side, a lane each: the rotation blend of four targets at once. Every
// lane does the scalar code's operations in the scalar code's order (no fused or reordered
// arithmetic, correctly rounded square roots and quotients), so its results are the same bits.
struct RotationLanes
{
    simd::float4 x, y, z, w;
};

inline RotationLanes LoadLanes(const Quaternionf& a, const Quaternionf& b, const Quaternionf& c,
                               const Quaternionf& d)
{
    RotationLanes lanes{simd::LoadUnaligned(&a.x), simd::LoadUnaligned(&b.x), simd::LoadUnaligned(&c.x),
                        simd::LoadUnaligned(&d.x)};
    simd::Transpose(lanes.x, lanes.y, lanes.z, lanes.w);
    return lanes;
}

inline void StoreLanes(RotationLanes lanes, Quaternionf& a, Quaternionf& b, Quaternionf& c, Quaternionf& d)
{
    simd::Transpose(lanes.x, lanes.y, lanes.z, lanes.w);
    simd::StoreUnaligned(&a.x, lanes.x);
    simd::StoreUnaligned(&b.x, lanes.y);
    simd::StoreUnaligned(&c.x, lanes.z);
    simd::StoreUnaligned(&d.x, lanes.w);
}

inline simd::float4 DotLanes(const RotationLanes& a, const RotationLanes& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline RotationLanes NormalizedOrIdentityLanes(const RotationLanes& q)
{
    const simd::float4 length = simd::Sqrt(DotLanes(q, q));
    const simd::float4 tooShort = simd::Less(length, simd::Splat(0.00001f));
    const simd::float4 zero = simd::Zero();
    const simd::float4 inverse = simd::Splat(1.0f) / length;
    return RotationLanes{simd::Select(tooShort, zero, q.x * inverse), simd::Select(tooShort, zero, q.y * inverse),
                         simd::Select(tooShort, zero, q.z * inverse),
                         simd::Select(tooShort, simd::Splat(1.0f), q.w * inverse)};
}

// The Hamilton product p * q, lane by lane, as Quaternionf's operator* computes it.
inline RotationLanes MultiplyLanes(const RotationLanes& p, const RotationLanes& q)
{
    return RotationLanes{p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y, p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
                         p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w, p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
}

// A curve's value at a time through its clamp cache, as AnimationCurve::EvaluateClamp gives it:
// the cached polynomial where the time is within the cached span (inline here, since most
// samples of a character stay within their segments from frame to frame), else the curve's own
// evaluation, which finds the segment and refills the cache.
// The cached cubic lane by lane, in EvaluateClamp's order of operations, so the same bits.
inline simd::float4 HornerLanes(simd::float4 cubic, simd::float4 quadratic, simd::float4 linear,
                                simd::float4 constant, float d)
{
    const simd::float4 lanes = simd::Splat(d);
    return ((cubic * lanes + quadratic) * lanes + linear) * lanes + constant;
}

inline simd::float4 EvaluateRotationLanes(void* curve, float t)
{
    AnimationCurve<Quaternionf>& rotation = *static_cast<AnimationCurve<Quaternionf>*>(curve);
    const AnimationCurveCache<Quaternionf>& cache = rotation.GetClampCache();
    if (cache.time <= t && t < cache.timeEnd)
        return HornerLanes(simd::LoadUnaligned(&cache.coefficients[0].x),
                           simd::LoadUnaligned(&cache.coefficients[1].x),
                           simd::LoadUnaligned(&cache.coefficients[2].x),
                           simd::LoadUnaligned(&cache.coefficients[3].x),
                           t - cache.time);
    const Quaternionf value = rotation.EvaluateClamp(t);
    return simd::LoadUnaligned(&value.x);
}

// Four samples' rotations at their times, one target a lane.
template <typename Sample>
inline RotationLanes EvaluateSampleLanes(const Sample& s0, const Sample& s1, const Sample& s2, const Sample& s3,
                                         const float* times)
{
    RotationLanes q{EvaluateRotationLanes(s0.curve, times[s0.time]), EvaluateRotationLanes(s1.curve, times[s1.time]),
                    EvaluateRotationLanes(s2.curve, times[s2.time]), EvaluateRotationLanes(s3.curve, times[s3.time])};
    simd::Transpose(q.x, q.y, q.z, q.w);
    return q;
}

// q with each lane negated where `negative` holds.
inline RotationLanes FlipLanes(const RotationLanes& q, simd::float4 negative)
{
    const simd::float4 flip = simd::And(negative, simd::Splat(-0.0f));
    return RotationLanes{simd::Xor(q.x, flip), simd::Xor(q.y, flip), simd::Xor(q.z, flip), simd::Xor(q.w, flip)};
}

inline Quaternionf EvaluateRotation(void* curve, float t)
{
    Quaternionf value;
    simd::StoreUnaligned(&value.x, EvaluateRotationLanes(curve, t));
    return value;
}

inline Vector3f EvaluateVector(void* curve, float t)
{
    return static_cast<AnimationCurve<Vector3f>*>(curve)->EvaluateClamp(t);
}

// An additive rotation sample: its change from the curve's first key, on the positive side.
inline Quaternionf AdditiveRotation(const Quaternionf& reference, const Quaternionf& value)
{
    Quaternionf d = reference * value;
    if (d.w < 0.0f)
        d = -d;
    return d;
}

// The rotation target after one additive state: turned by the change scaled from identity.
inline Quaternionf AddRotation(const Quaternionf& current, const Quaternionf& d, float w)
{
    return current * NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, 1.0f + w * (d.w - 1.0f)));
}

bool IsTransformKind(uint32_t kind)
{
    return kind == kBindLocalPosition || kind == kBindLocalRotation || kind == kBindLocalScale;
}

// Writes one blended target from the states that contribute (weights[k] > 0 for them).
// Returns whether anything was written.
bool WriteBlend(BoundTarget& target, size_t targetIndex, size_t targetCount, AnimationState* const* states,
                int count, const float* weights, bool requireWeight, FieldWriteRefresher& refresher)
{
    const uint32_t kind = target.GetKind();
    bool contributed = false;
    switch (kind)
    {
    case kBindNone:
        return false;
    case kBindLocalPosition:
    case kBindLocalScale:
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < count; ++k)
        {
            if (requireWeight && weights[k] <= kWeightEpsilon)
                continue;
            const AnimationStateCurve* curve = CurveFor(*states[k], targetIndex, targetCount);
            if (curve == nullptr)
                continue;
            sum = sum + curve->AsVector3().EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
            contributed = true;
        }
        if (!contributed)
            return false;
        *static_cast<Vector3f*>(target.targetPointer) = sum;
        return true;
    }
    case kBindLocalRotation:
    {
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (int k = 0; k < count; ++k)
        {
            if (requireWeight && weights[k] <= kWeightEpsilon)
                continue;
            const AnimationStateCurve* curve = CurveFor(*states[k], targetIndex, targetCount);
            if (curve == nullptr)
                continue;
            Quaternionf q = curve->AsQuaternion().EvaluateClamp(states[k]->GetWrappedTime());
            // q and -q are one rotation: each sample joins the sum on its side.
            if (Dot(q, sum) < 0.0f)
                q = -q;
            sum = sum + q * weights[k];
            contributed = true;
        }
        if (!contributed)
            return false;
        *static_cast<Quaternionf*>(target.targetPointer) = NormalizedOrIdentity(sum);
        return true;
    }
    default:
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            if (requireWeight && weights[k] <= kWeightEpsilon)
                continue;
            const AnimationStateCurve* curve = CurveFor(*states[k], targetIndex, targetCount);
            if (curve == nullptr)
                continue;
            sum += curve->AsScalar().EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
            contributed = true;
        }
        if (!contributed)
            return false;
        if (CurveBinder::WriteFloat(target, sum))
            refresher.Wrote(target);
        return true;
    }
    }
}
}

void Animation::FreeBoundTargets()
{
    m_BoundTargets.clear();
    m_ValidationTargets.clear();
    m_AffectedTransforms.clear();
    m_TransformChannelMask = 0;
    m_ActiveStateCount = 0;
    ++m_BindingGeneration;
}

bool Animation::ValidateBoundTargets()
{
    // The objects found last time are still there while no object left the map and the
    // bindings are the same: the look-ups would all give what they gave.
    const uint32_t removals = GetObjectMapRemovalCount();
    if (m_ValidatedGeneration == m_BindingGeneration && m_ValidatedRemovals == removals)
        return true;
    // Each bound object once: a bone carries several targets.
    for (const BoundTarget& target : m_ValidationTargets)
    {
        if (FindObjectInMap(target.targetInstanceID) != target.targetObject)
        {
            FreeBoundTargets();
            m_DirtyMask |= kAnimationRebuildBindings;
            return false;
        }
    }
    m_ValidatedGeneration = m_BindingGeneration;
    m_ValidatedRemovals = removals;
    return true;
}

void Animation::RebuildBindings()
{
    CurveKeyLookup lookup;
    CurveBinder::InitLookup(lookup);
    FreeBoundTargets();
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (root != nullptr)
    {
        // The keys of every curve of every state's clip, rotation, position, scale, then float.
        const auto keyOf = [](auto& record, int32_t classID, const char* attribute, Object* script) {
            if (record.hash == 0)
                record.hash = CurveKey::ComputeHash(record.path.c_str(), attribute);
            return CurveKey(record.path.c_str(), classID, attribute, script, record.hash);
        };
        for (AnimationState* state : m_States)
        {
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            for (QuaternionCurve& record : clip->GetRotationCurves())
                CurveBinder::AddCurveKey(lookup, keyOf(record, 4, "m_LocalRotation", nullptr));
            for (Vector3Curve& record : clip->GetPositionCurves())
                CurveBinder::AddCurveKey(lookup, keyOf(record, 4, "m_LocalPosition", nullptr));
            for (Vector3Curve& record : clip->GetScaleCurves())
                CurveBinder::AddCurveKey(lookup, keyOf(record, 4, "m_LocalScale", nullptr));
            for (FloatCurve& record : clip->GetFloatCurves())
                CurveBinder::AddCurveKey(lookup, keyOf(record, record.classID, record.attribute.c_str(),
                                                       DereferencePPtr(record.script)));
        }

        CurveBinder::BindTargets(GetTypeTreeCache(), lookup, *root, m_BoundTargets, m_AffectedTransforms,
                                 m_TransformChannelMask);
        CurveBinder::DropUnbound(lookup, m_BoundTargets);
        for (const BoundTarget& target : m_BoundTargets)
            if (target.targetObject != nullptr)
                m_ValidationTargets.push_back(target);
        std::sort(m_ValidationTargets.begin(), m_ValidationTargets.end(),
                  [](const BoundTarget& a, const BoundTarget& b) { return a.targetObject < b.targetObject; });
        m_ValidationTargets.erase(std::unique(m_ValidationTargets.begin(), m_ValidationTargets.end(),
                                              [](const BoundTarget& a, const BoundTarget& b) {
                                                  return a.targetObject == b.targetObject;
                                              }),
                                  m_ValidationTargets.end());

        const size_t targetCount = m_BoundTargets.size();
        for (AnimationState* state : m_States)
        {
            auto* curves = new std::vector<AnimationStateCurve>(targetCount);
            state->SetOwnedCurves(curves);
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            const auto slotOf = [&](const CurveKey& key) -> BoundTarget* {
                auto found = lookup.find(key);
                if (found == lookup.end())
                    return nullptr;
                BoundTarget& target = m_BoundTargets[found->second];
                return target.GetKind() == kBindNone ? nullptr : &target;
            };
            const auto admitted = [&](BoundTarget& target) {
                return state->ShouldMixTransform(*static_cast<Transform*>(target.targetObject));
            };
            // Each transform channel's curves feed the targets bound to that channel.
            const auto placeTransformCurves = [&](auto& records, const char* attribute, uint32_t kind) {
                for (auto& record : records)
                {
                    if (record.curve.GetKeyCount() < 2)
                        continue;
                    BoundTarget* target = slotOf(keyOf(record, 4, attribute, nullptr));
                    if (target != nullptr && target->GetKind() == kind && admitted(*target))
                        (*curves)[target - m_BoundTargets.data()].curve = &record.curve;
                }
            };
            placeTransformCurves(clip->GetRotationCurves(), "m_LocalRotation", kBindLocalRotation);
            placeTransformCurves(clip->GetPositionCurves(), "m_LocalPosition", kBindLocalPosition);
            placeTransformCurves(clip->GetScaleCurves(), "m_LocalScale", kBindLocalScale);
            for (FloatCurve& record : clip->GetFloatCurves())
            {
                if (record.curve.GetKeyCount() < 2)
                    continue;
                BoundTarget* target = slotOf(
                    keyOf(record, record.classID, record.attribute.c_str(), DereferencePPtr(record.script)));
                // A float curve drives one value; a key it shares with a transform channel is not its.
                if (target != nullptr && target->GetKind() > kBindLocalScale)
                    (*curves)[target - m_BoundTargets.data()].curve = &record.curve;
            }
        }
    }
    m_ActiveStateCount = 0;
    ++m_BindingGeneration;
    m_DirtyMask &= ~static_cast<uint32_t>(kAnimationRebuildBindings);
}

void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
    m_DirtyMask &= ~static_cast<uint32_t>(kAnimationResortStates);
    m_ActiveStateCount = 0;
}

bool Animation::CollectActiveStates()
{
    AnimationState* collected[kMaxActiveStates];
    int count = 0;
    for (AnimationState* state : m_States)
    {
        if (!IsCandidate(*state))
            continue;
        if (count == kMaxActiveStates)
            return false;
        collected[count++] = state;
    }
    bool same = count == m_ActiveStateCount;
    for (int k = 0; same && k < count; ++k)
        same = collected[k] == m_ActiveStates[k];
    if (same && count > 0)
        return true;
    m_ActiveStateCount = count;
    std::copy(collected, collected + count, m_ActiveStates);
    const size_t targetCount = m_BoundTargets.size();
    bool masksChanged = false;
    for (size_t t = 0; t < targetCount; ++t)
    {
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
            if (CurveFor(*m_ActiveStates[k], t, targetCount) != nullptr)
                mask |= 1u << k;
        masksChanged |= m_BoundTargets[t].stateMask != mask;
        m_BoundTargets[t].stateMask = mask;
    }
    if (masksChanged)
        ++m_BindingGeneration;
    return true;
}

void Animation::BlendMaskedFloats()
{
    // The transform targets went through the planned samples; these are the float kinds.
    const int count = m_ActiveStateCount;
    float* weights = m_ScratchWeights.data();
    float* groupSums = m_ScratchGroupSums.data();
    int* groups = m_ScratchGroups.data();
    const size_t targetCount = m_BoundTargets.size();
    FieldWriteRefresher refresher;
    uint32_t weightsMask = 0;
    bool haveWeights = false;
    for (size_t t = 0; t < targetCount; ++t)
    {
        BoundTarget& target = m_BoundTargets[t];
        const uint32_t mask = target.stateMask;
        if (mask == 0 || target.GetKind() == kBindNone || IsTransformKind(target.GetKind()))
            continue;
        if (!haveWeights || mask != weightsMask)
        {
            ComputeLayerWeights(
                m_ActiveStates, count, [mask](int k) { return (mask >> k) & 1u; }, weights, groupSums, groups);
            weightsMask = mask;
            haveWeights = true;
        }
        WriteBlend(target, t, targetCount, m_ActiveStates, count, weights, false, refresher);
    }
    refresher.Flush();
}

void Animation::BuildSamplePlan(int blendCount)
{
    const size_t targetCount = m_BoundTargets.size();
    m_PlannedStates.clear();
    m_PlannedRotations.clear();
    m_PlannedVectors.clear();
    m_PlannedBlendSamples.clear();
    m_PlannedAdditiveSamples.clear();
    m_PlannedScaleTransforms.clear();
    m_PlannedMasks.clear();
    m_TargetSamples.assign(targetCount, TargetSamples{0, 0});
    m_PlannedBlendCount = blendCount;
    m_PlannedGeneration = m_BindingGeneration;
    m_PlannedFloats = false;

    // The distinct masks of the transform targets, each with its row of layer weights; the
    // additive states' weights follow them.
    for (size_t t = 0; t < targetCount; ++t)
    {
        const BoundTarget& target = m_BoundTargets[t];
        if (!IsTransformKind(target.GetKind()))
        {
            m_PlannedFloats |= blendCount > 0 && target.GetKind() != kBindNone && target.stateMask != 0;
            continue;
        }
        const uint32_t mask = blendCount > 0 ? target.stateMask : 0u;
        if (mask != 0 && std::find(m_PlannedMasks.begin(), m_PlannedMasks.end(), mask) == m_PlannedMasks.end())
            m_PlannedMasks.push_back(mask);
    }
    m_FirstAdditiveWeight = static_cast<uint32_t>(m_PlannedMasks.size()) * static_cast<uint32_t>(blendCount);
    m_SampleWeights.resize(m_FirstAdditiveWeight + static_cast<size_t>(m_AdditiveCount));

    for (int k = 0; k < blendCount; ++k)
        m_PlannedStates.push_back(PlannedState{m_ActiveStates[k], m_ActiveStates[k]->GetCurves()});
    for (int a = 0; a < m_AdditiveCount; ++a)
        m_PlannedStates.push_back(PlannedState{m_ScratchAdditive[a], m_ScratchAdditive[a]->GetCurves()});
    m_PlannedTimes.resize(m_PlannedStates.size());

    // Per target, its blended states' curves in state order (weighted by the layer weights of
    // its mask), then its additive states' (by their clamped weights).
    for (size_t t = 0; t < targetCount; ++t)
    {
        const BoundTarget& target = m_BoundTargets[t];
        const uint32_t kind = target.GetKind();
        if (!IsTransformKind(kind))
            continue;
        PlannedTarget planned{target.targetPointer, static_cast<uint32_t>(m_PlannedBlendSamples.size()), 0, 0, 0};
        const uint32_t mask = blendCount > 0 ? target.stateMask : 0u;
        if (mask != 0)
        {
            const uint32_t maskSlot =
                static_cast<uint32_t>(std::find(m_PlannedMasks.begin(), m_PlannedMasks.end(), mask) -
                                      m_PlannedMasks.begin());
            for (int k = 0; k < blendCount; ++k)
            {
                const AnimationStateCurve* curve =
                    (mask >> k) & 1u ? CurveFor(*m_ActiveStates[k], t, targetCount) : nullptr;
                if (curve != nullptr)
                    m_PlannedBlendSamples.push_back(
                        PlannedSample{curve->curve, maskSlot * static_cast<uint32_t>(blendCount) + k,
                                      static_cast<uint32_t>(k)});
            }
        }
        planned.blendEnd = static_cast<uint32_t>(m_PlannedBlendSamples.size());
        planned.additive = static_cast<uint32_t>(m_PlannedAdditiveSamples.size());
        for (int a = 0; a < m_AdditiveCount; ++a)
        {
            const AnimationStateCurve* curve = CurveFor(*m_ScratchAdditive[a], t, targetCount);
            if (curve == nullptr)
                continue;
            // Placed curves have at least two keys.
            Quaternionf reference;
            if (kind == kBindLocalRotation)
                reference = Conjugate(curve->AsQuaternion().GetKey(0).value);
            else
            {
                const Vector3f first = curve->AsVector3().GetKey(0).value;
                reference = Quaternionf(first.x, first.y, first.z, 0.0f);
            }
            m_PlannedAdditiveSamples.push_back(PlannedAdditiveSample{
                curve->curve, m_FirstAdditiveWeight + static_cast<uint32_t>(a),
                static_cast<uint32_t>(blendCount + a), reference});
        }
        planned.additiveEnd = static_cast<uint32_t>(m_PlannedAdditiveSamples.size());
        m_TargetSamples[t] = TargetSamples{planned.additive, planned.additiveEnd};
        // A target no state animates keeps its value.
        if (planned.blend == planned.blendEnd && planned.additive == planned.additiveEnd)
            continue;
        (kind == kBindLocalRotation ? m_PlannedRotations : m_PlannedVectors).push_back(planned);
        if (kind == kBindLocalScale)
            m_PlannedScaleTransforms.push_back(static_cast<Transform*>(target.targetObject));
    }
}

void Animation::PrepareTransformSamples(int blendCount)
{
    // The plan holds while the same states with the same curve arrays take part under the
    // same bindings and masks.
    bool planned = m_PlannedGeneration == m_BindingGeneration && m_PlannedBlendCount == blendCount &&
                   m_PlannedStates.size() == static_cast<size_t>(blendCount + m_AdditiveCount) &&
                   m_TargetSamples.size() == m_BoundTargets.size();
    for (int p = 0; planned && p < blendCount + m_AdditiveCount; ++p)
    {
        AnimationState* state = p < blendCount ? m_ActiveStates[p] : m_ScratchAdditive[p - blendCount];
        planned = m_PlannedStates[p].state == state && m_PlannedStates[p].curves == state->GetCurves();
    }
    if (!planned)
        BuildSamplePlan(blendCount);

    // The layer weights once per distinct mask, then the additive states' weights.
    float* weights = m_SampleWeights.data();
    for (size_t m = 0; m < m_PlannedMasks.size(); ++m)
    {
        const uint32_t mask = m_PlannedMasks[m];
        ComputeLayerWeights(
            m_ActiveStates, blendCount, [mask](int k) { return (mask >> k) & 1u; },
            weights + m * static_cast<size_t>(blendCount), m_ScratchGroupSums.data(), m_ScratchGroups.data());
    }
    for (int a = 0; a < m_AdditiveCount; ++a)
        weights[m_FirstAdditiveWeight + a] = std::clamp(m_ScratchAdditive[a]->GetWeight(), 0.0f, 1.0f);
    for (size_t p = 0; p < m_PlannedStates.size(); ++p)
        m_PlannedTimes[p] = m_PlannedStates[p].state->GetWrappedTime();
}

void Animation::BlendPlannedTransforms()
{
    // Each target is independent of the others: tight loops, rotations four at a time where
    // four neighbours have samples of the same shape, since their square roots and divisions
    // are chains of long latency.
    const PlannedSample* blendSamples = m_PlannedBlendSamples.data();
    const PlannedAdditiveSample* additiveSamples = m_PlannedAdditiveSamples.data();
    const float* weights = m_SampleWeights.data();
    const float* times = m_PlannedTimes.data();
    const PlannedTarget* rotations = m_PlannedRotations.data();
    const size_t rotationCount = m_PlannedRotations.size();
    size_t r = 0;
    const auto blendRotation = [&](const PlannedTarget& target) {
        Quaternionf& value = *static_cast<Quaternionf*>(target.value);
        Quaternionf current = value;
        if (target.blend != target.blendEnd)
        {
            Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (uint32_t s = target.blend; s < target.blendEnd; ++s)
            {
                const PlannedSample& sample = blendSamples[s];
                Quaternionf q = EvaluateRotation(sample.curve, times[sample.time]);
                // q and -q are one rotation: each sample joins the sum on its side.
                if (Dot(q, sum) < 0.0f)
                    q = -q;
                sum = sum + q * weights[sample.weight];
            }
            current = NormalizedOrIdentity(sum);
        }
        if (target.additive != target.additiveEnd)
        {
            for (uint32_t s = target.additive; s < target.additiveEnd; ++s)
            {
                const PlannedAdditiveSample& sample = additiveSamples[s];
                const Quaternionf d =
                    AdditiveRotation(sample.reference, EvaluateRotation(sample.curve, times[sample.time]));
                current = AddRotation(current, d, weights[sample.weight]);
            }
            current = NormalizedOrIdentity(current);
        }
        value = current;
    };
    for (; r + 4 <= rotationCount; r += 4)
    {
        const PlannedTarget* group = rotations + r;
        const uint32_t blended = group[0].blendEnd - group[0].blend;
        const uint32_t added = group[0].additiveEnd - group[0].additive;
        bool sameShape = true;
        for (int lane = 1; lane < 4; ++lane)
            sameShape &= group[lane].blendEnd - group[lane].blend == blended &&
                         group[lane].additiveEnd - group[lane].additive == added;
        if (!sameShape)
        {
            for (int lane = 0; lane < 4; ++lane)
                blendRotation(group[lane]);
            continue;
        }
        Quaternionf* values[4];
        for (int lane = 0; lane < 4; ++lane)
            values[lane] = static_cast<Quaternionf*>(group[lane].value);
        RotationLanes current;
        if (blended > 0)
        {
            const simd::float4 zero = simd::Zero();
            RotationLanes sum{zero, zero, zero, zero};
            for (uint32_t j = 0; j < blended; ++j)
            {
                const PlannedSample& s0 = blendSamples[group[0].blend + j];
                const PlannedSample& s1 = blendSamples[group[1].blend + j];
                const PlannedSample& s2 = blendSamples[group[2].blend + j];
                const PlannedSample& s3 = blendSamples[group[3].blend + j];
                RotationLanes q = EvaluateSampleLanes(s0, s1, s2, s3, times);
                const simd::float4 w =
                    simd::Set(weights[s0.weight], weights[s1.weight], weights[s2.weight], weights[s3.weight]);
                // q and -q are one rotation: each sample joins the sum on its side.
                q = FlipLanes(q, simd::Less(DotLanes(q, sum), zero));
                sum = RotationLanes{sum.x + q.x * w, sum.y + q.y * w, sum.z + q.z * w, sum.w + q.w * w};
            }
            current = NormalizedOrIdentityLanes(sum);
        }
        else
            current = LoadLanes(*values[0], *values[1], *values[2], *values[3]);
        if (added > 0)
        {
            const simd::float4 one = simd::Splat(1.0f);
            const simd::float4 zero = simd::Zero();
            for (uint32_t j = 0; j < added; ++j)
            {
                const PlannedAdditiveSample& s0 = additiveSamples[group[0].additive + j];
                const PlannedAdditiveSample& s1 = additiveSamples[group[1].additive + j];
                const PlannedAdditiveSample& s2 = additiveSamples[group[2].additive + j];
                const PlannedAdditiveSample& s3 = additiveSamples[group[3].additive + j];
                const RotationLanes q = EvaluateSampleLanes(s0, s1, s2, s3, times);
                RotationLanes d = MultiplyLanes(LoadLanes(s0.reference, s1.reference, s2.reference, s3.reference), q);
                // The change on the positive side.
                d = FlipLanes(d, simd::Less(d.w, zero));
                const simd::float4 w =
                    simd::Set(weights[s0.weight], weights[s1.weight], weights[s2.weight], weights[s3.weight]);
                const RotationLanes scaled{w * d.x, w * d.y, w * d.z, one + w * (d.w - one)};
                current = MultiplyLanes(current, NormalizedOrIdentityLanes(scaled));
            }
            current = NormalizedOrIdentityLanes(current);
        }
        StoreLanes(current, *values[0], *values[1], *values[2], *values[3]);
    }
    for (; r < rotationCount; ++r)
        blendRotation(rotations[r]);
    // Positions and scales one target at a time.
    for (const PlannedTarget& target : m_PlannedVectors)
    {
        Vector3f& stored = *static_cast<Vector3f*>(target.value);
        Vector3f current;
        if (target.blend != target.blendEnd)
        {
            Vector3f sum(0.0f, 0.0f, 0.0f);
            for (uint32_t s = target.blend; s < target.blendEnd; ++s)
            {
                const PlannedSample& sample = blendSamples[s];
                sum = sum + EvaluateVector(sample.curve, times[sample.time]) * weights[sample.weight];
            }
            current = sum;
        }
        else
            current = stored;
        for (uint32_t s = target.additive; s < target.additiveEnd; ++s)
        {
            const PlannedAdditiveSample& sample = additiveSamples[s];
            const Vector3f first(sample.reference.x, sample.reference.y, sample.reference.z);
            current = current + (EvaluateVector(sample.curve, times[sample.time]) - first) * weights[sample.weight];
        }
        stored = current;
    }
    // A scale that changed reclassifies its transform.
    for (Transform* transform : m_PlannedScaleTransforms)
        transform->RecalculateTransformType();
}

void Animation::BlendGeneral()
{
    // More than 32 candidates: the weights are worked out per target over all candidates.
    const int count = static_cast<int>(m_States.size());
    float* weights = m_ScratchWeights.data();
    float* groupSums = m_ScratchGroupSums.data();
    int* groups = m_ScratchGroups.data();
    const size_t targetCount = m_BoundTargets.size();
    AnimationState* const* states = m_States.data();
    FieldWriteRefresher refresher;
    for (size_t t = 0; t < targetCount; ++t)
    {
        BoundTarget& target = m_BoundTargets[t];
        if (target.GetKind() == kBindNone)
            continue;
        ComputeLayerWeights(
            states, count,
            [&](int k) { return IsCandidate(*states[k]) && CurveFor(*states[k], t, targetCount) != nullptr; },
            weights, groupSums, groups);
        const bool blended = WriteBlend(target, t, targetCount, states, count, weights, true, refresher);
        FinishTarget(target, t, blended);
    }
    refresher.Flush();
}

bool Animation::ApplyAdditive(BoundTarget& target, size_t targetIndex)
{
    const uint32_t kind = target.GetKind();
    if (!IsTransformKind(kind))
        return false;
    const TargetSamples& samples = m_TargetSamples[targetIndex];
    if (samples.additive == samples.additiveEnd)
        return false;
    const PlannedAdditiveSample* planned = m_PlannedAdditiveSamples.data();
    const float* weights = m_SampleWeights.data();
    const float* times = m_PlannedTimes.data();
    if (kind == kBindLocalRotation)
    {
        Quaternionf current = *static_cast<Quaternionf*>(target.targetPointer);
        for (uint32_t s = samples.additive; s < samples.additiveEnd; ++s)
        {
            const PlannedAdditiveSample& sample = planned[s];
            const Quaternionf d =
                AdditiveRotation(sample.reference, EvaluateRotation(sample.curve, times[sample.time]));
            current = AddRotation(current, d, weights[sample.weight]);
        }
        *static_cast<Quaternionf*>(target.targetPointer) = NormalizedOrIdentity(current);
        return true;
    }
    Vector3f current = *static_cast<Vector3f*>(target.targetPointer);
    for (uint32_t s = samples.additive; s < samples.additiveEnd; ++s)
    {
        const PlannedAdditiveSample& sample = planned[s];
        const Vector3f first(sample.reference.x, sample.reference.y, sample.reference.z);
        current = current + (EvaluateVector(sample.curve, times[sample.time]) - first) * weights[sample.weight];
    }
    *static_cast<Vector3f*>(target.targetPointer) = current;
    return true;
}

void Animation::FinishTarget(BoundTarget& target, size_t targetIndex, bool blended)
{
    // Additive states go on top of the blend while the target is at hand; a scale that changed
    // reclassifies its transform once.
    const bool added = m_AdditiveCount > 0 && ApplyAdditive(target, targetIndex);
    if ((blended || added) && target.GetKind() == kBindLocalScale)
        static_cast<Transform*>(target.targetObject)->RecalculateTransformType();
}

void Animation::SendTransformChanges()
{
    const uint32_t mask = m_TransformChannelMask | (m_AnimatePhysics ? 16u : 0u);
    for (Transform* transform : m_AffectedTransforms)
        transform->SendTransformChanged(mask);
}

void Animation::SampleInternal()
{
    ValidateBoundTargets();
    if ((m_DirtyMask & kAnimationRebuildBindings) != 0)
        RebuildBindings();
    if ((m_DirtyMask & kAnimationResortStates) != 0)
        SortStates();
    if (m_BoundTargets.empty())
        return;
    // The scratch arrays grow with the state list and are reused from then on.
    if (m_ScratchWeights.size() < m_States.size())
    {
        m_ScratchWeights.resize(m_States.size());
        m_ScratchGroupSums.resize(m_States.size());
        m_ScratchGroups.resize(m_States.size());
        m_ScratchAdditive.resize(m_States.size());
    }
    // The additive states, in sorted order.
    m_AdditiveCount = 0;
    for (AnimationState* state : m_States)
    {
        if (state->GetBlendMode() == kAnimationBlendModeAdditive && state->GetClip() != nullptr &&
            state->GetEnabled() && state->GetWeight() > kWeightEpsilon)
            m_ScratchAdditive[m_AdditiveCount++] = state;
    }
    if (CollectActiveStates())
    {
        // The transform channels first, from the samples of the states taking part, then the
        // float targets.
        if (m_ActiveStateCount > 0 || m_AdditiveCount > 0)
        {
            PrepareTransformSamples(m_ActiveStateCount);
            BlendPlannedTransforms();
        }
        if (m_ActiveStateCount > 0 && m_PlannedFloats)
            BlendMaskedFloats();
    }
    else
    {
        PrepareTransformSamples(0);
        BlendGeneral();
    }
    SendTransformChanges();
}
