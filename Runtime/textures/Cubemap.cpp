/*
 * Specialises Texture2D for six square faces stored one after another in m_ImageData. InitTexture
 * checks the sides of new textures and StoredSizesAreConsistent those of stored ones, so that
 * UploadTexture and RebuildMipMap can step from face to face by m_CompleteImageSize. Both still
 * check the face count themselves before they touch pixels.
 */
#include "Runtime/textures/Cubemap.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace cubemap_faces
{
// Clearing the lowest set bit leaves nothing of a power of two: 8 & 7 = 0, but 6 & 5 = 4. Zero
// passes as well; negative values do not.
bool IsPowerOfTwoFace(int value)
{
    return value >= 0 && (value & (value - 1)) == 0;
}
}

Cubemap::Cubemap(MemLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kCubemapFaceCount)
{
}

void Cubemap::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_SourceTextures);
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Cubemap)

bool Cubemap::InitTexture(int width, int height, int format, int flags, int, void* nativeTexture)
{
    if (!cubemap_faces::IsPowerOfTwoFace(width) || !cubemap_faces::IsPowerOfTwoFace(height))
    {
        LogError("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        LogError("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kCubemapFaceCount, nativeTexture);
}

bool Cubemap::StoredSizesAreConsistent(uint32_t byteCount) const
{
    // The general checks come first, so the tests below add only what a cube needs.
    if (!Texture2D::StoredSizesAreConsistent(byteCount))
        return false;
    // An empty cubemap holds nothing to read.
    if (byteCount == 0 && m_ImageCount == 0)
        return true;
    if (!cubemap_faces::IsPowerOfTwoFace(m_Width) || !cubemap_faces::IsPowerOfTwoFace(m_Height))
    {
        LogError("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (m_Width != m_Height)
    {
        LogError("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    if (m_ImageCount != kCubemapFaceCount)
    {
        LogError("Cubemap must have 6 faces", GetInstanceID());
        return false;
    }
    return true;
}

void Cubemap::UploadTexture(bool force)
{
    if (m_ImageData == nullptr)
    {
        LogError("No Texture memory available to upload", GetInstanceID());
        return;
    }
    // The device reads six faces of the GL size: anything else would read past the data.
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kCubemapFaceCount)
    {
        LogError("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
        return;
    }
    if (!IsGfxDeviceCreated())
        return;
    // The first upload creates the device texture; later ones update it unless force asks for a
    // new one.
    const uint32_t flags = (force || !m_TextureUploaded) ? kUploadTextureCreate : 0;
    GetGfxDevice().UploadTextureCube(m_TexID, m_ImageData, kCubemapFaceCount * m_CompleteImageSize,
                                     m_CompleteImageSize, GetGLWidth(), m_TextureFormat, CountMipmaps(), flags,
                                     GetDeviceColorSpace());
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = true;
    // The pixels may go only after the device call has read them. The size is zeroed with them so
    // that it does not describe a freed buffer.
    if (!m_IsReadable)
    {
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    // Having no pixels or no mip levels is not an error here: there is just nothing to rebuild.
    if (m_ImageData == nullptr || !m_MipMap)
        return;
    if (IsAnyCompressedTextureFormat(m_TextureFormat))
    {
        LogError("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kCubemapFaceCount)
    {
        LogError("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each face carries its own chain. For 4 x 4 RGBA32 faces one chain is 64 + 16 + 4 = 84 bytes,
    // so face 2 starts at byte 168.
    for (int face = 0; face < kCubemapFaceCount; ++face)
        CreateMipMap(m_ImageData + static_cast<size_t>(face) * static_cast<size_t>(m_CompleteImageSize), m_Width,
                     m_Width, 1, m_TextureFormat);
}
