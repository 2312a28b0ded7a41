// A ring of GL buffers of one target for geometry the CPU writes every draw: chunks are
// written into a staging block (or a mapped buffer) and committed to the next buffer of
// the ring, so a buffer is written again only after the rest of the ring. In map mode
// the ring is one buffer that is orphaned or mapped instead. Every buffer holding
// storage is recorded with the external-allocation registry.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

// The registry key of a GL buffer's storage.
void RecordGLBufferAllocationGLES(GLuint name, uint64_t bytes);
void ForgetGLBufferAllocationGLES(GLuint name);

class BufferRingGLES
{
public:
    BufferRingGLES(GLenum target, int slotCount, uint32_t slotBytes, bool mapMode);
    ~BufferRingGLES();
    BufferRingGLES(const BufferRingGLES&) = delete;
    BufferRingGLES& operator=(const BufferRingGLES&) = delete;

    // New names for every slot (at construction and after the context's buffers are lost;
    // lost names are not deleted); outside map mode each gets storage of its slot size.
    void CreateBuffers();
    // Memory for a chunk of bytes; null when a map fails.
    void* BeginWrite(uint32_t bytes);
    // Sends the written chunk (0 bytes: the size begun) and answers the buffer holding it.
    GLuint Commit(uint32_t bytes);

    GLenum GetTarget() const { return m_Target; }
    uint32_t GetNextSlotBytes() const { return m_Sizes[m_Next]; }
    GLuint GetCurrentName() const { return m_Current >= 0 ? m_Names[m_Current] : 0; }
    int GetCurrentSlot() const { return m_Current; }
    int GetSlotCount() const { return static_cast<int>(m_Names.size()); }

private:
    void GrowStaging(uint32_t bytes);
    void SpecifyStorage(int slot, uint32_t bytes, const void* data);

    GLenum m_Target;
    std::vector<GLuint> m_Names;
    std::vector<uint32_t> m_Sizes;
    bool m_MapMode;
    int m_Next = 0;
    int m_Current = -1;
    uint8_t* m_Staging = nullptr;
    uint32_t m_StagingBytes = 0;
    uint32_t m_Pending = 0;
};
