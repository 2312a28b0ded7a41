/*
 * Keeps one lazily built material per GUI shader in a global slot: each getter passes its slot and
 * shader name to GetOrMake, which answers from the slot or builds and stores a new material.
 */
#include "Runtime/imgui/gui/GUIMaterials.h"

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/imgui/gui/GUIClipState.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"

namespace gui_materials
{
constexpr uint32_t kMaterialHideFlags = 13;

PPtr<Darev::Material> gBlit;
PPtr<Darev::Material> gBlend;
PPtr<Darev::Material> gText;

Darev::Material* GetOrMake(PPtr<Darev::Material>& slot, const char* shaderName)
{
    if (Darev::Material* material = slot.Get())
        return material;
    const BuiltinShaderLookup lookup = GetBuiltinShaderLookup();
    Shader* shader = lookup != nullptr ? lookup(shaderName) : nullptr;
    // With no lookup set, or no such shader found, the slot stays as it was, so the next call
    // tries again.
    if (shader == nullptr)
        return nullptr;
    Darev::Material* material = Darev::Material::CreateMaterial(*shader, kMaterialHideFlags);
    slot = PPtr<Darev::Material>(material);
    GetGUIClipTexture();
    return material;
}
}

Darev::Material* GetGUIBlitMaterial()
{
    return gui_materials::GetOrMake(gui_materials::gBlit, "Internal-GUITextureBlit.shader");
}

Darev::Material* GetGUIBlendMaterial()
{
    return gui_materials::GetOrMake(gui_materials::gBlend, "Internal-GUITextureClip.shader");
}

Darev::Material* GetGUITextMaterial()
{
    return gui_materials::GetOrMake(gui_materials::gText, "Internal-GUITextureClipText.shader");
}
