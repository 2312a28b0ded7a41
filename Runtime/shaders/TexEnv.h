// The texture slot of a property sheet (and of the shader system's default slots and the
// device's built-in textures): the bound texture, its tiling, offset, texture matrix,
// coordinate generation and fallback texture, and the binding record through which a device
// binds one texture unit from it. A slot sits in the user list of the texture it shows.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/shaders/PropertyLayoutEpoch.h"

// Flags word of a binding: dimension in bits 0-3, texture-generation mode in bits 4-7,
// identity texture matrix in bit 8.
constexpr uint16_t kTexEnvDimensionMask = 0x000F;
constexpr uint16_t kTexEnvTexGenShift = 4;
constexpr uint16_t kTexEnvTexGenMask = 0x00F0;
constexpr uint16_t kTexEnvIdentityMatrix = 0x0100;

enum TextureDimension : int32_t
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
    kTexDimCount = 6,
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" outside 0-5.
const char* TextureDimensionName(int dimension);

// One texture unit's worth of binding data, as parameter value buffers carry it.
struct TexEnvBinding
{
    uint64_t textureID = 0;
    int32_t nameId = -1; // the unit or sampler index the caller gives (parameter lists give the property id)
    float mipBias = 0.0f;
    uint16_t flags = 0;
    uint8_t padding[6] = {};
    float matrix[16] = {};

    int GetDimension() const { return flags & kTexEnvDimensionMask; }
    int GetTexGen() const { return (flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift; }
    bool IsIdentityMatrix() const { return (flags & kTexEnvIdentityMatrix) != 0; }
};
static_assert(sizeof(TexEnvBinding) == 88, "parameter value buffers lay texture records out in 88 bytes");

namespace ShaderLab
{
class PropertySheet;
}
class TexEnvTexture;

// The device ids of the built-in default textures per dimension (2 and 5 share the 2D one);
// the built-in textures fill them when graphics start. 0 when there is none.
TextureID GetDefaultTextureForDimension(int dimension);
void SetDefaultTextureForDimension(int dimension, TextureID id);

// False only for a 3D stage on a device without 3D textures.
bool IsTextureStageSupported(int stage, int dimension, int texGen);

class TexEnv
{
public:
    // A new slot: declared dimension "any", no texture, identity matrix.
    TexEnv();
    // A shader's declared texture property: the default texture by name (ordinary or built-in),
    // the matrix property by name (empty: none, and the matrix is the identity).
    TexEnv(int dimension, const char* defaultTextureName, const char* matrixName, int texGen);
    // Copies every setting; a copy of a slot showing a texture joins that texture's users.
    TexEnv(const TexEnv& source);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv()
    {
        DetachFromTexture();
        NotePropertyLayoutChanged();
    }

    // Binds id (0: none, the slot falls back to its default texture). With a texture, takes its
    // UV scale and mip bias and joins its users; a dimension that the declared one refuses is
    // logged and bound anyway.
    void SetTexture(TextureID id, int dimension, TexEnvTexture* texture, float* scaleOffsetValue);
    // The same binding without the dimension message: sheets report with the property's name.
    void SetTextureWithoutDimensionCheck(TextureID id, int dimension, TexEnvTexture* texture, float* scaleOffsetValue);
    // True when the slot declares a dimension other than "any" and texture has another one.
    bool RefusesDimensionOf(const TexEnvTexture* texture) const;
    // Immediate GUI drawing: a raw id with its own UV scale, outside any user list.
    void SetTextureAndScale(TextureID id, float uvScaleX, float uvScaleY);
    void SetTextureUVScale(float x, float y);
    void SetMipBias(float bias);
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // Index 0-3: scale x, scale y, offset x, offset y.
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float matrix[16]);
    // No matrix property, the identity matrix, scale (1, 1) and offset (0, 0).
    void SetIdentityMatrix();
    void SetTexGen(int mode)
    {
        m_TexGen = mode;
        NotePropertyLayoutChanged();
    }
    // Fills a device built-in slot: texel size (x, y, GL width, GL height) goes to
    // texelSizeOut when given and to the device's built-in vector builtinVectorIndex unless -1.
    void SetBuiltinTexture(TexEnvTexture* texture, float* texelSizeOut, int builtinVectorIndex);
    void DetachFromTexture();
    void SetOwnerSheet(ShaderLab::PropertySheet* sheet) { m_OwnerSheet = sheet; }
    void SetScaleOffsetValue(float* value) { m_ScaleOffsetValue = value; }
    void SetDeclaredDimension(int dimension)
    {
        m_DeclaredDimension = dimension;
        NotePropertyLayoutChanged();
    }

    TextureID GetTextureID() const { return m_TextureID; }
    TextureID GetResolvedTextureID() const { return m_ResolvedTextureID; }
    // A slot is usable when it holds a device texture of its own.
    bool IsUsable() const { return m_TextureID != 0; }
    int GetDimension() const { return m_TextureDimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    int GetTexGen() const { return m_TexGen; }
    float GetMipBias() const { return m_MipBias; }
    const float* GetMatrix() const { return m_Matrix; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    int GetMatrixProperty() const { return m_MatrixProperty; }
    int GetDefaultTexture() const { return m_DefaultTexture; }
    float GetScaleX() const { return m_Scale[0]; }
    float GetScaleY() const { return m_Scale[1]; }
    float GetOffsetX() const { return m_Offset[0]; }
    float GetOffsetY() const { return m_Offset[1]; }
    float GetTextureUVScaleX() const { return m_TextureUVScale[0]; }
    float GetTextureUVScaleY() const { return m_TextureUVScale[1]; }
    TexEnvTexture* GetTexture() const { return m_Texture; }
    ShaderLab::PropertySheet* GetOwnerSheet() const { return m_OwnerSheet; }
    float* GetScaleOffsetValue() const { return m_ScaleOffsetValue; }

    // Texture id (the built-in default of the declared dimension when nothing resolved),
    // unit, dimension, texgen and mip bias.
    void PrepareTexture(int textureUnit, TexEnvBinding& target) const;
    // The slot's matrix or the matrix property's value (matrixProperty -1: the slot's choice),
    // rows scaled by a texture UV scale other than (1, 1).
    void PrepareTextureMatrix(int matrixProperty, const ShaderLab::PropertySheet* sheet, float target[16],
                              bool& identity) const;
    // The whole record a device binds one unit from; the record is cleared first.
    void PrepareBinding(int textureUnit, int matrixProperty, const ShaderLab::PropertySheet* sheet,
                        TexEnvBinding& binding) const;

private:
    friend class TexEnvTexture;
    void RewriteScaleOffsetValue();
    void NotifyOwnerPropertiesChanged();

    mutable int32_t m_TextureDimension = kTexDimNone;
    int32_t m_DeclaredDimension = kTexDimAny;
    TextureID m_TextureID = 0;
    mutable TextureID m_ResolvedTextureID = 0;
    mutable bool m_ResolvedToDimensionDefault = false;
    TexEnvTexture* m_Texture = nullptr;
    int64_t m_UserIndex = 0;
    ShaderLab::PropertySheet* m_OwnerSheet = nullptr;
    float* m_ScaleOffsetValue = nullptr;
    float m_TextureUVScale[2] = {1.0f, 1.0f};
    float m_MipBias = 0.0f;
    float m_Matrix[16];
    int32_t m_MatrixProperty = -1;
    float m_Scale[2] = {1.0f, 1.0f};
    float m_Offset[2] = {0.0f, 0.0f};
    bool m_IdentityMatrix = true;
    int32_t m_TexGen = 0;
    int32_t m_DefaultTexture = -1;
};
