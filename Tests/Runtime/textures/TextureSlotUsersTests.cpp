// A texture object as property sheets see it: slots join its user list, a saved reference
// resolves to it, and a texture that goes detaches the slots that showed it.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/shaders/DarevPropertySheet.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace texture_slot_users_tests
{
TEST(TextureSlotUsers, SheetSlotsFollowATextureObject)
{
    ScopedRecordingGfxDevice device;
    ShaderLab::InitShaderLab();
    RenderTexture* texture = CreateObjectOfType<RenderTexture>();
    ShaderLab::PropertySheet sheet;
    const int id = InternPropertyName("_TextureSlotUsersTex");

    PPtr<SavedTextureClass> saved(texture->GetInstanceID());
    TexEnvTexture* resolved = ResolveSavedTexture(saved);
    ASSERT_EQ(resolved, static_cast<TexEnvTexture*>(texture));
    sheet.SetTexture(id, resolved);
    EXPECT_EQ(texture->GetTexEnvUserCount(), 1u);
    EXPECT_EQ(sheet.GetTexEnv(id)->GetTextureID(), texture->GetTextureID());
    EXPECT_EQ(sheet.GetTexEnv(id)->GetDimension(), texture->GetDimension());

    DestroySingleObject(texture);
    EXPECT_EQ(sheet.GetTexEnv(id)->GetTexture(), nullptr);
    EXPECT_EQ(ResolveSavedTexture(saved), nullptr);
}
} // namespace texture_slot_users_tests
