/*
 * Checks how a sprite collection resolves names, ids, materials and platform data, by building a
 * small collection, altering its arrays and then calling a lookup or an init step. get_inst is the
 * call that prepares a collection for use: it hands out material instances, turns PNG assets into
 * textures, and for a proxy returns another collection found through the resource table.
 * ResetPlatformData drops that work, and a later get_inst does it afresh. The proxy test that
 * needs stored resources installs its own table first, because the resource manager sits in a
 * global context slot.
 */
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
class SpriteCollectionTest : public Sk2dTest
{
protected:
    // A 2x1 PNG, written by libpng, stored as a text asset's bytes.
    SE::TextAsset* PngAsset()
    {
        // Two pixels of four bytes each, red then green, so the row size passed below is 2 * 4 = 8
        // bytes.
        std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
        std::vector<uint8_t> png;
        EXPECT_TRUE(EncodeImageToPNG(ImageView(2, 1, 8, kTexFormatRGBA32, pixels.data()), png));
        ::TextAsset* asset = CreateObjectOfType<::TextAsset>();
        asset->SetScript(std::string(png.begin(), png.end()));
        // The asset is made directly with CreateObjectOfType, so its id is added to the fixture's
        // list by hand.
        m_ObjectIDs.push_back(asset->GetInstanceID());
        return static_cast<SE::TextAsset*>(GetScriptingWrapper(asset));
    }
};

// A resource table of the test's own in place of the engine's, put back afterwards.
class ScopedResourceTable
{
public:
    // The initializer list reads the slot before the body overwrites it; with the two steps
    // swapped, the engine's own manager would be lost.
    ScopedResourceTable() : m_Saved(GetManagerPointerFromContext(kResourceManagerSlot))
    {
        m_Own = CreateObjectOfType<ResourceManager>(kMemManager);
        SetManagerInContext(kResourceManagerSlot, m_Own);
    }
    ~ScopedResourceTable()
    {
        // The saved manager goes back before the test's own is destroyed, so the slot never points
        // at a destroyed object.
        SetManagerInContext(kResourceManagerSlot, m_Saved);
        DestroySingleObject(m_Own);
    }
    ResourceManager& Get() { return *m_Own; }

private:
    Object* m_Saved;
    ResourceManager* m_Own;
};

// After the rename the names run s0, s1, s0, and the search for s0 must give 2, not 0. A failed
// search gives the caller's default, which is 0 when left out, so that result alone looks the same
// as finding sprite 0. GetSpriteDefinition tells the two apart by returning null.
TEST_F(SpriteCollectionTest, NamesFindTheLaterOfTwoEqualNamesAndDefaultsOtherwise)
{
    sk2dSpriteCollectionData* collection = NewCollection(3);
    (*collection->spriteDefinitions)[2]->name = Text("s0");
    EXPECT_EQ(collection->GetSpriteIdByName(Text("s0")), 2);
    EXPECT_EQ(collection->GetSpriteIdByName(Text("s1")), 1);
    EXPECT_EQ(collection->GetSpriteIdByName(Text("missing"), -1), -1);
    EXPECT_EQ(collection->GetSpriteIdByName(Text("missing")), 0);
    EXPECT_EQ(collection->GetSpriteDefinition(Text("missing")), nullptr);
}

TEST_F(SpriteCollectionTest, ValidIdsAndTheFirstValidDefinition)
{
    sk2dSpriteCollectionData* collection = NewCollection(3);
    (*collection->spriteDefinitions)[0]->name = Text("");
    (*collection->spriteDefinitions)[1]->name = Text("");
    // -1 and 3 lie just outside a collection of three. Id 0 is in range and still refused, so the
    // range is not the only condition: the name counts too.
    EXPECT_FALSE(collection->IsValidSpriteId(-1));
    EXPECT_FALSE(collection->IsValidSpriteId(0));
    EXPECT_TRUE(collection->IsValidSpriteId(2));
    EXPECT_FALSE(collection->IsValidSpriteId(3));
    EXPECT_EQ(collection->get_FirstValidDefinitionIndex(), 2);
    (*collection->spriteDefinitions)[2]->name = Text("");
    // With the last valid sprite renamed as well, the index falls back to -1 and the definition to
    // null, so callers must check before they use either.
    EXPECT_EQ(collection->get_FirstValidDefinitionIndex(), -1);
    EXPECT_EQ(collection->get_FirstValidDefinition(), nullptr);
}

// The list becomes null, the collection's first material, then the second one. Sprite 0 uses the
// second and gets its index, 2. Sprite 1 uses a material that is not in the list, so it falls back
// to the first entry that is set: index 1, since slot 0 is null.
TEST_F(SpriteCollectionTest, MaterialIdsComeFromTheMaterialsOrTheFirstSetOne)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    SE::Material* second = NewMaterial();
    auto* materials = ScriptNewArray<SE::Material*>(3);
    (*materials)[0] = nullptr;
    (*materials)[1] = (*collection->materials)[0];
    (*materials)[2] = second;
    collection->materials = materials;
    (*collection->spriteDefinitions)[0]->material = second;
    (*collection->spriteDefinitions)[1]->material = NewMaterial();
    collection->InitMaterialIds();
    EXPECT_EQ((*collection->spriteDefinitions)[0]->materialId, 2);
    EXPECT_EQ((*collection->spriteDefinitions)[1]->materialId, 1);
    EXPECT_TRUE(collection->materialIdsValid);
}

// With a single null entry there is nothing to fall back to. The failure is logged, not raised,
// and the flag stays false.
TEST_F(SpriteCollectionTest, MaterialIdsWithoutAnyMaterialLogAndStayInvalid)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    (*collection->materials)[0] = nullptr;
    collection->InitMaterialIds();
    EXPECT_FALSE(collection->materialIdsValid);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Init material ids failed."});
}

TEST_F(SpriteCollectionTest, MaterialInstancesAreSharedOrCopiedOncePerMaterial)
{
    sk2dSpriteCollectionData* shared = NewCollection(2);
    shared->get_inst();
    EXPECT_EQ((*shared->spriteDefinitions)[0]->materialInst.Get(), (*shared->materials)[0]);

    sk2dSpriteCollectionData* copied = NewCollection(2);
    // Both sprites use the same material, so they must end up with one copy between them, distinct
    // from the collection's own material.
    copied->needMaterialInstance = true;
    copied->get_inst();
    SE::Material* copy = (*copied->spriteDefinitions)[0]->materialInst.Get();
    // An ASSERT, because the copy is dereferenced further down for its id.
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, (*copied->materials)[0]);
    EXPECT_EQ((*copied->spriteDefinitions)[1]->materialInst.Get(), copy);
    m_ObjectIDs.push_back(copy->GetInstanceID());

    // The reset clears the array of instances, which is what makes the next get_inst create a new
    // copy instead of handing out the old one.
    copied->ResetPlatformData();
    EXPECT_EQ(copied->materialInsts, nullptr);
    copied->get_inst();
    SE::Material* again = (*copied->spriteDefinitions)[0]->materialInst.Get();
    EXPECT_NE(again, copy);
    m_ObjectIDs.push_back(again->GetInstanceID());
}

TEST_F(SpriteCollectionTest, AProxyLoadsItsFirstPlatformWhenNoneIsCurrent)
{
    // Must come before the AddResource calls, so that they fill the table which get_inst will
    // search.
    ScopedResourceTable table;
    ResourceManager* resources = &table.Get();
    sk2dSpriteCollectionData* first = NewCollection(1);
    sk2dSpriteCollectionData* second = NewCollection(2);
    const char* guids[] = {"guid2x", "guid1x"};
    sk2dSpriteCollectionData* targets[] = {first, second};
    // Each collection is reached through a small resource object stored under a fixed prefix plus
    // its GUID; the proxy holds only the GUIDs.
    for (int i = 0; i < 2; ++i)
    {
        auto* resource = SE::ScriptableObject::CreateInstance<sk2dResource>();
        m_ObjectIDs.push_back(resource->GetInstanceID());
        resource->objectReference = targets[i];
        resources->AddResource(std::string("sk2d/sk2d_") + guids[i], resource->GetInstanceID());
    }
    sk2dSpriteCollectionData* proxy = NewCollection(0);
    proxy->hasPlatformData = true;
    proxy->spriteCollectionPlatforms = ScriptNewArray<ScriptString*>(2);
    (*proxy->spriteCollectionPlatforms)[0] = Text("2x");
    (*proxy->spriteCollectionPlatforms)[1] = Text("1x");
    proxy->spriteCollectionPlatformGUIDs = ScriptNewArray<ScriptString*>(2);
    (*proxy->spriteCollectionPlatformGUIDs)[0] = Text(guids[0]);
    (*proxy->spriteCollectionPlatformGUIDs)[1] = Text(guids[1]);
    EXPECT_EQ(proxy->get_inst(), first);
    // The count is that of the loaded collection: 1, where the proxy itself has 0 sprites and the
    // other platform 2.
    EXPECT_EQ(proxy->get_Count(), 1);
}

TEST_F(SpriteCollectionTest, AProxyWhosePlatformIsMissingRaisesAndRetries)
{
    sk2dSpriteCollectionData* proxy = NewCollection(0);
    proxy->hasPlatformData = true;
    proxy->spriteCollectionPlatforms = ScriptNewArray<ScriptString*>(1);
    (*proxy->spriteCollectionPlatforms)[0] = Text("1x");
    proxy->spriteCollectionPlatformGUIDs = ScriptNewArray<ScriptString*>(1);
    (*proxy->spriteCollectionPlatformGUIDs)[0] = Text("nothing-stored");
    // The second attempt must raise like the first, which shows that a failed load leaves nothing
    // behind that would pass for a loaded platform.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(proxy->get_inst(), ScriptThrownException);
    EXPECT_FALSE(proxy->platformSpecificData);
}

TEST_F(SpriteCollectionTest, PngAtlasesBecomeTexturesThatGoWithThePlatformData)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    collection->needMaterialInstance = true;
    collection->textureFilterMode = SE::FilterMode::Point;
    collection->pngTextures = ScriptNewArray<SE::TextAsset*>(1);
    (*collection->pngTextures)[0] = PngAsset();
    collection->get_inst();
    ASSERT_EQ(collection->textureInsts->GetLength(), 1);
    SE::Texture2D* texture = (*collection->textureInsts)[0];
    EXPECT_EQ(texture->get_width(), 2);
    EXPECT_EQ(texture->get_height(), 1);
    SE::Material* copy = (*collection->materialInsts)[0];
    // The copy's id is noted while materialInsts still holds it, before the reset below.
    m_ObjectIDs.push_back(copy->GetInstanceID());
    EXPECT_NE(copy, (*collection->materials)[0]);

    collection->ResetPlatformData();
    // The script pointer is still held here; op_Implicit asks whether the engine object behind it
    // is alive.
    EXPECT_FALSE(SE::Object::op_Implicit(texture)) << "the texture instances go with the platform data";
    EXPECT_EQ(collection->textureInsts->GetLength(), 0);
}

// Three kinds of damage to a collection of one sprite, one material and one PNG: a sprite's
// material id of 3, a PNG index of 4, and a null material. Each must be found before anything is
// created, since a failure halfway would leave textures or material copies with no owner.
TEST_F(SpriteCollectionTest, AMissingMaterialOrDamagedIndexFailsInitBeforeItMakesAnyTextureOrCopy)
{
    auto textures = [] { return SE::Object::FindObjectsOfType<SE::Texture2D>()->GetLength(); };
    auto materials = [] { return SE::Object::FindObjectsOfType<SE::Material>()->GetLength(); };
    const char* raised[] = {"IndexOutOfRangeException", "IndexOutOfRangeException", "ArgumentException"};
    for (int damaged = 0; damaged < 3; ++damaged)
    {
        sk2dSpriteCollectionData* collection = NewCollection(1);
        collection->needMaterialInstance = true;
        collection->pngTextures = ScriptNewArray<SE::TextAsset*>(1);
        (*collection->pngTextures)[0] = PngAsset();
        if (damaged == 0)
        {
            (*collection->spriteDefinitions)[0]->materialId = 3;
        }
        else if (damaged == 1)
        {
            collection->materialPngTextureId = ScriptNewArray<int32_t>(1);
            (*collection->materialPngTextureId)[0] = 4;
        }
        else
        {
            (*collection->materials)[0] = nullptr; // a material reference that did not load
        }
        // Counted anew in each pass and after the collection is built, so that the materials the
        // test itself makes are part of the baseline.
        const int32_t texturesBefore = textures();
        const int32_t materialsBefore = materials();
        // Raised gives the exception's type followed by its message, so the text is cut to the
        // length of the expected type name before the comparison. Trying twice shows that the
        // first failure did not leave the collection looking initialised.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_EQ(Raised([&] { collection->get_inst(); }).substr(0, std::string(raised[damaged]).size()),
                      raised[damaged])
                << damaged << " attempt " << attempt;
        EXPECT_EQ(textures(), texturesBefore) << damaged;
        EXPECT_EQ(materials(), materialsBefore) << damaged;
        EXPECT_EQ(collection->materialInsts, nullptr);
    }
}
}
