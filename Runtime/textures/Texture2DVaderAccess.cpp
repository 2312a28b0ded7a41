// Pixel access of a Texture2D's CPU copy: the checks of data, image index and mip level,
// then the image-level routines on the addressed level.
#include <algorithm>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/ImageVaderAccess.h"
#include "Runtime/textures/Texture2D.h"

namespace texture2d_vader_access
{
// Result of a bilinear read that is refused, so callers of GetVaderBilinear get opaque white after
// the error has been logged.
constexpr ColorRGBAf kWhiteColor{1.0f, 1.0f, 1.0f, 1.0f};

// Takes the number of images and prints the last valid index, so a texture with six images reports
// 0 - 5.
std::string UndefinedImageMessage(const char* operation, int imageCount)
{
    return std::string(operation) + " called on an undefined image (valid values are 0 - " +
           std::to_string(imageCount - 1);
}
}

// The pointer alone decides the result. m_IsReadable only selects which message is logged, so
// pixels that are present can be accessed whatever that flag says. Failures are logged here, which
// is why the callers just return.
bool Texture2D::CheckVaderDataAccess() const
{
    if (m_ImageData != nullptr)
        return true;
    if (m_IsReadable)
        LogError(std::string("Texture '") + GetName() + "' has no data", GetInstanceID());
    else
        LogError(std::string("Texture '") + GetName() +
                     "' is not readable, the texture memory can not be accessed from scripts. You can make the "
                     "texture readable in the Texture Import Settings.",
                 GetInstanceID());
    return false;
}

// Writes one pixel of mip level 0 in the CPU copy. It neither uploads the change nor recalculates
// lower levels.
void Texture2D::SetVader(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckVaderDataAccess())
        return;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        LogError(texture2d_vader_access::UndefinedImageMessage("SetVader", m_ImageCount), GetInstanceID());
        return;
    }
    ImageView view;
    if (!GetWritableImageView(view, imageIndex, 0))
    {
        // The view can be refused after data and index have passed. Compressed formats get a
        // message of their own because single pixels cannot be written into their blocks.
        if (IsAnyCompressedTextureFormat(m_TextureFormat))
            LogError("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8", GetInstanceID());
        else
            LogError("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    SetImageVader(view, x, y, m_TextureSettings.m_WrapMode == kTexWrapClamp, color);
}

// Samples level 0 straight from the raw bytes, passing size and format along, instead of going
// through an ImageView as SetVader does.
ColorRGBAf Texture2D::GetVaderBilinear(int imageIndex, float u, float v) const
{
    if (!CheckVaderDataAccess())
        return texture2d_vader_access::kWhiteColor;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        LogError(texture2d_vader_access::UndefinedImageMessage("GetVaderBilinear", m_ImageCount), GetInstanceID());
        return texture2d_vader_access::kWhiteColor;
    }
    // Images lie back to back, each m_CompleteImageSize bytes long with its mip chain, so image 2
    // starts at twice that size. Both factors are widened first so the product is not computed in
    // int.
    const uint8_t* data = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize);
    return GetImageVaderBilinear(data, m_Width, m_Height, m_TextureFormat,
                                 m_TextureSettings.m_WrapMode == kTexWrapClamp, u, v);
}

// Levels are checked against the data's own chain: the device's chain can be longer (a
// rounded-up GL size), and its extra levels do not exist in the CPU copy.
void Texture2D::SetPixels(int x, int y, int width, int height, int colorCount, const ColorRGBAf* colors,
                          int mipLevel, int imageIndex)
{
    // An empty block returns before the other checks, so it logs nothing even when the texture has
    // no data or the level is invalid.
    if (width == 0 || height == 0)
        return;
    if (!CheckVaderDataAccess())
        return;
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        LogError("Invalid mip level", GetInstanceID());
        return;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        LogError(texture2d_vader_access::UndefinedImageMessage("SetPixels", m_ImageCount), GetInstanceID());
        return;
    }
    // Skips the whole images before this one, then the levels before mipLevel. For a 64x32 texture
    // and level 2 that passes over 64x32 and 32x16, and the block routine sees a 16x8 level.
    uint8_t* data = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                    CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    // The shift can reach 0 on the shorter side, so each side is held at 1: level 3 of an 8x2
    // texture is 1x1.
    SetImageVaderBlock(data, std::max(m_Width >> mipLevel, 1), std::max(m_Height >> mipLevel, 1), m_TextureFormat,
                       x, y, width, height, colorCount, colors);
}

// Follows the same checks and addressing as SetPixels, but reports the outcome. A refused request
// returns false without writing to colors.
bool Texture2D::GetPixels(int x, int y, int width, int height, int mipLevel, ColorRGBAf* colors,
                          int imageIndex) const
{
    // Reading nothing counts as success, so an empty block returns true even without pixel data.
    if (width == 0 || height == 0)
        return true;
    if (!CheckVaderDataAccess())
        return false;
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        LogError("Invalid mip level", GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        LogError(texture2d_vader_access::UndefinedImageMessage("GetPixels", m_ImageCount), GetInstanceID());
        return false;
    }
    const uint8_t* data = m_ImageData + static_cast<size_t>(imageIndex) * static_cast<size_t>(m_CompleteImageSize) +
                          CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    return GetImageVaderBlock(data, std::max(m_Width >> mipLevel, 1), std::max(m_Height >> mipLevel, 1),
                              m_TextureFormat, x, y, width, height, colors);
}
