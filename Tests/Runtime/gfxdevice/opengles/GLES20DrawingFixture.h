// A device on a real context for the drawing tests of the OpenGL ES 2.0 device: the way
// the host makes it, with every process-wide record it touches put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace gles20_drawing
{
constexpr int kTargetSize = 64;
// Position and first texture coordinate: 20 bytes a vertex.
constexpr int kVertexStride = 20;
constexpr float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A device on a real context, the way the host makes it. clearClientArrays drops the
// client-array preference llvmpipe gets, before the dynamic buffer is made, so the GL
// buffer rings and index buffers are reachable.
class GLES20DrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kTargetSize, kTargetSize, error)) << error;
        m_Context = m_GLES.Context();
        m_Device = m_GLES.Device();
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_Bindings.Bind(kShaderChannelTexCoord0, 5);
    }

    void TearDown() override
    {
        for (VBO* vbo : m_Buffers)
            m_Device->DeleteVBO(vbo);
    }

    void UseGLBuffersForDynamicGeometry()
    {
        GetDeviceCapabilities().useClientVertexArrays = false;
        GetDeviceCapabilities().useClientIndexArrays = false;
    }

    // vertexCount vertices (position (vertex, 0.5, 0), texture coordinate) in one stream.
    VertexBufferData MeshData(int vertexCount)
    {
        m_VertexBytes.assign(static_cast<size_t>(vertexCount) * kVertexStride, 0);
        for (int vertex = 0; vertex < vertexCount; ++vertex)
        {
            const float position[3] = {static_cast<float>(vertex), 0.5f, 0.0f};
            std::memcpy(&m_VertexBytes[vertex * kVertexStride], position, sizeof(position));
        }
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.channels[kShaderChannelTexCoord0] = {0, 12, 0, 2};
        data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        data.streams[0].stride = kVertexStride;
        data.buffer = m_VertexBytes.data();
        data.bufferSize = static_cast<int32_t>(m_VertexBytes.size());
        data.vertexCount = vertexCount;
        return data;
    }

    GLES2VBO& MakeMesh(int vertexCount, int streamMode)
    {
        VBO* vbo = m_Device->CreateVBO();
        m_Buffers.push_back(vbo);
        vbo->SetVertexStreamMode(0, streamMode);
        vbo->UpdateVertexData(MeshData(vertexCount));
        return static_cast<GLES2VBO&>(*vbo);
    }

    GLint AttributeInt(int attribute, GLenum name)
    {
        GLint value = -1;
        glGetVertexAttribiv(attribute, name, &value);
        return value;
    }

    GLES20TestDevice m_GLES;
    HeadlessGLContext* m_Context = nullptr;
    GfxDeviceGLES20* m_Device = nullptr;
    ChannelBindings m_Bindings;
    std::vector<VBO*> m_Buffers;
    std::vector<uint8_t> m_VertexBytes;
};

} // namespace gles20_drawing
