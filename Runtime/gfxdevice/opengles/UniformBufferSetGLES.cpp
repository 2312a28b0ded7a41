/*
 * Keeps constant data in CPU copies and sends it to GL late: Write changes only a copy and its
 * dirty mark, and Upload refills the dirty GL buffers and binds the entries that have a binding
 * index. Create makes an entry and Find returns the index that Write takes, which stays valid
 * until Clear because entries are only appended. m_BoundBuffers mirrors the indexed bindings so
 * that Upload can skip repeats.
 */
#include "Runtime/gfxdevice/opengles/UniformBufferSetGLES.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"

namespace
{
// Tags the buffer name with high bits, so buffer 5 becomes key 0xB0000005 and stays apart from
// small integers used as keys elsewhere. The key is never dereferenced.
const void* UniformBufferMemoryKey(GLuint buffer)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(0xB0000000u | buffer));
}
} // namespace

UniformBufferSetGLES::~UniformBufferSetGLES()
{
    if (!m_Entries.empty())
        Clear();
}

void UniformBufferSetGLES::Create(int id, int size)
{
    // Keyed by the whole pair: a size never shares bits with the id, so a 64 KiB block
    // keeps its size.
    for (const Entry& entry : m_Entries)
        if (entry.id == id && entry.size == size)
            return;
    // Starts zeroed, unbound and dirty, so the first Upload sends zeros even if nothing was
    // written.
    Entry entry{id, size, std::vector<uint8_t>(static_cast<size_t>(size), 0), 0, -1, 1};
    glGenBuffers(1, &entry.glBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, entry.glBuffer);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    RegisterExternalAllocation(UniformBufferMemoryKey(entry.glBuffer), static_cast<uint64_t>(size), nullptr, __FILE__,
                               __LINE__);
    m_Entries.push_back(std::move(entry));
}

int UniformBufferSetGLES::Find(int id, int bindIndex, int size)
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].id == id && m_Entries[i].size == size)
        {
            if (bindIndex >= 0)
                m_Entries[i].bindIndex = bindIndex;
            return static_cast<int>(i);
        }
    return -1;
}

void UniformBufferSetGLES::ResetBindIndices()
{
    for (Entry& entry : m_Entries)
        entry.bindIndex = -1;
}

void UniformBufferSetGLES::ForgetBinding(int bindIndex)
{
    if (bindIndex >= 0 && bindIndex < kCachedBindings)
        m_BoundBuffers[bindIndex] = 0;
}

void UniformBufferSetGLES::Write(int entryIndex, int offset, const void* source, int length)
{
    Entry& entry = m_Entries[static_cast<size_t>(entryIndex)];
    // Subtracting avoids an overflow that offset + length could have: with size 64, offset 60 and
    // length 8, 60 > 56 refuses the write.
    if (offset < 0 || length < 0 || offset > entry.size - length)
        return;
    uint8_t* destination = entry.data.data() + offset;
    if (std::memcmp(destination, source, static_cast<size_t>(length)) == 0)
        return;
    std::memcpy(destination, source, static_cast<size_t>(length));
    entry.dirty = 1;
}

void UniformBufferSetGLES::Upload()
{
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    for (Entry& entry : m_Entries)
    {
        if (entry.dirty)
        {
            // This sets the general binding point only; the indexed bindings that m_BoundBuffers
            // tracks are unaffected.
            glBindBuffer(GL_UNIFORM_BUFFER, entry.glBuffer);
            glBufferData(GL_UNIFORM_BUFFER, entry.size, entry.data.data(), GL_DYNAMIC_DRAW);
        }
        if (entry.bindIndex >= 0 && table.bindBufferBase != nullptr)
        {
            // Indices past the cached range are bound every time.
            if (entry.bindIndex >= kCachedBindings)
                table.bindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(entry.bindIndex), entry.glBuffer);
            else if (m_BoundBuffers[entry.bindIndex] != entry.glBuffer)
            {
                table.bindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(entry.bindIndex), entry.glBuffer);
                m_BoundBuffers[entry.bindIndex] = entry.glBuffer;
            }
        }
        entry.dirty = 0;
    }
}

void UniformBufferSetGLES::Clear()
{
    // GL may hand out a deleted name again, and a stale entry here would make Upload skip binding
    // the new buffer.
    for (GLuint& bound : m_BoundBuffers)
        bound = 0;
    for (Entry& entry : m_Entries)
        if (entry.glBuffer != 0)
        {
            UnregisterExternalAllocation(UniformBufferMemoryKey(entry.glBuffer), __FILE__, __LINE__);
            glDeleteBuffers(1, &entry.glBuffer);
        }
    m_Entries.clear();
}
