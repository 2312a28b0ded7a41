// Pooled GL buffer objects of the OpenGL ES 3.0 device: a DataBufferGLES30 wraps one GL
// buffer of a kind (target and usage hint); users hand buffers back to the process-wide
// BufferManagerGLES30 instead of deleting them, which keeps a buffer out of circulation
// while a draw of the current or previous frame may read it, serves later requests of the
// same kind from it and deletes buffers that stayed unused for long.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class BufferManagerGLES30;

// Buffer kinds: the pool of a buffer and its GL target and usage hint.
enum DataBufferKindGLES30 : int
{
    kDataBufferVertexStatic = 0,
    kDataBufferVertexDynamic = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferIndexStatic = 3,
    kDataBufferIndexDynamic = 4,
    kDataBufferUniformStatic = 5,
    kDataBufferUniformDynamic = 6,
    kDataBufferKindCount = 7,
};

class DataBufferGLES30
{
public:
    DataBufferGLES30(BufferManagerGLES30& manager, int size, int kind);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // Back to the pool; the caller must not touch the buffer afterwards.
    void Release();
    // The GL object went with a lost context and must not be deleted.
    void ForgetName();

    void RecreateWithData(int size, const void* data);
    void RecreateStorage(int size) { RecreateWithData(size, nullptr); }
    // Storage of at least size bytes; existing storage that is large enough stays.
    void EnsureStorage(int size);
    void Upload(int offset, int size, const void* data);
    // Storage is made first when there is none; the buffer stays mapped after the
    // target is unbound. Null when the driver refuses.
    void* Map(int offset, int size, GLbitfield access);
    void FlushMapped(int offset, int size);
    void Unmap();

    void RecordUse();
    bool IsInUse() const;

    GLuint GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    int GetKind() const { return m_Kind; }
    GLenum GetTarget() const { return m_Target; }
    GLenum GetUsage() const { return m_Usage; }
    bool IsAllocated() const { return m_Allocated; }
    uint32_t GetUseFrame() const { return m_UseFrame; }

private:
    void RecordAllocation(int size);

    BufferManagerGLES30& m_Manager;
    GLuint m_Name = 0;
    int32_t m_Size = 0;
    int32_t m_Kind = 0;
    GLenum m_Target = 0;
    GLenum m_Usage = 0;
    bool m_Allocated = false;
    uint32_t m_UseFrame = 0;
    // In the pending array or a free map: a second release is refused, since the pool
    // would hand the buffer out twice and delete it twice.
    bool m_Pooled = false;

    friend class BufferManagerGLES30;
};

class BufferManagerGLES30
{
public:
    BufferManagerGLES30() = default;
    BufferManagerGLES30(const BufferManagerGLES30&) = delete;
    BufferManagerGLES30& operator=(const BufferManagerGLES30&) = delete;

    // A buffer of at least size bytes: the smallest pooled one below twice the size, else
    // a new one (with its GL name but no storage).
    DataBufferGLES30* AcquireBuffer(int size, int kind);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    // Once per frame: pending buffers the GPU is done with become free; every tenth frame
    // long-unused free buffers are deleted.
    void AdvanceFrame();
    // After a lost context: every pooled and pending buffer dropped without GL deletes.
    void ForgetAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(int kind) const;

private:
    void CollectGarbage();

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<int, DataBufferGLES30*> m_Free[kDataBufferKindCount];
};

// The process-wide pool, made on first request and kept to the end of the process.
BufferManagerGLES30& GetBufferManagerGLES30();
