// The atlas sprite's quad: corners from the texture's size, scale and pivot, absolute sizes,
// texture coordinates from the atlas rectangle, the degenerate quad without a texture, the
// pivot switch, shared arrays after a copy and a mesh of its own after disconnecting.
#include <gtest/gtest.h>

#include "Kits/BoneAnimation/AtlasSprite.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace BoneAnimationTests;
namespace ZZ = ZiruvoZedez;
namespace SE = RevazErevav;

namespace
{
// A fixture with one sprite on its own game object, fed from an atlas with a single 64 x 32
// texture. Tests call MakeSprite themselves; until then both pointers are null.
class AtlasSpriteTest : public CharacterTest
{
protected:
    ZZ::Sprite* MakeSprite()
    {
        m_SpriteObject = ScriptNew<SE::GameObject>(Text("Sprite"));
        // The rectangle is x, y, width, height: u runs from 0.25 to 0.25 + 0.25 = 0.5 and v from
        // 0.5 to 0.5 + 0.5 = 1.
        m_Atlas = NewAtlas({{"wide", {64.0f, 32.0f}, {0.25f, 0.5f, 0.25f, 0.5f}}});
        m_Atlas->material = NewMaterial("Atlas");
        ZZ::Sprite* sprite = m_SpriteObject->AddComponent<ZZ::Sprite>();
        sprite->textureGUID = Text("wide");
        sprite->SetAtlas(m_Atlas);
        return sprite;
    }
    void TearDown() override
    {
        // The sprite goes first, while its atlas still exists; NewAtlas has put the atlas on the
        // list that the base tear-down destroys.
        if (m_SpriteObject != nullptr)
            SE::Object::DestroyImmediate(m_SpriteObject);
        CharacterTest::TearDown();
    }

    static std::vector<SE::Vector3> Vertices(ZZ::Sprite* sprite)
    {
        return std::vector<SE::Vector3>(sprite->_vertices->begin(), sprite->_vertices->end());
    }

    SE::GameObject* m_SpriteObject = nullptr;
    ZZ::TextureAtlas* m_Atlas = nullptr;
};
}

TEST_F(AtlasSpriteTest, ScaledTextureCornersAndAtlasUVs)
{
    ZZ::Sprite* sprite = MakeSprite();
    sprite->SetScale(2.0f, 1.0f);
    EXPECT_EQ(sprite->size, SE::Vector2(128.0f, 32.0f));
    // Corners run top left, bottom left, bottom right, top right. With the default pivot the quad
    // is centred: 128 / 2 = 64 to either side and 32 / 2 = 16 up and down.
    EXPECT_EQ(Vertices(sprite), (std::vector<SE::Vector3>{
                                    {-64.0f, 16.0f, 0.0f}, {-64.0f, -16.0f, 0.0f}, {64.0f, -16.0f, 0.0f}, {64.0f, 16.0f, 0.0f}}));
    // The corner order matches the vertices, so the first entry pairs the lowest u with the
    // highest v.
    EXPECT_EQ(std::vector<SE::Vector2>(sprite->_uvs->begin(), sprite->_uvs->end()),
              (std::vector<SE::Vector2>{{0.25f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}}));
    // Two triangles share the diagonal between corners 1 and 3 and wind the same way.
    EXPECT_EQ(std::vector<int32_t>(sprite->_triangles->begin(), sprite->_triangles->end()),
              (std::vector<int32_t>{0, 3, 1, 3, 2, 1}));
    EXPECT_EQ(sprite->_mesh->get_vertexCount(), 4);
    EXPECT_EQ(SE::Object::op_Equality(sprite->get_gameObject()->GetComponent<SE::MeshRenderer>()->get_sharedMaterial(),
                                      m_Atlas->material.Get()),
              true);

    // The pivot is a fraction of the size, measured from the centre: (0.5, 0.5) moves the quad 0.5
    // * 128 = 64 left and 0.5 * 32 = 16 down, which puts the top right corner on the origin.
    sprite->SetPivotOffset(SE::Vector2(0.5f, 0.5f), false);
    EXPECT_EQ((*sprite->_vertices)[1], SE::Vector3(-128.0f, -32.0f, 0.0f));
    EXPECT_EQ((*sprite->_vertices)[3], SE::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(AtlasSpriteTest, AbsoluteSizeSetsTheScaleAndKeepsTheSizeWhenSwitchedBack)
{
    ZZ::Sprite* sprite = MakeSprite();
    sprite->SetSize(32.0f, 64.0f);
    // The scale follows from the texture's own size: 32 / 64 = 0.5 and 64 / 32 = 2.
    EXPECT_EQ(sprite->scale, SE::Vector2(0.5f, 2.0f));
    sprite->SetSizeMode(ZZ::SIZE_MODE::RelativeScale);
    EXPECT_EQ(sprite->size, SE::Vector2(32.0f, 64.0f));
}

TEST_F(AtlasSpriteTest, AnUnknownTextureCollapsesTheQuad)
{
    ZZ::Sprite* sprite = MakeSprite();
    sprite->SetTextureGUID(Text("missing"));
    // The GUID that was asked for is not kept; it reads back as empty text and the index becomes
    // -1.
    EXPECT_EQ(ZZ::BoneText(sprite->textureGUID), "");
    EXPECT_EQ(sprite->_textureIndex, -1);
    for (const SE::Vector3& vertex : Vertices(sprite))
        EXPECT_EQ(vertex, SE::Vector3(0.0f, 0.0f, 0.0f));
    for (const SE::Vector2& uv : *sprite->_uvs)
        EXPECT_EQ(uv, SE::Vector2(0.0f, 0.0f));
    // Without a texture the scale has no effect on the size, which reads 1 x 1 and not 3 x 3.
    sprite->SetScale(3.0f, 3.0f);
    EXPECT_EQ(sprite->size, SE::Vector2(1.0f, 1.0f));
}

TEST_F(AtlasSpriteTest, TheDefaultPivotSwitchKeepsTheOldOverrideUntilTheSecondCall)
{
    ZZ::Sprite* sprite = MakeSprite();
    sprite->pivotOffsetOverride = SE::Vector2(0.25f, 0.0f);
    sprite->useDefaultPivot = true;
    // With the switch on, this call leaves the override at 0.25; only the identical call after it
    // stores 0.5.
    sprite->SetPivotOffset(SE::Vector2(0.5f, 0.0f), false);
    EXPECT_EQ(sprite->pivotOffsetOverride, SE::Vector2(0.25f, 0.0f));
    sprite->SetPivotOffset(SE::Vector2(0.5f, 0.0f), false);
    EXPECT_EQ(sprite->pivotOffsetOverride, SE::Vector2(0.5f, 0.0f));
}

TEST_F(AtlasSpriteTest, CopiedSpritesShareTheirArrays)
{
    ZZ::Sprite* sprite = MakeSprite();
    auto* other = ScriptNew<SE::GameObject>(Text("Other"));
    ZZ::Sprite* copy = other->AddComponent<ZZ::Sprite>();
    copy->Copy(sprite, true);
    // The colour is set on the source alone and read from the copy, which works only while both
    // hold the same array. The meshes stay separate.
    sprite->SetColor(SE::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ((*copy->_colors)[2], SE::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_NE(copy->_mesh.Get(), sprite->_mesh.Get());
    // TearDown knows only m_SpriteObject, so the second object has to be destroyed here.
    SE::Object::DestroyImmediate(other);

    // Without an atlas a name cannot be resolved to a GUID, so the GUID stays null. This sprite
    // goes away with m_SpriteObject.
    ZZ::Sprite* bare = m_SpriteObject->AddComponent<ZZ::Sprite>();
    bare->atlas = nullptr;
    bare->SetTextureName(Text("wide"));
    EXPECT_EQ(bare->textureGUID, nullptr);
    EXPECT_EQ(ZZ::BoneText(bare->GetTextureName()), "");
}

TEST_F(AtlasSpriteTest, ADisconnectedSpriteGetsItsOwnMeshAndADisposedOneForgetsIt)
{
    ZZ::Sprite* sprite = MakeSprite();
    SE::Mesh* shared = sprite->_mesh.Get();
    sprite->DisconnectInstance();
    EXPECT_NE(sprite->_mesh.Get(), shared);
    // The mesh filter has to follow to the new mesh, or the object would go on showing the shared
    // one.
    EXPECT_EQ(m_SpriteObject->GetComponent<SE::MeshFilter>()->get_sharedMesh(), sprite->_mesh.Get());
    EXPECT_EQ(sprite->_mesh->get_vertexCount(), 4) << "it receives the sprite's arrays";

    sprite->Dispose();
    EXPECT_FALSE(sprite->_mesh);
    EXPECT_EQ(RaisedBy([&] { sprite->Copy(nullptr, true); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(sprite->size, SE::Vector2(64.0f, 32.0f)) << "nothing copied";
}
