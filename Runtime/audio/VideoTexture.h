// BaseVideoTexture: textures whose texels come from a moving source (a camera) instead of a file.
// Keeps every live video texture in one list, sizes a device texture for a frame (powers of two
// unless the device takes any size), can keep a CPU copy of the frame with a one-texel border,
// uploads it and answers the Texture interface for such textures. The audio module drives the
// list from the player: update each frame, pause before a level change, stop at quit.
// Uses the textures, the device and the image blitter.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/textures/Texture.h"

class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemLabel label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    int64_t GetRuntimeMemorySize() const override;
    int GetDimension() const override { return 2; }
    bool ExtractImage(ImageView& destination, int imageIndex = 0) const override;
    TextureID GetTextureID() const override { return m_TexID; }
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Sizes the device texture for frames of width x height, makes the bordered frame buffer
    // (when the texture keeps one), and uploads the texture blank.
    virtual void AllocateFrameBuffer(int width, int height);
    virtual void FreeFrameBuffer();
    virtual uint32_t* GetFrameBuffer() { return m_FrameBuffer; }
    // Runs each frame while playing.
    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetRotationDegrees() { return 0; }
    virtual bool IsMirroredVertically() { return false; }
    // The texel format of the frames: ARGB32 here.
    virtual int GetFrameFormat() const;
    // Whether the readable state may become `readable`.
    virtual bool ApproveReadable(bool readable) { return readable; }

    // Uploads the whole device texture (blank where the frame does not cover it), the frame too
    // when asked, then the sampler and the UV scale.
    void UploadWholeTexture(bool uploadFrame);
    // The frame buffer's padded rectangle, its border copied from the last row and column.
    void UploadFrame();

    int GetVideoWidth() const { return m_VideoWidth; }
    int GetVideoHeight() const { return m_VideoHeight; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }
    bool IsUpdatedThisFrame() const { return m_UpdatedThisFrame; }
    bool UsesFrameBuffer() const { return m_UsesFrameBuffer; }

    // Every live video texture, in construction order.
    static const std::vector<BaseVideoTexture*>& GetVideoTextures();
    // The audio module's three passes over the list.
    static void UpdateVideoTextures();
    static void PauseVideoTextures();
    static void StopVideoTextures();

protected:
    void UploadTexels(const uint32_t* texels);

    // The frame's texels, padded width x padded height, one row into m_FrameBlock.
    uint32_t* m_FrameBuffer = nullptr;
    uint32_t* m_FrameBlock = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_PaddedWidth = 0;
    int m_PaddedHeight = 0;
    bool m_IsPlaying = false;
    bool m_UpdatedThisFrame = false;
    bool m_UsesFrameBuffer = true;
};
