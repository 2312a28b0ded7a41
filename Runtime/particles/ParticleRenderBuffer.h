// ParticleRenderBuffer: what one draw of a particle renderer computes per particle at render
// time (drawn colour, drawn size and, while a texture-sheet module is on, the sheet frame),
// filled by ParticleSystem::UpdateModulesNonIncremental. The renderer keeps one for its draws and
// resets it to each draw's count, so the arrays' storage outlives the draw.
#pragma once

#include <cstddef>
#include <utility>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/serialize/DynamicArray.h"

struct ParticleRenderBuffer
{
    explicit ParticleRenderBuffer(size_t n) { Reset(n); }

    // A buffer of n particles without frames, as a new one; the storage is kept.
    void Reset(size_t n)
    {
        count = n;
        color.resize_uninitialized(n);
        size.resize_uninitialized(n);
        frame.resize_uninitialized(0);
    }

    bool HasFrames() const { return !frame.empty(); }
    // Made on first need with every entry 0.
    void EnsureFrames()
    {
        if (frame.empty())
            frame.resize_initialized(count, 0.0f);
    }
    void Swap(size_t i, size_t j);

    DynamicArray<ColorRGBA32> color{kMemDynamicGeometry};
    DynamicArray<float> size{kMemDynamicGeometry};
    // The normalised sheet position; empty while no drawn system animates a sheet.
    DynamicArray<float> frame{kMemDynamicGeometry};
    size_t count = 0;
};

inline void ParticleRenderBuffer::Swap(size_t i, size_t j)
{
    std::swap(color[i], color[j]);
    std::swap(size[i], size[j]);
    if (!frame.empty())
        std::swap(frame[i], frame[j]);
}
