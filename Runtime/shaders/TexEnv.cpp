#include "Runtime/shaders/TexEnv.h"

#include <cstring>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/shaders/PropertySheet.h"

TexEnv::TexEnv()
{
    std::memcpy(m_Matrix, kIdentityMatrix4x4f.GetPtr(), sizeof(m_Matrix));
}

void TexEnv::SetMatrix(const float matrix[16])
{
    std::memcpy(m_Matrix, matrix, sizeof(m_Matrix));
    m_IdentityMatrix = std::memcmp(m_Matrix, kIdentityMatrix4x4f.GetPtr(), sizeof(m_Matrix)) == 0;
}

void TexEnv::PrepareTexture(int nameId, TexEnvBinding& target) const
{
    target.textureID = m_TextureID;
    target.nameId = nameId;
    target.mipBias = m_MipBias;
    target.flags = static_cast<uint16_t>((target.flags & 0xFF00) | (m_Dimension & kTexEnvDimensionMask) |
                                         ((m_TexGen << kTexEnvTexGenShift) & kTexEnvTexGenMask));
}

void TexEnv::PrepareTextureMatrix(int matrixNameId, const PropertySheet* sheet, float target[16],
                                  bool& identity) const
{
    if (matrixNameId != -1)
    {
        int count = 0;
        const float* values = PropertySheet::GetValuePtr(sheet, matrixNameId, count);
        if (values != nullptr && count >= 16)
        {
            std::memcpy(target, values, sizeof(float) * 16);
            identity = std::memcmp(target, kIdentityMatrix4x4f.GetPtr(), sizeof(float) * 16) == 0;
            return;
        }
    }
    std::memcpy(target, m_Matrix, sizeof(float) * 16);
    identity = m_IdentityMatrix;
}

void TexEnv::PrepareBinding(int nameId, int matrixNameId, const PropertySheet* sheet, TexEnvBinding& binding) const
{
    PrepareTexture(nameId, binding);
    bool identity = true;
    PrepareTextureMatrix(matrixNameId, sheet, binding.matrix, identity);
    binding.flags = static_cast<uint16_t>((binding.flags & ~kTexEnvIdentityMatrix) |
                                          (identity ? kTexEnvIdentityMatrix : 0));
}
