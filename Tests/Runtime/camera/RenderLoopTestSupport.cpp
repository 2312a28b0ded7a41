#include "Tests/Runtime/camera/RenderLoopTestSupport.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace RenderLoopTestSupport
{
ScopedStandInMaterials* ScopedStandInMaterials::sCurrent = nullptr;
ScopedBatchRecorder* ScopedBatchRecorder::sCurrent = nullptr;

namespace
{
constexpr InstanceID kFirstStandInID = 1000;

ShaderLab::Pass* NewStandInPass(bool blend)
{
    auto* pass = new ShaderLab::Pass(ShaderLab::kPassNormal);
    ShaderLab::ShaderState& state = pass->GetState();
    state.blend[0].value = blend ? kBlendSrcAlpha : kBlendOne;
    state.blend[1].value = blend ? kBlendOneMinusSrcAlpha : kBlendZero;
    state.blend[2].value = kBlendOne;
    state.blend[3].value = kBlendZero;
    state.blend[6].value = 15.0f;
    state.depthWrite.value = blend ? 0.0f : 1.0f;
    state.depthFunc.value = kFuncLEqual;
    state.cullMode.value = kCullBack;
    state.colorMaterial = 2;
    state.GetDeviceStates(0, nullptr);
    pass->PrepareChannelBindings(nullptr);
    return pass;
}

StandInMaterial* AsStandIn(Darev::Material* material)
{
    return reinterpret_cast<StandInMaterial*>(material);
}
StandInMaterial* AsStandIn(Shader* shader)
{
    return reinterpret_cast<StandInMaterial*>(shader);
}
}

ScopedStandInMaterials::ScopedStandInMaterials() : m_Saved(GetRenderLoopMaterialFunctions())
{
    sCurrent = this;
    m_OpaquePass = NewStandInPass(false);
    m_BlendPass = NewStandInPass(true);
    RenderLoopMaterialFunctions f = m_Saved;
    f.resolveMaterial = [](InstanceID id) -> Darev::Material* {
        auto found = sCurrent->m_Materials.find(id);
        return found != sCurrent->m_Materials.end() ? reinterpret_cast<Darev::Material*>(&found->second) : nullptr;
    };
    f.getShader = [](Darev::Material* material) { return reinterpret_cast<Shader*>(material); };
    f.getMaterialInstanceID = [](Darev::Material* material) -> InstanceID {
        for (auto& [id, standIn] : sCurrent->m_Materials)
        {
            if (&standIn == AsStandIn(material))
                return id;
        }
        return 0;
    };
    // Each stand-in is its own shader.
    f.getShaderInstanceID = [](Shader* shader) -> InstanceID {
        return GetRenderLoopMaterialFunctions().getMaterialInstanceID(reinterpret_cast<Darev::Material*>(shader));
    };
    f.getCustomRenderQueue = [](Darev::Material* material) { return material != nullptr ? AsStandIn(material)->queue : -1; };
    f.getPassCount = [](Shader* shader, int) { return shader != nullptr ? AsStandIn(shader)->passCount : 1; };
    f.getPassLightModeWord = [](Shader* shader, int, int pass) -> uint32_t {
        return shader != nullptr ? static_cast<uint32_t>(AsStandIn(shader)->lightModes[pass]) << 16 : 0;
    };
    f.setPassWithShader = [](Darev::Material* material, int, Shader*, int) -> const ChannelBindings* {
        ++sCurrent->m_PassSetups;
        ShaderLab::Pass* pass =
            material != nullptr && AsStandIn(material)->blend ? sCurrent->m_BlendPass : sCurrent->m_OpaquePass;
        return pass->Apply(0, nullptr, nullptr);
    };
    SetRenderLoopMaterialFunctions(f);
}

ScopedStandInMaterials::~ScopedStandInMaterials()
{
    SetRenderLoopMaterialFunctions(m_Saved);
    m_OpaquePass->Release();
    m_BlendPass->Release();
    sCurrent = nullptr;
}

InstanceID ScopedStandInMaterials::Add(const StandInMaterial& material)
{
    const InstanceID id = kFirstStandInID + static_cast<InstanceID>(m_Materials.size());
    m_Materials[id] = material;
    return id;
}

ScopedBatchRecorder::ScopedBatchRecorder() : m_Saved(GetRendererBatchFunctions())
{
    sCurrent = this;
    RendererBatchFunctions f = m_Saved;
    f.render = [](BaseRenderer* renderer, int subsetIndex, const ChannelBindings& channels) {
        ++sCurrent->singles;
        auto* component = dynamic_cast<Renderer*>(renderer);
        GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
        sCurrent->order.push_back(std::string("draw ") + (gameObject != nullptr ? gameObject->GetName() : "?"));
        sCurrent->m_Saved.render(renderer, subsetIndex, channels);
    };
    f.meshRenderMultiple = [](const RendererBatchEntry* entries, int count, const ChannelBindings& channels) {
        sCurrent->batches.push_back(count);
        sCurrent->order.push_back("batch " + std::to_string(count));
        sCurrent->m_Saved.meshRenderMultiple(entries, count, channels);
    };
    SetRendererBatchFunctions(f);
}

ScopedBatchRecorder::~ScopedBatchRecorder()
{
    SetRendererBatchFunctions(m_Saved);
    sCurrent = nullptr;
}

Mesh* NewColouredQuad(const ColorRGBA32& colour)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->AwakeFromLoad(kAwakeDefault);
    const Vector3f positions[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    const ColorRGBA32 colours[4] = {colour, colour, colour, colour};
    const uint32_t triangles[6] = {0, 2, 3, 0, 3, 1};
    mesh->SetVertices(positions, 4);
    mesh->SetColors32(colours, 4);
    mesh->SetTriangles(triangles, 6, 0);
    return mesh;
}
}
