/*
 * Remembers the bytes last sent to each uniform location and drops a call that would repeat them.
 * Allocate must run before values can be cached; without slots, each value goes straight to GL.
 * glUniform calls act on the current program, so the program this cache belongs to must be in use
 * when a value is set.
 */
#include "Runtime/gfxdevice/opengles/UniformValueCache.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/ProgramParamList.h"

namespace
{
// Room for four floats, the largest value SetUniform stores.
constexpr int kUniformSlotBytes = 16;

void SendUniformGLES(int components, bool asInt, GLint location, const float* value)
{
    if (asInt)
    {
        // The cast truncates: 2.9 becomes 2 and -2.9 becomes -2.
        GLint integers[4] = {};
        for (int i = 0; i < components; ++i)
            integers[i] = static_cast<GLint>(value[i]);
        switch (components)
        {
        case 1: glUniform1iv(location, 1, integers); break;
        case 2: glUniform2iv(location, 1, integers); break;
        case 3: glUniform3iv(location, 1, integers); break;
        default: glUniform4iv(location, 1, integers); break;
        }
        return;
    }
    switch (components)
    {
    case 1: glUniform1fv(location, 1, value); break;
    case 2: glUniform2fv(location, 1, value); break;
    case 3: glUniform3fv(location, 1, value); break;
    default: glUniform4fv(location, 1, value); break;
    }
}
} // namespace

void UniformValueCache::Allocate(const ProgramParamList& params, int minimumA, int minimumB)
{
    Free();
    int largest = std::max(minimumA, minimumB);
    for (const ValueParameter& param : params.GetValueParams())
        largest = std::max(largest, static_cast<int>(param.index));
    for (const TextureParameter& param : params.GetTextureParams())
        largest = std::max(largest, static_cast<int>(param.index));
    // Without any location of 0 or more there are no slots. Otherwise a largest index of 7 gives 8
    // slots, 128 bytes.
    if (largest < 0)
        return;
    m_SlotCount = largest + 1;
    const size_t bytes = static_cast<size_t>(m_SlotCount) * kUniformSlotBytes;
    m_Slots = static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, kMemGfxDevice, 0, __FILE__, __LINE__));
    std::memset(m_Slots, 0xFF, bytes);
}

void UniformValueCache::Free()
{
    if (m_Slots != nullptr)
        FreeWithLabel(m_Slots, kMemGfxDevice);
    m_Slots = nullptr;
    m_SlotCount = 0;
}

void UniformValueCache::SetUniform(int components, bool asInt, int location, const float* value)
{
    const size_t bytes = static_cast<size_t>(components) * sizeof(float);
    if (location >= 0 && location < m_SlotCount)
    {
        uint8_t* slot = m_Slots + static_cast<size_t>(location) * kUniformSlotBytes;
        // Compares the floats before truncation, so 2.1 followed by 2.9 is sent again even for an
        // integer uniform.
        if (std::memcmp(slot, value, bytes) == 0)
            return;
        std::memcpy(slot, value, bytes);
    }
    SendUniformGLES(components, asInt, location, value);
}
