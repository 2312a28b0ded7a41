#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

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
        for (int c = 0; c < 7; ++c)
            SetName(kGoalCurveStart + 7 * g + c, human::HumanBoneName(goalBones[g]), components[c]);
    }
    for (int m = 0; m < 52; ++m)
        SetName(kMuscleCurveStart + m, human::HumanMuscleName(m));
    for (int finger = 0; finger < 5; ++finger)
    {
        for (int muscle = 0; muscle < 4; ++muscle)
        {
            const std::string name =
                std::string(hand::FingerName(finger)) + "." + hand::FingerMuscleName(muscle);
            SetName(kLeftHandCurveStart + finger * 4 + muscle, "LeftHand.", name.c_str());
            SetName(kRightHandCurveStart + finger * 4 + muscle, "RightHand.", name.c_str());
        }
    }
    for (int i = 0; i < kClipMuscleCurveCount; ++i)
        gIndex[i] = CurveHash{StringToHash(gNames[i], std::strlen(gNames[i])), i};
    std::sort(std::begin(gIndex), std::end(gIndex),
              [](const CurveHash& a, const CurveHash& b) { return a.hash < b.hash; });
    gIndexBuilt = true;
}

float Sample(const ClipMuscleConstant& constant, ClipMemory& memory, int curve, float time, float missing)
{
    const int32_t index = constant.m_IndexArray[curve];
    if (index == -1 || constant.m_Clip.IsNull())
        return missing;
    return SampleClipAtIndex(*constant.m_Clip, time, memory, static_cast<uint32_t>(index));
}

xform ReadX(const ClipMuscleConstant& constant, ClipMemory& memory, int first, float time)
{
    xform x;
    x.t = float4{Sample(constant, memory, first, time, 0.0f), Sample(constant, memory, first + 1, time, 0.0f),
                 Sample(constant, memory, first + 2, time, 0.0f), 0.0f};
    const float4 q{Sample(constant, memory, first + 3, time, 0.0f), Sample(constant, memory, first + 4, time, 0.0f),
                   Sample(constant, memory, first + 5, time, 0.0f), Sample(constant, memory, first + 6, time, 1.0f)};
    // An all-zero rotation has no direction to normalise: read it as the identity.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f)
        x.q = float4{0.0f, 0.0f, 0.0f, 1.0f};
    else
        x.q = math::Store(math::Normalize4(math::Load(q)));
    x.s = float4{1.0f, 1.0f, 1.0f, 1.0f};
    return x;
}
}

void InitializeClipMuscleCurves()
{
    std::call_once(gOnce, BuildNames);
}

const char* GetClipMuscleCurveName(int index)
{
    return index >= 0 && index < kClipMuscleCurveCount ? gNames[index] : "";
}

int32_t FindClipMuscleCurve(uint32_t hash)
{
    if (!gIndexBuilt)
        return -1;
    const CurveHash* found = std::lower_bound(std::begin(gIndex), std::end(gIndex), hash,
                                              [](const CurveHash& entry, uint32_t value) { return entry.hash < value; });
    return found != std::end(gIndex) && found->hash == hash ? found->index : -1;
}

float ComputeClipTime(bool loopTime, bool reverse, float& normalized, float time, float start, float stop,
                      float cycleOffset)
{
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
    return ReadX(constant, memory, kGoalCurveStart + 7 * std::clamp(goal, 0, 3), time);
}
}
}
