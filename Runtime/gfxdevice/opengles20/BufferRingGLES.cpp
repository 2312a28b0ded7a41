/*
 * Lends CPU memory for a chunk in BeginWrite and turns it into a filled GL buffer in Commit, so
 * the two calls come in pairs on one ring. Outside map mode the bytes pass through m_Staging and
 * Commit steps round the slots; in map mode slot 0 takes every chunk, and staging serves only
 * where the driver cannot map buffers. Storage is given to a slot through SpecifyStorage, which
 * keeps m_Sizes and the allocation record in step with GL. The context owning the names must be
 * current.
 */
#include "Runtime/gfxdevice/opengles20/BufferRingGLES.h"

#include <GLES2/gl2ext.h>

#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"

namespace
{
const void* GLBufferAllocationKeyGLES(GLuint name)
{
    // Sets the top two bits so that a buffer name becomes a distinct key: name 5 gives 0xC0000005.
    // It is not an address and must not be dereferenced.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(0xC0000000u | name));
}

uint32_t RoundUpTo8BufferRing(uint32_t bytes)
{
    return (bytes + 7u) & ~7u;
}
} // namespace

void RecordGLBufferAllocationGLES(GLuint name, uint64_t bytes)
{
    const void* key = GLBufferAllocationKeyGLES(name);
    // A respecified buffer keeps its name, so the earlier entry is dropped before the new size is
    // registered under the same key.
    UnregisterExternalAllocation(key, __FILE__, __LINE__);
    RegisterExternalAllocation(key, bytes, nullptr, __FILE__, __LINE__);
}

void ForgetGLBufferAllocationGLES(GLuint name)
{
    if (name != 0)
        UnregisterExternalAllocation(GLBufferAllocationKeyGLES(name), __FILE__, __LINE__);
}

BufferRingGLES::BufferRingGLES(GLenum target, int slotCount, uint32_t slotBytes, bool mapMode)
    : m_Target(target), m_Names(slotCount, 0), m_Sizes(slotCount, RoundUpTo8BufferRing(slotBytes)), m_MapMode(mapMode)
{
    // Staging is left out only when every chunk can be written straight into a mapped buffer.
    if (!(mapMode && GetDeviceCapabilities().hasMapBuffer))
        GrowStaging(slotBytes);
    CreateBuffers();
}

BufferRingGLES::~BufferRingGLES()
{
    for (GLuint& name : m_Names)
    {
        ForgetGLBufferAllocationGLES(name);
        if (name != 0)
            glDeleteBuffers(1, &name);
        name = 0;
    }
    FreeWithLabel(m_Staging, kMemDynamicGeometry);
}

void BufferRingGLES::CreateBuffers()
{
    // Must precede glGenBuffers, which overwrites the names the registry keys are built from.
    for (GLuint name : m_Names)
        ForgetGLBufferAllocationGLES(name);
    glGenBuffers(static_cast<GLsizei>(m_Names.size()), m_Names.data());
    m_Next = 0;
    m_Current = -1;
    if (m_MapMode)
        return;
    for (int slot = 0; slot < GetSlotCount(); ++slot)
    {
        glBindBuffer(m_Target, m_Names[slot]);
        SpecifyStorage(slot, m_Sizes[slot], m_Staging);
    }
    glBindBuffer(m_Target, 0);
}

void BufferRingGLES::GrowStaging(uint32_t bytes)
{
    const uint32_t rounded = RoundUpTo8BufferRing(bytes);
    if (rounded <= m_StagingBytes)
        return;
    // Old contents are not carried over, so a pointer from an earlier BeginWrite is dead once a
    // larger chunk is begun.
    FreeWithLabel(m_Staging, kMemDynamicGeometry);
    m_Staging = static_cast<uint8_t*>(AllocateWithLabel(rounded, 16, kMemDynamicGeometry, 0, __FILE__, __LINE__));
    std::memset(m_Staging, 0, rounded);
    m_StagingBytes = rounded;
}

void BufferRingGLES::SpecifyStorage(int slot, uint32_t bytes, const void* data)
{
    glBufferData(m_Target, bytes, data, GL_STREAM_DRAW);
    m_Sizes[slot] = bytes;
    RecordGLBufferAllocationGLES(m_Names[slot], bytes);
}

void* BufferRingGLES::BeginWrite(uint32_t bytes)
{
    m_Pending = bytes;
    const bool mapBuffer = GetDeviceCapabilities().hasMapBuffer;
    if (!(m_MapMode && mapBuffer))
        GrowStaging(bytes);
    if (!m_MapMode)
        return m_Staging;
    glBindBuffer(m_Target, m_Names[0]);
    if (!mapBuffer)
    {
        SpecifyStorage(0, 0, nullptr);
        return m_Staging;
    }
    // Orphaning lets the driver hand out fresh storage while draws still read the old.
    SpecifyStorage(0, bytes, nullptr);
    return GetGLES2ExtraEntryPoints().mapBuffer(m_Target, GL_WRITE_ONLY_OES);
}

GLuint BufferRingGLES::Commit(uint32_t bytes)
{
    if (bytes == 0)
        bytes = m_Pending;
    if (m_MapMode)
    {
        // Bound again because other code may have changed this target's binding since BeginWrite.
        glBindBuffer(m_Target, m_Names[0]);
        if (GetDeviceCapabilities().hasMapBuffer)
            GetActiveGLESExtensionTable().unmapBuffer(m_Target);
        else
            SpecifyStorage(0, bytes, m_Staging);
        glBindBuffer(m_Target, 0);
        m_Current = m_Next = 0;
    }
    else
    {
        m_Current = m_Next;
        m_Next = (m_Next + 1) % GetSlotCount();
        glBindBuffer(m_Target, m_Names[m_Current]);
        // glBufferSubData cannot enlarge a buffer: a slot of 8096 bytes that receives 9000 is
        // respecified, and its recorded size becomes 9000.
        if (m_Sizes[m_Current] < bytes || GetDeviceCapabilities().useBufferDataForUpdates)
            SpecifyStorage(m_Current, bytes, m_Staging);
        else
            glBufferSubData(m_Target, 0, bytes, m_Staging);
        glBindBuffer(m_Target, 0);
    }
    m_Pending = 0;
    return GetCurrentName();
}
