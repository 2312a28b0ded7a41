/*
 * Keeps the list of live video textures and moves their frames to the device through a padded CPU
 * buffer. AllocateFrameBuffer sets three nested sizes, video within padded within texture, then
 * makes the buffer and uploads a blank texture. UploadFrame later refreshes just the padded
 * rectangle, and the UV scale keeps the rest out of view. Constructor and destructor keep the list
 * in step with object lifetimes, and the static passes walk it. No lock guards the list or the
 * textures, so they must not be used from two threads at once.
 */
#include "Runtime/audio/VideoTexture.h"

#include <algorithm>
#include <limits>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"

namespace video_texture
{
// Below this many texels the blank upload block sits on the stack.
constexpr int kStackBlankTexels = 500;
// Opaque black in the frame format's byte order.
constexpr uint32_t kBlankTexel = 255;
// The "WebCam" label: blank blocks of the video textures.
constexpr MemLabel kMemVideoTexture = 46;

// The local static is built on first use, so the list exists whenever the first texture registers.
std::vector<BaseVideoTexture*>& VideoTextures()
{
    static std::vector<BaseVideoTexture*> textures;
    return textures;
}

int NextPowerOfTwo(int value)
{
    // 640 gives 1024, 512 stays 512, and zero or a negative value gives 1. The limit of 1 << 30
    // ends the loop before the shift would overflow a signed int.
    int size = 1;
    while (size < value && size < (1 << 30))
        size <<= 1;
    return size;
}
}  // namespace video_texture

BaseVideoTexture::BaseVideoTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    video_texture::VideoTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    // A virtual call in a destructor does not reach derived overrides, so this is the base version
    // in every case.
    FreeFrameBuffer();
    auto& textures = video_texture::VideoTextures();
    // Later entries move down in order, so the list stays in construction order.
    textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
    // The texture can outlive the device, in which case there is nothing to delete from.
    if (m_TexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDevice().DeleteTexture(m_TexID);
}

const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetVideoTextures()
{
    return video_texture::VideoTextures();
}

int64_t BaseVideoTexture::GetRuntimeMemorySize() const
{
    // Counts the device texture at four bytes a texel, not the CPU copy. 1024 x 512 gives 2097152
    // bytes; widening first keeps the product out of int range trouble.
    return static_cast<int64_t>(m_TextureWidth) * m_TextureHeight * 4;
}

int BaseVideoTexture::GetFrameFormat() const
{
    return kTexFormatARGB32;
}

// A 640 x 480 frame on a device limited to powers of two gets a 1024 x 512 texture, a 641 x 481
// padded size and a block of 641 * 482 = 308962 texels.
void BaseVideoTexture::AllocateFrameBuffer(int width, int height)
{
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (IsNPOTTextureAllowed(false))
    {
        m_TextureWidth = width;
        m_TextureHeight = height;
    }
    else
    {
        m_TextureWidth = video_texture::NextPowerOfTwo(width);
        m_TextureHeight = video_texture::NextPowerOfTwo(height);
    }
    // One texel of border where the texture has room for it.
    m_PaddedWidth = m_VideoWidth < m_TextureWidth ? m_VideoWidth + 1 : m_TextureWidth;
    m_PaddedHeight = m_VideoHeight < m_TextureHeight ? m_VideoHeight + 1 : m_TextureHeight;

    if (m_UsesFrameBuffer)
    {
        // The old block goes before the new size is checked. After either error below, the new
        // sizes stand, no buffer exists and nothing has been uploaded.
        FreeFrameBuffer();
        // A row before the frame, so the texel block starts one padded row in.
        if (m_PaddedHeight == std::numeric_limits<int>::max())
        {
            LogError("integer overflow in addition");
            return;
        }
        // The product is taken in 64 bits, but the added row is still int arithmetic, which is why
        // the largest int was ruled out first.
        const int64_t texels = static_cast<int64_t>(m_PaddedWidth) * (m_PaddedHeight + 1);
        if (m_PaddedWidth < 0 || texels < 0 || texels > std::numeric_limits<int32_t>::max())
        {
            LogError("integer overflow in multiplication");
            return;
        }
        m_FrameBlock = static_cast<uint32_t*>(AllocateWithLabel(static_cast<uint64_t>(texels) * 4, 16, kMemTexture, 0,
                                                                __FILE__, __LINE__));
        if (m_FrameBlock == nullptr)
            return;
        // Points into the block and is no allocation of its own; m_FrameBlock is the pointer to
        // free.
        m_FrameBuffer = m_FrameBlock + m_PaddedWidth;
        std::fill(m_FrameBuffer, m_FrameBuffer + static_cast<size_t>(m_PaddedWidth) * m_PaddedHeight,
                  video_texture::kBlankTexel);
    }
    // The buffer holds blank texels at this point, so uploading the frame as well would add
    // nothing.
    UploadWholeTexture(false);
}

void BaseVideoTexture::FreeFrameBuffer()
{
    // Both pointers are cleared together, so a second call does nothing and no stale frame pointer
    // remains.
    if (m_FrameBlock != nullptr)
        FreeWithLabel(m_FrameBlock, kMemTexture);
    m_FrameBlock = nullptr;
    m_FrameBuffer = nullptr;
}

void BaseVideoTexture::UploadWholeTexture(bool uploadFrame)
{
    // Made without a device (loading tools): sizes and UV scale only.
    const bool device = IsGfxDeviceCreated() && m_TexID != 0;
    if (device && m_UsesFrameBuffer && m_FrameBuffer != nullptr)
    {
        // The padded rectangle fills the texture, so the frame buffer already is a complete image
        // and goes up whatever uploadFrame says.
        if (m_TextureWidth == m_PaddedWidth && m_TextureHeight == m_PaddedHeight)
            UploadTexels(m_FrameBuffer);
        else
        {
            const size_t count = static_cast<size_t>(m_TextureWidth) * m_TextureHeight;
            uint32_t stackBlock[video_texture::kStackBlankTexels];
            // A 16 x 16 texture has 256 texels and uses the stack; 32 x 32 has 1024 and is
            // allocated.
            uint32_t* blank = count < static_cast<size_t>(video_texture::kStackBlankTexels)
                                  ? stackBlock
                                  : static_cast<uint32_t*>(AllocateWithLabel(count * 4, 16,
                                                                             video_texture::kMemVideoTexture, 0,
                                                                             __FILE__, __LINE__));
            if (blank == nullptr)
                return;
            std::fill(blank, blank + count, video_texture::kBlankTexel);
            UploadTexels(blank);
            // Comparing the pointers tells which storage was chosen; the stack block must not be
            // freed.
            if (blank != stackBlock)
                FreeWithLabel(blank, video_texture::kMemVideoTexture);
            // Has to follow the blank upload, which replaces the whole texture and would wipe the
            // frame.
            if (uploadFrame)
                UploadFrame();
        }
        m_UpdatedThisFrame = true;
    }
    if (device)
        GetRealGfxDevice().SetTextureParams(m_TexID, 2, kTexFilterBilinear, kTexWrapClamp, 1, false,
                                            GetDeviceColorSpace());
    // Maps the 0 to 1 UV range onto the frame's part of the texture: 640 of 1024 gives 0.625 and
    // 480 of 512 gives 0.9375.
    SetUVScale(static_cast<float>(m_VideoWidth) / static_cast<float>(m_TextureWidth),
               static_cast<float>(m_VideoHeight) / static_cast<float>(m_TextureHeight));
}

// The array must cover the full texture width x height; a buffer of padded size is enough only
// when the two sizes match.
void BaseVideoTexture::UploadTexels(const uint32_t* texels)
{
    GfxDevice& device = GetRealGfxDevice();
    device.DeleteTexture(m_TexID);
    // The device records the new texture under the id as it uploads.
    device.UploadTexture2D(m_TexID, 2, reinterpret_cast<const uint8_t*>(texels), m_TextureWidth * m_TextureHeight * 4,
                           m_TextureWidth, m_TextureHeight, GetFrameFormat(), 1, 0, 0, 0, 0, 0);
}

void BaseVideoTexture::UploadFrame()
{
    if (m_FrameBuffer == nullptr || !IsGfxDeviceCreated() || m_TexID == 0)
        return;
    // The border repeats the frame's last row and column, so bilinear sampling at the frame's
    // edge never reaches the blank rest of the texture.
    if (m_VideoHeight < m_PaddedHeight && m_PaddedHeight > 1)
        std::copy(m_FrameBuffer + static_cast<size_t>(m_VideoHeight - 1) * m_PaddedWidth,
                  m_FrameBuffer + static_cast<size_t>(m_VideoHeight) * m_PaddedWidth,
                  m_FrameBuffer + static_cast<size_t>(m_VideoHeight) * m_PaddedWidth);
    // Runs after the row copy and over the border row too, so the corner gets the frame's last
    // texel. For a frame 640 wide, column 640 takes column 639.
    if (m_VideoWidth < m_PaddedWidth && m_PaddedWidth > 1 && m_PaddedHeight > 0)
        for (int row = 0; row < m_PaddedHeight; ++row)
            m_FrameBuffer[static_cast<size_t>(row) * m_PaddedWidth + m_VideoWidth] =
                m_FrameBuffer[static_cast<size_t>(row) * m_PaddedWidth + m_VideoWidth - 1];
    GetRealGfxDevice().UploadTextureSubData2D(m_TexID, reinterpret_cast<const uint8_t*>(m_FrameBuffer),
                                              m_PaddedWidth * m_PaddedHeight * 4, 0, 0, 0, m_PaddedWidth,
                                              m_PaddedHeight, GetFrameFormat(), 0);
    m_UpdatedThisFrame = true;
}

bool BaseVideoTexture::ExtractImage(ImageView& destination, int) const
{
    if (m_FrameBuffer == nullptr)
        return false;
    // The view is as wide as the video but steps by the padded row, which leaves the border out:
    // 640 texels are used from each row of 641 * 4 = 2564 bytes.
    const ImageView frame(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, GetFrameFormat(), m_FrameBuffer);
    destination.BlitImage(frame);
    return true;
}

// The passes index the live list: a texture made meanwhile is reached too, and none of these
// operations destroys a texture.
void BaseVideoTexture::UpdateVideoTextures()
{
    const auto& textures = video_texture::VideoTextures();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        BaseVideoTexture* texture = textures[i];
        // Cleared for paused textures as well, so the flag never carries over from an earlier
        // pass. Update or an upload sets it again.
        texture->m_UpdatedThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseVideoTextures()
{
    const auto& textures = video_texture::VideoTextures();
    for (size_t i = 0; i < textures.size(); ++i)
        textures[i]->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    const auto& textures = video_texture::VideoTextures();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        textures[i]->Stop();
        // This and the next call are empty in the base class and take effect just for a class that
        // overrides them.
        textures[i]->UnloadFromGfxDevice(false);
        textures[i]->UploadToGfxDevice();
    }
}
