// The texture slot of a property sheet (and of the device's built-in textures) and the
// binding record through which a device binds one texture unit from it.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

// Flags word of a binding: dimension in bits 0-3, texture-generation mode in bits 4-7,
// identity texture matrix in bit 8.
constexpr uint16_t kTexEnvDimensionMask = 0x000F;
constexpr uint16_t kTexEnvTexGenShift = 4;
constexpr uint16_t kTexEnvTexGenMask = 0x00F0;
constexpr uint16_t kTexEnvIdentityMatrix = 0x0100;

enum TextureDimension : int32_t
{
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
};

// One texture unit's worth of binding data, as parameter value buffers carry it.
struct TexEnvBinding
{
    uint64_t textureID = 0;
    int32_t nameId = -1;
    float mipBias = 0.0f;
    uint16_t flags = 0;
    uint8_t padding[6] = {};
    float matrix[16] = {};

    int GetDimension() const { return flags & kTexEnvDimensionMask; }
    int GetTexGen() const { return (flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift; }
    bool IsIdentityMatrix() const { return (flags & kTexEnvIdentityMatrix) != 0; }
};
static_assert(sizeof(TexEnvBinding) == 88, "parameter value buffers lay texture records out in 88 bytes");

class PropertySheet;

class TexEnv
{
public:
    TexEnv();

    void SetTexture(TextureID id, int dimension)
    {
        m_TextureID = id;
        m_Dimension = dimension;
    }
    TextureID GetTextureID() const { return m_TextureID; }
    int GetDimension() const { return m_Dimension; }
    void SetTexGen(int mode) { m_TexGen = mode; }
    int GetTexGen() const { return m_TexGen; }
    void SetMipBias(float bias) { m_MipBias = bias; }
    float GetMipBias() const { return m_MipBias; }
    void SetMatrix(const float matrix[16]);
    const float* GetMatrix() const { return m_Matrix; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }

    // The texture part: handle, property id, mip bias, dimension and texgen (upper flag bits kept).
    void PrepareTexture(int nameId, TexEnvBinding& target) const;
    // The slot's matrix, or the matrix property's value when matrixNameId is not -1.
    void PrepareTextureMatrix(int matrixNameId, const PropertySheet* sheet, float target[16],
                              bool& identity) const;
    // The whole record a device binds one unit from.
    void PrepareBinding(int nameId, int matrixNameId, const PropertySheet* sheet, TexEnvBinding& binding) const;

private:
    TextureID m_TextureID = 0;
    int m_Dimension = kTexDim2D;
    int m_TexGen = 0;
    float m_MipBias = 0.0f;
    bool m_IdentityMatrix = true;
    float m_Matrix[16];
};
