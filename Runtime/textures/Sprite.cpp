#include "Runtime/textures/Sprite.h"

#include <cmath>
#include <type_traits>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/SerializeVector4.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/SpriteOutline.h"
#include "Runtime/textures/Texture2D.h"

template <class TransferFunction>
void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform");
}

void SpriteRenderData::UpdateUVs()
{
    if (!uvsDirty)
        return;
    if ((settingsRaw & kSpriteUVsFromTransform) == 0)
    {
        uvsDirty = false;
        return;
    }
    const Texture2D* image = texture;
    if (image == nullptr)
        return;
    float width = static_cast<float>(image->GetDataWidth());
    float height = static_cast<float>(image->GetDataHeight());
    // A texture the device only takes padded to a power of two is sampled in its padded size.
    const auto isPowerOfTwo = [](int value) { return value > 0 && (value & (value - 1)) == 0; };
    if (image->GetDimension() == kTexDim2D &&
        !(isPowerOfTwo(image->GetDataWidth()) && isPowerOfTwo(image->GetDataHeight())) &&
        !image->SupportsNonPowerOfTwoSize())
    {
        width = static_cast<float>(image->GetGLWidth());
        height = static_cast<float>(image->GetGLHeight());
    }
    // A texture without texels has no size to divide by: it waits as a missing one does, instead
    // of giving every vertex an infinite or NaN coordinate.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    for (SpriteVertex& vertex : vertices)
    {
        vertex.uv[0] = (vertex.pos.x * uvTransform.x + uvTransform.y) / width;
        vertex.uv[1] = (vertex.pos.y * uvTransform.z + uvTransform.w) / height;
    }
    uvsDirty = false;
}

SpriteRenderDataView SpriteRenderData::GetView() const
{
    SpriteRenderDataView view;
    view.vertices = vertices.data();
    view.vertexCount = static_cast<int32_t>(vertices.size());
    view.indices = indices.data();
    view.indexCount = static_cast<int32_t>(indices.size());
    return view;
}

Sprite::~Sprite()
{
    // A render thread may still be reading the arrays.
    if (m_RenderFencePending)
    {
        if (GfxDevice* device = GetGfxDevicePointer())
            device->WaitOnCPUFence(m_RenderFence);
        m_RenderFencePending = false;
    }
    while (SpriteUserNode* node = m_Users.First())
    {
        node->RemoveFromList();
        node->GetOwner()->OnSpriteDeleted();
    }
}

void Sprite::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    m_RD.UpdateUVs();
}

AABB Sprite::GetBounds(float x, float y) const
{
    const float halfWidth = m_Rect.width / m_PixelsToUnits * 0.5f;
    const float halfHeight = m_Rect.height / m_PixelsToUnits * 0.5f;
    const float offsetX = m_Offset.x / m_PixelsToUnits;
    const float offsetY = m_Offset.y / m_PixelsToUnits;
    MinMaxAABB box = MinMaxAABB::Empty();
    box.Encapsulate(Vector3f(x - halfWidth - offsetX, y - halfHeight - offsetY, 0.1f));
    box.Encapsulate(Vector3f(x + halfWidth - offsetX, y + halfHeight - offsetY, -0.1f));
    AABB bounds;
    bounds.center = (box.min + box.max) * 0.5f;
    bounds.extents = (box.max - box.min) * 0.5f;
    return bounds;
}

Vector4f Sprite::GetPadding() const
{
    const Rectf& texture = m_RD.textureRect;
    const Vector2f& offset = m_RD.textureRectOffset;
    return Vector4f(offset.x, offset.y, m_Rect.width - (offset.x + texture.width),
                    m_Rect.height - (offset.y + texture.height));
}

namespace sprite_uvs
{
// The device size the texture rectangle is measured in; false for a missing texture or one
// without texels, whose rectangles are the whole texture rather than infinite or NaN.
bool DeviceSizeOf(const Texture2D* texture, float& width, float& height)
{
    if (texture == nullptr)
        return false;
    width = static_cast<float>(texture->GetGLWidth());
    height = static_cast<float>(texture->GetGLHeight());
    return width > 0.0f && height > 0.0f;
}
}

Vector4f Sprite::GetOuterUV() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!sprite_uvs::DeviceSizeOf(m_RD.texture, width, height))
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const Rectf& rect = m_RD.textureRect;
    return Vector4f(rect.x / width, rect.y / height, (rect.x + rect.width) / width, (rect.y + rect.height) / height);
}

Vector4f Sprite::GetInnerUV() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!sprite_uvs::DeviceSizeOf(m_RD.texture, width, height))
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const Rectf& rect = m_RD.textureRect;
    const Vector4f padding = GetPadding();
    // Each border loses the padding on its side: the trimmed pixels held part of it.
    return Vector4f((rect.x + m_Border.x - padding.x) / width, (rect.y + m_Border.y - padding.y) / height,
                    (rect.x + rect.width - (m_Border.z - padding.z)) / width,
                    (rect.y + rect.height - (m_Border.w - padding.w)) / height);
}

void Sprite::InvalidateAllUVs()
{
    std::vector<Object*> sprites;
    FindObjectPointersOfClassID(kClassID, &sprites, false);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->m_RD.uvsDirty = true;
}

void Sprite::GenerateOutline(int alphaThreshold, bool holes, std::vector<std::vector<Vector2f>>& paths, int extrude,
                             float detail) const
{
    SpriteOutlineRequest request;
    request.texture = m_RD.texture;
    request.rect = m_Rect;
    request.offset = m_Offset;
    request.alphaThreshold = alphaThreshold;
    request.holes = holes;
    request.extrude = extrude < 0 ? static_cast<int>(m_Extrude) : extrude;
    request.simplifyMode = 1;
    request.pixelsToUnits = m_PixelsToUnits;
    request.detail = detail;
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    GenerateSpriteOutline(request, outputs);
}

void Sprite::DropGeometryWithIndicesPastVertices()
{
    const size_t vertexCount = m_RD.vertices.size();
    for (uint16_t index : m_RD.indices)
    {
        if (index < vertexCount)
            continue;
        LogError(FormatString("Sprite '%s' has a triangle index (%d) at or past its %d vertices; its geometry is "
                              "dropped",
                              GetName(), static_cast<int>(index), static_cast<int>(vertexCount)),
                 GetInstanceID());
        m_RD.vertices.clear();
        m_RD.indices.clear();
        return;
    }
}

// Every size of the sprite is divided by its pixels per unit: 0, a negative number or one that is
// not finite would make its bounds and every image showing it infinite, NaN or turned inside out.
void Sprite::RefusePixelsToUnitsNotAboveZero()
{
    if (m_PixelsToUnits > 0.0f && std::isfinite(m_PixelsToUnits))
        return;
    LogError(FormatString("Sprite '%s' has %g pixels per unit, which is not above 0; it is shown at %g",
                          GetName(), static_cast<double>(m_PixelsToUnits), static_cast<double>(kDefaultPixelsToUnits)),
             GetInstanceID());
    m_PixelsToUnits = kDefaultPixelsToUnits;
}

// The bounds, the padding, the slices and the coordinates of every image showing the sprite are
// sums of these: one value that is not finite makes them NaN or infinite.
void Sprite::RefuseRectanglesNotFinite()
{
    bool refused = false;
    const auto refuse = [&refused](auto& value) {
        if (IsFinite(value))
            return;
        value = std::remove_reference_t<decltype(value)>();
        refused = true;
    };
    refuse(m_Rect);
    refuse(m_Offset);
    refuse(m_Border);
    refuse(m_RD.textureRect);
    refuse(m_RD.textureRectOffset);
    if (refused)
        LogError(FormatString("Sprite '%s' has a rectangle, offset or border that is not finite; each such value "
                              "is read as 0",
                              GetName()),
                 GetInstanceID());
}

template <class TransferFunction>
void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        // New coordinates come from the next awakening.
        for (SpriteVertex& vertex : m_RD.vertices)
            vertex.uv[0] = vertex.uv[1] = 0.0f;
        m_RD.uvsDirty = true;
        DropGeometryWithIndicesPastVertices();
        RefusePixelsToUnitsNotAboveZero();
        RefuseRectanglesNotFinite();
    }
}

IMPLEMENT_OBJECT_SERIALIZE(Sprite)
