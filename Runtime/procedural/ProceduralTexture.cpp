/*
 * Puts the pixels of one procedural output on the device and tracks what is there. Waking uploads
 * baked data if it is stored, otherwise a placeholder; a generated image handed over by the queue
 * replaces either through UploadSubstanceTexture. The upload state, the exists flag and the device
 * size, mip count and format are shared by these paths and decide whether a texture is created
 * anew or updated in place. A clone starts out knowing its source's texture ID and swaps itself
 * into the owner's property sheet at its first generated upload.
 */
#include "Runtime/procedural/ProceduralTexture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/procedural/ProceduralMaterial.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/Texture2D.h"

namespace
{
// Opaque blue in ARGB32 byte order.
constexpr uint8_t kPlaceholderPixel[4] = {0xFF, 0x00, 0x00, 0xFF};
}

template <class TransferFunction>
void TextureParameters::Transfer(TransferFunction& transfer)
{
    TRANSFER(width);
    TRANSFER(height);
    TRANSFER(mipLevels);
    TRANSFER(textureFormat);
}

// A code outside 0..3 takes the default branch along with 0, so -1 or 7 gives PVRTC RGBA4.
int ProceduralTextureFormatFromCode(int format)
{
    switch (format)
    {
    case 1:
    case 3:
        return kTexFormatRGBA32;
    case 2:
        return kTexFormatPVRTC_RGB4;
    default:
        return kTexFormatPVRTC_RGBA4;
    }
}

ProceduralTexture::ProceduralTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // The owner is looked up again: a material destroyed first leaves the kept pointer stale.
    m_Owner = nullptr;
    if (m_ProceduralMaterial.GetInstanceID() != 0)
    {
        // This lookup relies on the object map lock being held on entry, which is also why the
        // lock is released around the queue call and taken back before the destructor goes on. The
        // class check is needed before the cast, as the ID alone does not prove the type.
        Object* object = FindObjectInMapLocked(m_ProceduralMaterial.GetInstanceID());
        if (object != nullptr && object->GetClassID() == kProceduralMaterialClassID)
            m_Owner = static_cast<ProceduralMaterial*>(object);
    }
    if (ProceduralQueue* queue = GetProceduralQueue(); queue != nullptr && m_Owner != nullptr)
    {
        // The worker may be waiting for the object map while it holds the material.
        UnlockObjectMap();
        queue->NotifyTextureDestruction(this);
        LockObjectMap();
    }
    ReleaseDeviceTexture();
}

// The instance ID is assigned before Reset and the awake call. A new texture has no baked data, so
// the awake uploads the placeholder if there is a device and a texture ID. Returns null when the
// object cannot be produced.
ProceduralTexture* ProceduralTexture::Create(AwakeFromLoadMode mode, MemLabel label)
{
    auto* texture = static_cast<ProceduralTexture*>(ProduceObject<ProceduralTexture>(label, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    Object::AllocateAndAssignInstanceID(texture);
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_ProceduralMaterial);
    transfer.Transfer(m_TextureUID, "m_ProceduralTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    TRANSFER(m_AlphaSourceUID);
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    TRANSFER(m_Mipmaps);
    transfer.Transfer(m_Format, "Format");
    TRANSFER(m_TextureSettings);
    TRANSFER(m_BakedData);
    TRANSFER(m_BakedParameters);
    TRANSFER(m_LightmapFormat);
    TRANSFER(m_ColorSpace);
    // Runs after the read so that a stored Format such as 7 becomes 0 before other code uses it.
    if (m_Format > 3 || m_Format < 0)
        m_Format = 0;
}

IMPLEMENT_OBJECT_SERIALIZE(ProceduralTexture)

// Runs again on the main thread while the worker may read the format: only a change is written.
void ProceduralTexture::ResolveTextureFormat()
{
    int format = ProceduralTextureFormatFromCode(m_Format);
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
    if (m_LightmapFormat == 4 && format == kTexFormatDXT1)
        format = kTexFormatDXT5;
    if (m_TextureFormat != format)
        m_TextureFormat = format;
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeFromLoad(mode);
    // Read on the loading thread (bit 2): the material is being loaded with it.
    if ((mode & 2) == 0)
        m_ProceduralMaterial.Get();
    // Baked data may replace nothing or a placeholder, but not a later state: waking again does
    // not put stored pixels over a generated image.
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        if (m_UploadState <= kProceduralPlaceholderUploaded)
            UploadBakedTexture();
    }
    else if (m_UploadState == kProceduralNothingUploaded)
    {
        UploadPlaceholder();
    }
    ResolveTextureFormat();
}

// Sets the flag that ReleaseDeviceTexture and the same-size test rely on. An upload that skipped
// this would leave a device texture that is not deleted later.
void ProceduralTexture::RegisterDeviceTexture()
{
    m_StateFlags |= kDeviceTextureExists;
}

void ProceduralTexture::UploadPlaceholder()
{
    ReleaseDeviceTexture();
    // With no device the state stays kProceduralNothingUploaded, so a later awake tries again.
    if (!IsGfxDeviceCreated() || m_TexID == 0)
        return;
    GetGfxDevice().UploadTexture2D(m_TexID, GetDimension(), kPlaceholderPixel, 4, 1, 1, kTexFormatARGB32, 1,
                                   kUploadTextureCreate, 0, m_LightmapFormat, 0, 0);
    RegisterDeviceTexture();
    m_UploadState = kProceduralPlaceholderUploaded;
    m_TextureSettings.Apply(m_TexID, GetDimension(), false, 0);
}

void ProceduralTexture::UploadBakedTexture()
{
    ReleaseDeviceTexture();
    const TextureParameters& baked = m_BakedParameters;
    // Stored data uploads only when it is exactly the chain its parameters describe.
    const bool validSize = baked.width > 0 && baked.height > 0 && baked.width <= kMaxTexture2DSize &&
                           baked.height <= kMaxTexture2DSize && baked.mipLevels >= 1 &&
                           baked.mipLevels <= CountMipLevels(baked.width, baked.height, 1) &&
                           IsValidTextureFormat(baked.textureFormat) &&
                           static_cast<int64_t>(m_BakedData.size()) ==
                               CalculateMipChainSize(baked.width, baked.height, baked.textureFormat, baked.mipLevels);
    // For example, a 4 x 4 RGBA32 texture with 3 mips must hold exactly 64 + 16 + 4 = 84 bytes.
    // The range and format tests stand before the size calculation, so it is not run on a zero or
    // oversized texture. On a mismatch the earlier device texture is already released and the
    // state is back to nothing uploaded.
    if (!validSize)
    {
        LogError(FormatString("Procedural texture '%s' has baked data that does not match its size", GetName()),
                 GetInstanceID());
        return;
    }
    // Leaves m_BakedData filled, so UploadToGfxDevice can still use it once a device exists.
    if (!IsGfxDeviceCreated() || m_TexID == 0)
        return;
    const int colorSpace = GetDeviceColorSpace();
    GetGfxDevice().UploadTexture2D(m_TexID, GetDimension(), m_BakedData.data(), static_cast<int>(m_BakedData.size()),
                                   baked.width, baked.height, baked.textureFormat, baked.mipLevels,
                                   kUploadTextureCreate, 0, m_LightmapFormat, colorSpace, 0);
    RegisterDeviceTexture();
    m_UploadState = kProceduralBakedUploaded;
    m_TextureSettings.Apply(m_TexID, GetDimension(), baked.mipLevels != 1, colorSpace);
    m_DeviceWidth = baked.width;
    m_DeviceHeight = baked.height;
    m_DeviceMipCount = baked.mipLevels;
    m_DeviceFormat = baked.textureFormat;
    // The device now has the pixels. m_BakedParameters stays, and its nonzero width tells
    // UploadToGfxDevice that there is baked data to read back from disk.
    m_BakedData.clear();
}

void ProceduralTexture::UploadSubstanceTexture(ProceduralGeneratedImage& output)
{
    // The count is written back into the caller's image. A 256 x 128 image with count 0 gets 9
    // mips, from 256 x 128 down to 1 x 1.
    if (output.mipCount == 0)
        output.mipCount = static_cast<uint8_t>(CountMipLevels(output.width, output.height, 1));
    const int width = output.width;
    const int height = output.height;
    const int mipCount = output.mipCount;
    // The device fields keep their values after ReleaseDeviceTexture, so the flag must be tested
    // too; otherwise a released texture of the same shape would be updated in place instead of
    // created.
    const bool sameSize = width == m_DeviceWidth && height == m_DeviceHeight && mipCount == m_DeviceMipCount &&
                          m_TextureFormat == m_DeviceFormat && (m_StateFlags & kDeviceTextureExists) != 0;
    if (!sameSize)
        ReleaseDeviceTexture();
    const int colorSpace = GetDeviceColorSpace();
    // The size follows from m_TextureFormat, so output.pixels must already be in that format and
    // hold the whole mip chain.
    const int dataSize = CalculateMipChainSize(width, height, m_TextureFormat, mipCount);
    if (IsGfxDeviceCreated() && m_TexID != 0)
    {
        // A same-shaped image passes 0 and overwrites the existing storage. The quality value is
        // capped at the last mip index: quality 3 with a 2-mip image gives 1.
        GetGfxDevice().UploadTexture2D(m_TexID, GetDimension(), output.pixels, dataSize, width, height,
                                       m_TextureFormat, mipCount, sameSize ? 0 : kUploadTextureCreate,
                                       std::min(GetGlobalTextureQuality(), mipCount - 1), m_LightmapFormat,
                                       colorSpace, 0);
        RegisterDeviceTexture();
    }
    m_DeviceWidth = width;
    m_DeviceHeight = height;
    m_DeviceMipCount = mipCount;
    m_DeviceFormat = m_TextureFormat;

    if (m_Owner != nullptr && m_Owner->HasFlag(kProceduralBakeOutputs) &&
        (m_TextureFormat == kTexFormatRGBA32 || m_TextureFormat == kTexFormatARGB32))
    {
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        m_BakedData.assign(output.pixels, output.pixels + bytes);
        m_BakedParameters = TextureParameters{width, height, mipCount, m_TextureFormat};
    }
    // Done after the upload, so the owner's slots switch to this texture once its own pixels have
    // been handed to the device.
    if ((m_StateFlags & kRebindInMaterial) != 0)
        RebindInMaterial();
    m_TextureSettings.Apply(m_TexID, GetDimension(), mipCount != 1, colorSpace);
    m_UploadState = kProceduralGeneratedUploaded;
}

void ProceduralTexture::RebindInMaterial()
{
    if (m_Owner != nullptr)
    {
        // The result is dropped: the call is there so that the sheet exists when it is asked for
        // on the next line, which still allows for null.
        m_Owner->GetProperties();
        if (const ShaderLab::PropertySheet* sheet = m_Owner->GetPropertiesIfBuilt())
        {
            // Names are collected first so that SetTexture, which changes the material, does not
            // run while the sheet's map is being walked.
            std::vector<int> matching;
            for (const auto& [name, slot] : sheet->GetTexEnvs())
            {
                // The owner's slots still carry the texture ID of the clone's source, and that ID
                // is how the slots to replace are found.
                if (slot.texEnv != nullptr && slot.texEnv->GetTextureID() == m_SourceTextureID)
                    matching.push_back(name);
            }
            for (int name : matching)
                m_Owner->SetTexture(name, this);
        }
    }
    // Cleared even without an owner or a match, so the search is made once for each clone.
    m_StateFlags &= ~kRebindInMaterial;
}

// Copies the settings that steer generation but no baked data, so the clone shows the placeholder
// from Create until its first generated image arrives.
ProceduralTexture* ProceduralTexture::Clone(const ProceduralTexture& source, ProceduralMaterial& owner)
{
    ProceduralTexture* texture = Create(kAwakeInstantiated);
    if (texture == nullptr)
        return nullptr;
    texture->m_ProceduralMaterial = PPtr<ProceduralMaterial>(&owner);
    texture->m_Owner = &owner;
    texture->m_TextureUID = source.m_TextureUID;
    texture->m_Type = source.m_Type;
    texture->m_AlphaSource = source.m_AlphaSource;
    texture->m_AlphaSourceUID = source.m_AlphaSourceUID;
    texture->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    texture->m_Mipmaps = source.m_Mipmaps;
    texture->m_Format = source.m_Format;
    // Create has already resolved the format from the default Format, so the resolved value has to
    // be copied as well as the code.
    texture->m_TextureFormat = source.m_TextureFormat;
    texture->m_SourceTextureID = source.GetTextureID();
    texture->SetName(source.GetName());
    texture->m_StateFlags |= kRebindInMaterial;
    texture->SetLightmapFormat(source.GetLightmapFormat());
    texture->SetColorSpace(source.GetColorSpace());
    return texture;
}

void ProceduralTexture::SetOwnerMaterial(ProceduralMaterial* material)
{
    // The first owner stays: a later call with another material changes nothing.
    if (m_Owner == nullptr)
        m_Owner = material;
}

// Makes the next generated image of nonzero size count as a new shape, so it is created rather
// than updated in place. The exists flag is left alone, so the old device texture can still be
// deleted.
void ProceduralTexture::ResetDeviceParameters()
{
    m_DeviceWidth = 0;
    m_DeviceHeight = 0;
    m_DeviceMipCount = 0;
    m_DeviceFormat = 60;
}

// Does nothing when no device texture is registered, so repeated calls are fine. m_TexID is kept,
// and a later upload creates the texture again under the same ID.
void ProceduralTexture::ReleaseDeviceTexture()
{
    if ((m_StateFlags & kDeviceTextureExists) == 0)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(m_TexID);
    m_StateFlags &= ~kDeviceTextureExists;
    m_UploadState = kProceduralNothingUploaded;
}

void ProceduralTexture::UploadToGfxDevice()
{
    // Without baked parameters there is nothing stored to restore from; the pixels have to be
    // generated again.
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
        UploadBakedTexture();
    else if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReloadFromDisk(this);
}
