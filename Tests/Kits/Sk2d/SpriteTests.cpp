/*
 * Checks the plain sprite component: which definition it shows, how scale and colour reach its
 * mesh, and how its colliders follow. Most tests build a small collection, edit its definitions,
 * and only then create the sprite, so that its first build already sees the edits. They then
 * change id, scale, tint or collection and compare the working arrays, the engine's mesh or the
 * collider components. Several of them also check what must not change, such as reused arrays or
 * the state after a refused call.
 */
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/physics2d/PolygonCollider2D.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
class SpriteTest : public Sk2dTest
{
protected:
    // The engine's object is found by instance id and dereferenced unchecked, so the script mesh
    // passed in must still have one.
    static ::Mesh& EngineMesh(SE::Mesh* mesh)
    {
        return *dynamic_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID()));
    }
    static std::vector<uint32_t> Triangles(SE::Mesh* mesh)
    {
        std::vector<uint32_t> triangles;
        EngineMesh(mesh).GetTriangles(triangles);
        return triangles;
    }
};

TEST_F(SpriteTest, SpriteIdsOutsideTheCollectionClampToItsEnds)
{
    sk2dSpriteCollectionData* collection = NewCollection(10);
    sk2dSprite* sprite = NewSprite(collection);
    // Of ten sprites the last id is 9, so 1000 becomes 9 and -5 becomes 0, while 4 passes through.
    // The name is compared too, since the id could be right while the definition shown was not.
    for (auto [asked, shown] : std::vector<std::pair<int32_t, int32_t>>{{1000, 9}, {-5, 0}, {4, 4}})
    {
        sprite->set_spriteId(asked);
        EXPECT_EQ(sprite->get_spriteId(), shown) << asked;
        EXPECT_EQ(UTF8(sprite->get_CurrentSprite()->name), "s" + std::to_string(shown));
    }
}

// Entry 1 of the bounds data is the size, and a width of 0 gives no ratio to scale x by. The
// height grows from 1 to 2, so the y scale becomes 2 and the centre moves up by half the growth.
TEST_F(SpriteTest, ResizingASpriteOfNoWidthKeepsItsXScale)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    (*(*collection->spriteDefinitions)[0]->untrimmedBoundsData)[1].x = 0.0f;
    sk2dSprite* sprite = NewSprite(collection);
    sprite->ReshapeBounds(SE::Vector3(0, 0, 0), SE::Vector3(1, 1, 0));
    EXPECT_EQ(sprite->get_scale(), SE::Vector3(1, 2, 1));
    const SE::Vector3 position = sprite->get_transform()->get_position();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_NEAR(position.y, 0.5f, 1e-6f);
}

// The collection has to be looked at before any field is written. If SetSprite stored the id
// first, the sprite would be left with id 1 on a collection that never changed.
TEST_F(SpriteTest, AMissingCollectionRaisesWithTheSpriteOnTheOneItHad)
{
    sk2dSpriteCollectionData* collection = NewCollection(3);
    sk2dSprite* sprite = NewSprite(collection);
    sprite->set_spriteId(2);
    const std::string nullReference = "NullReferenceException: Object reference not set to an instance of an object";
    EXPECT_EQ(Raised([&] { sprite->SetSprite(static_cast<sk2dSpriteCollectionData*>(nullptr), 1); }), nullReference);
    EXPECT_EQ(Raised([&] { sprite->set_Collection(nullptr); }), nullReference);
    EXPECT_EQ(sprite->collection.Get(), collection);
    EXPECT_EQ(sprite->collectionInst.Get(), collection);
    EXPECT_EQ(sprite->get_spriteId(), 2);
    // A normal switch afterwards shows that the two refused calls left the sprite usable.
    sprite->set_spriteId(0);
    EXPECT_EQ(UTF8(sprite->get_CurrentSprite()->name), "s0");
}

// Sprites 0 and 1 are quads with the same triangles, so moving between them needs new vertices
// only. Sprite 2 has an index list of its own, which forces a full rebuild.
TEST_F(SpriteTest, AQuadToQuadSwitchRewritesVerticesOnlyAndComplexGeometryRebuilds)
{
    sk2dSpriteCollectionData* collection = NewCollection(3);
    sk2dSpriteDefinition* wide = (*collection->spriteDefinitions)[1];
    (*wide->positions)[1] = SE::Vector3(2.0f, -0.5f, 0.0f);
    sk2dSpriteDefinition* complex = (*collection->spriteDefinitions)[2];
    complex->complexGeometry = true;
    complex->indices = ScriptNewArray<int32_t>(3);
    (*complex->indices)[0] = 2;
    (*complex->indices)[1] = 1;
    (*complex->indices)[2] = 0;
    sk2dSprite* sprite = NewSprite(collection);
    EXPECT_EQ(Triangles(sprite->mesh.Get()), (std::vector<uint32_t>{0, 3, 1, 2, 3, 0}));

    // Marks the triangles and the colour working copy: a vertex-only switch leaves both.
    auto* marker = ScriptNewArray<int32_t>(3);
    (*marker)[0] = 0;
    (*marker)[1] = 1;
    (*marker)[2] = 2;
    // The marker replaces the real triangles, and the odd colour marks one entry of the colour
    // array. Whatever rewrites either of them gives itself away: both survive the switch to sprite
    // 1 and both are gone after sprite 2.
    sprite->mesh->set_triangles(marker);
    (*sprite->meshColors)[0] = SE::Color32(1, 2, 3, 4);
    ScriptArrayOf<SE::Vector3>* vertices = sprite->meshVertices;
    sprite->set_spriteId(1);
    EXPECT_EQ(sprite->meshVertices, vertices) << "the working array is reused";
    EXPECT_EQ((*sprite->meshVertices)[1].x, 2.0f);
    EXPECT_EQ(Triangles(sprite->mesh.Get()), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ((*sprite->meshColors)[0].r, 1);

    sprite->set_spriteId(2);
    EXPECT_EQ(Triangles(sprite->mesh.Get()), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ((*sprite->meshColors)[0].r, 255) << "a rebuild writes the colours again";
}

TEST_F(SpriteTest, TheTintIsWrittenPremultipliedWhenTheCollectionAsks)
{
    struct Case
    {
        bool premultiplied;
        SE::Color32 expected;
    };
    // Components are cut, not rounded, when they become bytes. With alpha 0.5, green is 0.5 * 0.5
    // * 255 = 63.75 and is stored as 63; without premultiplying it is 127.5, stored as 127. Alpha
    // is 127 either way.
    for (const Case& c : {Case{true, SE::Color32(127, 63, 0, 127)}, Case{false, SE::Color32(255, 127, 0, 127)}})
    {
        sk2dSpriteCollectionData* collection = NewCollection(1);
        collection->premultipliedAlpha = c.premultiplied;
        sk2dSprite* sprite = NewSprite(collection);
        sprite->set_color(SE::Color(1.0f, 0.5f, 0.0f, 0.5f));
        for (const SE::Color32& written : *sprite->meshColors)
        {
            EXPECT_EQ(written.r, c.expected.r) << c.premultiplied;
            EXPECT_EQ(written.g, c.expected.g) << c.premultiplied;
            EXPECT_EQ(written.b, c.expected.b) << c.premultiplied;
            EXPECT_EQ(written.a, c.expected.a) << c.premultiplied;
        }
    }
}

// A flip changes the sign of the x scale and keeps its magnitude, so flipping back restores 2. The
// bounds centre follows the sign, 0.25 * -2 = -0.5, but the size must stay positive at 2, because
// a negative extent would upset tests against the bounds.
TEST_F(SpriteTest, FlipsMirrorTheScaleAndTheBoundsCentre)
{
    sk2dSpriteCollectionData* collection = NewCollection(1);
    (*(*collection->spriteDefinitions)[0]->boundsData)[0] = SE::Vector3(0.25f, 0.0f, 0.0f);
    sk2dSprite* sprite = NewSprite(collection);
    sprite->set_scale(SE::Vector3(2.0f, 3.0f, 1.0f));
    sprite->set_FlipX(true);
    EXPECT_EQ(sprite->get_scale(), SE::Vector3(-2.0f, 3.0f, 1.0f));
    EXPECT_EQ(sprite->GetBounds().get_center(), SE::Vector3(-0.5f, 0.0f, 0.0f));
    EXPECT_EQ(sprite->GetBounds().get_size(), SE::Vector3(2.0f, 3.0f, 0.0f));
    sprite->set_FlipX(false);
    EXPECT_EQ(sprite->get_scale(), SE::Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(sprite->GetBounds().get_center(), SE::Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(sprite->GetBounds().get_size(), SE::Vector3(2.0f, 3.0f, 0.0f));
}

TEST_F(SpriteTest, ABoxColliderFollowsTheSignedScaleAndIsParkedForSpritesWithout)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    sk2dSpriteDefinition* boxed = (*collection->spriteDefinitions)[0];
    boxed->colliderType = ColliderType::Box;
    // For a box the two entries are its centre and its half size, so 0.5 gives a box of size 1.
    boxed->colliderVertices = ScriptNewArray<SE::Vector3>(2);
    (*boxed->colliderVertices)[0] = SE::Vector3(0.25f, 0.0f, 0.0f);
    (*boxed->colliderVertices)[1] = SE::Vector3(0.5f, 0.5f, 0.5f);
    (*collection->spriteDefinitions)[1]->colliderType = ColliderType::None;
    sk2dSprite* sprite = NewSprite(collection);
    ASSERT_TRUE(sprite->boxCollider);
    // Unlike the bounds, the collider's size keeps the sign of the scale: 1 * -1 = -1, with the
    // centre mirrored to -0.25.
    sprite->set_scale(SE::Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(sprite->boxCollider->get_size(), SE::Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(sprite->boxCollider->get_center(), SE::Vector3(-0.25f, 0.0f, 0.0f));

    // The sprite without a collider keeps the component but shrinks it to nothing and moves it far
    // away in z, so a later sprite with a box can use it again.
    sprite->set_spriteId(1);
    EXPECT_EQ(sprite->boxCollider->get_center(), SE::Vector3(0.0f, 0.0f, -100000.0f));
    EXPECT_EQ(sprite->boxCollider->get_size(), SE::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(SpriteTest, MissingNamesLogWithTheCollectionsName)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    sk2dSprite* sprite = NewSprite(collection);
    // A failed lookup returns false and leaves the current id as it was.
    EXPECT_FALSE(sprite->SetSprite(Text("nope")));
    EXPECT_EQ(sprite->get_spriteId(), 0);
    // The static form has no sprite to fall back on, so it returns null, and callers have to check
    // for that.
    EXPECT_EQ(sk2dBaseSprite::AddComponent<sk2dSprite>(NewGameObject("Other"), collection, Text("nope")), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"SetSprite - Sprite not found in collection: nope",
                                                  "Unable to find sprite named nope in sprite collection Test Collection"}));
    EXPECT_TRUE(sprite->SetSprite(Text("s1")));
    EXPECT_EQ(sprite->get_spriteId(), 1);
}

// The definition carries its triangles in both orders, 0 1 2 and 2 1 0. The product of the scale's
// signs picks one: a single mirror needs the reversed list, and two mirrors cancel out.
TEST_F(SpriteTest, AMeshColliderUsesTheReversedTrianglesUnderAnOddNumberOfMirrors)
{
    struct Case
    {
        SE::Vector3 scale;
        std::vector<uint32_t> triangles;
    };
    for (const Case& c : {Case{{1, 1, 1}, {0, 1, 2}}, Case{{-1, 1, 1}, {2, 1, 0}}, Case{{-1, -1, 1}, {0, 1, 2}}})
    {
        sk2dSpriteCollectionData* collection = NewCollection(1);
        sk2dSpriteDefinition* definition = (*collection->spriteDefinitions)[0];
        definition->colliderType = ColliderType::Mesh;
        definition->colliderVertices = ScriptNewArray<SE::Vector3>(3);
        (*definition->colliderVertices)[0] = SE::Vector3(0, 0, 0);
        (*definition->colliderVertices)[1] = SE::Vector3(1, 0, 0);
        (*definition->colliderVertices)[2] = SE::Vector3(0, 1, 0);
        definition->colliderIndicesFwd = ScriptNewArray<int32_t>(3);
        definition->colliderIndicesBack = ScriptNewArray<int32_t>(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            (*definition->colliderIndicesFwd)[i] = i;
            (*definition->colliderIndicesBack)[i] = 2 - i;
        }
        SE::GameObject* gameObject = NewGameObject("Meshed");
        gameObject->AddComponent<SE::MeshFilter>();
        gameObject->AddComponent<SE::MeshRenderer>();
        auto* sprite = gameObject->AddComponent<sk2dSprite>();
        // Written to the field before SetSprite and Build, so that the collider is first built
        // with this scale already in place.
        sprite->_scale = c.scale;
        sprite->SetSprite(collection, 0);
        sprite->Build();
        ASSERT_TRUE(sprite->meshCollider);
        EXPECT_EQ(Triangles(sprite->meshColliderMesh.Get()), c.triangles) << c.scale.x << "," << c.scale.y;
        // The second vertex has x = 1, so after scaling it equals the scale's x. The mirror is
        // therefore baked into the vertices, which is why the triangle order has to make up for
        // it.
        EXPECT_EQ((*sprite->meshColliderPositions)[1].x, c.scale.x);
    }
}

TEST_F(SpriteTest, PolygonCollidersFollowTheOutlinesAndTheSpritesScale)
{
    sk2dSpriteCollectionData* collection = NewCollection(2);
    for (int32_t d = 0; d < 2; ++d)
    {
        sk2dSpriteDefinition* definition = (*collection->spriteDefinitions)[d];
        definition->physicsEngine = PhysicsEngine::Physics2D;
        definition->colliderType = ColliderType::Mesh;
        // Sprite 0 has one outline more than sprite 1, so the switch below leaves one collider
        // over.
        const int32_t outlines = d == 0 ? 3 : 2;
        definition->polygonCollider2D = ScriptNewArray<sk2dCollider2DData*>(outlines);
        for (int32_t i = 0; i < outlines; ++i)
        {
            auto* outline = ScriptNew<sk2dCollider2DData>();
            outline->points = ScriptNewArray<SE::Vector2>(3);
            (*outline->points)[1] = SE::Vector2(1.0f, static_cast<float>(i));
            (*definition->polygonCollider2D)[i] = outline;
        }
    }
    sk2dSprite* sprite = NewSprite(collection);
    ASSERT_EQ(sprite->polygonCollider2D->Count(), 3);
    sprite->set_scale(SE::Vector3(1.0f, 1.0f, 5.0f));
    sprite->set_spriteId(1);
    SE::PolygonCollider2D* third = (*sprite->polygonCollider2D)[2];
    // The surplus collider stays in the list and is switched off, not removed, while the first two
    // go on serving the new sprite.
    EXPECT_FALSE(third->get_enabled());
    SE::PolygonCollider2D* first = (*sprite->polygonCollider2D)[0];
    EXPECT_TRUE(first->get_enabled());
    // The engine's collider holds the outline as one path.
    auto firstPath = [&] {
        return static_cast<::PolygonCollider2D*>(first->m_DarevRuntimeReferenceData.cachedPtr)->GetPaths().GetPath(0);
    };
    // The outline is flat, so the z scale of 5 must not touch it: the point stays at (1, 0). Only
    // the x scale of 2 moves it, to x = 2.
    EXPECT_EQ(firstPath()[1].x, 1.0f) << "a z scale alone keeps the definition's points";
    EXPECT_EQ(firstPath()[1].y, 0.0f);
    sprite->set_scale(SE::Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(firstPath()[1].x, 2.0f);
}
}
