// Clearing the current viewport on a recording device: the device's clear for a viewport that
// covers its target, the clear shader's pass of the flags otherwise, nothing without eight passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Runtime/camera/ClearViewport.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"

namespace clear_viewport_tests
{
// Pass n: colour written for bit 0, stencil for bit 2; count passes in all.
std::string FixedFunctionClearShader(int count)
{
    std::string text = "Shader \"Hidden/Internal-Clear\" { SubShader {";
    for (int flags = 0; flags < count; ++flags)
    {
        text += std::string(" Pass { ZTest Always ColorMask ") + ((flags & 1) != 0 ? "RGBA" : "0");
        if ((flags & 4) != 0)
            text += " Stencil { Ref 0 Comp Always Pass Replace }";
        text += " }";
    }
    return text + " } Fallback Off }";
}

class ClearViewportTest : public runtime_shader_test_support::RuntimeShaderTest
{
protected:
    size_t Count(const std::string& call) const
    {
        return static_cast<size_t>(std::count(m_Device.calls.begin(), m_Device.calls.end(), call));
    }

    shader_object_test_support::ShaderObjects m_Objects;
};

TEST_F(ClearViewportTest, AViewportCoveringItsTargetIsClearedByTheDevice)
{
    m_Objects.SetClearShader(FixedFunctionClearShader(8));
    GetDeviceCapabilities().hasViewportClear = false;
    m_Device.ClearCalls();
    const float color[4] = {1, 0, 0, 1};
    // The recording device's viewport and target are both empty: the viewport covers it.
    ClearCurrentViewport(1, color, 1.0f, 0);
    EXPECT_EQ(Count("Clear"), 1u);
    EXPECT_EQ(Count("ImmediateEnd"), 0u);
}

TEST_F(ClearViewportTest, AClearShaderWithoutEightPassesDrawsNothing)
{
    const float color[4] = {0, 0, 1, 1};
    m_Objects.SetClearShader(FixedFunctionClearShader(7));
    m_Device.ClearCalls();
    ClearViewportWithQuad(5, color);
    EXPECT_TRUE(m_Device.calls.empty()) << "a clear shader of seven passes draws nothing";
}

// Keeps the blend and stencil states set last.
class LastStatesDevice : public runtime_shader_test_support::CombinerRecordingDevice
{
public:
    using CombinerRecordingDevice::CombinerRecordingDevice;
    void SetBlendState(const BlendStateObject* state, float) override { blend = state; }
    void SetStencilState(const StencilStateObject* state, int) override { stencil = state; }
    const BlendStateObject* blend = nullptr;
    const StencilStateObject* stencil = nullptr;
};

TEST_F(ClearViewportTest, TheFlagsSelectThePass)
{
    m_Objects.SetClearShader(FixedFunctionClearShader(8));
    LastStatesDevice device(kGfxRendererOpenGLES20);
    SetGfxDevice(&device);
    const float color[4] = {0, 0, 1, 1};
    for (const uint32_t flags : {5u, 1u, 4u, 0u})
    {
        device.blend = nullptr;
        device.stencil = nullptr;
        ClearViewportWithQuad(flags, color);
        ASSERT_NE(device.blend, nullptr);
        EXPECT_EQ(device.blend->sourceState.colorWriteMask != 0, (flags & 1) != 0) << flags;
        ASSERT_NE(device.stencil, nullptr);
        EXPECT_EQ(device.stencil->sourceState.stencilEnable, (flags & 4) != 0) << flags;
    }
    SetGfxDevice(&m_Device);
}
} // namespace clear_viewport_tests
