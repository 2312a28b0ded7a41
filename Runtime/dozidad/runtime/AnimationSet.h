// The animation set of a controller (every clip it can play, with the curve bindings the
// binding builder fills in, the parameters driven by clip curves and the size of the largest
// clip blend a layer can need) and an animator's clip evaluation set (one sampling memory per
// clip and one output shared by all). Uses the controller constant, the clip records and their
// sampling, the value arrays and the runtime allocators.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ClipSampling.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"

namespace dozidad
{
namespace animation
{
// One clip of the set (72 bytes). The binding arrays hold, per animated value of their group,
// the clip's curve index or -1.
struct AnimationSetClip
{
    const ClipMuscleConstant* m_Clip = nullptr;
    int32_t m_ClipID = -1;
    uint32_t m_TotalCurveCount = 0;
    int16_t* m_PositionBindings = nullptr;
    int16_t* m_QuaternionBindings = nullptr;
    int16_t* m_ScaleBindings = nullptr;
    int16_t* m_FloatBindings = nullptr;
    int16_t* m_IntBindings = nullptr;
    // The clip's integer values (the instance ids of its reference list), read at (curve value)
    // x m_IntTableStride bytes; a read that would end past m_IntTableSize bytes takes the
    // value's default.
    const uint8_t* m_IntTable = nullptr;
    uint32_t m_IntTableSize = 0;
};
static_assert(sizeof(AnimationSetClip) == 72);

struct AnimationSet
{
    uint32_t m_MaxBlendedClipCount = 0;
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipConstant = nullptr;
    uint32_t m_ParameterCount = 0;
    // Per controller parameter, the position in m_AnimatedValues of the value its curve drives
    // it with, or -1. Such a value is a float: the layer pass converts it to the parameter's type.
    int32_t* m_ParameterToCurve = nullptr;
    ValueArrayConstant* m_AnimatedValues = nullptr;
    ValueArrayMask** m_LayerMasks = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_IntTableStride = -1;
};

struct ClipEvaluationSet
{
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemory = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
};

// Null when the allocator gives nothing.
AnimationSet* CreateAnimationSet(const ControllerConstant& controller, uint32_t clipCount,
                                 memory::Allocator& allocator);
// Null does nothing.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
// useRecordedCurveCounts: take each entry's m_TotalCurveCount instead of the clip's own count.
ClipEvaluationSet* CreateClipEvaluationSet(const AnimationSet& set, bool useRecordedCurveCounts,
                                           memory::Allocator& allocator);
void DestroyClipEvaluationSet(ClipEvaluationSet* set, memory::Allocator& allocator);

// A clip's length, stop minus start; 0 without a clip.
float GetClipLength(const AnimationSetClip& clip);
}
}
