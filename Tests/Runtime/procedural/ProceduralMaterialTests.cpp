// Procedural materials: when they are broken, how values reach their inputs, relinking for
// the fixed output size, "$time" updates, their stored form and the per-owner copy.
#include <climits>
#include <cmath>

#include "Runtime/procedural/ProceduralLinking.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tests/Runtime/procedural/ProceduralTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ProceduralTests
{
// The device is a member, so it is built before SetUp and destroyed after TearDown. Objects
// destroyed in TearDown therefore still find the recording device in place.
class ProceduralMaterialTest : public ProceduralTest
{
protected:
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(ProceduralMaterialTest, WithoutTexturesOrWithoutAPackageAMaterialIsBrokenAndNeverQueued)
{
    // The worker is held, so the load list changes through the calls made here and not behind the
    // test's back.
    MakeQueue(false);
    struct Case
    {
        bool textures;
        bool package;
        int loadingBehavior;
        bool broken;
    };
    // The first row lacks textures, the next three lack the package, and the last has both. With
    // the package missing, the outcome turns on the behaviour number: 1 and 2 break the material,
    // 3 does not.
    const Case cases[] = {
        {false, true, 1, true},
        {true, false, 1, true},
        {true, false, 2, true},
        // Behaviour 3 accepts a missing package.
        {true, false, 3, false},
        {true, true, 1, false},
    };
    for (const Case& c : cases)
    {
        MaterialSetup setup;
        setup.package = c.package ? MakePackage(TilePrototypes()) : nullptr;
        if (c.textures)
            setup.textures = {MakeTexture(kDiffuseOutput)};
        setup.inputs = {TintInput(1, 0, 0, 1)};
        setup.loadingBehavior = c.loadingBehavior;
        // Counted again for each case, because the materials of earlier rows live until TearDown
        // and may still be on the load list. Comparing with zero would fail after the first row
        // that is queued.
        const size_t queuedBefore = m_Queue->CountToLoad();
        ProceduralMaterial* material = MakeMaterial(setup);
        EXPECT_EQ(material->HasFlag(kProceduralBroken), c.broken) << c.textures << c.package << c.loadingBehavior;
        if (c.broken)
        {
            EXPECT_EQ(m_Queue->CountToLoad(), queuedBefore);
            // A broken material ignores both calls. The rebuild adds nothing to the load list, and
            // the green channel keeps the 0 given by TintInput(1, 0, 0, 1) although 1 was passed.
            material->RebuildTextures();
            material->SetInputValue("tint", Value(0, 1, 0, 1));
            EXPECT_EQ(m_Queue->CountToLoad(), queuedBefore);
            EXPECT_EQ(material->FindInput("tint")->value.scalar[1], 0.0f);
        }
    }
}

TEST_F(ProceduralMaterialTest, AppliedValuesFollowTheInputsKindItemsAndBounds)
{
    MakeQueue(false);
    ProceduralInput enumeration;
    enumeration.name = "pattern";
    enumeration.type = kProceduralInputEnumeration;
    enumeration.internalType = 4;
    // INT_MIN is listed on purpose. Converting a float beyond the int range is undefined in C++
    // and commonly yields INT_MIN on x86, so a careless lookup would match this item for 1e10 or
    // NaN. Both must fall back to the first item, 2, while -2147483648.0f is a true match and is
    // kept.
    enumeration.enumValues = {{2, "two"}, {4, "four"}, {8, "eight"}, {INT_MIN, "lowest"}};
    ProceduralInput clamped;
    clamped.name = "clamped";
    clamped.internalType = 4;
    clamped.minimum = 0;
    clamped.maximum = 10;
    clamped.flags = kProceduralInputClamp;
    // Same bounds of 0 to 10 but no clamp flag, so the bounds must have no effect: 10.6 is rounded
    // to 11 and stays above the maximum.
    ProceduralInput free = clamped;
    free.name = "free";
    free.flags = 0;
    // Copied from the clamped input, so it keeps the clamp flag as well as the bounds.
    ProceduralInput floats = clamped;
    floats.name = "floats";
    // With this type both scalars are bounded, each on its own: 12.5 falls to 10 and -1 rises to
    // 0. No rounding is expected, unlike the inputs of type 4.
    floats.internalType = 1;

    MaterialSetup setup;
    setup.package = MakePackage(TilePrototypes());
    setup.textures = {MakeTexture(kDiffuseOutput)};
    setup.inputs = {enumeration, clamped, free, floats};
    ProceduralMaterial* material = MakeMaterial(setup);

    struct Case
    {
        const char* name;
        float given[2];
        float stored[2];
    };
    const Case cases[] = {
        {"pattern", {3.7f, 0}, {2.0f, 0}}, // not an item: the first item
        {"pattern", {4.9f, 0}, {4.9f, 0}}, // its integer part is an item: kept as given
        {"pattern", {1e10f, 0}, {2.0f, 0}}, // past the int range: no item, not even the lowest
        {"pattern", {NAN, 0}, {2.0f, 0}},
        {"pattern", {-2147483648.0f, 0}, {-2147483648.0f, 0}},
        {"clamped", {10.6f, 0}, {10.0f, 0}},
        {"clamped", {-3.0f, 0}, {0.0f, 0}},
        {"free", {10.6f, 0}, {11.0f, 0}},
        {"floats", {12.5f, -1.0f}, {10.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        // This writes to the input directly instead of going through the queue, so the result can
        // be read on the next line. Both scalars are passed for each row, and the second is 0
        // where the row does not use it.
        material->ApplyInputValue(c.name, Value(c.given[0], c.given[1]));
        const ProceduralInput* input = material->FindInput(c.name);
        EXPECT_FLOAT_EQ(input->value.scalar[0], c.stored[0]) << c.name << " " << c.given[0];
        EXPECT_FLOAT_EQ(input->value.scalar[1], c.stored[1]) << c.name << " " << c.given[0];
    }
    // An unchanged value marks nothing.
    material->FindInput("free")->flags = 0;
    // The input holds 11 since the 10.6 row. Its flags were zeroed just before, so a changed bit
    // found now could come from this call alone.
    material->ApplyInputValue("free", Value(11.0f));
    EXPECT_EQ(material->FindInput("free")->flags & kProceduralInputChanged, 0u);
}

TEST_F(ProceduralMaterialTest, SettingTheOutputSizeOfAFixedSizeMaterialRelinksItEvenUnchanged)
{
    MakeQueue(false);
    ProceduralInput outputSize;
    outputSize.name = "$outputsize";
    outputSize.internalType = 8;
    // The stored size is 2 by 2, the same as the value applied at the end. The relink is thus
    // caused by setting the size at all, not by a difference in value.
    outputSize.value.scalar[0] = 2;
    outputSize.value.scalar[1] = 2;
    // Position 1 in the prototype's inputs, behind the tint at 0. Linking with a fixed size
    // replaces this index, and the relink must bring it back.
    outputSize.internalIndex = 1;
    std::vector<ProceduralKitPrototype> prototypes = TilePrototypes();
    ProceduralKitPackageInput packageOutputSize;
    packageOutputSize.identifier = 21;
    packageOutputSize.kitType = 8;
    // Appended after the tint, which makes its position 1. Inserting it in front would shift the
    // tint away from the index 0 that TintInput stores.
    prototypes[0].inputs.push_back(packageOutputSize);
    MaterialSetup setup;
    // Behaviour 0 keeps the material off the load list, so the explicit packing call below is what
    // links it.
    setup.loadingBehavior = 0;
    setup.package = MakePackage(prototypes);
    setup.textures = {MakeTexture(kDiffuseOutput)};
    setup.inputs = {TintInput(1, 0, 0, 1), outputSize};
    setup.flags = kProceduralFixedOutputSize;
    ProceduralMaterial* material = MakeMaterial(setup);
    PackProceduralMaterials({material});
    ProceduralLinkedData* first = material->GetLinkedData();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(material->HasFlag(kProceduralBroken));
    // Fixed in the link: the kit describes the tint alone.
    EXPECT_EQ(material->FindInput("$outputsize")->internalIndex, 0xFFFFFFFFu);

    material->ApplyInputValue("$outputsize", Value(2, 2));
    // Setting the size gives up the fixed link: the flag is cleared and the material is linked
    // again with the size as a real input. That is why a kit handle exists afterwards and the
    // index is 1 once more.
    EXPECT_FALSE(material->HasFlag(kProceduralFixedOutputSize));
    ASSERT_NE(material->GetKitHandle(), nullptr);
    EXPECT_EQ(material->FindInput("$outputsize")->internalIndex, 1u);
}

TEST_F(ProceduralMaterialTest, TimeReachesAnAnimatedMaterialAtItsUpdateRate)
{
    MakeQueue(false);
    ProceduralInput time;
    time.name = "$time";
    time.internalType = 0;
    MaterialSetup setup;
    setup.package = MakePackage(TilePrototypes());
    setup.textures = {MakeTexture(kDiffuseOutput)};
    setup.inputs = {TintInput(1, 0, 0, 1), time};
    ProceduralMaterial* material = MakeMaterial(setup);
    // The steps below are built around this default of 42 ms, so another value stops the test
    // here.
    ASSERT_EQ(material->GetAnimationUpdateRate(), 42);

    struct Step
    {
        float time;
        float stored;
    };
    // Later than 42 ms after the last update, or earlier than it.
    const Step steps[] = {{0.03f, 0.0f}, {0.042f, 0.0f}, {0.05f, 0.05f}, {0.06f, 0.05f}, {0.01f, 0.01f}};
    for (const Step& step : steps)
    {
        material->UpdateAnimation(step.time);
        EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], step.stored) << step.time;
    }
    // A rate of 0 switches the updates off: even 5 seconds leaves the 0.01 of the last step.
    material->SetAnimationUpdateRate(0);
    material->UpdateAnimation(5.0f);
    EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], 0.01f);
}

TEST_F(ProceduralMaterialTest, ReadingDropsTheRunTimeFlagsAndMarksEveryInputToBeSentAgain)
{
    ProceduralMaterial* material = MakeTileMaterial(1, 0.5f, 0, 1);
    // Two run-time bits are set beside the bake flag, which belongs to the stored state and must
    // come through the round trip.
    material->SetFlag(0x1 | kProceduralChangedWhileDeferred | kProceduralBakeOutputs, true);
    material->FindInput("tint")->flags = kProceduralInputClearedOnRead | kProceduralInputClamp;
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(*material, data, 0);
    // Writing clears the changed bit in the material itself as well.
    EXPECT_FALSE(material->HasFlag(kProceduralChangedWhileDeferred));
    material->SetFlag(kProceduralChangedWhileDeferred, true);

    // The copy starts with a tint of zeros, so the 0.5 found in its green channel must have come
    // from the data.
    ProceduralMaterial* copy = MakeTileMaterial(0, 0, 0, 0);
    ReadObjectFromMemory(*copy, data, 0);
    EXPECT_EQ(copy->GetFlags() & (0x1 | kProceduralChangedWhileDeferred), 0u);
    EXPECT_TRUE(copy->HasFlag(kProceduralBakeOutputs));
    const ProceduralInput* tint = copy->FindInput("tint");
    ASSERT_NE(tint, nullptr);
    // One bit goes, one stays and one is added: the cleared-on-read bit is dropped, the clamp bit
    // is kept, and the resend bit is set because the kit has not yet received the values just
    // read.
    EXPECT_EQ(tint->flags, kProceduralInputResend | kProceduralInputClamp);
    EXPECT_FLOAT_EQ(tint->value.scalar[1], 0.5f);
    EXPECT_EQ(tint->alteredTexturesUID, std::set<uint32_t>{kDiffuseOutput});
    EXPECT_EQ(copy->GetTextureReferences().size(), 1u);
}

TEST_F(ProceduralMaterialTest, AnOwnersCopyIsAProceduralCloneThatClonesItsTexturesAtItsFirstRebuild)
{
    MakeQueue(false);
    ProceduralMaterial* source = MakeTileMaterial(1, 0.5f, 0, 1);
    // The second argument is the owner the copy is made for. A texture serves here because it is
    // an object at hand other than the source.
    Darev::Material* copy = Darev::Material::GetInstantiatedMaterial(source, source->GetResolvedTextures()[0], 0);
    ASSERT_NE(copy, source);
    // Checked before the static_cast, which is valid only if the copy really is of the procedural
    // class.
    ASSERT_EQ(copy->GetClassID(), kProceduralMaterialClassID);
    auto* clone = static_cast<ProceduralMaterial*>(copy);
    EXPECT_TRUE(clone->HasFlag(kProceduralClonePending));
    EXPECT_TRUE(clone->HasFlag(kProceduralSharedLinkedData));
    EXPECT_EQ(std::string(clone->GetName()), std::string(source->GetName()) + " (Instance)");
    // Until its first rebuild the clone points at the source's own textures, so copying a material
    // costs no new textures.
    EXPECT_EQ(clone->GetResolvedTextures(), source->GetResolvedTextures());

    clone->RebuildTextures();
    EXPECT_FALSE(clone->HasFlag(kProceduralClonePending));
    ASSERT_EQ(clone->GetResolvedTextures().size(), 1u);
    ProceduralTexture* cloned = clone->GetResolvedTextures()[0];
    EXPECT_NE(cloned, source->GetResolvedTextures()[0]);
    EXPECT_EQ(cloned->GetOwnerMaterial(), clone);
    // The cloned texture remembers the ID of the texture it was made from. Together with the
    // rebind mark, this ties it to what was bound before.
    EXPECT_EQ(cloned->GetSourceTextureID(), source->GetResolvedTextures()[0]->GetTextureID());
    EXPECT_TRUE(cloned->NeedsRebind());
    EXPECT_NE(clone->FindInput("tint")->flags & kProceduralInputResend, 0u);
}
}
