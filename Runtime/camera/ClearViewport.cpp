/*
 * Clears the device's current viewport, by a device clear where that gives the right area and by
 * drawing a quad where it would not. ClearCurrentViewport makes the choice, and
 * ClearViewportWithQuad draws with the built-in clear shader, putting wireframe mode and matrices
 * back afterwards.
 */
#include "Runtime/camera/ClearViewport.h"

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace
{
// One pass for each combination of the three low flag bits, 2 * 2 * 2.
constexpr int kClearShaderPassCount = 8;
}

void ClearCurrentViewport(uint32_t flags, const float color[4], float depth, int stencil)
{
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 &&
                             viewport[2] == device.GetCurrentTargetWidth() &&
                             viewport[3] == device.GetCurrentTargetHeight();
    // A device without viewport clears could wipe pixels outside the viewport, which is harmless
    // only when the viewport spans the whole target.
    if (GetDeviceCapabilities().hasViewportClear || wholeTarget)
        device.Clear(flags, color, depth, stencil);
    else
        ClearViewportWithQuad(flags, color);
}

void ClearViewportWithQuad(uint32_t flags, const float color[4])
{
    Shader* shader = Shader::GetClearShader();
    ShaderLab::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // The count is checked because flags & 7 below indexes passes 0 to 7 directly; with any other
    // count nothing is drawn.
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0 ||
        runtime->GetActiveSubShader().GetValidPassCount() != kClearShaderPassCount)
        return;
    GfxDevice& device = GetGfxDevice();
    runtime->GetActiveSubShader().GetPass(static_cast<int>(flags & 7))->Apply(0, &runtime->GetDefaultProperties(),
                                                                               shader);

    const bool wireframe = device.GetWireframe();
    // In wireframe mode only the quad's edges would be filled.
    device.SetWireframe(false);
    SavedDeviceMatrices matrices(device);
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(color[0], color[1], color[2], color[3]);
    // Corners from 0 to 1 in the full-screen projection cover exactly the current viewport.
    device.ImmediateVertex(0.0f, 0.0f, -100.0f);
    device.ImmediateVertex(0.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 0.0f, -100.0f);
    device.ImmediateEnd();
    device.SetWireframe(wireframe);
    matrices.Restore();
}
