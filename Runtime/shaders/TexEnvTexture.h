// A texture as texture slots see it: its device id, dimension, sizes, UV scale and mip bias,
// and the list of slots that show it, so that a texture whose id, UV scale or mip bias
// changes can update them all. Texture implements it; the shader code stays below textures.
#pragma once

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/serialize/DynamicArray.h"

class TexEnv;

class TexEnvTexture
{
public:
    virtual TextureID GetTextureID() const = 0;
    // 2 for 2D, 3 for 3D, 4 for cube.
    virtual int GetDimension() const = 0;
    virtual float GetTexelSizeX() const = 0;
    virtual float GetTexelSizeY() const = 0;
    // Size of the device image (may differ from the data's).
    virtual int GetGLWidth() const = 0;
    virtual int GetGLHeight() const = 0;
    // The part of the device image that holds the picture.
    virtual float GetUVScaleX() const = 0;
    virtual float GetUVScaleY() const = 0;
    // The sampling setting that reaches shaders through the slots.
    virtual float GetTexEnvMipBias() const = 0;

    // Appends slot and records (this texture, its index) in it.
    void AddTexEnvUser(TexEnv& slot);
    // Moves the last user into index and clears slot's back reference.
    void RemoveTexEnvUser(TexEnv& slot, size_t index);
    // Clears every user's back reference and frees the list.
    void DetachAllTexEnvUsers();
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();
    size_t GetTexEnvUserCount() const { return m_TexEnvUsers.size(); }
    const TexEnv* GetTexEnvUser(size_t index) const { return m_TexEnvUsers[index]; }

protected:
    TexEnvTexture() = default;
    // Slots never outlive the texture they point at.
    ~TexEnvTexture() { DetachAllTexEnvUsers(); }

private:
    DynamicArray<TexEnv*> m_TexEnvUsers{kMemDynamicArray};
};
