/*
 * Draws sprites with a tint, either one at a time through the dynamic vertex buffer or in batches
 * through the device. Loading or setting a sprite resolves it into m_CachedSprite, then refreshes
 * the bounds and the property block that brings its texture to the shader; every draw path reads
 * that cached pointer and treats null as nothing to draw. The sprite's user list clears the
 * pointer when the sprite is deleted. RenderBatch splits its entries into runs by index count and
 * passes each to DrawRun. The tint is packed at draw time, so a colour change needs no other
 * update.
 */
#include "Runtime/camera/renderers/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/core/math/VertexKernels.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/textures/Texture2D.h"

namespace sprite_renderer
{
// Kept by instance id: the engine's clean-up destroys the built-in objects before the classes.
PPtr<Darev::Material> gDefaultSpriteMaterial;

// Position, colour and uv0 always; normal and tangent when the pass reads them. The sprite
// vertex layouts carry a tangent only after a normal, so a tangent brings the normal along.
uint32_t SpriteChannelMask(const ChannelBindings& channels)
{
    uint32_t mask = Sprite::GetVertexChannelMask(channels.sourceMask);
    if ((mask & (1u << kShaderChannelTangent)) != 0)
        mask |= 1u << kShaderChannelNormal;
    return mask;
}

// The tangent is tested first because a mask from SpriteChannelMask that has it also has the
// normal bit, and testing the normal first would pick the smaller layout.
SpriteVertexLayout LayoutOfMask(uint32_t mask)
{
    if ((mask & (1u << kShaderChannelTangent)) != 0)
        return kSpriteVertexWithNormalTangent;
    if ((mask & (1u << kShaderChannelNormal)) != 0)
        return kSpriteVertexWithNormal;
    return kSpriteVertexPlain;
}

// Adding 0.5 before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
// cut to 255. The clamp does not stop a NaN, whose conversion to an integer is undefined, so
// SetColor and Transfer keep NaN out of m_Color.
uint8_t PackChannel(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void HandOverCustomProperties(const BaseRenderer& renderer)
{
    if (const RendererPropertyBlock* block = renderer.GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(block->GetView());
}

// The cast is unchecked, so every entry given to RenderBatch must hold a SpriteRenderer.
SpriteRenderer& SpriteRendererOf(const RendererBatchEntry& entry)
{
    return *static_cast<SpriteRenderer*>(entry.renderer);
}

uint32_t PackVertexColor(const ColorRGBAf& tint, bool linear)
{
    ColorRGBAf color = tint;
    // Only red, green and blue are converted; alpha is coverage, not light, and stays as it was
    // set.
    if (linear)
    {
        color.r = GammaToLinearSpace(color.r);
        color.g = GammaToLinearSpace(color.g);
        color.b = GammaToLinearSpace(color.b);
    }
    return ColorRGBA32(PackChannel(color.r), PackChannel(color.g), PackChannel(color.b), PackChannel(color.a))
        .GetPacked();
}

// The packed tint of a walk over many renderers: the colour space is asked once, and a tint equal
// to the one before is not packed again (renderers of one batch mostly share their tint).
class VertexColorPacker
{
public:
    VertexColorPacker() : m_Linear(GetActiveColorSpace() == kLinearColorSpace) {}

    uint32_t Pack(const ColorRGBAf& tint)
    {
        // The comparison is bytewise, so 0.0 and -0.0 count as different, which costs one more
        // packing and nothing else. m_HasLast forces the first tint to be packed whatever
        // m_LastTint starts as.
        if (!m_HasLast || std::memcmp(&tint, &m_LastTint, sizeof(ColorRGBAf)) != 0)
        {
            m_LastTint = tint;
            m_LastPacked = PackVertexColor(tint, m_Linear);
            m_HasLast = true;
        }
        return m_LastPacked;
    }

private:
    bool m_Linear;
    bool m_HasLast = false;
    ColorRGBAf m_LastTint{0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t m_LastPacked = 0;
};

// What the batch walk read of one renderer: its sprite (null: nothing to draw) and packed tint.
struct BatchItem
{
    Sprite* sprite;
    uint32_t color;
};

// Draws entries [begin, end) as one dynamic batch; the first renderer's properties stand for the
// run (the render loops end a run where the property hash changes). Renderers sharing the sprite
// of the renderer before them reuse its view and its fence.
void DrawRun(const RendererBatchEntry* entries, const BatchItem* items, int begin, int end, uint32_t vertexTotal,
             uint32_t indexTotal, const ChannelBindings& channels)
{
    GfxDevice& device = GetGfxDevice();
    HandOverCustomProperties(*entries[begin].renderer);
    // The number is taken before the draws so each sprite can be marked with it in the loop; the
    // fence itself goes in after the batch has ended.
    const uint32_t fence = device.GetNextCPUFence();
    // The totals are announced up front, so they must cover every sprite the loop appends;
    // RenderBatch sums them from the same render data.
    device.BeginDynamicBatching(channels, SpriteChannelMask(channels), vertexTotal, indexTotal, kPrimitiveTriangles);
    const Sprite* lastSprite = nullptr;
    SpriteRenderDataView view;
    for (int i = begin; i < end; ++i)
    {
        Sprite* sprite = items[i].sprite;
        if (sprite == nullptr)
            continue;
        if (sprite != lastSprite)
        {
            const SpriteRenderData& data = sprite->GetRenderData();
            view.vertices = data.vertices.data();
            view.vertexCount = static_cast<int32_t>(data.vertices.size());
            view.indices = data.indices.data();
            view.indexCount = static_cast<int32_t>(data.indices.size());
            lastSprite = sprite;
            // Sprites without indices are skipped before they are marked with the fence, since
            // this batch does not use their data. lastSprite is already set, so the branch below
            // skips the next renderers with the same sprite too.
            if (view.indexCount == 0)
                continue;
            sprite->SetRenderFence(fence);
        }
        else if (view.indexCount == 0)
            continue;
        device.DynamicBatchSprite(entries[i].matrix, &view, items[i].color);
    }
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}
} // namespace sprite_renderer

// The list node is given its owner so that a sprite's user list can lead back to this renderer.
SpriteRenderer::SpriteRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSprite, label, mode), m_SpriteNode(this)
{
    SetCastShadows(false);
    SetReceiveShadows(false);
}

void SpriteRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

// The material is looked up when graphics start, not when the class is initialised; CleanupClass
// unregisters the same callback.
void SpriteRenderer::InitializeClass()
{
    GetGlobalCallbacks().graphicsInitialized.Register(&LoadDefaultSpriteMaterial);
}

void SpriteRenderer::CleanupClass()
{
    GetGlobalCallbacks().graphicsInitialized.Unregister(&LoadDefaultSpriteMaterial);
    sprite_renderer::gDefaultSpriteMaterial = PPtr<Darev::Material>();
}

void SpriteRenderer::LoadDefaultSpriteMaterial()
{
    sprite_renderer::gDefaultSpriteMaterial = PPtr<Darev::Material>(Darev::LookUpBuiltinMaterial("Sprites-Default.mat"));
}

// Resolves the stored id on each call, so the result can be null and callers have to test it, as
// SmartReset does.
Darev::Material* SpriteRenderer::GetDefaultSpriteMaterial()
{
    return sprite_renderer::gDefaultSpriteMaterial.Get();
}

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeFromLoad(mode);
    // The sprite is resolved first because the bounds and the property block are both derived from
    // m_CachedSprite.
    UpdateCachedSprite();
    BoundsChanged();
    UpdateSpriteProperties();
}

void SpriteRenderer::SmartReset()
{
    Renderer::SmartReset();
    SetMaterialCount(1);
    Darev::Material* material = GetDefaultSpriteMaterial();
    // Id 0 leaves the slot without a material when the built-in one is not available.
    SetMaterial(0, material != nullptr ? material->GetInstanceID() : 0);
}

void SpriteRenderer::SetSprite(InstanceID sprite)
{
    if (sprite == m_Sprite.GetInstanceID())
        return;
    m_Sprite.SetInstanceID(sprite);
    UpdateCachedSprite();
    BoundsChanged();
    UpdateSpriteProperties();
}

// Keeps the cached pointer and the sprite's user list in step: the node leaves the old list before
// it joins the new one. Setting the pointer without the list would leave it dangling once the
// sprite is deleted.
void SpriteRenderer::UpdateCachedSprite()
{
    Sprite* sprite = m_Sprite.Get();
    if (sprite == m_CachedSprite)
        return;
    m_SpriteNode.RemoveFromList();
    m_CachedSprite = sprite;
    if (sprite != nullptr)
        sprite->AddUser(m_SpriteNode);
}

// Only the cached pointer is dropped; m_Sprite keeps its id. The bounds are marked as changed
// because they came from the sprite that is going away.
void SpriteRenderer::OnSpriteDeleted()
{
    m_CachedSprite = nullptr;
    BoundsChanged();
}

void SpriteRenderer::UpdateSpriteProperties()
{
    const Sprite* sprite = m_CachedSprite;
    if (sprite == nullptr)
        return;
    // Function statics, so the two property names are looked up once and not on every sprite
    // change.
    static const FastPropertyName kMainTex("_MainTex");
    static const FastPropertyName kMainTexTexelSize("_MainTex_TexelSize");
    const Texture2D* texture = sprite->GetRenderData().texture.Get();
    RendererPropertyBlock& block = GetOrCreatePropertyBlock();
    // A sprite without a texture still writes both properties, with an empty id and a zero size,
    // so values of the previous sprite do not linger in the block.
    block.SetTexture(kMainTex.index, kTexDim2D, texture != nullptr ? texture->GetTextureID() : TextureID{});
    float texelSize[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (texture != nullptr)
    {
        texelSize[0] = texture->GetTexelSizeX();
        texelSize[1] = texture->GetTexelSizeY();
        // The last two components hold the size in texels: a 256 by 128 texture gives 256 and 128.
        texelSize[2] = static_cast<float>(texture->GetDataWidth());
        texelSize[3] = static_cast<float>(texture->GetDataHeight());
    }
    block.SetVector(kMainTexTexelSize.index, texelSize);
    // Needed after every change to the block: render loops end a run where this hash differs, and
    // an old hash could put renderers with different textures into one batch.
    UpdateCustomPropertiesHash();
}

namespace sprite_renderer
{
bool HasChannelThatIsNaN(const ColorRGBAf& color)
{
    return std::isnan(color.r) || std::isnan(color.g) || std::isnan(color.b) || std::isnan(color.a);
}
}

// The test comes before the assignment, so a refused colour leaves the old one whole.
void SpriteRenderer::SetColor(const ColorRGBAf& color)
{
    if (sprite_renderer::HasChannelThatIsNaN(color))
    {
        LogError("SpriteRenderer.color cannot be set to a colour with a channel that is not a number; it keeps its "
                 "colour",
                 GetInstanceID());
        return;
    }
    m_Color = color;
}

// Asks for the colour space on each call, which suits a single draw; RenderBatch uses
// VertexColorPacker to ask once for a whole batch.
uint32_t SpriteRenderer::GetPackedVertexColor() const
{
    return sprite_renderer::PackVertexColor(m_Color, GetActiveColorSpace() == kLinearColorSpace);
}

void SpriteRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // The matrix is recomputed only when the transform changed. Without a transform the sprite is
    // placed by the identity matrix.
    if (m_TransformDirty)
    {
        Transform* transform = GetRenderTransform();
        uint32_t type = 0;
        if (transform != nullptr)
            type = transform->CalculateTransformMatrix(info.worldMatrix);
        else
            info.worldMatrix.SetIdentity();
        // Sprite normals are always renormalised; only the odd-negative bit is the transform's.
        info.transformType = (type & ~3u) | kNonUniformScaleTransform;
        info.invScale = 1.0f;
    }
    // Local bounds must be current before the next step, which carries them into world space. That
    // step runs on every call, since either the matrix or the local box may have changed.
    if (m_BoundsDirty)
        UpdateLocalAABB();
    info.worldAABB = TransformAABBByCorners(info.localAABB, info.worldMatrix);
}

void SpriteRenderer::UpdateLocalAABB()
{
    const Sprite* sprite = m_CachedSprite;
    // Without a sprite the bounds fall back to a default box, so bounds of an earlier sprite do
    // not remain.
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds() : AABB{};
}

void SpriteRenderer::Render(int, const ChannelBindings& channels)
{
    const Sprite* sprite = m_CachedSprite;
    if (sprite == nullptr)
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    const uint32_t vertexCount = static_cast<uint32_t>(data.vertices.size());
    const uint32_t indexCount = static_cast<uint32_t>(data.indices.size());
    if (indexCount == 0)
        return;
    using namespace sprite_renderer;
    // The same mask sizes the chunk and picks the vertex writer; two different masks would make
    // the writer's stride disagree with the chunk.
    const uint32_t mask = SpriteChannelMask(channels);
    DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // When the buffer gives no chunk the sprite is left out of this draw, and nothing has to be
    // undone.
    if (!buffer.GetChunk(mask, vertexCount, indexCount, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices) ||
        vertices == nullptr || indices == nullptr)
        return;
    // The device's world matrix, set by the render loop, places the sprite.
    const auto* source = reinterpret_cast<const uint8_t*>(data.vertices.data());
    // The identity matrix keeps the vertices in local space. Applying the world matrix here as
    // well would place the sprite twice.
    TransformSpriteVertices[LayoutOfMask(mask)](source, source + static_cast<size_t>(vertexCount) * kSpriteSourceStride,
                                                kIdentityMatrix4x4f.GetPtr(), vertices, GetPackedVertexColor());
    std::memcpy(indices, data.indices.data(), indexCount * sizeof(uint16_t));
    // The chunk is handed back with the counts actually written before it is drawn, and the
    // properties are set in between so that this draw sees them.
    buffer.ReleaseChunk(vertexCount, indexCount);
    HandOverCustomProperties(*this);
    buffer.DrawChunk(channels);
}

// Walks the entries once and gathers runs [runBegin, runEnd) of at most kMaxBatchIndices. With
// sprites of 1500, 600 and 3000 indices, the second would make 2100, so the first is drawn alone
// and the second starts a new run; the third would make 3600, so the second is drawn, and the
// third, over the limit by itself, gets its own draw.
void SpriteRenderer::RenderBatch(const RendererBatchEntry* entries, int count, const ChannelBindings& channels)
{
    using namespace sprite_renderer;
    if (count <= 0)
        return;
    // Each renderer is read once, into items the runs then draw from; the buffer is kept for
    // the next batch.
    thread_local std::vector<BatchItem> tBatchItems;
    // The buffer only grows, so it can be longer than count and hold items of earlier batches;
    // each item is written before a run that covers it is drawn.
    if (tBatchItems.size() < static_cast<size_t>(count))
        tBatchItems.resize(static_cast<size_t>(count));
    VertexColorPacker colors;
    int runBegin = 0;
    int runEnd = 0;
    uint32_t runVertices = 0;
    uint32_t runIndices = 0;
    // The sizes of the sprite last seen: renderers of one batch mostly share their sprite.
    const Sprite* lastSprite = nullptr;
    uint32_t indices = 0;
    uint32_t vertices = 0;
    int i = 0;
    while (i < count)
    {
        const SpriteRenderer& renderer = SpriteRendererOf(entries[i]);
        Sprite* sprite = renderer.m_CachedSprite;
        if (sprite == nullptr)
        {
            // A renderer without a sprite neither joins nor breaks the run it sits in.
            tBatchItems[static_cast<size_t>(i)] = BatchItem{nullptr, 0};
            // While the run has no indices its start moves past this entry, because DrawRun takes
            // the properties from the first entry of the run.
            if (runIndices == 0)
                runBegin = i + 1;
            runEnd = ++i;
            continue;
        }
        if (sprite != lastSprite)
        {
            const SpriteRenderData& data = sprite->GetRenderData();
            indices = static_cast<uint32_t>(data.indices.size());
            vertices = static_cast<uint32_t>(data.vertices.size());
            lastSprite = sprite;
        }
        // The limit is inclusive: a run of exactly 2048 indices is still one batch.
        if (runIndices + indices <= kMaxBatchIndices)
        {
            tBatchItems[static_cast<size_t>(i)] = BatchItem{sprite, colors.Pack(renderer.m_Color)};
            runIndices += indices;
            runVertices += vertices;
            runEnd = ++i;
            continue;
        }
        if (runIndices == 0)
        {
            // Too large for any run: it goes alone.
            tBatchItems[static_cast<size_t>(i)] = BatchItem{sprite, colors.Pack(renderer.m_Color)};
            DrawRun(entries, tBatchItems.data(), i, i + 1, vertices, indices, channels);
            runBegin = runEnd = ++i;
            continue;
        }
        // The entry that did not fit is not consumed: i stays, and the next pass looks at it again
        // with an empty run, where it either joins or goes alone.
        DrawRun(entries, tBatchItems.data(), runBegin, runEnd, runVertices, runIndices, channels);
        runBegin = runEnd = i;
        runVertices = runIndices = 0;
    }
    // Draws the run still open when the entries end; one made only of empty sprites has no indices
    // and is skipped.
    if (runIndices > 0)
        DrawRun(entries, tBatchItems.data(), runBegin, runEnd, runVertices, runIndices, channels);
}

// The order of the fields is the stored format, so sprite and colour must keep their places.
// Reading fills m_Sprite but not m_CachedSprite, which AwakeFromLoad resolves afterwards.
template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Sprite);
    TRANSFER(m_Color);
    transfer.Align();
    // A channel that is not a number has no packed tint: the stored colour gives way to white.
    if constexpr (TransferFunction::IsReading())
    {
        // Stored colours do not pass through SetColor, so the same test is repeated here. There is
        // no earlier colour to keep, hence a fixed replacement.
        if (sprite_renderer::HasChannelThatIsNaN(m_Color))
        {
            LogError("SpriteRenderer has a stored colour with a channel that is not a number; it is drawn white",
                     GetInstanceID());
            m_Color = ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
        }
    }
}

IMPLEMENT_OBJECT_SERIALIZE(SpriteRenderer)
