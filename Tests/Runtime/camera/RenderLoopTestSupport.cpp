/*
 * Turns short descriptions of a look into shader text and materials, and turns a recording
 * device's draw reports into lines a test can compare. Both scopes here change global state when
 * built and put it back when they end, so they must end in reverse order of their making. A draw
 * report carries a matrix, a buffer and an offset but no name, so a single draw is traced to its
 * game object by searching the mesh renderers.
 */
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"

#include <algorithm>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ShaderPlatforms.h"

namespace RenderLoopTestSupport
{
namespace
{
// Indexed by the light mode numbers of TestMaterialLook, so the order must follow ShaderLab's
// values.
const char* const kLightModeTagValues[] = {"ALWAYS", "VERTEX", "VERTEXLM", "VERTEXLMRGBM", "FORWARDBASE",
                                           "FORWARDADD", "PREPASSBASE", "PREPASSFINAL"};

// For number 1 and the default look the text is: Shader "Test/Render Loop 1" { SubShader { Pass {
// Lighting Off ColorMaterial AmbientAndDiffuse } } Fallback Off }.
std::string TestShaderText(int number, const TestMaterialLook& look)
{
    // Unlit fixed function with the vertex colour as the colour; the usual opaque state, or
    // alpha blending without depth writes.
    const std::string state = look.blend ? " Blend SrcAlpha OneMinusSrcAlpha ZWrite Off" : "";
    std::string text = "Shader \"Test/Render Loop " + std::to_string(number) + "\" { SubShader {";
    // A look holds four light modes, so passCount must not exceed 4.
    for (int pass = 0; pass < look.passCount; ++pass)
    {
        text += " Pass {";
        if (look.lightModes[pass] != ShaderLab::kLightModeAlways)
            text += std::string(" Tags { \"LIGHTMODE\"=\"") + kLightModeTagValues[look.lightModes[pass]] + "\" }";
        text += " Lighting Off ColorMaterial AmbientAndDiffuse" + state + " }";
    }
    return text + " } Fallback Off }";
}
}

ScopedTestMaterials::ScopedTestMaterials()
    : m_SavedFixedFunction(GetDeviceCapabilities().hasFixedFunction), m_SavedShaderName(ShaderLab::CurrentShaderName)
{
    // Set before the first shader is made, since the error shader and the test shaders are all
    // fixed function.
    GetDeviceCapabilities().hasFixedFunction = true;
    m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
    m_Objects->LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
}

ScopedTestMaterials::~ScopedTestMaterials()
{
    // The objects go first, while the capabilities they were made under still hold; the saved
    // values come back after.
    m_Objects.reset();
    GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
    ShaderLab::CurrentShaderName = m_SavedShaderName;
}

InstanceID ScopedTestMaterials::Add(const TestMaterialLook& look)
{
    // A device installed since may have changed the capabilities; fixed function must stay.
    GetDeviceCapabilities().hasFixedFunction = true;
    // The count rises before use, so every material of the scope gets a shader name of its own.
    Shader* shader = m_Objects->Make(TestShaderText(++m_Count, look));
    Darev::Material* material = m_Objects->MakeMaterial(shader);
    // The shader text names no queue; the look's queue reaches the renderer through the material
    // alone.
    material->SetCustomRenderQueue(look.queue);
    return material->GetInstanceID();
}

int CountPassSetups(const std::vector<std::string>& deviceCalls)
{
    return static_cast<int>(std::count(deviceCalls.begin(), deviceCalls.end(), "SetFFLighting"));
}

// The current device must be a RecordingGfxDevice, since the cast gives null for any other kind
// and the next initialisers read the old hook through it.
ScopedBatchRecorder::ScopedBatchRecorder()
    : m_Device(dynamic_cast<RecordingGfxDevice*>(GetGfxDevicePointer())), m_PreviousOnDraw(m_Device->onDraw),
      m_PreviousListener(m_Device->drawListener)
{
    m_Device->onDraw = &ScopedBatchRecorder::OnDraw;
    m_Device->drawListener = this;
}

ScopedBatchRecorder::~ScopedBatchRecorder()
{
    m_Device->onDraw = m_PreviousOnDraw;
    m_Device->drawListener = m_PreviousListener;
}

namespace
{
// The game object of the mesh renderer that drew this: its world matrix, its mesh's buffer and
// the first index of one of its subsets; "?" for anything else.
std::string NameOfMeshRendererDrawing(const RecordingGfxDevice::DrawReport& report)
{
    std::vector<Object*> renderers;
    FindObjectPointersOfClassID(MeshRenderer::kClassID, &renderers, true);
    for (Object* object : renderers)
    {
        auto& renderer = static_cast<MeshRenderer&>(*object);
        const Mesh* mesh = renderer.GetMeshUsedForRendering();
        // The matrix is compared exactly, entry by entry, so it must be the very one the renderer
        // drew with. If two renderers share place, mesh and subset, the first one found gives the
        // name.
        if (mesh == nullptr || mesh->GetVBOIfCreated() != report.buffer || renderer.GetGameObject() == nullptr ||
            !std::equal(report.world, report.world + 16, renderer.GetTransformInfo().worldMatrix.m_Data))
            continue;
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        {
            const uint32_t subset = static_cast<uint32_t>(renderer.GetSubsetIndex(slot));
            // Sub-meshes of one mesh share its buffer, so the offset of their first index tells
            // them apart. The bound is tested first because a slot may name a subset the mesh
            // lacks.
            if (subset < mesh->GetSubMeshCount() && mesh->GetSubMesh(subset).firstByte == report.firstIndexByte)
                return renderer.GetGameObject()->GetName();
        }
    }
    return "?";
}
}

// A static function, as the device's hook is a plain function pointer; the recorder comes back
// through the listener argument. A batch adds one entry with its count and does not touch singles.
void ScopedBatchRecorder::OnDraw(void* listener, const RecordingGfxDevice::DrawReport& report)
{
    auto& recorder = *static_cast<ScopedBatchRecorder*>(listener);
    if (report.batchCount > 0)
    {
        recorder.batches.push_back(report.batchCount);
        recorder.order.push_back("batch " + std::to_string(report.batchCount));
        return;
    }
    ++recorder.singles;
    recorder.order.push_back("draw " + NameOfMeshRendererDrawing(report));
}

// The caller must destroy the mesh.
Mesh* NewColouredQuad(const ColorRGBA32& colour, bool withUv)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->AwakeFromLoad(kAwakeDefault);
    const Vector3f positions[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    const ColorRGBA32 colours[4] = {colour, colour, colour, colour};
    // Two triangles sharing the diagonal from corner 0 to corner 3, both clockwise as seen from
    // the -z side, where the camera stands.
    const uint32_t triangles[6] = {0, 2, 3, 0, 3, 1};
    mesh->SetVertices(positions, 4);
    mesh->SetColors32(colours, 4);
    mesh->SetTriangles(triangles, 6, 0);
    if (withUv)
    {
        const float uvs[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        mesh->SetUv(0, uvs, 4);
    }
    return mesh;
}
}
