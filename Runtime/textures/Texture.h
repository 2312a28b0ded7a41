// Texture (class 27): the base of every texture asset. Holds the device texture id, the
// sampling settings, the texel size and the UV scale; the subclasses own the pixels.
// Texture slots of property sheets see it through TexEnvTexture, which keeps their user list.
// Uses the object model and the device's texture ids.
#pragma once

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/shaders/TexEnvTexture.h"

struct TextureSettings
{
    int32_t filterMode = 1; // 0 point, 1 bilinear
    int32_t aniso = 1;
    float mipBias = 0.0f;
    int32_t wrapMode = 0; // 0 repeat, 1 clamp
};

class Texture : public NamedObject, public TexEnvTexture
{
    DECLARE_OBJECT_CLASS(Texture, NamedObject, 27, true)

public:
    Texture(MemLabel label, ObjectCreationMode mode);
    ~Texture() override;
    static void RegisterClassCallbacks();

    virtual int GetDimension() const = 0;
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool HasMipMap() const = 0;

    TextureID GetTextureID() const { return m_TexID; }
    const TextureSettings& GetSettings() const { return m_TextureSettings; }
    TextureSettings& GetSettings() { return m_TextureSettings; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    // The device image's size; textures padded or scaled on upload answer their device size.
    int GetGLWidth() const override { return GetDataWidth(); }
    int GetGLHeight() const override { return GetDataHeight(); }
    float GetTexEnvMipBias() const override { return m_TextureSettings.mipBias; }
    int GetColorSpace() const { return m_ColorSpace; }
    void SetColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }

protected:
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    void SetUVScale(float x, float y)
    {
        m_UVScaleX = x;
        m_UVScaleY = y;
    }

    TextureID m_TexID = 0;
    TextureSettings m_TextureSettings;
    int m_ColorSpace = 0;

private:
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
};
