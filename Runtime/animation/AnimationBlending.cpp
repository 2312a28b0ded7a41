// The sampling step of the Animation component: keeps the bound targets up to date, gives each
// state one curve per target, picks the contributing states, weighs them by layer and writes
// the blend (and the additive states on top) into the targets.
#include <algorithm>
#include <cmath>

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/GameObject.h"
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
        // A new group starts wherever the layer changes among the contributing states.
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

Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    return length < 0.00001f ? Quaternionf::Identity() : q / length;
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
}

bool Animation::ValidateBoundTargets()
{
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
    for (size_t t = 0; t < targetCount; ++t)
    {
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
            if (CurveFor(*m_ActiveStates[k], t, targetCount) != nullptr)
                mask |= 1u << k;
        m_BoundTargets[t].stateMask = mask;
    }
    return true;
}

void Animation::BlendMasked()
{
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
        if (mask == 0)
        {
            FinishTarget(target, t, false);
            continue;
        }
        if (!haveWeights || mask != weightsMask)
        {
            ComputeLayerWeights(
                m_ActiveStates, count, [mask](int k) { return (mask >> k) & 1u; }, weights, groupSums, groups);
            weightsMask = mask;
            haveWeights = true;
        }
        const bool blended = WriteBlend(target, t, targetCount, m_ActiveStates, count, weights, false, refresher);
        FinishTarget(target, t, blended);
    }
    refresher.Flush();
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
    const size_t targetCount = m_BoundTargets.size();
    bool wrote = false;
    if (kind == kBindLocalRotation)
    {
        Quaternionf current = *static_cast<Quaternionf*>(target.targetPointer);
        for (int k = 0; k < m_AdditiveCount; ++k)
        {
            AnimationState& state = *m_ScratchAdditive[k];
            const AnimationStateCurve* curve = CurveFor(state, targetIndex, targetCount);
            if (curve == nullptr)
                continue;
            const float w = std::clamp(state.GetWeight(), 0.0f, 1.0f);
            const Quaternionf first = curve->AsQuaternion().GetKey(0).value;
            Quaternionf d = Conjugate(first) * curve->AsQuaternion().EvaluateClamp(state.GetWrappedTime());
            if (d.w < 0.0f)
                d = -d;
            const Quaternionf scaled =
                NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, 1.0f + w * (d.w - 1.0f)));
            current = current * scaled;
            wrote = true;
        }
        if (wrote)
            *static_cast<Quaternionf*>(target.targetPointer) = NormalizedOrIdentity(current);
        return wrote;
    }
    if (kind != kBindLocalPosition && kind != kBindLocalScale)
        return false;
    Vector3f current = *static_cast<Vector3f*>(target.targetPointer);
    for (int k = 0; k < m_AdditiveCount; ++k)
    {
        AnimationState& state = *m_ScratchAdditive[k];
        const AnimationStateCurve* curve = CurveFor(state, targetIndex, targetCount);
        if (curve == nullptr)
            continue;
        const float w = std::clamp(state.GetWeight(), 0.0f, 1.0f);
        const Vector3f first = curve->AsVector3().GetKey(0).value;
        current = current + (curve->AsVector3().EvaluateClamp(state.GetWrappedTime()) - first) * w;
        wrote = true;
    }
    if (wrote)
        *static_cast<Vector3f*>(target.targetPointer) = current;
    return wrote;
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
        if (m_ActiveStateCount > 0)
            BlendMasked();
        else if (m_AdditiveCount > 0)
        {
            for (size_t t = 0; t < m_BoundTargets.size(); ++t)
                FinishTarget(m_BoundTargets[t], t, false);
        }
    }
    else
        BlendGeneral();
    SendTransformChanges();
}
