// SpriteRenderer (class 212): draws one sprite with a tint colour. The sprite's texture reaches
// the shader through the renderer's property block ("_MainTex", "_MainTex_TexelSize"), so any
// material draws it; a new one gets the built-in "Sprites-Default.mat". Alone it writes the
// sprite into the device's dynamic vertex buffer; runs of sprite renderers drawn with one pass
// go through the device's sprite batching, at most 2048 indices a batch. Uses sprites,
// materials, transforms and the device.
#pragma once

#include <cstdint>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/camera/renderers/RendererBatchEntry.h"
#include "Runtime/textures/Sprite.h"

class SpriteRenderer : public Renderer, public SpriteUser
{
    DECLARE_OBJECT_CLASS(SpriteRenderer, Renderer, 212, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SpriteRenderer(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SmartReset() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    // Draws the sprite once; the subset is ignored.
    void Render(int subsetIndex, const ChannelBindings& channels) override;

    // Nothing when the id is the current one; else bounds and texture properties follow.
    void SetSprite(InstanceID sprite);
    InstanceID GetSpriteInstanceID() const { return m_Sprite.GetInstanceID(); }
    // The sprite, kept resolved while it lives (its user list tells the renderer when it goes).
    Sprite* GetSprite() const { return m_CachedSprite; }
    void OnSpriteDeleted() override;
    // Stored in gamma space; shows at the next draw. A colour with a channel that is not a number
    // has no packed tint: it is logged and the renderer keeps its colour.
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);

    // Writes the sprite's texture into the property block; the block is left as it is without
    // a sprite.
    void UpdateSpriteProperties();
    // The tint as vertices carry it: linear when the colour space is, packed RGBA bytes.
    uint32_t GetPackedVertexColor() const;

    // The batch draw the device's renderer batch calls for runs of sprite renderers: runs of
    // at most 2048 indices, a larger sprite alone.
    static void RenderBatch(const RendererBatchEntry* entries, int count, const ChannelBindings& channels);
    static constexpr uint32_t kMaxBatchIndices = 2048;

    // The built-in material a new sprite renderer gets (null until graphics started), looked up
    // again by each start of graphics.
    static Darev::Material* GetDefaultSpriteMaterial();
    static void LoadDefaultSpriteMaterial();

private:
    static void InitializeClass();
    static void CleanupClass();
    void UpdateCachedSprite();

    PPtr<Sprite> m_Sprite;
    // The two fields the batch draw reads of every renderer, kept together.
    Sprite* m_CachedSprite = nullptr;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    SpriteUserNode m_SpriteNode;
};
