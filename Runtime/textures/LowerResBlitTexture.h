// LowerResBlitTexture: the texture through which the host presents a rendering made at a lower
// resolution than the screen. It owns no pixels: the host stores the size of its lower-resolution
// render target in it, maps its texture id to that target's native texture and blits it to the
// back buffer. Not a registered class (it reports Texture's class id); the screen manager makes
// it on first use. Uses Texture.
#pragma once

#include "Runtime/textures/Texture.h"

class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    // Made under the BaseObject label with an instance id, reset, awoken as instantiated and
    // hidden and never saved.
    static LowerResBlitTexture* Create();

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageView&, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // The lower-resolution target's size; the texel size follows it.
    void SetSize(int width, int height);

private:
    int m_Width = 0;
    int m_Height = 0;
};
