/*
 * Implements a texture slot of a material and the link between slots and textures. Setters store
 * the texture, scale, offset and matrix; PrepareBinding later turns that state into the record a
 * draw uses, resolving default textures and matrix properties on the way. A slot and its texture
 * point at each other: the slot keeps its index in the texture's user list, and the texture uses
 * that list to push mip bias and UV scale changes back. Both sides of the link must change
 * together.
 */
#include "Runtime/shaders/TexEnv.h"

#include <cmath>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnvTexture.h"

uint64_t g_PropertyLayoutEpoch = 0;

namespace
{
TextureID gDefaultTextureForDimension[kTexDimCount] = {};

BuiltinParamValues* DeviceBuiltinValuesForSlots()
{
    return IsGfxDeviceCreated() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

bool IsBuiltinTexturePropertyId(int id)
{
    // The -1 test comes first because -1 has all bits set as an unsigned number, so its kind bits
    // would say nothing about a real property.
    return id != -1 && (static_cast<uint32_t>(id) & kPropertyKindMask) == kPropertyIsBuiltinTexEnv;
}

// The id a slot without texture shows: its default texture's, looked up now.
TextureID ResolveDefaultTextureID(int defaultTexture)
{
    if (defaultTexture == -1)
        return 0;
    if (IsBuiltinTexturePropertyId(defaultTexture))
    {
        BuiltinParamValues* builtins = DeviceBuiltinValuesForSlots();
        const int index = static_cast<int>(static_cast<uint32_t>(defaultTexture) & kPropertyIndexMask);
        return builtins != nullptr ? builtins->textures[index].GetResolvedTextureID() : 0;
    }
    const ShaderLab::PropertySheet* global = ShaderLab::GetGlobalPropertySheetIfExists();
    const TexEnv* slot = global != nullptr ? global->GetTexEnv(defaultTexture) : nullptr;
    return slot != nullptr ? slot->GetResolvedTextureID() : 0;
}
} // namespace

const char* TextureDimensionName(int dimension)
{
    static const char* const kNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < kTexDimCount ? kNames[dimension] : "unknown";
}

TextureID GetDefaultTextureForDimension(int dimension)
{
    return dimension >= 0 && dimension < kTexDimCount ? gDefaultTextureForDimension[dimension] : 0;
}

void SetDefaultTextureForDimension(int dimension, TextureID id)
{
    // An index outside the table is ignored, though the layout change is still noted.
    if (dimension >= 0 && dimension < kTexDimCount)
        gDefaultTextureForDimension[dimension] = id;
    NotePropertyLayoutChanged();
}

bool IsTextureStageSupported(int, int dimension, int)
{
    return dimension != kTexDim3D || GetDeviceCapabilities().has3DTextures;
}

TexEnv::TexEnv()
{
    std::memcpy(m_Matrix, kIdentityMatrix4x4f.GetPtr(), sizeof(m_Matrix));
}

TexEnv::TexEnv(int dimension, const char* defaultTextureName, const char* matrixName, int texGen) : TexEnv()
{
    m_TextureDimension = dimension;
    m_DeclaredDimension = dimension;
    // An empty name names no texture; interning it would only add a nameless id.
    const bool hasDefault = defaultTextureName != nullptr && defaultTextureName[0] != '\0';
    m_DefaultTexture = hasDefault ? InternPropertyName(defaultTextureName) : -1;
    const bool hasMatrix = matrixName != nullptr && matrixName[0] != '\0';
    m_MatrixProperty = hasMatrix ? InternPropertyName(matrixName) : -1;
    // A slot with a matrix property cannot claim an identity, as the property's value is known
    // only when the binding is prepared.
    m_IdentityMatrix = !hasMatrix;
    m_TexGen = texGen;
}

TexEnv::TexEnv(const TexEnv& source)
    : m_TextureDimension(source.m_TextureDimension),
      m_DeclaredDimension(source.m_DeclaredDimension),
      m_TextureID(source.m_TextureID),
      m_ResolvedTextureID(source.m_ResolvedTextureID),
      m_ResolvedToDimensionDefault(source.m_ResolvedToDimensionDefault),
      m_MipBias(source.m_MipBias),
      m_MatrixProperty(source.m_MatrixProperty),
      m_IdentityMatrix(source.m_IdentityMatrix),
      m_TexGen(source.m_TexGen),
      m_DefaultTexture(source.m_DefaultTexture)
{
    std::memcpy(m_TextureUVScale, source.m_TextureUVScale, sizeof(m_TextureUVScale));
    std::memcpy(m_Matrix, source.m_Matrix, sizeof(m_Matrix));
    std::memcpy(m_Scale, source.m_Scale, sizeof(m_Scale));
    std::memcpy(m_Offset, source.m_Offset, sizeof(m_Offset));
    // m_Texture and m_UserIndex are left out of the copied members because this call sets both,
    // giving the copy its own place in the user list. Sharing the source's index would make a
    // later removal take out the wrong slot.
    if (source.m_Texture != nullptr)
        source.m_Texture->AddTexEnvUser(*this);
}

void TexEnv::SetTextureWithoutDimensionCheck(TextureID id, int dimension, TexEnvTexture* texture,
                                             float* scaleOffsetValue)
{
    NotePropertyLayoutChanged();
    m_ScaleOffsetValue = scaleOffsetValue;
    m_ResolvedToDimensionDefault = false;
    m_TextureID = id;
    // The id as given stays in m_TextureID, while the resolved id is the one a draw uses.
    m_ResolvedTextureID = id != 0 ? id : ResolveDefaultTextureID(m_DefaultTexture);
    m_TextureDimension = dimension;
    m_TextureUVScale[0] = m_TextureUVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    if (texture == nullptr)
        return;
    m_TextureUVScale[0] = texture->GetUVScaleX();
    m_TextureUVScale[1] = texture->GetUVScaleY();
    m_MipBias = texture->GetTexEnvMipBias();
    // Setting the same texture again must not register the slot twice. For a new one the old link
    // goes first, because AddTexEnvUser overwrites the texture pointer and index needed to undo
    // it.
    if (texture != m_Texture)
    {
        DetachFromTexture();
        texture->AddTexEnvUser(*this);
    }
}

bool TexEnv::RefusesDimensionOf(const TexEnvTexture* texture) const
{
    // Compares with the declared dimension, not m_TextureDimension, which changes with each
    // assignment. No texture, or a slot declared for any dimension, is never refused.
    return texture != nullptr && m_DeclaredDimension != kTexDimAny && m_DeclaredDimension != texture->GetDimension();
}

void TexEnv::SetTexture(TextureID id, int dimension, TexEnvTexture* texture, float* scaleOffsetValue)
{
    // The assignment happens before the check, so a mismatch is reported but the texture is still
    // set.
    SetTextureWithoutDimensionCheck(id, dimension, texture, scaleOffsetValue);
    if (RefusesDimensionOf(texture))
        LogError(FormatString("Error assigning %s texture to %s texture property: Dimensions must match",
                              TextureDimensionName(texture->GetDimension()),
                              TextureDimensionName(m_DeclaredDimension)));
}

void TexEnv::SetTextureAndScale(TextureID id, float uvScaleX, float uvScaleY)
{
    NotePropertyLayoutChanged();
    // Only the resolved id is replaced; m_TextureID keeps its earlier value.
    m_ResolvedTextureID = id;
    m_ResolvedToDimensionDefault = false;
    m_MipBias = 0.0f;
    // Once detached, the slot no longer receives the old texture's notifications, which would
    // overwrite the scale set below.
    DetachFromTexture();
    m_TextureUVScale[0] = uvScaleX;
    m_TextureUVScale[1] = uvScaleY;
    m_ScaleOffsetValue = nullptr;
}

void TexEnv::RewriteScaleOffsetValue()
{
    if (m_ScaleOffsetValue == nullptr)
        return;
    // The four floats are scale x, scale y, offset x, offset y. A tiling of 2 on a texture with UV
    // scale 0.5 is written as 1.
    m_ScaleOffsetValue[0] = m_Scale[0] * m_TextureUVScale[0];
    m_ScaleOffsetValue[1] = m_Scale[1] * m_TextureUVScale[1];
    m_ScaleOffsetValue[2] = m_Offset[0];
    m_ScaleOffsetValue[3] = m_Offset[1];
}

void TexEnv::NotifyOwnerPropertiesChanged()
{
    // A slot may belong to no sheet, and a sheet may have no owner; then there is nobody to tell.
    if (m_OwnerSheet != nullptr && m_OwnerSheet->GetOwner() != nullptr)
        m_OwnerSheet->GetOwner()->SetPropertiesChanged();
}

void TexEnv::SetTextureUVScale(float x, float y)
{
    NotePropertyLayoutChanged();
    m_TextureUVScale[0] = x;
    m_TextureUVScale[1] = y;
    RewriteScaleOffsetValue();
    NotifyOwnerPropertiesChanged();
}

void TexEnv::SetMipBias(float bias)
{
    NotePropertyLayoutChanged();
    m_MipBias = bias;
    NotifyOwnerPropertiesChanged();
}

void TexEnv::SetScale(float x, float y)
{
    NotePropertyLayoutChanged();
    // Tiling that rounds to 1 keeps the matrix an identity, so such slots stay cheap.
    if (std::fabs(x - 1.0f) <= 1e-6f && std::fabs(y - 1.0f) <= 1e-6f)
    {
        x = 1.0f;
        y = 1.0f;
    }
    else
    {
        // The flag is only cleared here. Going back to a scale of 1 does not set it again, since
        // the offset or a custom matrix may still differ from identity; SetIdentityMatrix does
        // that.
        m_IdentityMatrix = false;
    }
    // Elements 0 and 5 are the x and y diagonal, so m_Scale and the matrix stay in step.
    m_Scale[0] = m_Matrix[0] = x;
    m_Scale[1] = m_Matrix[5] = y;
}

void TexEnv::SetOffset(float x, float y)
{
    NotePropertyLayoutChanged();
    if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f)
    {
        x = 0.0f;
        y = 0.0f;
    }
    else
    {
        m_IdentityMatrix = false;
    }
    // Elements 12 and 13 hold the translation, as the matrix is stored column by column.
    m_Offset[0] = m_Matrix[12] = x;
    m_Offset[1] = m_Matrix[13] = y;
}

// Index 0 and 1 are the scale, 2 and 3 the offset: index 3 sets m_Offset[1] and so m_Matrix[13].
// No rounding is done, and the identity flag is dropped whatever the value.
void TexEnv::SetScaleOffsetComponent(int index, float value)
{
    if (index < 0 || index > 3)
        return;
    NotePropertyLayoutChanged();
    if (index < 2)
        m_Scale[index] = value;
    else
        m_Offset[index - 2] = value;
    m_IdentityMatrix = false;
    m_Matrix[0] = m_Scale[0];
    m_Matrix[5] = m_Scale[1];
    m_Matrix[12] = m_Offset[0];
    m_Matrix[13] = m_Offset[1];
}

void TexEnv::SetMatrix(const float matrix[16])
{
    NotePropertyLayoutChanged();
    std::memcpy(m_Matrix, matrix, sizeof(m_Matrix));
    // A property left here would win over m_Matrix in PrepareTextureMatrix, and the matrix just
    // set would have no effect.
    m_MatrixProperty = -1;
    m_IdentityMatrix = false;
}

void TexEnv::SetIdentityMatrix()
{
    NotePropertyLayoutChanged();
    std::memcpy(m_Matrix, kIdentityMatrix4x4f.GetPtr(), sizeof(m_Matrix));
    m_MatrixProperty = -1;
    m_IdentityMatrix = true;
    m_Scale[0] = m_Scale[1] = 1.0f;
    m_Offset[0] = m_Offset[1] = 0.0f;
    RewriteScaleOffsetValue();
}

void TexEnv::SetBuiltinTexture(TexEnvTexture* texture, float* texelSizeOut, int builtinVectorIndex)
{
    // Clearing the slot leaves texelSizeOut and the built-in vector untouched.
    if (texture == nullptr)
    {
        SetTexture(0, kTexDimNone, nullptr, nullptr);
        return;
    }
    SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, nullptr);
    const float texelSize[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                static_cast<float>(texture->GetGLWidth()), static_cast<float>(texture->GetGLHeight())};
    if (texelSizeOut != nullptr)
        std::memcpy(texelSizeOut, texelSize, sizeof(texelSize));
    // An index of -1 means there is no built-in vector to fill; without a device the write is
    // skipped.
    if (builtinVectorIndex != -1)
    {
        if (BuiltinParamValues* builtins = DeviceBuiltinValuesForSlots())
            builtins->SetVector(builtinVectorIndex, texelSize[0], texelSize[1], texelSize[2], texelSize[3]);
    }
}

void TexEnv::DetachFromTexture()
{
    // RemoveTexEnvUser clears m_Texture, so detaching twice does nothing the second time.
    if (m_Texture != nullptr)
        m_Texture->RemoveTexEnvUser(*this, static_cast<size_t>(m_UserIndex));
}

void TexEnv::PrepareTexture(int textureUnit, TexEnvBinding& target) const
{
    // The default of the dimension is read again while it is what the slot shows, so a slot
    // follows the built-in textures when they are made again.
    if (m_ResolvedTextureID == 0 || m_ResolvedToDimensionDefault)
    {
        m_ResolvedTextureID = GetDefaultTextureForDimension(m_DeclaredDimension);
        m_ResolvedToDimensionDefault = true;
        // A slot that names no definite dimension is bound as 2D when it shows the default.
        if (m_TextureDimension == kTexDimNone || m_TextureDimension == kTexDimAny)
            m_TextureDimension = kTexDim2D;
    }
    target.textureID = m_ResolvedTextureID;
    target.nameId = textureUnit;
    target.mipBias = m_MipBias;
    // Only the dimension and texgen bits are replaced; other flags already in the target survive.
    target.flags = static_cast<uint16_t>((target.flags & ~(kTexEnvDimensionMask | kTexEnvTexGenMask)) |
                                         (m_TextureDimension & kTexEnvDimensionMask) |
                                         ((m_TexGen << kTexEnvTexGenShift) & kTexEnvTexGenMask));
}

void TexEnv::PrepareTextureMatrix(int matrixProperty, const ShaderLab::PropertySheet* sheet, float target[16],
                                  bool& identity) const
{
    // The caller's property takes precedence over the slot's own, and -1 in both selects the
    // stored matrix.
    const int property = matrixProperty != -1 ? matrixProperty : m_MatrixProperty;
    if (property != -1)
    {
        int count = 0;
        PropertySource source;
        const float* values = ShaderLab::PropertySheet::FindFloatArraySource(sheet, property, 16, count, source);
        // The identity goes in first because the property may hold fewer than 16 floats: one of 4
        // replaces the first column and leaves the other three as identity.
        std::memcpy(target, kIdentityMatrix4x4f.GetPtr(), sizeof(float) * 16);
        std::memcpy(target, values, sizeof(float) * static_cast<size_t>(count));
        identity = false;
    }
    else
    {
        std::memcpy(target, m_Matrix, sizeof(float) * 16);
        identity = m_IdentityMatrix;
    }
    if (m_TextureUVScale[0] != 1.0f || m_TextureUVScale[1] != 1.0f)
    {
        // Scales the first two rows in all columns, so the translation shrinks too: tiling 2 and
        // offset 0.25 with UV scale 0.5 give 1 in element 0 and 0.125 in element 12.
        for (int column = 0; column < 4; ++column)
        {
            target[column * 4 + 0] *= m_TextureUVScale[0];
            target[column * 4 + 1] *= m_TextureUVScale[1];
        }
        identity = false;
    }
}

void TexEnv::PrepareBinding(int textureUnit, int matrixProperty, const ShaderLab::PropertySheet* sheet,
                            TexEnvBinding& binding) const
{
    // Cleared in place: building a temporary and copying it stalls on the store-to-load forwarding.
    std::memset(static_cast<void*>(&binding), 0, sizeof(binding));
    // Must follow the clearing, since PrepareTexture keeps flag bits it does not own. The identity
    // bit comes last, once the matrix has been worked out.
    PrepareTexture(textureUnit, binding);
    bool identity = true;
    PrepareTextureMatrix(matrixProperty, sheet, binding.matrix, identity);
    if (identity)
        binding.flags |= kTexEnvIdentityMatrix;
}

// The slot must not be in another texture's list at this point, as its old index is overwritten.
// The size before the push is the new index.
void TexEnvTexture::AddTexEnvUser(TexEnv& slot)
{
    slot.m_Texture = this;
    slot.m_UserIndex = static_cast<int64_t>(m_TexEnvUsers.size());
    m_TexEnvUsers.push_back(&slot);
}

// Removes in constant time by moving the last user into the gap: taking index 0 out of three users
// puts the third at 0 and leaves two. The order of users is therefore not kept.
void TexEnvTexture::RemoveTexEnvUser(TexEnv& slot, size_t index)
{
    const size_t last = m_TexEnvUsers.size() - 1;
    TexEnv* moved = m_TexEnvUsers[last];
    m_TexEnvUsers[index] = moved;
    moved->m_UserIndex = static_cast<int64_t>(index);
    m_TexEnvUsers.resize_uninitialized(last);
    // Reset after the move, because the slot may itself be the last user, and its index was then
    // just written again.
    slot.m_Texture = nullptr;
    slot.m_UserIndex = 0;
}

// Clears the links directly, as RemoveTexEnvUser would reorder the list during the loop. The slots
// keep their texture ids.
void TexEnvTexture::DetachAllTexEnvUsers()
{
    for (TexEnv* user : m_TexEnvUsers)
    {
        user->m_Texture = nullptr;
        user->m_UserIndex = 0;
    }
    m_TexEnvUsers.clear();
}

void TexEnvTexture::NotifyMipBiasChanged()
{
    const float bias = GetTexEnvMipBias();
    // SetMipBias does not touch the user list, so walking it here is sound; each slot also tells
    // its sheet's owner.
    for (TexEnv* user : m_TexEnvUsers)
        user->SetMipBias(bias);
}

// Through SetTextureUVScale each slot also rewrites its scale and offset floats, if it has a place
// for them.
void TexEnvTexture::NotifyUVScaleChanged()
{
    const float x = GetUVScaleX();
    const float y = GetUVScaleY();
    for (TexEnv* user : m_TexEnvUsers)
        user->SetTextureUVScale(x, y);
}
