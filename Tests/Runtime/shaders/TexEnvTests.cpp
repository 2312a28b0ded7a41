/*
 * Covers texture slots, the bindings prepared from them, and the link between slots and textures.
 * A slot combines its own scale and offset with the texture's UV scale, or takes its matrix from a
 * property sheet, and falls back to a default texture when it has none. Textures keep a list of
 * the slots using them, through which changes and destruction reach those slots. The last test
 * covers the reference counting of shared objects. Default textures are process-wide, so the test
 * that changes them sets them again before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/shaders/ThreadSharedObject.h"
#include "Tests/Runtime/shaders/FakeSlotTexture.h"

namespace tex_env_tests
{
TEST(TexEnv, ScaleAndOffsetNearTheirNeutralValuesSnapAndKeepTheIdentity)
{
    TexEnv slot;
    // Differences this small snap to exactly 1 and 0. Without that, rounding noise would cost the
    // slot its identity flag.
    slot.SetScale(1.0000005f, 1.0f);
    slot.SetOffset(1e-7f, 0.0f);
    EXPECT_EQ(slot.GetScaleX(), 1.0f);
    EXPECT_EQ(slot.GetOffsetX(), 0.0f);
    EXPECT_TRUE(slot.IsIdentityMatrix());

    slot.SetScale(2.0f, 1.0f);
    EXPECT_FALSE(slot.IsIdentityMatrix());
    EXPECT_EQ(slot.GetMatrix()[0], 2.0f);
    slot.SetOffset(0.25f, 0.5f);
    // The offset sits in elements 12 and 13, the translation of a column-major matrix; the x scale
    // is in element 0.
    EXPECT_EQ(slot.GetMatrix()[12], 0.25f);
    EXPECT_EQ(slot.GetMatrix()[13], 0.5f);
}

TEST(TexEnv, ATextureUVScaleScalesTheMatrixRowsAndMakesTheBindingNonIdentity)
{
    ShaderLab::InitShaderLab();
    FakeSlotTexture texture(41, kTexDim2D);
    texture.uvScale[0] = 0.5f;
    texture.mipBias = -0.5f;
    TexEnv slot;
    slot.SetOffset(0.2f, 0.4f);
    slot.SetTexture(texture.id, kTexDim2D, &texture, nullptr);

    TexEnvBinding binding;
    slot.PrepareBinding(3, -1, nullptr, binding);
    EXPECT_EQ(binding.textureID, 41u);
    EXPECT_EQ(binding.nameId, 3);
    EXPECT_EQ(binding.mipBias, -0.5f);
    EXPECT_EQ(binding.GetDimension(), kTexDim2D);
    EXPECT_FALSE(binding.IsIdentityMatrix());
    // The UV scale multiplies the whole x row: the scale becomes 1 * 0.5 and the offset 0.2 * 0.5
    // = 0.1. The y row keeps 1 and 0.4.
    EXPECT_FLOAT_EQ(binding.matrix[0], 0.5f);
    EXPECT_FLOAT_EQ(binding.matrix[12], 0.1f);
    EXPECT_FLOAT_EQ(binding.matrix[5], 1.0f);
    EXPECT_FLOAT_EQ(binding.matrix[13], 0.4f);

    // An identity slot of a texture at full UV scale binds as identity.
    TexEnv plain;
    FakeSlotTexture whole(42, kTexDim2D);
    plain.SetTexture(whole.id, kTexDim2D, &whole, nullptr);
    // The binding is still non-identity from above, so this also shows that preparing it again
    // overwrites the flag.
    plain.PrepareBinding(0, -1, nullptr, binding);
    EXPECT_TRUE(binding.IsIdentityMatrix());
}

TEST(TexEnv, AMatrixPropertyIsReadFromTheSheet)
{
    ShaderLab::InitShaderLab();
    ShaderLab::PropertySheet sheet;
    TexEnv slot(kTexDim2D, "", "_TexEnvTestMatrix", 0);
    // A slot with a named matrix property is not identity even before a value is set, since the
    // matrix is looked up in the sheet when it is prepared.
    EXPECT_FALSE(slot.IsIdentityMatrix());
    float matrix[16] = {};
    matrix[0] = 3.0f;
    sheet.SetFloatArray(slot.GetMatrixProperty(), 16, matrix);
    float out[16];
    // Starts as the opposite of the expected result, so the check fails if the call leaves it
    // unwritten.
    bool identity = true;
    slot.PrepareTextureMatrix(-1, &sheet, out, identity);
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_FALSE(identity);
}

TEST(TexEnv, ASlotWithoutTextureBindsTheDefaultOfItsDeclaredDimension)
{
    // The defaults are global state, so the cube entry is saved here and put back at the end.
    const TextureID previous = GetDefaultTextureForDimension(kTexDimCube);
    SetDefaultTextureForDimension(kTexDimCube, 900);
    TexEnv cube(kTexDimCube, "", "", 0);
    TexEnvBinding binding;
    cube.PrepareBinding(0, -1, nullptr, binding);
    EXPECT_EQ(binding.textureID, 900u);
    EXPECT_EQ(binding.GetDimension(), kTexDimCube);

    TexEnv any;
    SetDefaultTextureForDimension(kTexDimAny, 901);
    any.PrepareBinding(0, -1, nullptr, binding);
    EXPECT_EQ(binding.textureID, 901u);
    EXPECT_EQ(any.GetDimension(), kTexDim2D) << "a slot of dimension none or any reports 2D once defaulted";
    SetDefaultTextureForDimension(kTexDimAny, 0);
    SetDefaultTextureForDimension(kTexDimCube, previous);
}

TEST(TexEnvUsers, SlotsJoinLeaveAndFollowTheirTextures)
{
    FakeSlotTexture first(1, kTexDim2D);
    FakeSlotTexture second(2, kTexDim2D);
    TexEnv a, b, c;
    a.SetTexture(1, kTexDim2D, &first, nullptr);
    b.SetTexture(1, kTexDim2D, &first, nullptr);
    c.SetTexture(1, kTexDim2D, &first, nullptr);
    ASSERT_EQ(first.GetTexEnvUserCount(), 3u);

    // The same texture again changes nothing; removing index 0 moves the last user there.
    a.SetTexture(1, kTexDim2D, &first, nullptr);
    EXPECT_EQ(first.GetTexEnvUserCount(), 3u);
    a.SetTexture(2, kTexDim2D, &second, nullptr);
    EXPECT_EQ(first.GetTexEnvUserCount(), 2u);
    // The list was a, b, c. Taking out a moves c into its place, which leaves c, b; the order of
    // users is therefore not stable.
    EXPECT_EQ(first.GetTexEnvUser(0), &c);
    EXPECT_EQ(first.GetTexEnvUser(1), &b);
    EXPECT_EQ(second.GetTexEnvUserCount(), 1u);

    // Clearing the texture leaves the slot in its list, and the list still reaches it.
    b.SetTexture(0, kTexDimNone, nullptr, nullptr);
    EXPECT_EQ(first.GetTexEnvUserCount(), 2u);
    first.mipBias = 1.5f;
    first.NotifyMipBiasChanged();
    // The new bias reaches b although its texture was cleared, because b is still in the first
    // texture's list.
    EXPECT_EQ(b.GetMipBias(), 1.5f);

    float scaleOffset[4] = {};
    c.SetScale(2.0f, 3.0f);
    // The slot holds on to this array and rewrites it on later notifications, so the array has to
    // stay alive while the slot is attached.
    c.SetTexture(1, kTexDim2D, &first, scaleOffset);
    first.uvScale[0] = 0.5f;
    first.NotifyUVScaleChanged();
    // The slot's scale 2 times the new UV scale 0.5 gives 1; the y scale of 3 is untouched.
    EXPECT_EQ(scaleOffset[0], 1.0f);
    EXPECT_EQ(scaleOffset[1], 3.0f);

    first.DetachAllTexEnvUsers();
    EXPECT_EQ(first.GetTexEnvUserCount(), 0u);
    EXPECT_EQ(c.GetTexture(), nullptr);
    // Slot a moved to the second texture earlier, so detaching the first one's users does not
    // affect it.
    EXPECT_EQ(a.GetTexture(), &second);
}

TEST(TexEnvUsers, ATextureThatGoesFirstDetachesItsSlots)
{
    // Declared outside the inner scope so that it outlives the texture, whose destruction must
    // clear the slot's pointer.
    TexEnv slot;
    {
        FakeSlotTexture texture(5, kTexDim2D);
        slot.SetTexture(5, kTexDim2D, &texture, nullptr);
        EXPECT_EQ(slot.GetTexture(), &texture);
    }
    EXPECT_EQ(slot.GetTexture(), nullptr);
}

TEST(TexEnv, DimensionNamesAndStageSupport)
{
    EXPECT_STREQ(TextureDimensionName(kTexDimCube), "cubemap");
    EXPECT_STREQ(TextureDimensionName(kTexDimNone), "NONE");
    EXPECT_TRUE(IsTextureStageSupported(0, kTexDim2D, 0));
}

// Counts destructor runs in a caller's variable, which must outlive the object.
class CountedSharedObject : public ThreadSharedObject
{
public:
    explicit CountedSharedObject(int& destroyed) : m_Destroyed(destroyed) {}
    ~CountedSharedObject() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

TEST(ThreadSharedObject, TheLastReleaseDestroysOnce)
{
    int destroyed = 0;
    CountedSharedObject* object = new CountedSharedObject(destroyed);
    // The object starts with one reference. This makes two, so the first release leaves it alive
    // and the second destroys it.
    object->AddRef();
    object->Release();
    EXPECT_EQ(destroyed, 0);
    object->Release();
    EXPECT_EQ(destroyed, 1);

    void* memory = AllocateWithLabel(sizeof(CountedSharedObject), alignof(CountedSharedObject), kMemDynamicArray, 0,
                                     __FILE__, __LINE__);
    CountedSharedObject* labelled = new (memory) CountedSharedObject(destroyed);
    // The memory came from the labelled allocator, so the last release has to name the same label
    // for the memory to go back where it came from.
    labelled->ReleaseWithLabel(kMemDynamicArray);
    EXPECT_EQ(destroyed, 2);
}
} // namespace tex_env_tests
