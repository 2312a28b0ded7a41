/*
 * Builds the texture in labelled memory and keeps its texel size in step with the stored width and
 * height.
 */
#include "Runtime/textures/LowerResBlitTexture.h"

#include <new>

#include "Runtime/core/memory/Allocation.h"

namespace lower_res_blit_texture
{
constexpr uint32_t kHideAndDontSave = 13;
}

LowerResBlitTexture* LowerResBlitTexture::Create()
{
    void* memory = AllocateWithLabel(sizeof(LowerResBlitTexture), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    // Placement new must not run on a null pointer, so a failed allocation ends here and the
    // caller gets null.
    if (memory == nullptr)
        return nullptr;
    auto* texture = new (memory) LowerResBlitTexture(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(texture);
    texture->Reset();
    texture->AwakeFromLoad(kAwakeInstantiated);
    texture->SetHideFlags(lower_res_blit_texture::kHideAndDontSave);
    return texture;
}

void LowerResBlitTexture::SetSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
    // A side of 0 or less gets texel size 1 and avoids the division; 640 gives 1/640.
    SetTexelSize(width > 0 ? 1.0f / static_cast<float>(width) : 1.0f,
                 height > 0 ? 1.0f / static_cast<float>(height) : 1.0f);
}
