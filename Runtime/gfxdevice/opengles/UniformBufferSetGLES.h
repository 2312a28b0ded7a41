// Constant buffers of OpenGL ES 3.0 programs: one CPU copy and one GL uniform buffer per
// (buffer id, byte size) pair, written by value and sent to the driver only when changed,
// with the buffer last bound at each uniform-block binding index remembered.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class UniformBufferSetGLES
{
public:
    UniformBufferSetGLES() = default;
    ~UniformBufferSetGLES();
    UniformBufferSetGLES(const UniformBufferSetGLES&) = delete;
    UniformBufferSetGLES& operator=(const UniformBufferSetGLES&) = delete;

    // Makes the buffer of (id, size) unless it exists.
    void Create(int id, int size);
    // The entry of (id, size) or -1; a binding index of 0 or more is stored in the entry.
    int Find(int id, int bindIndex, int size);
    void ResetBindIndices();
    // Something bound the binding index past this set; the next upload binds it again.
    void ForgetBinding(int bindIndex);
    // Copies the bytes in and marks the entry changed when they differ; a range outside
    // the buffer is refused.
    void Write(int entry, int offset, const void* source, int length);
    // Sends changed buffers and binds each entry at its binding index.
    void Upload();
    // Deletes every buffer; needs the context that made them.
    void Clear();

    size_t GetEntryCount() const { return m_Entries.size(); }
    GLuint GetGLBuffer(int entry) const { return m_Entries[static_cast<size_t>(entry)].glBuffer; }
    bool IsDirty(int entry) const { return m_Entries[static_cast<size_t>(entry)].dirty != 0; }

private:
    struct Entry
    {
        int32_t id;
        int32_t size;
        std::vector<uint8_t> data;
        GLuint glBuffer;
        int32_t bindIndex;
        uint8_t dirty;
    };

    static constexpr int kCachedBindings = 16;

    std::vector<Entry> m_Entries;
    GLuint m_BoundBuffers[kCachedBindings] = {};
};
