/*
 * Builds sprite collections from textures at run time and checks the geometry, texture coordinates
 * and names that result, as well as what happens on bad input. A collection comes either from
 * regions and anchors given in code or from a packer's text of header and entries, and a component
 * can wrap a single texture as its own sprite. The fixture puts a private shader list into the
 * manager context, so that the kit's shader is found by name, and puts the old one back
 * afterwards. Collections handed to Keep are destroyed at the end; the failing calls are checked
 * by counting the objects that remain.
 */
#include <cmath>

#include "Kits/Sk2d/RuntimeSpriteCollection.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
// Collections made at run time use the kit's shader, listed here for the test's length.
class RuntimeCollectionTest : public Sk2dTest
{
protected:
    void SetUp() override
    {
        Sk2dTest::SetUp();
        // The slot may already hold a mapper for the whole test run, so its pointer is kept and
        // put back in TearDown.
        m_SavedMapper = GetManagerContext().m_Managers[kScriptMapperSlot];
        m_Mapper = CreateObjectOfType<ScriptMapper>();
        GetManagerContext().m_Managers[kScriptMapperSlot] = m_Mapper;
        m_Shader = CreateObjectOfType<Shader>();
        // The name is read from this text and has to be the one the kit asks for. The shader is
        // added first and the name table rebuilt after it, since the rebuild works from what is
        // listed.
        m_Shader->SetScript("Shader \"sk2d/BlendVertexColor\" { SubShader { Pass { } } }");
        m_Mapper->AddShader(m_Shader, m_Shader->GetShaderName());
        m_Mapper->GetShaders().RebuildNameToObject();
    }
    void TearDown() override
    {
        // Collections go before the shader, as their materials use it. The check skips null
        // entries and objects that a test has already destroyed.
        for (sk2dSpriteCollectionData* made : m_Made)
            if (SE::Object::op_Implicit(made))
                SE::Object::DestroyImmediate(made->get_gameObject());
        DestroySingleObject(m_Shader);
        // The slot gets the old mapper back before this one is destroyed, so the context does not
        // point at a dead object in between.
        GetManagerContext().m_Managers[kScriptMapperSlot] = m_SavedMapper;
        DestroySingleObject(m_Mapper);
        Sk2dTest::TearDown();
    }
    // Returns its argument, so it can wrap the creating call. Without it the collection's game
    // object would stay in the scene and upset later counts and searches.
    sk2dSpriteCollectionData* Keep(sk2dSpriteCollectionData* collection)
    {
        m_Made.push_back(collection);
        return collection;
    }
    SE::Texture2D* NewTexture(int32_t width, int32_t height)
    {
        auto* texture = ScriptNew<SE::Texture2D>(width, height);
        // Listed by instance id with the base fixture's objects, as a texture is not part of the
        // collections in m_Made.
        m_ObjectIDs.push_back(texture->GetInstanceID());
        return texture;
    }
    std::vector<sk2dSpriteCollectionData*> m_Made;
    Object* m_SavedMapper = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Shader = nullptr;
};

TEST_F(RuntimeCollectionTest, PixelsPerMeterMapsACentredRegionAroundTheOrigin)
{
    SE::Texture2D* texture = NewTexture(64, 32);
    sk2dSpriteCollectionData* collection = Keep(SpriteCollectionGenerator::CreateFromTexture(
        texture, sk2dSpriteCollectionSize::PixelsPerMeter(100.0f), SE::Rect(0, 0, 64, 32), SE::Vector2(32, 16)));
    EXPECT_TRUE(collection->get_Transient());
    sk2dSpriteDefinition* definition = (*collection->spriteDefinitions)[0];
    EXPECT_EQ(UTF8(definition->name), "Unnamed");
    // Corner 0 is the lower left and corner 3 the upper right. At 100 pixels a metre, with the
    // anchor in the middle, the 64 x 32 region reaches 32 / 100 = 0.32 and 16 / 100 = 0.16 to each
    // side.
    EXPECT_NEAR((*definition->positions)[0].x, -0.32f, 1e-6f);
    EXPECT_NEAR((*definition->positions)[0].y, -0.16f, 1e-6f);
    EXPECT_NEAR((*definition->positions)[3].x, 0.32f, 1e-6f);
    EXPECT_NEAR((*definition->positions)[3].y, 0.16f, 1e-6f);
    // Entry 1 of the bounds is the full size, 64 / 100 = 0.64, and entry 0 the centre, zero here
    // because the anchor is the region's centre.
    EXPECT_NEAR((*definition->boundsData)[1].x, 0.64f, 1e-6f);
    EXPECT_NEAR((*definition->boundsData)[0].x, 0.0f, 1e-6f);
    EXPECT_EQ(collection->material, (*collection->materials)[0]);
    // The ortho size is half the view height, so one pixel is 5 x 2 / 640 = 0.015625 units.
    EXPECT_NEAR(sk2dSpriteCollectionSize::Explicit(5.0f, 640.0f)->get_OrthoSize() * 2.0f / 640.0f, 0.015625f, 2e-7f);
}

TEST_F(RuntimeCollectionTest, PackerTextGivesNamedRegionsWithTheirTexelInsets)
{
    SE::Texture2D* texture = NewTexture(256, 128);
    // The first block gives the texture's size, each "~" closes a block, "n" names an entry and
    // "s" holds x, y, width and height counted from the top left.
    sk2dSpriteCollectionData* collection = Keep(SpriteCollectionGenerator::CreateFromTexturePacker(
        sk2dSpriteCollectionSize::Default(), Text("w 256\nh 128\n~\nn hero\ns 0 0 32 32\n~\n"), texture));
    ASSERT_EQ(collection->spriteDefinitions->GetLength(), 1);
    sk2dSpriteDefinition* hero = (*collection->spriteDefinitions)[0];
    EXPECT_EQ(UTF8(hero->name), "hero");
    // The region covers 0 to 32 / 256 = 0.125 across and 1 - 32 / 128 = 0.75 to 1 up. The edges
    // are moved by a thousandth of a texel, 0.001 / 256 and 0.001 / 128: inwards in x but outwards
    // in y.
    EXPECT_NEAR((*hero->uvs)[0].x, 0.0000039f, 2e-7f);
    EXPECT_NEAR((*hero->uvs)[0].y, 0.7499922f, 2e-7f);
    EXPECT_NEAR((*hero->uvs)[3].x, 0.1249961f, 2e-7f);
    EXPECT_NEAR((*hero->uvs)[3].y, 1.0000078f, 2e-7f);
}

TEST_F(RuntimeCollectionTest, PackerEntriesTakeRotationTrimAndTheirCentreAsAnchor)
{
    SE::Texture2D* texture = NewTexture(128, 128);
    sk2dSpriteCollectionData* collection = Keep(SpriteCollectionGenerator::CreateFromTexturePacker(
        sk2dSpriteCollectionSize::Default(),
        Text("w 128\nh 128\n~\nn turned\nr 1\ns 0 0 20 40\n~\nn flat\ns 0 0 5 5\ns 10 10 30 10\n~\n"), texture));
    ASSERT_EQ(collection->spriteDefinitions->GetLength(), 2);
    sk2dSpriteDefinition* turned = (*collection->spriteDefinitions)[0];
    EXPECT_EQ(turned->flipped, FlipMode::TPackerCW);
    // Trim (0, 0, 40, 20): the untrimmed size is 40 x 20 texels.
    EXPECT_NEAR((*turned->untrimmedBoundsData)[1].x, 0.40f, 1e-6f);
    EXPECT_NEAR((*turned->untrimmedBoundsData)[1].y, 0.20f, 1e-6f);
    sk2dSpriteDefinition* flat = (*collection->spriteDefinitions)[1];
    EXPECT_EQ(flat->flipped, FlipMode::None) << "rotation does not leak into the next entry";
    // The later "s" line wins; anchor (15, 5) centres the 30 x 10 region.
    EXPECT_NEAR((*flat->positions)[0].x, -0.15f, 1e-6f);
    EXPECT_NEAR((*flat->positions)[0].y, -0.05f, 1e-6f);
}

TEST_F(RuntimeCollectionTest, MalformedPackerTextRaisesTheScriptErrors)
{
    SE::Texture2D* texture = NewTexture(8, 8);
    // The "x" after "w" is not a number. Only the start of the text is compared, which is the
    // exception's type, so the wording of the message is free to differ.
    EXPECT_EQ(Raised([&] {
                  SpriteCollectionGenerator::CreateFromTexturePacker(sk2dSpriteCollectionSize::Default(),
                                                                     Text("w x\n~\n"), texture);
              }).substr(0, 15),
              "FormatException");
    // The "s" line has three numbers where four are read, so the last read runs past the end.
    EXPECT_EQ(Raised([&] {
                  SpriteCollectionGenerator::CreateFromTexturePacker(sk2dSpriteCollectionSize::Default(),
                                                                     Text("w 8\n~\ns 0 0 4\n~\n"), texture);
              }).substr(0, 24),
              "IndexOutOfRangeException");
    sk2dSpriteCollectionData* empty = Keep(
        SpriteCollectionGenerator::CreateFromTexturePacker(sk2dSpriteCollectionSize::Default(), Text(""), texture));
    EXPECT_EQ(empty->spriteDefinitions->GetLength(), 0);
}

TEST_F(RuntimeCollectionTest, ACallThatCannotMakeItsCollectionLeavesNothingBehind)
{
    SE::Texture2D* texture = NewTexture(64, 32);
    auto* names = ScriptNewArray<ScriptString*>(1);
    (*names)[0] = Text("one");
    // Two regions but a single name: the first sprite could be made and the second fails, so the
    // call breaks off partway and has to clean up what it began.
    auto* regions = ScriptNewArray<SE::Rect>(2);
    auto* anchors = ScriptNewArray<SE::Vector2>(2);
    // Counts what is alive in the scene, taken before and after, so objects from elsewhere do not
    // disturb the comparison.
    auto collections = [] { return SE::Object::FindObjectsOfType<sk2dSpriteCollectionData>()->GetLength(); };
    auto materials = [] { return SE::Object::FindObjectsOfType<SE::Material>()->GetLength(); };
    const int32_t collectionsBefore = collections();
    const int32_t materialsBefore = materials();

    EXPECT_EQ(Raised([&] {
                  SpriteCollectionGenerator::CreateFromTexture(texture, sk2dSpriteCollectionSize::Default(), names,
                                                               regions, anchors);
              }).substr(0, 24),
              "IndexOutOfRangeException")
        << "two regions, one name";
    EXPECT_EQ(Raised([&] {
                  SpriteCollectionGenerator::CreateFromTexture(texture, nullptr, names, regions, anchors);
              }).substr(0, 22),
              "NullReferenceException");

    // Sizes and dimensions of no extent would put infinities and NaN into the geometry.
    struct Case
    {
        const char* what;
        sk2dSpriteCollectionSize* size;
        const char* packerText;
    };
    // Each case breaks one divisor: 1 / 0 pixels a metre is infinite, a NaN ortho size makes the
    // scale NaN, and a text without "w" and "h" leaves a texture size of zero under the
    // coordinates.
    const std::vector<Case> cases = {
        {"no pixels a metre", sk2dSpriteCollectionSize::PixelsPerMeter(0.0f), "w 8\nh 8\n~\nn a\ns 0 0 4 4\n~\n"},
        {"NaN ortho size", sk2dSpriteCollectionSize::Explicit(std::nanf(""), 640.0f), "w 8\nh 8\n~\nn a\ns 0 0 4 4\n~\n"},
        {"no width or height", sk2dSpriteCollectionSize::Default(), "~\nn a\ns 0 0 4 4\n~\n"},
    };
    for (const Case& c : cases)
    {
        // Cleared in each round, so that the list compared below holds exactly the one error of
        // this case.
        ClearConsole();
        EXPECT_EQ(SpriteCollectionGenerator::CreateFromTexturePacker(c.size, Text(c.packerText), texture), nullptr)
            << c.what;
        EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to create a sprite collection: its size and texture "
                                                     "dimensions must be finite and not zero"})
            << c.what;
    }
    // Covers the raising calls and the refused ones together: none may leave a collection, a
    // material or a named game object behind.
    EXPECT_EQ(collections(), collectionsBefore);
    EXPECT_EQ(materials(), materialsBefore);
    EXPECT_EQ(SE::GameObject::Find(Text("SpriteCollection")), nullptr);

    SE::GameObject* go = NewGameObject("Flat");
    go->AddComponent<SE::MeshFilter>();
    go->AddComponent<SE::MeshRenderer>();
    auto* fromTexture = go->AddComponent<sk2dSpriteFromTexture>();
    // The same size check reached through the component: a refused collection must leave it
    // without one, and without the helper object that it names after the texture.
    fromTexture->Create(sk2dSpriteCollectionSize::PixelsPerMeter(0.0f), texture, sk2dBaseSprite::Anchor::LowerLeft);
    EXPECT_FALSE(fromTexture->get_HasSpriteCollection());
    EXPECT_EQ(SE::GameObject::Find(Text("sk2dSpriteFromTexture - ")), nullptr);
}

TEST_F(RuntimeCollectionTest, ATextureBecomesASpriteOnItsOwnCollection)
{
    SE::Texture2D* texture = NewTexture(40, 20);
    texture->set_name(Text("Logo"));
    SE::GameObject* go = NewGameObject("Logo");
    go->AddComponent<SE::MeshFilter>();
    go->AddComponent<SE::MeshRenderer>();
    auto* fromTexture = go->AddComponent<sk2dSpriteFromTexture>();
    EXPECT_FALSE(fromTexture->get_HasSpriteCollection()) << "no texture at Awake: nothing made";
    // At 10 pixels a metre the 40 x 20 texture is 4 x 2 units, and the lower-left anchor puts
    // corner 0 at the origin and corner 3 at (4, 2).
    fromTexture->Create(sk2dSpriteCollectionSize::PixelsPerMeter(10.0f), texture, sk2dBaseSprite::Anchor::LowerLeft);
    RunFrame();
    ASSERT_TRUE(fromTexture->get_HasSpriteCollection());
    sk2dSpriteCollectionData* collection = fromTexture->spriteCollection.Get();
    EXPECT_EQ(UTF8(collection->spriteCollectionName), "SpriteFromTexture Logo");
    EXPECT_EQ(UTF8(collection->get_gameObject()->get_name()), "sk2dSpriteFromTexture - Logo");
    sk2dSpriteDefinition* definition = (*collection->spriteDefinitions)[0];
    EXPECT_NEAR((*definition->positions)[0].x, 0.0f, 1e-6f) << "lower left at the origin";
    EXPECT_NEAR((*definition->positions)[3].x, 4.0f, 1e-6f);
    EXPECT_NEAR((*definition->positions)[3].y, 2.0f, 1e-6f);
    EXPECT_EQ(fromTexture->get_Sprite()->get_CurrentSprite(), definition);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    // The component made this collection and drops it here, so it is not passed to Keep.
    fromTexture->Clear();
    EXPECT_FALSE(fromTexture->get_HasSpriteCollection());

    SE::GameObject* made = CreateSpriteFromTexture<sk2dSprite>(
        texture, sk2dSpriteCollectionSize::Default(), SE::Rect(0, 0, 40, 20), SE::Vector2(20, 10));
    // The call makes its own game object and, apart from it, a collection. Both are recorded, as
    // destroying the sprite's object would not be enough to remove the collection.
    m_ObjectIDs.push_back(made->GetInstanceID());
    auto* sprite = made->GetComponent<sk2dSprite>();
    ASSERT_TRUE(SE::Object::op_Implicit(sprite));
    Keep(sprite->collection.Get());
    EXPECT_EQ(sprite->get_spriteId(), 0);
}
}
