// A device on a real context for the drawing tests of the OpenGL ES 2.0 device: the way
// the host makes it, with every process-wide record it touches put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/HeadlessGLContext.h"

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
        m_Context = HeadlessGLContext::Create(2, HeadlessGLContext::Target::Surfaceless, kTargetSize, kTargetSize,
                                              error);
        ASSERT_NE(m_Context, nullptr) << error;
        ASSERT_TRUE(m_Context->AttachDepthStencil());
        m_Host = std::make_unique<GLESTestHost>(*m_Context);
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedTable = GetGLES2ExtensionTable();
        m_SavedExtra = GetGLES2ExtraEntryPoints();
        m_PreviousDevice = GetGfxDevicePointer();
        {
            ConsoleCapture quiet;
            m_Device.reset(static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20()));
        }
        SetGfxDevice(m_Device.get());
        m_Host->RegisterBackBufferGLES20();
        m_Device->SetViewport(0, 0, kTargetSize, kTargetSize);
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_Bindings.Bind(kShaderChannelTexCoord0, 5);
    }

    void TearDown() override
    {
        for (VBO* vbo : m_Buffers)
            m_Device->DeleteVBO(vbo);
        m_Device.reset();
        SetGfxDevice(m_PreviousDevice);
        SetGLExtensionStringFunction(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
        GetGLES2ExtensionTable() = m_SavedTable;
        GetGLES2ExtraEntryPoints() = m_SavedExtra;
        m_Host.reset();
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

    std::unique_ptr<HeadlessGLContext> m_Context;
    std::unique_ptr<GLESTestHost> m_Host;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    DeviceCapabilities m_SavedCaps;
    GLESExtensionTable m_SavedTable;
    GLES2ExtraEntryPoints m_SavedExtra;
    GfxDevice* m_PreviousDevice = nullptr;
    ChannelBindings m_Bindings;
    std::vector<VBO*> m_Buffers;
    std::vector<uint8_t> m_VertexBytes;
};

} // namespace gles20_drawing
