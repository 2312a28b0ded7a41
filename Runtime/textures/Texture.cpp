/*
 * Keeps a texture's device id and sampler settings in step with the graphics device, and holds the
 * process-wide quality and anisotropy state. The setters store a value and go through the virtual
 * ApplySettings, which sends the sampler to the device and tells the texture's slots about the mip
 * bias. Global changes walk the loaded textures and apply, unload or upload them through virtual
 * calls. Procedural textures are left out of the reload loops and handled by an installed function
 * instead. The device reaches ReloadAllTextures through a function table that is filled when the
 * class is registered.
 */
#include "Runtime/textures/Texture.h"

#include <algorithm>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/Sprite.h"

namespace texture_globals
{
// Procedural textures regenerate through their own materials, never through a reload.
constexpr ClassID kProceduralTextureClassID = 186;
// With both forced limits an m_Aniso of 1 is raised to 9. A texture with 0 stays off, since
// GetEffectiveAniso returns before the limits.
constexpr int kForcedMinAniso = 9;
constexpr int kForcedMaxAniso = 16;

int gGlobalTextureQuality = 0;
int gAnisotropicMode = 1;
int gUserMinAniso = 1;
int gUserMaxAniso = 16;
ProceduralTextureReload gProceduralTextureReload = nullptr;

void ReloadProceduralOutputs(bool unload, bool reload)
{
    if (gProceduralTextureReload != nullptr)
        gProceduralTextureReload(unload, reload);
}

// The device resets its textures through the reload table: the device sits below the textures.
void ReloadTexturesForDevice(bool unload, bool upload, int force)
{
    Texture::ReloadAllTextures(unload, upload, force != 0);
}

void InstallDeviceTextureReload()
{
    // The table is copied, changed in one entry and written back, so the functions others
    // installed in it stay.
    DeviceResourceReloadFunctions functions = GetDeviceResourceReloadFunctions();
    functions.reloadAllTextures = &ReloadTexturesForDevice;
    SetDeviceResourceReloadFunctions(functions);
}

void RemoveDeviceTextureReload()
{
    DeviceResourceReloadFunctions functions = GetDeviceResourceReloadFunctions();
    // Leaves no pointer to the texture code in the table once the class is cleaned up.
    functions.reloadAllTextures = nullptr;
    SetDeviceResourceReloadFunctions(functions);
}

// Gathers the pointers first, so the loops over them do not walk the object registry while they
// unload and upload.
std::vector<Object*> CollectLoadedTextures(bool sorted)
{
    std::vector<Object*> textures;
    FindObjectPointersOfClassID(Texture::kClassID, &textures, sorted);
    return textures;
}
}

template <class TransferFunction>
void GLTextureSettings::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_FilterMode);
    TRANSFER(m_Aniso);
    TRANSFER(m_MipBias);
    TRANSFER(m_WrapMode);
}

// The template's body is visible here only, so each transfer type used elsewhere needs its own
// instantiation in this list.
template void GLTextureSettings::Transfer(BinaryWriteTransfer&);
template void GLTextureSettings::Transfer(BinaryReadTransfer&);
template void GLTextureSettings::Transfer(RemapPPtrTransfer&);
template void GLTextureSettings::Transfer(TypeTreeTransfer&);

void GLTextureSettings::CheckConsistency()
{
    // Out-of-range values move to the nearest end: a stored filter mode of 5 becomes trilinear, -1
    // becomes point. Anisotropy is not touched, as it is limited on use.
    m_FilterMode = std::clamp(m_FilterMode, static_cast<int32_t>(kTexFilterPoint),
                              static_cast<int32_t>(kTexFilterTrilinear));
    m_WrapMode = std::clamp(m_WrapMode, static_cast<int32_t>(kTexWrapRepeat), static_cast<int32_t>(kTexWrapClamp));
}

int GLTextureSettings::GetEffectiveAniso() const
{
    // Comes before the limits so that forced anisotropy cannot switch it on for these textures.
    // With limits 9 and 16 an m_Aniso of 4 gives 9; with inverted limits 8 and 4 the maximum wins
    // and gives 4, where std::clamp would be undefined.
    if (m_Aniso == 0 || m_FilterMode == kTexFilterPoint)
        return 1;
    // Clamped by hand: the limits may be stored inverted (they are reported, not refused).
    return std::min(std::max(m_Aniso, texture_globals::gUserMinAniso), texture_globals::gUserMaxAniso);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const
{
    // Without a device the settings are merely kept in the object.
    if (!IsGfxDeviceCreated())
        return;
    GetGfxDevice().SetTextureParams(texture, dimension, m_FilterMode, m_WrapMode, GetEffectiveAniso(), hasMipMap,
                                    colorSpace);
}

Texture::Texture(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // The id counter is process-wide: a texture made before the device exists (loaded by a
    // tool, or while the engine starts) takes its id from it all the same, so that it is
    // told apart from every other texture once it is uploaded.
    m_TexID = IsGfxDeviceCreated() ? GetRealGfxDevice().CreateTextureID() : CreateTextureIDWithoutDevice();
}

Texture::~Texture()
{
    // Subclass destructors may have released already; the zeroed id then keeps it from being freed
    // twice. A virtual call could not reach a subclass from here.
    Texture::ReleaseResources();
}

void Texture::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &texture_globals::InstallDeviceTextureReload, nullptr,
                             &texture_globals::RemoveDeviceTextureReload);
}

bool Texture::ReleaseResources()
{
    if (m_TexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDevice().FreeTextureID(m_TexID);
    m_TexID = 0;
    DetachAllTexEnvUsers();
    return true;
}

void Texture::Reset()
{
    NamedObject::Reset();
    m_LightmapFormat = 0;
    // The sampler settings are left as they are; Texture2D::Reset resets them itself.
    m_ColorSpace = 0;
}

int Texture::GetDeviceColorSpace() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    // The mip bias is not among the sampler parameters sent to the device. It reaches the
    // texture's slots through the notification that follows.
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), GetDeviceColorSpace());
    NotifyMipBiasChanged();
}

void Texture::SetTexelSizeYSign(bool positive)
{
    // The size is kept and only the sign changes: -0.01 with positive set becomes 0.01, and a
    // second such call changes nothing.
    if ((m_TexelSizeY > 0.0f) != positive)
        m_TexelSizeY = -m_TexelSizeY;
}

void Texture::SetGlobalShaderProperty(int propertyId)
{
    ShaderLab::PropertySheet& sheet = ShaderLab::GetGlobalPropertySheet();
    sheet.SetTexture(propertyId, this);
    // Fetched after SetTexture, and skipped when the sheet has no slot for the property.
    if (TexEnv* slot = sheet.GetTexEnv(propertyId))
        slot->SetIdentityMatrix();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    // Stored as given; GetEffectiveAniso limits it each time the sampler is applied, so changed
    // limits act on the original value.
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

int Texture::GetGlobalTextureQuality()
{
    return texture_globals::gGlobalTextureQuality;
}

void Texture::SetGlobalTextureQuality(int level, bool reload)
{
    if (texture_globals::gGlobalTextureQuality == level)
        return;
    // Stored before the loop so that the uploads in it run with the new level. Without reload,
    // loaded textures keep their present device copy.
    texture_globals::gGlobalTextureQuality = level;
    if (!reload)
        return;
    for (Object* object : texture_globals::CollectLoadedTextures(false))
    {
        if (object->GetClassID() == texture_globals::kProceduralTextureClassID)
            continue;
        Texture* texture = static_cast<Texture*>(object);
        // Unforced, so a Texture2D marked unreloadable skips both steps and keeps the copy it has.
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    texture_globals::ReloadProceduralOutputs(false, true);
    // Device sizes may have changed: sprites derive their coordinates again.
    Sprite::InvalidateAllUVs();
}

int Texture::GetAnisotropicMode()
{
    return texture_globals::gAnisotropicMode;
}

void Texture::SetAnisotropicMode(int mode, bool force)
{
    // With force the limits are set again even for the same mode, for instance after
    // SetAnisoLimits was called directly.
    if (texture_globals::gAnisotropicMode == mode && !force)
        return;
    texture_globals::gAnisotropicMode = mode;
    if (mode == 2)
        SetAnisoLimits(texture_globals::kForcedMinAniso, texture_globals::kForcedMaxAniso);
    else if (mode == 0)
        SetAnisoLimits(1, 1);
    else
        SetAnisoLimits(1, texture_globals::kForcedMaxAniso);
    // Procedural textures are included here, since only samplers change and no pixels are needed.
    for (Object* object : texture_globals::CollectLoadedTextures(false))
        static_cast<Texture*>(object)->ApplySettings();
}

void Texture::ReloadAllTextures(bool unload, bool upload, bool force)
{
    for (Object* object : texture_globals::CollectLoadedTextures(true))
    {
        if (object->GetClassID() == texture_globals::kProceduralTextureClassID)
            continue;
        Texture* texture = static_cast<Texture*>(object);
        if (unload)
        {
            // With force set, a Texture2D gives up its device copy even when it is marked
            // unreloadable. The slots are detached after that and before the upload.
            texture->UnloadFromGfxDevice(force);
            texture->DetachAllTexEnvUsers();
        }
        if (upload)
            texture->UploadToGfxDevice();
    }
    texture_globals::ReloadProceduralOutputs(unload, upload);
    Sprite::InvalidateAllUVs();
}

void SetProceduralTextureReload(ProceduralTextureReload reload)
{
    texture_globals::gProceduralTextureReload = reload;
}

ProceduralTextureReload GetProceduralTextureReload()
{
    return texture_globals::gProceduralTextureReload;
}

void SetAnisoLimits(int minimum, int maximum)
{
    if (minimum < 1)
        LogError("gUserMinAniso < 1");
    if (maximum > 16)
        LogError("gUserMaxAniso > 16");
    // Changes the limits alone. Samplers already on the device follow when ApplySettings next
    // runs, as SetAnisotropicMode makes it do for the loaded textures.
    texture_globals::gUserMinAniso = minimum;
    texture_globals::gUserMaxAniso = maximum;
}

void GetAnisoLimits(int& minimum, int& maximum)
{
    minimum = texture_globals::gUserMinAniso;
    maximum = texture_globals::gUserMaxAniso;
}

