/*
 * Holds the one table of function pointers through which the render loops ask about materials and
 * shaders. The table starts with defaults that need no material, and its two pass-setting entries
 * both apply one shared fixed-function pass, built at the first draw that asks for it and tied to
 * the graphics device of that moment. Installing a table writes every entry, with the default in
 * place of a null one, so callers can call any entry without testing it.
 */
#include "Runtime/camera/RenderLoopMaterials.h"

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/runtime/Pass.h"

namespace render_loop_materials
{
// The one pass every slot draws with until materials exist: fixed function, no lighting, the
// vertex colour as the colour.
ShaderLab::Pass* gDefaultPass = nullptr;
// The device state objects a pass keeps belong to the device that made them.
const GfxDevice* gDefaultPassDevice = nullptr;

// Returns the same pass until the device pointer changes or the pass is released; the next call
// then builds a new one. Do not keep the reference across either event.
ShaderLab::Pass& GetDefaultPass()
{
    // The release sets both globals to null, so the test below then builds a pass for the present
    // device.
    if (gDefaultPass != nullptr && gDefaultPassDevice != GetGfxDevicePointer())
        ReleaseRenderLoopDefaultPass();
    if (gDefaultPass == nullptr)
    {
        // Recorded together with the pass, because the comparison above is the only thing that
        // notices a change of device.
        gDefaultPassDevice = GetGfxDevicePointer();
        gDefaultPass = new ShaderLab::Pass(ShaderLab::kPassNormal);
        ShaderLab::ShaderState& state = gDefaultPass->GetState();
        // A pass's usual defaults: opaque, depth tested and written, back faces culled.
        state.blend[0].value = kBlendOne;
        state.blend[1].value = kBlendZero;
        state.blend[2].value = kBlendOne;
        state.blend[3].value = kBlendZero;
        state.blend[6].value = 15.0f;
        state.depthWrite.value = 1.0f;
        state.depthFunc.value = kFuncLEqual;
        state.cullMode.value = kCullBack;
        state.lighting = false;
        state.colorMaterial = 2;
        // Comes after the values above, so the device states are requested from the finished
        // state.
        state.GetDeviceStates(0, nullptr);
        gDefaultPass->PrepareChannelBindings(nullptr);
    }
    return *gDefaultPass;
}

// Must fill every entry, since these values are also the fallback for null ones. A new entry in
// the struct needs a default here and a line in SetRenderLoopMaterialFunctions, or it stays null.
RenderLoopMaterialFunctions MakeDefaultFunctions()
{
    RenderLoopMaterialFunctions f;
    f.resolveMaterial = [](InstanceID) -> Darev::Material* { return nullptr; };
    f.getDefaultMaterial = []() -> Darev::Material* { return nullptr; };
    f.getShader = [](Darev::Material*) -> Shader* { return nullptr; };
    f.getMaterialInstanceID = [](Darev::Material*) -> InstanceID { return 0; };
    f.getShaderInstanceID = [](Shader*) -> InstanceID { return 0; };
    // Below 0 means no queue of its own, which leaves the shader's 2000; that is not above
    // kOpaqueQueueLimit (2500), so the slot counts as opaque.
    f.getCustomRenderQueue = [](Darev::Material*) { return -1; };
    f.getShaderQueue = [](Shader*) { return kDefaultGeometryQueue; };
    f.getForwardSubShader = [](Shader*) { return 0; };
    f.getVertexLitSubShader = [](Shader*, bool) { return 0; };
    f.getPassCount = [](Shader*, int) { return 1; };
    // Light mode 0 in the upper half, no requirement bits in the lower.
    f.getPassLightModeWord = [](Shader*, int, int) -> uint32_t { return 0; };
    f.hasAdditivePass = [](Shader*, int) { return false; };
    f.additivePassesTakeShadows = [](Shader*, int) { return false; };
    // Ignores its arguments. The pass is fetched when a draw needs it and not when the table is
    // made, so the table can exist before any device.
    f.setPassWithShader = [](Darev::Material*, int, Shader*, int) -> const ChannelBindings* {
        return GetDefaultPass().Apply(0, nullptr, nullptr);
    };
    f.applyCustomProperties = [](BaseRenderer&, Darev::Material*, Shader*, int) {};
    f.getMaterialPassCount = [](Darev::Material*) { return 1; };
    f.setMaterialPass = [](Darev::Material*, int) -> const ChannelBindings* {
        return GetDefaultPass().Apply(0, nullptr, nullptr);
    };
    f.setMainTexture = [](Darev::Material*, Texture*) { return false; };
    f.createHiddenMaterial = [](const char*) -> Darev::Material* { return nullptr; };
    return f;
}

RenderLoopMaterialFunctions gFunctions = MakeDefaultFunctions();

// A null given value puts in the fallback, not what the target held before.
template <class T>
void TakeOrKeep(T& target, T given, T fallback)
{
    target = given != nullptr ? given : fallback;
}
}

const RenderLoopMaterialFunctions& GetRenderLoopMaterialFunctions()
{
    return render_loop_materials::gFunctions;
}

// Calls do not add up: install a table with only getShader set, then one with only getPassCount
// set, and getShader is the default again. An empty table restores all defaults.
void SetRenderLoopMaterialFunctions(const RenderLoopMaterialFunctions& given)
{
    using render_loop_materials::TakeOrKeep;
    const RenderLoopMaterialFunctions d = render_loop_materials::MakeDefaultFunctions();
    RenderLoopMaterialFunctions& f = render_loop_materials::gFunctions;
    TakeOrKeep(f.resolveMaterial, given.resolveMaterial, d.resolveMaterial);
    TakeOrKeep(f.getDefaultMaterial, given.getDefaultMaterial, d.getDefaultMaterial);
    TakeOrKeep(f.getShader, given.getShader, d.getShader);
    TakeOrKeep(f.getMaterialInstanceID, given.getMaterialInstanceID, d.getMaterialInstanceID);
    TakeOrKeep(f.getShaderInstanceID, given.getShaderInstanceID, d.getShaderInstanceID);
    TakeOrKeep(f.getCustomRenderQueue, given.getCustomRenderQueue, d.getCustomRenderQueue);
    TakeOrKeep(f.getShaderQueue, given.getShaderQueue, d.getShaderQueue);
    TakeOrKeep(f.getForwardSubShader, given.getForwardSubShader, d.getForwardSubShader);
    TakeOrKeep(f.getVertexLitSubShader, given.getVertexLitSubShader, d.getVertexLitSubShader);
    TakeOrKeep(f.getPassCount, given.getPassCount, d.getPassCount);
    TakeOrKeep(f.getPassLightModeWord, given.getPassLightModeWord, d.getPassLightModeWord);
    TakeOrKeep(f.hasAdditivePass, given.hasAdditivePass, d.hasAdditivePass);
    TakeOrKeep(f.additivePassesTakeShadows, given.additivePassesTakeShadows, d.additivePassesTakeShadows);
    TakeOrKeep(f.setPassWithShader, given.setPassWithShader, d.setPassWithShader);
    TakeOrKeep(f.applyCustomProperties, given.applyCustomProperties, d.applyCustomProperties);
    TakeOrKeep(f.getMaterialPassCount, given.getMaterialPassCount, d.getMaterialPassCount);
    TakeOrKeep(f.setMaterialPass, given.setMaterialPass, d.setMaterialPass);
    TakeOrKeep(f.setMainTexture, given.setMainTexture, d.setMainTexture);
    TakeOrKeep(f.createHiddenMaterial, given.createHiddenMaterial, d.createHiddenMaterial);
}

// Does nothing when there is no pass, so it may be called before any draw or twice in a row.
void ReleaseRenderLoopDefaultPass()
{
    if (render_loop_materials::gDefaultPass == nullptr)
        return;
    render_loop_materials::gDefaultPass->Release();
    render_loop_materials::gDefaultPass = nullptr;
    render_loop_materials::gDefaultPassDevice = nullptr;
}
