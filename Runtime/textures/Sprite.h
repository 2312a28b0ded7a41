// Sprite (class 213): a rectangle of a 2D texture shown as a small mesh. Its render data holds
// the texture reference, vertex positions in the sprite's local space, 16-bit triangle indices
// and where the sprite lies in the texture; at load it only derives the vertices' texture
// coordinates. Renderers that show it register as its users and learn when it goes away.
// Uses Texture2D, the object model and the device's fences; outlines come from SpriteOutline.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/SerializeTraits.h"

class Texture2D;

// 20 bytes, the layout the device's sprite batching reads: only pos is stored, uv is derived.
struct SpriteVertex
{
    Vector3f pos;
    float uv[2] = {0.0f, 0.0f};
};
static_assert(sizeof(SpriteVertex) == 20, "the device's sprite vertex");

// Stored as "SpriteVertex" (version 2) holding "pos" alone: 12 bytes, which also bounds the
// vertex counts a file may claim.
template <>
struct SerializeTraits<SpriteVertex>
{
    static const char* GetTypeString() { return "SpriteVertex"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 12;

    template <class TransferFunction>
    static void Transfer(SpriteVertex& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.pos, "pos");
    }
};

// Bits of SpriteRenderData::settingsRaw.
enum SpriteSettingsBits : uint32_t
{
    kSpritePacked = 1u << 0,
    kSpritePackingRectangle = 1u << 1,
    kSpriteUVsFromTransform = 1u << 7,
};

struct SpriteRenderData
{
    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices; // a triangle list
    Rectf textureRect;             // where the pixels lie in the texture, after packing
    Vector2f textureRectOffset;    // textureRect's content inside the sprite's rectangle
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f}; // x scale, x offset, y scale, y offset
    bool uvsDirty = true;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Derives every vertex's uv from uvTransform (bit 7 of settingsRaw) once the texture is there.
    void UpdateUVs();
    // What the device's sprite batching reads; valid while the arrays are unchanged.
    SpriteRenderDataView GetView() const;
};

// A renderer showing a sprite: told once when the sprite is being deleted.
class SpriteUser
{
public:
    virtual void OnSpriteDeleted() = 0;

protected:
    ~SpriteUser() = default;
};
using SpriteUserList = List<SpriteUser>;
using SpriteUserNode = ListNode<SpriteUser>;

// Vertex channel bits a sprite supplies: position, colour and uv0 always; normal and tangent
// when the shader asks for them.
constexpr uint32_t kSpriteAlwaysChannels = (1u << 0) | (1u << 2) | (1u << 3);
constexpr uint32_t kSpriteOptionalChannels = (1u << 1) | (1u << 5);

class Sprite : public NamedObject
{
    DECLARE_OBJECT_CLASS(Sprite, NamedObject, 213, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Sprite(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~Sprite() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    SpriteRenderData& GetRenderData() { return m_RD; }

    // Centre and extents of the sprite placed at (x, y): z extent 0.1.
    AABB GetBounds(float x = 0.0f, float y = 0.0f) const;
    // Left, bottom, right, top pixels between the sprite's rectangle and its texture rectangle.
    Vector4f GetPadding() const;
    // (left, bottom, right, top) in texture coordinates; (0, 0, 1, 1) without a texture.
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    static uint32_t GetVertexChannelMask(uint32_t requestedChannels)
    {
        return kSpriteAlwaysChannels | (requestedChannels & kSpriteOptionalChannels);
    }
    // Marks every loaded sprite's coordinates for derivation at its next awakening (textures
    // reloaded at another quality).
    static void InvalidateAllUVs();

    // Outline paths in local units traced from the texture's alpha inside the rectangle; an
    // extrude below 0 stands for the sprite's own.
    void GenerateOutline(int alphaThreshold, bool holes, std::vector<std::vector<Vector2f>>& paths, int extrude,
                         float detail) const;

    // The renderer's side of a draw: the device fence after which the geometry is free.
    void SetRenderFence(uint32_t fence)
    {
        m_RenderFence = fence;
        m_RenderFencePending = true;
    }
    void AddUser(SpriteUserNode& node) { m_Users.PushBack(node); }

    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float value) { m_PixelsToUnits = value; }
    uint32_t GetExtrude() const { return m_Extrude; }
    void SetExtrude(uint32_t value) { m_Extrude = value; }

private:
    // Stored indices are checked against the stored vertices: a sprite from a bundle must
    // never make the batcher read past its vertex array.
    void DropGeometryWithIndicesPastVertices();
    // A stored pixels per unit that is not a positive finite number gives way to the default, with
    // an error naming the sprite.
    void RefusePixelsToUnitsNotAboveZero();
    // A stored rectangle, offset or border (also of the packed texture) with a value that is not
    // finite is read as all zeros, with an error naming the sprite.
    void RefuseRectanglesNotFinite();

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    SpriteRenderData m_RD;
    static constexpr float kDefaultPixelsToUnits = 100.0f;
    float m_PixelsToUnits = kDefaultPixelsToUnits;
    uint32_t m_Extrude = 0;
    uint32_t m_RenderFence = 0;
    bool m_RenderFencePending = false;
    SpriteUserList m_Users;
};
