// ClothRenderer (class 161): draws the interactive cloth on its game object from the arrays
// the simulation fills, in world space, from one interleaved vertex buffer it uploads only
// when the simulation wrote new data, a shader needs a channel not uploaded yet or the buffer
// was lost; it pauses the cloth while no camera sees it (m_PauseWhenNotVisible). Uses the
// renderer base, the device's vertex buffers and InteractiveCloth.
#pragma once

#include "Runtime/camera/renderers/Renderer.h"

class VBO;
namespace Darev
{
class InteractiveCloth;
}

class ClothRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ClothRenderer(MemLabel label, ObjectCreationMode mode);
    ~ClothRenderer() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    // The cloth's new results taken over and the bounds refreshed.
    void UpdateClothData();
    // Fills the vertex buffer with the needed channels the cloth has.
    void Upload(uint32_t neededChannels);

    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    uint32_t GetUploadCount() const { return m_UploadCount; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVertexBuffer() const { return m_VBO; }

private:
    Darev::InteractiveCloth* GetCloth() const;
    void UpdateBounds();

    bool m_PauseWhenNotVisible = true;
    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_MissingChannels = 0;
    uint32_t m_UploadCount = 0;
    AABB m_ClothBounds{};
    bool m_PausedByVisibility = false;
    bool m_ClothBoundsDirty = true;
};
