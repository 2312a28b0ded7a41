/*
 * Wraps OpenGL ES 3.0 buffer objects and recycles them through a manager. A buffer is acquired for
 * a size and kind, gets its storage on first use, and goes back through Release. The manager holds
 * it as pending while recent frames used it, then moves it to the free pool of its kind, where
 * AcquireBuffer can find it again. AdvanceFrame must run once a frame, because the use test, the
 * move to the pools and the periodic clean-up all go by its counter.
 */
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"

namespace data_buffer_gles30
{
// The target a kind of buffer is bound to and the usage hint for its storage.
struct KindBinding
{
    GLenum target;
    GLenum usage;
};

// Indexed by kind, so the rows must stay in the order of the kind values.
constexpr KindBinding kKindBindings[kDataBufferKindCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
    {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

// 1/6000 in single precision: a buffer's size counts as age, so large buffers go sooner.
constexpr float kSizeAgeFactor = 0.00016666666f;
// Reached at 300000 bytes. Even the largest buffer must therefore sit unused for nine frames,
// while one of 60000 bytes counts as ten frames older and goes after 49.
constexpr float kMaxSizeAge = 50.0f;
constexpr float kCollectAge = 59.0f;
constexpr uint32_t kCollectEveryFrames = 10;

// Allocations are recorded by pointer, and a GL name is only a small number, so high bits are set
// to make a key: name 5 gives 0xC0000005. Registering and unregistering must both use it.
const void* BufferAllocationKey(GLuint name)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(0xC0000000u | name));
}

// The vertex binder keeps the element binding of the default vertex array: it hears of
// every change made here.
void BindBufferTarget(GLenum target, GLuint name)
{
    glBindBuffer(target, name);
    NoteBufferBindingGLES30(target, name);
}

// The unsigned cast turns a negative kind into a huge number, so one comparison rejects both ends.
bool IsValidKind(int kind)
{
    return static_cast<unsigned>(kind) < static_cast<unsigned>(kDataBufferKindCount);
}
} // namespace data_buffer_gles30

using namespace data_buffer_gles30;

// Only the name is made here; the size is noted, and storage waits for the first upload, mapping
// or explicit request.
DataBufferGLES30::DataBufferGLES30(BufferManagerGLES30& manager, int size, int kind)
    : m_Manager(manager), m_Size(size), m_Kind(kind)
{
    if (IsValidKind(kind))
    {
        m_Target = kKindBindings[kind].target;
        m_Usage = kKindBindings[kind].usage;
    }
    else
    {
        PrintConsole("ERROR: Invalid DataBufferGLES30 binding: %d\n", kind);
        PrintConsole("ERROR: Invalid DataBufferGLES30 usage: %d\n", kind);
        // An unknown kind still gives a working buffer, but the manager deletes it on release
        // instead of pooling it.
        m_Target = GL_COPY_WRITE_BUFFER;
        m_Usage = GL_DYNAMIC_DRAW;
    }
    glGenBuffers(1, &m_Name);
}

// A name of 0 means ForgetName has run, and then no GL call is made. Otherwise the binder forgets
// the name before it is deleted, as GL may hand the same name out again.
DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name == 0)
        return;
    if (m_Allocated)
        UnregisterExternalAllocation(BufferAllocationKey(m_Name), __FILE__, __LINE__);
    ForgetBufferGLES30(m_Name);
    glDeleteBuffers(1, &m_Name);
}

// For a name that died with its context: the records go, but nothing is deleted in GL, where the
// number could by now belong to another buffer.
void DataBufferGLES30::ForgetName()
{
    if (m_Name != 0 && m_Allocated)
        UnregisterExternalAllocation(BufferAllocationKey(m_Name), __FILE__, __LINE__);
    ForgetBufferGLES30(m_Name);
    m_Name = 0;
    m_Allocated = false;
}

// The manager may delete the object during this call or give it to another caller, so it must not
// be used afterwards.
void DataBufferGLES30::Release()
{
    m_Manager.ReleaseBuffer(this);
}

// The key depends only on the name, so the old record has to go before the new size is registered
// under it.
void DataBufferGLES30::RecordAllocation(int size)
{
    const bool wasAllocated = m_Allocated;
    m_Size = size;
    m_Allocated = true;
    if (wasAllocated)
        UnregisterExternalAllocation(BufferAllocationKey(m_Name), __FILE__, __LINE__);
    RegisterExternalAllocation(BufferAllocationKey(m_Name), static_cast<uint64_t>(std::max(size, 0)), this, __FILE__,
                               __LINE__);
}

// Replaces the whole store, dropping the previous contents. A null data pointer gives storage with
// undefined contents.
void DataBufferGLES30::RecreateWithData(int size, const void* data)
{
    BindBufferTarget(m_Target, m_Name);
    glBufferData(m_Target, size, data, m_Usage);
    BindBufferTarget(m_Target, 0);
    RecordAllocation(size);
}

// Storage only grows: a request that fits keeps both the buffer and its contents.
void DataBufferGLES30::EnsureStorage(int size)
{
    if (!m_Allocated || size > m_Size)
        RecreateStorage(size);
}

// The range must lie inside the buffer's size. A first write that covers the buffer creates and
// fills the storage in one step; a partial one needs the storage made beforehand.
void DataBufferGLES30::Upload(int offset, int size, const void* data)
{
    if (!m_Allocated)
    {
        if (offset == 0 && size == m_Size)
        {
            RecreateWithData(size, data);
            return;
        }
        RecreateStorage(m_Size);
    }
    BindBufferTarget(m_Target, m_Name);
    // The unsynchronized mapping does not wait for the GPU, so the caller must not overwrite a
    // range that an earlier draw still has to read.
    if (GetDeviceCapabilities().useBufferDataForUpdates)
    {
        // Only the written range may be thrown away: the rest of the buffer keeps its data.
        void* mapped = glMapBufferRange(m_Target, offset, size,
                                        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (mapped != nullptr)
        {
            std::memcpy(mapped, data, static_cast<size_t>(size));
            glUnmapBuffer(m_Target);
        }
    }
    else
        glBufferSubData(m_Target, offset, size, data);
    BindBufferTarget(m_Target, 0);
}

// The mapping belongs to the buffer, not to the binding, so the pointer stays valid after
// unbinding until Unmap. It is null when GL refuses the mapping.
void* DataBufferGLES30::Map(int offset, int size, GLbitfield access)
{
    if (!m_Allocated)
        RecreateStorage(m_Size);
    BindBufferTarget(m_Target, m_Name);
    void* mapped = glMapBufferRange(m_Target, offset, size, access);
    BindBufferTarget(m_Target, 0);
    return mapped;
}

// The offset counts from the start of the mapped range, not of the buffer, and the mapping must
// have been made with GL_MAP_FLUSH_EXPLICIT_BIT.
void DataBufferGLES30::FlushMapped(int offset, int size)
{
    BindBufferTarget(m_Target, m_Name);
    glFlushMappedBufferRange(m_Target, offset, size);
    BindBufferTarget(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    BindBufferTarget(m_Target, m_Name);
    glUnmapBuffer(m_Target);
    BindBufferTarget(m_Target, 0);
}

void DataBufferGLES30::RecordUse()
{
    m_UseFrame = m_Manager.GetFrame();
}

// A buffer used in frame 10 counts as in use during frames 10 and 11 and is free from 12 on.
bool DataBufferGLES30::IsInUse() const
{
    return m_Manager.GetFrame() - m_UseFrame < 2;
}

// Takes the smallest free buffer that is large enough. A request for 1000 bytes accepts 1000 to
// 1999, and the result keeps its own size and old contents. The comparison is done in 64 bits so
// that doubling a large size cannot overflow.
DataBufferGLES30* BufferManagerGLES30::AcquireBuffer(int size, int kind)
{
    if (IsValidKind(kind))
    {
        std::multimap<int, DataBufferGLES30*>& pool = m_Free[kind];
        const auto found = pool.lower_bound(size);
        // A buffer twice the request or more would waste too much of itself.
        if (found != pool.end() && static_cast<int64_t>(found->first) < 2 * static_cast<int64_t>(size))
        {
            DataBufferGLES30* buffer = found->second;
            pool.erase(found);
            // Clearing the mark lets the new holder release the buffer again.
            buffer->m_Pooled = false;
            return buffer;
        }
    }
    return new DataBufferGLES30(*this, size, kind);
}

// The mark covers both the pending list and the pools; without the check, a second release would
// list the buffer twice and two callers could receive it.
void BufferManagerGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (buffer->m_Pooled)
    {
        LogError(FormatString("DataBufferGLES30 %u released twice", buffer->GetName()));
        return;
    }
    buffer->m_Pooled = true;
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else if (IsValidKind(buffer->GetKind()))
        m_Free[buffer->GetKind()].emplace(buffer->GetSize(), buffer);
    else
        // No pool serves a buffer of an unknown kind.
        delete buffer;
}

void BufferManagerGLES30::AdvanceFrame()
{
    ++m_Frame;
    for (size_t index = 0; index < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[index];
        if (buffer->IsInUse())
        {
            ++index;
            continue;
        }
        // The last entry fills the gap and the index stays put, so the moved entry is looked at
        // next. The order of the list does not matter.
        m_Pending[index] = m_Pending.back();
        m_Pending.pop_back();
        if (IsValidKind(buffer->GetKind()))
            m_Free[buffer->GetKind()].emplace(buffer->GetSize(), buffer);
        else
            delete buffer;
    }
    if (m_Frame % kCollectEveryFrames == 0)
        CollectGarbage();
}

// Looks only at free buffers; pending ones and those held by callers are left alone.
void BufferManagerGLES30::CollectGarbage()
{
    for (std::multimap<int, DataBufferGLES30*>& pool : m_Free)
        for (auto entry = pool.begin(); entry != pool.end();)
        {
            DataBufferGLES30* buffer = entry->second;
            const float age = static_cast<float>(m_Frame - buffer->GetUseFrame());
            const float sizeAge = std::min(static_cast<float>(buffer->GetSize()) * kSizeAgeFactor, kMaxSizeAge);
            // After 40 idle frames a buffer of 120000 bytes scores 40 + 20 = 60 and is deleted,
            // while one of 6000 bytes scores 41 and stays.
            if (age + sizeAge >= kCollectAge)
            {
                entry = pool.erase(entry);
                delete buffer;
            }
            else
                ++entry;
        }
}

// Each name is forgotten before its object is deleted, so the destructor makes no GL calls.
// Buffers still held by callers are in neither list and are not touched.
void BufferManagerGLES30::ForgetAll()
{
    for (DataBufferGLES30* buffer : m_Pending)
    {
        buffer->ForgetName();
        delete buffer;
    }
    m_Pending.clear();
    for (std::multimap<int, DataBufferGLES30*>& pool : m_Free)
    {
        for (const auto& entry : pool)
        {
            entry.second->ForgetName();
            delete entry.second;
        }
        pool.clear();
    }
}

// Pending buffers are not counted, and an unknown kind gives 0.
size_t BufferManagerGLES30::GetFreeCount(int kind) const
{
    return IsValidKind(kind) ? m_Free[kind].size() : 0;
}

BufferManagerGLES30& GetBufferManagerGLES30()
{
    // The manager is never deleted, so its destructor does not run at exit and it stays usable
    // while other static objects are destroyed.
    static BufferManagerGLES30* manager = new BufferManagerGLES30();
    return *manager;
}
