// Sampling a muscle clip at a time: the streamed part (cubic keys read forward through a
// per-clip cache), the dense part (uniform frames interpolated linearly) and the constant part,
// every curve into a buffer or one curve by index. Curve indices run across the three parts in
// that order. Sampling allocates nothing. Uses the clip records and the runtime allocators.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"

namespace dozidad
{
namespace animation
{
// One streamed curve's current cubic: value(t) = c3 + d (c2 + d (c1 + d c0)), d = t - time.
struct CurveKey
{
    float time;
    float coefficient[4];
};

struct ClipMemory
{
    CurveKey* m_Cache = nullptr;
    uint32_t m_StreamedCurveCount = 0;
    float m_LastTime = 0.0f;
    // Byte position in the key stream of the first frame not yet read.
    uint32_t m_ReadPosition = 0;
    uint32_t m_ConstantCount = 0;
};

struct ClipOutput
{
    float* m_Values = nullptr;
    uint32_t m_Count = 0;
};

// The streamed count comes from the clip; the constants are what the total leaves after the
// streamed and dense curves. The key cache starts zeroed. Null when the allocator gives nothing.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
// No buffer for a count of 0.
ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Every curve at the clip-local time into output: streamed, then dense, then the memory's
// constant count of constants.
void SampleClip(const Clip& clip, float time, ClipMemory& memory, float* output);
float SampleClipAtIndex(const Clip& clip, float time, ClipMemory& memory, uint32_t index);
// The total number of curves of a clip: streamed, dense and constant.
uint32_t GetClipCurveCount(const Clip& clip);
}
}
