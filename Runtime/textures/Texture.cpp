#include "Runtime/textures/Texture.h"

#include "Runtime/gfxdevice/GfxDevice.h"

Texture::Texture(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // Objects made without a device (loading tools) get their id when one exists.
    if (IsGfxDeviceCreated())
        m_TexID = GetGfxDevice().CreateTextureID();
}

Texture::~Texture()
{
    if (m_TexID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(m_TexID);
}

void Texture::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}
