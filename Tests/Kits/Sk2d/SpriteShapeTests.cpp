#include <vector>

#include "Kits/Sk2d/SpecialSprites.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;
using Anchor = sk2dBaseSprite::Anchor;

namespace
{
// Sprites of unit quads with 50 texels a side (texel 0.02), the shapes' usual source.
class SpriteShapeTest : public Sk2dTest
{
protected:
    void SetUp() override
    {
        Sk2dTest::SetUp();
        m_Collection = NewCollection(2);
        for (int32_t i = 0; i < 2; ++i)
            (*m_Collection->spriteDefinitions)[i]->texelSize = SE::Vector2(0.02f, 0.02f);
    }

    template <class T>
    T* NewShape(const char* name)
    {
        SE::GameObject* gameObject = NewGameObject(name);
        gameObject->AddComponent<SE::MeshFilter>();
        gameObject->AddComponent<SE::MeshRenderer>();
        return sk2dBaseSprite::AddComponent<T>(gameObject, m_Collection, 0);
    }

    static ::Mesh& EngineMesh(SE::Mesh* mesh) { return *dynamic_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID())); }
    static std::vector<uint32_t> Triangles(SE::Mesh* mesh)
    {
        std::vector<uint32_t> triangles;
        EngineMesh(mesh).GetTriangles(triangles);
        return triangles;
    }

    sk2dSpriteCollectionData* m_Collection = nullptr;
};

void ExpectNear(SE::Vector3 actual, SE::Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST_F(SpriteShapeTest, ANewSlicedSpriteGrowsUpAndRightWithItsBordersAndDropsTheCentreWhenBorderOnly)
{
    auto* sliced = NewShape<sk2dSlicedSprite>("Sliced");
    RunFrame();
    ASSERT_EQ(sliced->mesh->get_vertexCount(), 16);
    const float columns[4] = {0.0f, 0.2f, 0.8f, 1.0f};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            ExpectNear((*sliced->meshVertices)[4 * r + c], SE::Vector3(columns[c], columns[r], 0.0f), "grid");
    EXPECT_EQ(Triangles(sliced->mesh.Get()).size(), 54u);
    sliced->set_BorderOnly(true);
    RunFrame();
    const std::vector<uint32_t> border = Triangles(sliced->mesh.Get());
    ASSERT_EQ(border.size(), 48u);
    for (size_t i = 0; i + 2 < border.size(); i += 3)
        EXPECT_FALSE(border[i] == 5 && border[i + 1] == 9 && border[i + 2] == 6) << "the centre quad is left out";
}

TEST_F(SpriteShapeTest, ACentredSlicedSpriteIsOffsetByWholeTexels)
{
    auto* sliced = NewShape<sk2dSlicedSprite>("Sliced");
    sliced->set_anchor(Anchor::MiddleCenter);
    sliced->set_dimensions(SE::Vector2(7.0f, 5.0f));
    RunFrame();
    ExpectNear((*sliced->meshVertices)[0], SE::Vector3(-3 * 0.02f, -2 * 0.02f, 0.0f), "(-3, -2) texels");
}

TEST_F(SpriteShapeTest, TiledAreasCutTheirLastTileAndReuseArraysWhileTheCountHolds)
{
    auto* tiled = NewShape<sk2dTiledSprite>("Tiled");
    tiled->set_dimensions(SE::Vector2(125.0f, 50.0f)); // 2.5 x 1 tiles
    RunFrame();
    ASSERT_EQ(tiled->mesh->get_vertexCount(), 12);
    ExpectNear((*tiled->meshVertices)[8], SE::Vector3(2.0f, 0.0f, 0.0f), "third tile, lower left");
    ExpectNear((*tiled->meshVertices)[11], SE::Vector3(2.5f, 1.0f, 0.0f), "half the quad");
    EXPECT_NEAR((*tiled->meshUvs)[11].x, 0.5f, 1e-5f) << "texture coordinates cut to match";
    EXPECT_NEAR((*tiled->meshUvs)[11].y, 1.0f, 1e-5f);

    tiled->set_dimensions(SE::Vector2(100.0f, 100.0f));
    EXPECT_EQ(tiled->mesh->get_vertexCount(), 16);
    tiled->set_dimensions(SE::Vector2(150.0f, 100.0f));
    EXPECT_EQ(tiled->mesh->get_vertexCount(), 24) << "2x2 to 3x2 adds 8 vertices";
    ScriptArrayOf<SE::Vector3>* vertices = tiled->meshVertices;
    tiled->set_anchor(Anchor::UpperRight);
    EXPECT_EQ(tiled->meshVertices, vertices) << "an anchor change reuses the arrays";
    ExpectNear((*tiled->meshVertices)[0], SE::Vector3(-3.0f, -2.0f, 0.0f), "moved by the anchor");
}

TEST_F(SpriteShapeTest, ANegativeTiledAreaDrawsNothing)
{
    auto* tiled = NewShape<sk2dTiledSprite>("Tiled");
    for (SE::Vector2 area : {SE::Vector2(-50.0f, 50.0f), SE::Vector2(-50.0f, -50.0f), SE::Vector2(0.0f, 50.0f)})
    {
        tiled->set_dimensions(area);
        EXPECT_EQ(tiled->mesh->get_vertexCount(), 0) << area.x << " " << area.y;
        EXPECT_TRUE(Triangles(tiled->mesh.Get()).empty());
    }
}

TEST_F(SpriteShapeTest, AClippedSpriteShowsItsClipRectangle)
{
    auto* clipped = NewShape<sk2dClippedSprite>("Clipped");
    clipped->set_clipBottomLeft(SE::Vector2(0.25f, 0.0f));
    clipped->set_clipTopRight(SE::Vector2(0.75f, 1.0f));
    RunFrame();
    ExpectNear((*clipped->meshVertices)[0], SE::Vector3(-0.25f, -0.5f, 0.0f), "left");
    ExpectNear((*clipped->meshVertices)[3], SE::Vector3(0.25f, 0.5f, 0.0f), "right");
    EXPECT_NEAR((*clipped->meshUvs)[0].x, 0.25f, 1e-5f);
    EXPECT_NEAR((*clipped->meshUvs)[3].x, 0.75f, 1e-5f);
    EXPECT_EQ(Triangles(clipped->mesh.Get()), (std::vector<uint32_t>{0, 3, 1, 2, 3, 0}));

    auto* byRect = NewShape<sk2dClippedSprite>("ByRect");
    byRect->set_ClipRect(SE::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    for (int32_t i = 0; i < 4; ++i)
        ExpectNear((*byRect->meshVertices)[i], (*clipped->meshVertices)[i], "same as the corners");
}

TEST_F(SpriteShapeTest, BoxMeshesTurnInsideOutUnderOneMirrorOnly)
{
    auto* positions = ScriptNewArray<SE::Vector3>(8);
    auto* indices = ScriptNewArray<int32_t>(36);
    struct Case
    {
        SE::Vector3 baseScale;
        int32_t firstIndices[3];
    };
    for (const Case& c : {Case{SE::Vector3(1, 1, 1), {2, 1, 0}}, Case{SE::Vector3(-1, 1, 1), {0, 1, 2}},
                          Case{SE::Vector3(-1, -1, 1), {2, 1, 0}}})
    {
        sk2dSpriteGeomGen::SetBoxMeshData(positions, indices, 0, 0, 0, SE::Vector3(0, 0, 0), SE::Vector3(1, 1, 1),
                                          SE::Matrix4x4::get_identity(), c.baseScale);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ((*indices)[i], c.firstIndices[i]) << c.baseScale.x << " " << c.baseScale.y;
    }
    // The same under a mirrored placement matrix.
    SE::Matrix4x4 mirrored = SE::Matrix4x4::get_identity();
    mirrored.m00 = -1.0f;
    sk2dSpriteGeomGen::SetBoxMeshData(positions, indices, 0, 0, 0, SE::Vector3(0, 0, 0), SE::Vector3(1, 1, 1),
                                      mirrored, SE::Vector3(1, 1, 1));
    EXPECT_EQ((*indices)[0], 0);
    sk2dSpriteGeomGen::boxScaleMatrix = SE::Matrix4x4::get_identity();
}
}
