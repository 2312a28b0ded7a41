/*
 * Draws objects with a replacement shader while keeping their own materials, and caches the
 * materials made from built-in shaders. The two public draw functions turn visible nodes or queue
 * entries into records, one per material slot, which DrawReplacementRecords sorts and draws
 * without batching. A tag decides which sub-shader of the replacement an object gets, or whether
 * it is drawn at all. The records point at the caller's nodes, which must therefore outlive the
 * call. The material cache is separate: GetBuiltinShadowMaterial fills it on demand and
 * ReleaseBuiltinShadowMaterials empties it.
 */
#include "Runtime/camera/shadows/ReplacementRendering.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace replacement_rendering
{
// Without a tag nothing is filtered and the replacement's sub-shader 0 is used for each record;
// tagID then has no meaning.
struct TagLookup
{
    bool useTag = false;
    int tagID = 0;
};

// Adds the record of one slot, or nothing when its shader has no matching sub-shader.
void AddReplacementRecord(std::vector<ReplacementRecord>& records, const TagLookup& tag, Shader& replacement,
                          Darev::Material* material, const VisibleNode& node, float distance, int slot)
{
    // An empty slot is drawn with the default material rather than skipped.
    if (material == nullptr)
        material = Darev::Material::GetDefaultMaterial();
    if (material == nullptr)
        return;
    int subShader = 0;
    if (tag.useTag)
    {
        const Shader* shader = material->GetShader();
        const ShaderLab::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
            return;
        // The tag is looked up a second time, with the other flag, only if the first lookup finds
        // nothing. If the material's shader has value 5 for the tag, the replacement's sub-shader
        // with value 5 is taken; without such a sub-shader the slot is not drawn.
        int value = runtime->GetTag(tag.tagID, true);
        if (value < 0)
            value = runtime->GetTag(tag.tagID, false);
        if (value < 0)
            return;
        subShader = replacement.GetSubShaderWithTagValue(tag.tagID, value);
        if (subShader == -1)
            return;
    }
    ReplacementRecord record;
    record.distance = distance;
    record.subShader = subShader;
    record.material = material;
    record.visibleRenderer = &node;
    record.shader = &replacement;
    record.materialSlot = slot;
    record.layeringData = node.renderer->GetGlobalLayeringData();
    record.customSortOrder = node.renderer->GetCustomSortOrder();
    records.push_back(record);
}

// Sorts the caller's vector in place. Equal records keep the order in which they were added.
void DrawReplacementRecords(const Matrix4x4f& view, std::vector<ReplacementRecord>& records)
{
    std::stable_sort(records.begin(), records.end(), &ReplacementRecordLess);
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view.m_Data);
    for (const ReplacementRecord& record : records)
    {
        const ShaderLab::RuntimeShader* runtime = record.shader->GetRuntimeShader();
        // Without a tag, sub-shader 0 was recorded unchecked, so a replacement that has no
        // sub-shaders is caught here.
        if (runtime == nullptr || record.subShader >= runtime->GetSubShaderCount())
            continue;
        BaseRenderer& renderer = *record.visibleRenderer->renderer;
        device.SetInverseScale(1.0f);
        renderer.ApplyCustomProperties(*record.material, record.shader, record.subShader);
        const int passCount = runtime->GetSubShader(record.subShader).GetValidPassCount();
        for (int pass = 0; pass < passCount; ++pass)
        {
            // The pass comes from the replacement shader but is set through the object's own
            // material, so the replacement can read that material's properties.
            const ChannelBindings* channels = record.material->SetPassWithShader(pass, record.shader, record.subShader);
            if (channels == nullptr)
                continue;
            const TransformInfo& info = record.visibleRenderer->transformInfo;
            SetWorldMatrixAndType(info.worldMatrix.m_Data, static_cast<int>(info.transformType));
            renderer.Render(renderer.GetSubsetIndex(record.materialSlot), *channels);
        }
    }
}

TagLookup MakeTagLookup(const char* tag)
{
    TagLookup lookup;
    lookup.useTag = tag != nullptr && tag[0] != '\0';
    if (lookup.useTag)
        lookup.tagID = GetShaderTagID(tag);
    return lookup;
}

// Without a current camera the view is the identity, and the distance computed from it is simply
// the world z.
Matrix4x4f CurrentView()
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera != nullptr)
        return camera->GetWorldToCameraMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}
} // namespace replacement_rendering

// The layering data packs two signed 16-bit numbers: the layer in the low half, the order in the
// high half. 0x0002FFFF is layer -1, order 2; without the signed casts that layer would read as
// 65535 and sort last. After these come the sub-shader, then the greater distance.
bool ReplacementRecordLess(const ReplacementRecord& a, const ReplacementRecord& b)
{
    const int16_t layerA = static_cast<int16_t>(a.layeringData & 0xFFFFu);
    const int16_t layerB = static_cast<int16_t>(b.layeringData & 0xFFFFu);
    if (layerA != layerB)
        return layerA < layerB;
    const int16_t orderA = static_cast<int16_t>(a.layeringData >> 16);
    const int16_t orderB = static_cast<int16_t>(b.layeringData >> 16);
    if (orderA != orderB)
        return orderA < orderB;
    if (a.subShader != b.subShader)
        return a.subShader < b.subShader;
    // A distance that is not a number (a renderer of broken bounds) draws after every other,
    // so that the order stays one for the rest.
    const bool unorderedA = std::isnan(a.distance), unorderedB = std::isnan(b.distance);
    if (unorderedA != unorderedB)
        return unorderedB;
    if (!unorderedA && a.distance != b.distance)
        return a.distance > b.distance;
    // Only the low 16 bits count, compared without a sign; the greater value draws first.
    const uint16_t customA = static_cast<uint16_t>(a.customSortOrder);
    const uint16_t customB = static_cast<uint16_t>(b.customSortOrder);
    return customA > customB;
}

void RenderVisibleWithReplacement(const VisibleNode* nodes, size_t count, Shader& replacement, const char* tag)
{
    using namespace replacement_rendering;
    const TagLookup lookup = MakeTagLookup(tag);
    const Matrix4x4f view = CurrentView();
    std::vector<ReplacementRecord> records;
    records.reserve(count / 4);
    for (size_t i = 0; i < count; ++i)
    {
        const VisibleNode& node = nodes[i];
        if (node.renderer == nullptr)
            continue;
        const Vector3f& centre = node.transformInfo.worldAABB.center;
        // The view-space z of the box's centre, which is the third row of the view matrix applied
        // to it.
        const float z = view.Get(2, 0) * centre.x + view.Get(2, 1) * centre.y + view.Get(2, 2) * centre.z + view.Get(2, 3);
        const int slots = node.renderer->GetMaterialCount();
        for (int slot = 0; slot < slots; ++slot)
            AddReplacementRecord(records, lookup, replacement,
                                 PPtr<Darev::Material>(node.renderer->GetMaterial(slot)).Get(), node, z, slot);
    }
    DrawReplacementRecords(view, records);
}

// Takes one slot per entry, where the function above walks all slots of a renderer, and uses the
// distance already stored in the entry. The renderer pointer is not tested here, so it must not be
// null.
void RenderQueueWithReplacement(const RenderQueue& queue, Shader& replacement, const char* tag)
{
    using namespace replacement_rendering;
    const TagLookup lookup = MakeTagLookup(tag);
    const Matrix4x4f view = CurrentView();
    std::vector<ReplacementRecord> records;
    records.reserve(queue.size() / 4);
    for (const RenderQueueEntry& entry : queue)
    {
        const VisibleNode& node = *entry.visibleRenderer;
        // The material again from the renderer's slot: the entry may hold a replaced one.
        Darev::Material* material = PPtr<Darev::Material>(node.renderer->GetMaterial(entry.materialSlot)).Get();
        AddReplacementRecord(records, lookup, replacement, material, node, entry.sortDistance, entry.materialSlot);
    }
    DrawReplacementRecords(view, records);
}

// An absent script mapper, an unknown name and an unsupported shader all give null, so callers
// need a single test.
Shader* FindSupportedShader(const char* name)
{
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

namespace replacement_rendering
{
std::map<std::string, PPtr<Darev::Material>>& BuiltinShadowMaterials()
{
    static std::map<std::string, PPtr<Darev::Material>> materials;
    return materials;
}
} // namespace replacement_rendering

// Returns the cached material as long as it still uses the shader now found under that name.
// Otherwise the old one is destroyed and a new one made, or null is returned if there is no
// supported shader. The cache owns the result, so callers must not destroy it.
Darev::Material* GetBuiltinShadowMaterial(const char* shaderName)
{
    Shader* shader = FindSupportedShader(shaderName);
    PPtr<Darev::Material>& slot = replacement_rendering::BuiltinShadowMaterials()[shaderName];
    Darev::Material* material = slot.Get();
    if (material != nullptr && material->GetShader() == shader && shader != nullptr)
        return material;
    if (material != nullptr)
        DestroySingleObject(material);
    // Emptied before the early return, so that the cache does not go on referring to the material
    // just destroyed.
    slot = PPtr<Darev::Material>();
    if (shader == nullptr)
        return nullptr;
    material = Darev::Material::CreateMaterial(*shader, 13);
    slot = PPtr<Darev::Material>(material != nullptr ? material->GetInstanceID() : 0);
    return material;
}

// Pointers handed out earlier must not be used after this. A later GetBuiltinShadowMaterial call
// simply creates its material anew.
void ReleaseBuiltinShadowMaterials()
{
    for (auto& [name, slot] : replacement_rendering::BuiltinShadowMaterials())
        if (Darev::Material* material = slot.Get())
            DestroySingleObject(material);
    replacement_rendering::BuiltinShadowMaterials().clear();
}
