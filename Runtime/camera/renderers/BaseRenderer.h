// BaseRenderer: what culling and the render loops see of anything a camera can draw: its
// transform information (world matrix, bounds, inverse scale, transform type, computed
// lazily), materials, lightmap data, sorting data and the draw operation. Uses core math and
// the device's bounds geometry; Renderer.h joins it to a game object.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class ChannelBindings;
class RendererPropertyBlock;
class Shader;
namespace Darev
{
class Material;
}

// Fixed at construction; batching and the render loops branch on it. 5 is not used.
enum RendererType : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

// Lightmap index 255 means none; below 254 the renderer is lightmapped.
constexpr uint8_t kNoLightmapIndex = 255;

// What culling copies into each visible renderer record, so that the render loops never
// touch the renderer for matrices and bounds.
struct TransformInfo
{
    Matrix4x4f worldMatrix{};
    AABB worldAABB;
    AABB localAABB;     // in the space of worldMatrix
    float invScale = 1.0f;
    uint32_t transformType = 0; // bits as the transform gives them: 1 uniform, 2 non-uniform, 4 odd negative
};

class BaseRenderer
{
public:
    explicit BaseRenderer(RendererType type) : m_RendererType(type) {}
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Virtual operations, in slot order.
    virtual ~BaseRenderer() = default;
    virtual void Render(int subsetIndex, const ChannelBindings& channels) = 0;
    // Recomputes world matrix, transform type, inverse scale and bounds.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    // The material instance id of a slot below the count.
    virtual InstanceID GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int index) const { return index; }
    // Non-zero for a renderer drawing from a statically combined mesh.
    virtual int GetStaticBatchIndex() const { return 0; }
    virtual uint32_t GetMeshIDSmall() const { return 0; }
    virtual uint16_t GetCustomSortOrder() const { return 0; }

    // Refreshes a dirty renderer first.
    void GetWorldAABB(AABB& result);
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    // UpdateTransformInfo, then both dirty flags cleared.
    void RefreshTransformInfo();

    RendererType GetRendererType() const { return static_cast<RendererType>(m_RendererType); }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }

    // -1 for none.
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmapIndex ? -1 : m_LightmapIndex; }
    uint8_t GetLightmapIndexByte() const { return m_LightmapIndex; }
    // -1 stores none; 0..255 as given; anything else is an error and stores none.
    void SetLightmapIndex(int index);
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    bool HasLightmapIndex() const { return m_LightmapIndex != kNoLightmapIndex; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const Vector4f& value) { m_LightmapTilingOffset = value; }

    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }

    // Sorting order in the upper 16 bits, sorting layer index in the lower 16.
    uint32_t GetGlobalLayeringData() const { return m_GlobalLayeringData; }

    // The renderer's own property values for its draws (null: the material's alone), and the
    // hash of their values that batching tells blocks apart by.
    const RendererPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    void SetCustomProperties(const RendererPropertyBlock* block) { m_CustomProperties = block; }
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // MurmurHash over the block's float values (texture handles included), 0 without a block.
    void UpdateCustomPropertiesHash();
    // Writes the block's values that the shader's sub-shader reads (colours and vectors,
    // floats, matrices) into the material, right before this renderer is drawn with it.
    // Nothing without a block or without such a sub-shader.
    void ApplyCustomProperties(Darev::Material& material, Shader* shader, int subShaderIndex) const;

protected:
    Vector4f m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmapIndex;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    TransformInfo m_TransformInfo;
    uint32_t m_GlobalLayeringData = 0;
    const RendererPropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;
};

// (sorting order as 16 unsigned bits) << 16 | sorting layer index as 16 unsigned bits.
inline uint32_t PackGlobalLayeringData(int16_t sortingOrder, int16_t sortingLayerIndex)
{
    return (static_cast<uint32_t>(static_cast<uint16_t>(sortingOrder)) << 16) |
           static_cast<uint16_t>(sortingLayerIndex);
}
