/*
 * Exercises a set of CPU-side constant buffers that are copied to GL uniform buffers on upload,
 * using a real OpenGL ES 3 context. Entries are created by id and size, found by index, written at
 * byte offsets and sent by Upload, which should issue GL calls just for contents that changed. The
 * fixture saves the global extension table before loading the ES 3.0 entry points and restores it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstring>
#include <memory>
#include <string>

#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles/UniformBufferSetGLES.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace uniform_buffer_set_tests
{
// Constant buffers are an OpenGL ES 3.0 feature: a real ES 3 context with its entry points.
class UniformBufferSetGLESTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Context = HeadlessGLContext::Create(3, HeadlessGLContext::Target::Surfaceless, 4, 4, error);
        ASSERT_NE(m_Context, nullptr) << error;
        m_SavedTable = GetGLES3ExtensionTable();
        m_SavedActive = &GetActiveGLESExtensionTable();
        LoadGLES3ExtensionEntryPoints();
    }

    void TearDown() override
    {
        // The buffers are released first, while the context and the loaded entry points are still
        // in place.
        m_Buffers.Clear();
        GetGLES3ExtensionTable() = m_SavedTable;
        // Loading made the OpenGL ES 3.0 table active; only the 2.0 one can be put back by reloading.
        if (m_SavedActive != &GetGLES3ExtensionTable())
        {
            const GLESExtensionTable saved2 = GetGLES2ExtensionTable();
            LoadGLES2ExtensionEntryPoints();
            GetGLES2ExtensionTable() = saved2;
        }
    }

    GLint BufferSize(GLuint buffer)
    {
        // A failed query leaves -1, which no expected size can match. The buffer stays bound to
        // GL_UNIFORM_BUFFER afterwards.
        GLint size = -1;
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
        return size;
    }

    // Declared before m_Buffers, so it is destroyed after it and the context outlives the buffer
    // set.
    std::unique_ptr<HeadlessGLContext> m_Context;
    UniformBufferSetGLES m_Buffers;
    GLESExtensionTable m_SavedTable;
    GLESExtensionTable* m_SavedActive = nullptr;
};

TEST_F(UniformBufferSetGLESTest, BuffersAreKeyedByIdAndWholeSize)
{
    m_Buffers.Create(1, 65536);
    m_Buffers.Create(1, 65536);
    // The repeated pair above adds no entry, but the same id with another size does, hence two
    // entries at indices 0 and 1.
    m_Buffers.Create(1, 256);
    ASSERT_EQ(m_Buffers.GetEntryCount(), 2u);
    const int large = m_Buffers.Find(1, 0, 65536);
    ASSERT_EQ(large, 0);
    EXPECT_EQ(m_Buffers.Find(1, -1, 256), 1);
    EXPECT_EQ(m_Buffers.Find(2, -1, 256), -1);

    const float value[4] = {1, 2, 3, 4};
    // Writes the last 16 bytes, from 65520 to 65535, to show that a write ending exactly at the
    // size is accepted.
    m_Buffers.Write(large, 65536 - 16, value, 16);
    m_Buffers.Upload();
    EXPECT_EQ(BufferSize(m_Buffers.GetGLBuffer(large)), 65536);
    float readBack[4] = {};
    glBindBuffer(GL_UNIFORM_BUFFER, m_Buffers.GetGLBuffer(large));
    const void* mapped = glMapBufferRange(GL_UNIFORM_BUFFER, 65536 - 16, 16, GL_MAP_READ_BIT);
    ASSERT_NE(mapped, nullptr);
    std::memcpy(readBack, mapped, sizeof(readBack));
    glUnmapBuffer(GL_UNIFORM_BUFFER);
    EXPECT_EQ(readBack[3], 4.0f);
}

TEST_F(UniformBufferSetGLESTest, UnchangedValuesAndBindingsReachNoGLCall)
{
    m_Buffers.Create(3, 64);
    const int entry = m_Buffers.Find(3, 2, 64);
    const float value[4] = {5, 6, 7, 8};
    m_Buffers.Write(entry, 0, value, 16);
    m_Buffers.Upload();

    // The log starts after the first upload, so the calls that created, filled and bound the
    // buffer are not counted.
    GLCallLog log;
    m_Buffers.Write(entry, 0, value, 16);
    // Bytes 60 to 67 would be needed, but the buffer ends at 63; the whole write is dropped and
    // the entry stays unmodified.
    m_Buffers.Write(entry, 60, value, 8); // past the end: refused
    EXPECT_FALSE(m_Buffers.IsDirty(entry));
    m_Buffers.Upload();
    EXPECT_TRUE(log.Calls().empty()) << ::testing::PrintToString(log.Calls());

    const float other[1] = {9};
    // Replaces the 6 at byte 4 with 9. One changed float is enough for a single data upload, and
    // the existing binding is kept.
    m_Buffers.Write(entry, 4, other, 4);
    m_Buffers.Upload();
    EXPECT_EQ(log.Count("glBufferData"), 1);
    EXPECT_EQ(log.Count("glBindBufferBase"), 0);
}
} // namespace uniform_buffer_set_tests
