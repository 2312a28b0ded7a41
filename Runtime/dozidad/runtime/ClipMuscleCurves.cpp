/*
 * Turns a clip's sampled or start values into transforms and a human pose through a fixed table of
 * curve slots. m_IndexArray maps a slot to one of the clip's own curves, with -1 for a slot the
 * clip lacks. The transform and pose readers share one seven-curve reader and differ in the
 * callback they pass: one samples the clip at a time, the others look into an array. The name
 * table and hash index are globals filled once by InitializeClipMuscleCurves, which must run
 * before a lookup by name or hash can give a result.
 */
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/HumanNames.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/ValueArray.h"

namespace dozidad
{
namespace animation
{
namespace
{
constexpr size_t kNameLength = 128;
char gNames[kClipMuscleCurveCount][kNameLength] = {};
// The slot number travels with its hash, because sorting by hash loses the table order.
struct CurveHash
{
    uint32_t hash;
    int32_t index;
};
CurveHash gIndex[kClipMuscleCurveCount] = {};
bool gIndexBuilt = false;
std::once_flag gOnce;

// Cut to 127 characters, always terminated.
void SetName(int index, const char* first, const char* second = "")
{
    const std::string name = std::string(first) + second;
    const size_t length = std::min(name.size(), kNameLength - 1);
    std::memcpy(gNames[index], name.data(), length);
    gNames[index][length] = '\0';
}

void BuildNames()
{
    const char* const components[7] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
    for (int c = 0; c < 7; ++c)
    {
        SetName(kMotionCurveStart + c, "Motion", components[c]);
        SetName(kRootCurveStart + c, "Root", components[c]);
    }
    // The goals are human bones 5, 6, 17 and 18.
    const int goalBones[4] = {5, 6, 17, 18};
    for (int g = 0; g < 4; ++g)
    {
        // Seven slots per goal: goal 2, component 3 (Q.x) lands in slot 14 + 14 + 3 = 31.
        for (int c = 0; c < 7; ++c)
            SetName(kGoalCurveStart + 7 * g + c, human::HumanBoneName(goalBones[g]), components[c]);
    }
    // The 52 body muscles take slots 42 to 93, so the left hand follows directly at 94.
    for (int m = 0; m < 52; ++m)
        SetName(kMuscleCurveStart + m, human::HumanMuscleName(m));
    for (int finger = 0; finger < 5; ++finger)
    {
        for (int muscle = 0; muscle < 4; ++muscle)
        {
            const std::string name =
                std::string(hand::FingerName(finger)) + "." + hand::FingerMuscleName(muscle);
            // Finger 3, muscle 2 goes to slot 94 + 12 + 2 = 108 on the left and 128 on the right.
            // The 20 slots per hand end at 133, the last of the table.
            SetName(kLeftHandCurveStart + finger * 4 + muscle, "LeftHand.", name.c_str());
            SetName(kRightHandCurveStart + finger * 4 + muscle, "RightHand.", name.c_str());
        }
    }
    for (int i = 0; i < kClipMuscleCurveCount; ++i)
        gIndex[i] = CurveHash{StringToHash(gNames[i], std::strlen(gNames[i])), i};
    // FindClipMuscleCurve searches by bisection and needs ascending hashes.
    std::sort(std::begin(gIndex), std::end(gIndex),
              [](const CurveHash& a, const CurveHash& b) { return a.hash < b.hash; });
    gIndexBuilt = true;
}

float Sample(const ClipMuscleConstant& constant, ClipMemory& memory, int curve, float time, float missing)
{
    const int32_t index = constant.m_IndexArray[curve];
    // A mapped slot still reads as missing when there is no clip to sample.
    if (index == -1 || constant.m_Clip.IsNull())
        return missing;
    return SampleClipAtIndex(*constant.m_Clip, time, memory, static_cast<uint32_t>(index));
}

// An all-zero rotation has no direction to normalise: it reads as the identity.
float4 CurveRotation(const float4& q)
{
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f)
        return float4{0.0f, 0.0f, 0.0f, 1.0f};
    return math::Store(math::Normalize4(math::Load(q)));
}

// Seven curves from first: translation (w lane 0), rotation, unit scale. read(curve, missing)
// gives one curve's value or missing when the clip lacks it.
template <class Read>
xform ReadCurveTransform(int first, const Read& read)
{
    xform x;
    x.t = float4{read(first, 0.0f), read(first + 1, 0.0f), read(first + 2, 0.0f), 0.0f};
    // Only w is 1 when missing, so a clip without rotation curves gives the identity. A partly
    // mapped rotation is filled up and normalised: x = 1 with the rest missing becomes about
    // (0.707, 0, 0, 0.707).
    x.q = CurveRotation(
        float4{read(first + 3, 0.0f), read(first + 4, 0.0f), read(first + 5, 0.0f), read(first + 6, 1.0f)});
    x.s = float4{1.0f, 1.0f, 1.0f, 1.0f};
    return x;
}

xform ReadX(const ClipMuscleConstant& constant, ClipMemory& memory, int first, float time)
{
    return ReadCurveTransform(first, [&](int curve, float missing) { return Sample(constant, memory, curve, time, missing); });
}

template <class Read>
void FillHumanPoseFromCurves(const Read& read, human::HumanPose& pose)
{
    pose.m_RootX = ReadCurveTransform(kRootCurveStart, read);
    for (uint32_t g = 0; g < human::kGoalCount; ++g)
    {
        const xform goal = ReadCurveTransform(kGoalCurveStart + 7 * static_cast<int>(g), read);
        pose.m_GoalArray[g].m_X.t = goal.t;
        pose.m_GoalArray[g].m_X.q = goal.q;
    }
    for (uint32_t m = 0; m < human::kBodyDoFCount; ++m)
        pose.m_DoFArray[m] = read(kMuscleCurveStart + static_cast<int>(m), 0.0f);
    for (uint32_t m = 0; m < human::kHandDoFCount; ++m)
    {
        pose.m_LeftHandPose.m_DoFArray[m] = read(kLeftHandCurveStart + static_cast<int>(m), 0.0f);
        pose.m_RightHandPose.m_DoFArray[m] = read(kRightHandCurveStart + static_cast<int>(m), 0.0f);
    }
}

// The clip's curve of a muscle curve, -1 when it has none or the index lies past count.
int32_t BoundCurveIndex(const ClipMuscleConstant& constant, int curve, uint32_t count)
{
    // The bound is exclusive: with count 10, index 9 is used and index 10 reads as missing.
    const int32_t index = constant.m_IndexArray[curve];
    return index >= 0 && static_cast<uint32_t>(index) < count ? index : -1;
}
}

void InitializeClipMuscleCurves()
{
    // Concurrent first callers wait until the one build has finished; later calls return at once.
    std::call_once(gOnce, BuildNames);
}

const char* GetClipMuscleCurveName(int index)
{
    // An index outside the table gives an empty string, so the result is never null.
    return index >= 0 && index < kClipMuscleCurveCount ? gNames[index] : "";
}

int32_t FindClipMuscleCurve(uint32_t hash)
{
    // Before the set-up the index is all zeros, and a hash of 0 would wrongly match slot 0.
    if (!gIndexBuilt)
        return -1;
    const CurveHash* found = std::lower_bound(std::begin(gIndex), std::end(gIndex), hash,
                                              [](const CurveHash& entry, uint32_t value) { return entry.hash < value; });
    // The search stops at the first hash not below the wanted one, which may be a larger one, so
    // equality is tested as well.
    return found != std::end(gIndex) && found->hash == hash ? found->index : -1;
}

float ComputeClipTime(bool loopTime, bool reverse, float& normalized, float time, float start, float stop,
                      float cycleOffset)
{
    // Looping keeps the fraction of time plus offset; otherwise time is clamped and the offset has
    // no effect. With time 1.75, offset 0.5, start 1 and stop 3, a looping clip gets n = 0.25 and
    // returns 1.5; reversed, n = 0.75 and the result is 2.5.
    const float sum = time + cycleOffset;
    const float frac = sum - std::trunc(sum);
    float n = loopTime ? frac : std::clamp(time, 0.0f, 1.0f);
    if (reverse)
        n = 1.0f - n;
    normalized = n;
    return start + (stop - start) * n;
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    for (int i = kMotionCurveStart; i < kMotionCurveStart + 7; ++i)
    {
        // One mapped curve of the seven is enough.
        if (constant.m_IndexArray[i] != -1)
            return true;
    }
    return false;
}

xform GetMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    return ReadX(constant, memory, kMotionCurveStart, time);
}

xform GetRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    return ReadX(constant, memory, kRootCurveStart, time);
}

xform GetGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, int goal, float time)
{
    // Clamping keeps the read inside the goal slots: goal 9 reads goal 3, slots 35 to 41.
    return ReadX(constant, memory, kGoalCurveStart + 7 * std::clamp(goal, 0, 3), time);
}
uint32_t GetClipCurveCount(const ClipMuscleConstant& constant)
{
    return constant.m_Clip.IsNull() ? 0 : GetClipCurveCount(*constant.m_Clip);
}

void HumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, uint32_t count,
                         human::HumanPose& pose)
{
    FillHumanPoseFromCurves(
        [&](int curve, float missing) {
            // A null array counts as length 0, so every curve reads as missing and the array is
            // not touched.
            const int32_t index = BoundCurveIndex(constant, curve, values != nullptr ? count : 0);
            return index == -1 ? missing : values[index];
        },
        pose);
}

void HumanPoseFromStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, uint32_t count,
                              human::HumanPose& pose)
{
    FillHumanPoseFromCurves(
        [&](int curve, float missing) {
            const int32_t index = BoundCurveIndex(constant, curve, deltas != nullptr ? count : 0);
            // The deltas are indexed like the sampled values, so they must stand in the clip's
            // curve order.
            return index == -1 ? missing : deltas[index].m_Start;
        },
        pose);
}

void ComputePreviousFrameX(const ClipMuscleConstant& constant, const ClipMotionInput& input, MotionOutput& motion,
                           ClipMemory& memory)
{
    float normalized = 0.0f;
    // Both cycle offsets go in before wrapping, as in ComputeClipRootMotion, so equal inputs give
    // both functions the same previous clip time. The cycle position is not used here.
    const float time = ComputeClipTime(constant.m_LoopTime, input.m_Reverse, normalized, input.m_PreviousTime,
                                       constant.m_StartTime, constant.m_StopTime,
                                       constant.m_CycleOffset + input.m_CycleOffset);
    motion.m_PrevRootX = GetRootX(constant, memory, time);
    motion.m_PrevLeftFootX = GetGoalX(constant, memory, 0, time);
    motion.m_PrevRightFootX = GetGoalX(constant, memory, 1, time);
}
}
}
