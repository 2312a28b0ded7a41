// Cubemap (class 89): a Texture2D whose six images are the faces of a cube texture (+X, -X,
// +Y, -Y, +Z, -Z), square powers of two uploaded in one device call, always clamped. Keeps
// the six source textures it was made from.
#pragma once

#include <vector>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/textures/Texture2D.h"

constexpr int kCubemapFaceCount = 6;

class Cubemap : public Texture2D
{
    DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Cubemap(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    int GetDimension() const override { return kTexDimCube; }
    // Faces must be square powers of two; always six of them, whatever imageCount says.
    bool InitTexture(int width, int height, int format, int flags = kTextureInitMipMap, int imageCount = 1,
                     void* nativeTexture = nullptr) override;
    void UploadTexture(bool force) override;
    void RebuildMipMap() override;

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

protected:
    // Stored faces must be what InitTexture makes: six square powers of two. The device call
    // reads six faces of the device size at the data width, so other sides read or write past
    // the pixels (a padded size, a mip chain rebuilt at width x width).
    bool StoredSizesAreConsistent(uint32_t byteCount) const override;

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};
