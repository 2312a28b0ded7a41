// Shared by the render loop tests: materials on shaders made from short texts (each with its
// queue, passes and light modes), coloured quad meshes, and
// mesh renderers made the way scenes make them (filter, then renderer, then the scene).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace RenderLoopTestSupport
{
// One test material: its queue, its passes' light modes (one sub-shader, fixed function,
// vertex colours) and whether they blend by source alpha.
struct TestMaterialLook
{
    int queue = 2000;
    int passCount = 1;
    int lightModes[4] = {0, 0, 0, 0};
    bool blend = false;
};

// Real shaders and materials made from short shader texts, listed in a script mapper of the
// test's own, with a fixed-function internal error shader; all of it goes with the scope,
// and the device capabilities and parse state it changes come back.
class ScopedTestMaterials
{
public:
    ScopedTestMaterials();
    ~ScopedTestMaterials();
    ScopedTestMaterials(const ScopedTestMaterials&) = delete;
    ScopedTestMaterials& operator=(const ScopedTestMaterials&) = delete;

    // The id a renderer slot names the material by.
    InstanceID Add(const TestMaterialLook& look);
    shader_object_test_support::ShaderObjects& Objects() { return *m_Objects; }

private:
    bool m_SavedFixedFunction;
    std::string m_SavedShaderName;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    int m_Count = 0;
};

// Pass setups seen by a recording device: each sets the fixed-function lighting once.
int CountPassSetups(const std::vector<std::string>& deviceCalls);

// Follows what the current device (a recording one) draws: a renderer drawn alone, named by the
// renderer whose world matrix it drew under, and meshes or sprites the device drew as one batch
// (with their count).
class ScopedBatchRecorder
{
public:
    ScopedBatchRecorder();
    ~ScopedBatchRecorder();
    ScopedBatchRecorder(const ScopedBatchRecorder&) = delete;
    ScopedBatchRecorder& operator=(const ScopedBatchRecorder&) = delete;
    int singles = 0;
    std::vector<int> batches;
    // "draw <game object>" per single draw, "batch <count>" per batch draw; the camera
    // renderables of a test add their own lines.
    std::vector<std::string> order;

private:
    static void OnDraw(void* listener, const RecordingGfxDevice::DrawReport& report);
    RecordingGfxDevice* m_Device;
    void (*m_PreviousOnDraw)(void*, const RecordingGfxDevice::DrawReport&);
    void* m_PreviousListener;
};

// A quad of side 1 in the xy plane facing a camera that looks along +z, one colour; with uv,
// (0, 0) at the bottom left.
Mesh* NewColouredQuad(const ColorRGBA32& colour, bool withUv = false);
}
