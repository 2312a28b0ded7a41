/*
 * Checks the geometry that sliced, tiled and clipped sprites generate, along with their colliders
 * and the generator functions used directly. The fixture builds a collection of two sprites with a
 * known texel size, and a helper puts a shape showing sprite 0 on an object with a mesh filter and
 * renderer. A test then sets dimensions, anchor or clip and reads the result, either from the
 * component's working arrays or from the engine's mesh, looked up by instance id. Dimensions are
 * given in texels and positions in units, so most expected values are a texel count times 0.02.
 */
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "Kits/Sk2d/SpecialSprites.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;
using Anchor = sk2dBaseSprite::Anchor;
using Sk2d::At;

namespace
{
// Sprites of unit quads with 50 texels a side (texel 0.02), the shapes' usual source.
class SpriteShapeTest : public Sk2dTest
{
protected:
    // The texel size has to be set before a test creates its shape, because the shape's vertices
    // are computed from it: 50 texels * 0.02 = 1 unit.
    void SetUp() override
    {
        Sk2dTest::SetUp();
        m_Collection = NewCollection(2);
        for (int32_t i = 0; i < 2; ++i)
            (*m_Collection->spriteDefinitions)[i]->texelSize = SE::Vector2(0.02f, 0.02f);
    }

    // The filter and renderer are added before the sprite component. The shape shows sprite 0, so
    // a test that wants special normals, bounds or physics changes definition 0.
    template <class T>
    T* NewShape(const char* name)
    {
        SE::GameObject* gameObject = NewGameObject(name);
        gameObject->AddComponent<SE::MeshFilter>();
        gameObject->AddComponent<SE::MeshRenderer>();
        return sk2dBaseSprite::AddComponent<T>(gameObject, m_Collection, 0);
    }

    // Goes from the script wrapper to the engine's object by instance id. The result is
    // dereferenced unchecked, so the mesh must be alive.
    static ::Mesh& EngineMesh(SE::Mesh* mesh) { return *dynamic_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID())); }
    static std::vector<uint32_t> Triangles(SE::Mesh* mesh)
    {
        std::vector<uint32_t> triangles;
        EngineMesh(mesh).GetTriangles(triangles);
        return triangles;
    }

    sk2dSpriteCollectionData* m_Collection = nullptr;
};

// Compares with a tolerance because 0.02 has no exact float form, so products with it may be off
// in the last digits.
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
    // The same four stops serve for columns and rows, since the borders are 0.2 of the unit quad
    // on each side. Vertex 4 * r + c is row r counted from the bottom and column c from the left.
    const float columns[4] = {0.0f, 0.2f, 0.8f, 1.0f};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            ExpectNear((*sliced->meshVertices)[4 * r + c], SE::Vector3(columns[c], columns[r], 0.0f), "grid");
    // Nine quads of two triangles make 9 * 6 = 54 indices. Leaving out the centre gives 8 * 6 =
    // 48.
    EXPECT_EQ(Triangles(sliced->mesh.Get()).size(), 54u);
    sliced->set_BorderOnly(true);
    RunFrame();
    const std::vector<uint32_t> border = Triangles(sliced->mesh.Get());
    ASSERT_EQ(border.size(), 48u);
    // Vertices 5, 6, 9 and 10 are the inner corners of the 4 x 4 grid. A count of 48 alone would
    // also hold if the wrong quad had been dropped, so the triangles are searched for the
    // centre's.
    for (size_t i = 0; i + 2 < border.size(); i += 3)
        EXPECT_FALSE(border[i] == 5 && border[i + 1] == 9 && border[i + 2] == 6) << "the centre quad is left out";
}

// Half of 7 x 5 texels is 3.5 x 2.5, and the offset is cut to 3 x 2, which keeps the corner on a
// whole texel.
TEST_F(SpriteShapeTest, ACentredSlicedSpriteIsOffsetByWholeTexels)
{
    auto* sliced = NewShape<sk2dSlicedSprite>("Sliced");
    sliced->set_anchor(Anchor::MiddleCenter);
    sliced->set_dimensions(SE::Vector2(7.0f, 5.0f));
    RunFrame();
    ExpectNear((*sliced->meshVertices)[0], SE::Vector3(-3 * 0.02f, -2 * 0.02f, 0.0f), "(-3, -2) texels");
}

// Each tile has its own four vertices, so 125 x 50 texels needs three tiles and 12 vertices. The
// third starts at vertex 8 and is cut at x = 2.5, where its texture coordinate must stop at 0.5 or
// the image would be squeezed into half a tile.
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

    // The count is read straight after the setter, with no frame run in between, so the setter
    // itself has to rebuild the mesh.
    tiled->set_dimensions(SE::Vector2(100.0f, 100.0f));
    EXPECT_EQ(tiled->mesh->get_vertexCount(), 16);
    tiled->set_dimensions(SE::Vector2(150.0f, 100.0f));
    EXPECT_EQ(tiled->mesh->get_vertexCount(), 24) << "2x2 to 3x2 adds 8 vertices";
    // Keeps the array's address: an equal pointer afterwards proves reuse, which equal contents
    // would not. The 150 x 100 texel area is 3 x 2 units, so anchoring it by its upper right
    // corner puts the first vertex at (-3, -2).
    ScriptArrayOf<SE::Vector3>* vertices = tiled->meshVertices;
    tiled->set_anchor(Anchor::UpperRight);
    EXPECT_EQ(tiled->meshVertices, vertices) << "an anchor change reuses the arrays";
    ExpectNear((*tiled->meshVertices)[0], SE::Vector3(-3.0f, -2.0f, 0.0f), "moved by the anchor");
}

TEST_F(SpriteShapeTest, ANegativeTiledAreaDrawsNothing)
{
    auto* tiled = NewShape<sk2dTiledSprite>("Tiled");
    // The area negative on both axes matters most: -1 * -1 would give a tile count of 1 if the
    // signs were not checked before multiplying.
    for (SE::Vector2 area : {SE::Vector2(-50.0f, 50.0f), SE::Vector2(-50.0f, -50.0f), SE::Vector2(0.0f, 50.0f)})
    {
        tiled->set_dimensions(area);
        EXPECT_EQ(tiled->mesh->get_vertexCount(), 0) << area.x << " " << area.y;
        EXPECT_TRUE(Triangles(tiled->mesh.Get()).empty());
    }
}

// For the middle area, 1.5e6 / 50 = 30000 tiles a side, or 3.6e9 vertices. A count wrapped to a
// negative number would slip under a plain comparison with 65000, so the limit has to hold before
// any narrowing.
TEST_F(SpriteShapeTest, ATiledAreaBeyondWhatAMeshHoldsDrawsNothingAndSaysSo)
{
    auto* tiled = NewShape<sk2dTiledSprite>("Tiled");
    // 200 x 200 tiles (160000 vertices); 30000 x 30000, whose vertex count wraps negative in 32
    // bits; and an endless area.
    const float inf = std::numeric_limits<float>::infinity();
    for (SE::Vector2 area : {SE::Vector2(10000.0f, 10000.0f), SE::Vector2(1.5e6f, 1.5e6f), SE::Vector2(inf, 50.0f)})
    {
        // Cleared in each pass, so that exactly one error has to come from this area.
        ClearConsole();
        tiled->set_dimensions(area);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << area.x;
        EXPECT_NE(errors[0].find("sk2dTiledSprite (Tiled) error - "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("tiles need more vertices than a mesh holds (65000)."), std::string::npos);
        EXPECT_EQ(tiled->mesh->get_vertexCount(), 0);
        // The working arrays must be emptied along with the mesh, so that no geometry from an
        // earlier size stays behind.
        EXPECT_EQ(Sk2d::Length(tiled->meshVertices), 0);
        EXPECT_EQ(Sk2d::Length(tiled->meshIndices), 0);
    }
    tiled->set_dimensions(SE::Vector2(100.0f, 100.0f));
    EXPECT_EQ(tiled->mesh->get_vertexCount(), 16) << "a size that fits draws again";

    // The description refuses a count no array holds instead of wrapping.
    int32_t numVertices = 0, numIndices = 0;
    sk2dSpriteDefinition* definition = (*m_Collection->spriteDefinitions)[0];
    EXPECT_EQ(Raised([&] {
                  sk2dSpriteGeomGen::GetTiledSpriteGeomDesc(numVertices, numIndices, definition,
                                                            SE::Vector2(1.5e6f, 1.5e6f));
              }),
              "OverflowException: Arithmetic operation resulted in an overflow.");
    // The description itself does not apply the mesh limit: 200 * 200 = 40000 tiles give 160000
    // vertices and 240000 indices, and the sprite is what turns them down.
    sk2dSpriteGeomGen::GetTiledSpriteGeomDesc(numVertices, numIndices, definition, SE::Vector2(1.0e4f, 1.0e4f));
    EXPECT_EQ(numVertices, 160000);
    EXPECT_EQ(numIndices, 240000);
}

// dMin and dMax are how far the lower left and upper right corners move, in units. The size grows
// by their difference: one unit to the right adds 50 texels, so 50 becomes 100. The position
// changes by as much as the anchor point moves: nothing for a fixed left edge, 1 for the right
// edge, and -0.5 for the centre when the left edge moves by -1. An axis of size 0 has no ratio to
// scale by, so its size and position must stay.
TEST_F(SpriteShapeTest, ResizingByTheCornersMovesTheAnchoredEdgesAndKeepsAnAxisOfNoSize)
{
    struct Case
    {
        Anchor anchor;
        SE::Vector2 dimensions;
        SE::Vector3 dMin, dMax;
        SE::Vector2 resized;
        SE::Vector3 position;
    };
    const Case cases[] = {
        {Anchor::LowerLeft, {50, 50}, {0, 0, 0}, {1, 0, 0}, {100, 50}, {0, 0, 0}},
        // The object moves so that the left edge follows dMin and the right edge dMax.
        {Anchor::LowerRight, {50, 50}, {0, 0, 0}, {1, 0, 0}, {100, 50}, {1, 0, 0}},
        {Anchor::LowerLeft, {0, 50}, {0, 0, 0}, {1, 1, 0}, {0, 100}, {0, 0, 0}},
        {Anchor::MiddleCenter, {50, 0}, {-1, -1, 0}, {0, 0, 0}, {100, 0}, {-0.5f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        auto* sliced = NewShape<sk2dSlicedSprite>("Sliced");
        auto* tiled = NewShape<sk2dTiledSprite>("Tiled");
        for (auto* sprite : std::initializer_list<sk2dBaseSprite*>{sliced, tiled})
        {
            const bool isSliced = sprite == sliced;
            if (isSliced)
            {
                sliced->set_anchor(c.anchor);
                sliced->set_dimensions(c.dimensions);
                sliced->ReshapeBounds(c.dMin, c.dMax);
            }
            else
            {
                tiled->set_anchor(c.anchor);
                tiled->set_dimensions(c.dimensions);
                tiled->ReshapeBounds(c.dMin, c.dMax);
            }
            const SE::Vector2 dimensions = isSliced ? sliced->get_dimensions() : tiled->get_dimensions();
            // A looser tolerance than for positions, as these values are in texels and go up to
            // 100.
            EXPECT_NEAR(dimensions.x, c.resized.x, 1e-3f) << (isSliced ? "sliced " : "tiled ") << c.dimensions.x;
            EXPECT_NEAR(dimensions.y, c.resized.y, 1e-3f) << (isSliced ? "sliced " : "tiled ") << c.dimensions.x;
            ExpectNear(sprite->get_transform()->get_position(), c.position, isSliced ? "sliced" : "tiled");
        }
    }

    // A clipped sprite of no width keeps its x scale.
    auto* clipped = NewShape<sk2dClippedSprite>("Clipped");
    // Entry 1 of the bounds data is the size. The height of 1 grows to 2, so the y scale doubles
    // and the centre rises by 0.5, while x is left untouched.
    At(clipped->get_CurrentSprite()->untrimmedBoundsData, 1).x = 0.0f;
    clipped->ReshapeBounds(SE::Vector3(0, 0, 0), SE::Vector3(1, 1, 0));
    ExpectNear(clipped->get_scale(), SE::Vector3(1, 2, 1), "scale");
    ExpectNear(clipped->get_transform()->get_position(), SE::Vector3(0, 0.5f, 0), "position");
}

TEST_F(SpriteShapeTest, BoxCollidersTakeTheSizeOfTheShapesBounds)
{
    // The collider is on the object before the sprite is added, and the shape has to resize that
    // one. An area of 100 x 25 texels is 2 x 0.5 units, and with the lower left anchor its centre
    // is at (1, 0.25).
    for (PhysicsEngine physics : {PhysicsEngine::Physics3D, PhysicsEngine::Physics2D})
    {
        (*m_Collection->spriteDefinitions)[0]->physicsEngine = physics;
        SE::GameObject* gameObject = NewGameObject("Boxed");
        gameObject->AddComponent<SE::MeshFilter>();
        gameObject->AddComponent<SE::MeshRenderer>();
        const bool flat = physics == PhysicsEngine::Physics2D;
        auto* box = flat ? nullptr : gameObject->AddComponent<SE::BoxCollider>();
        auto* box2D = flat ? gameObject->AddComponent<SE::BoxCollider2D>() : nullptr;
        // Read before the sprite exists, as the value the box must still have afterwards.
        const float depth = flat ? 0.0f : box->get_size().z;
        auto* sliced = sk2dBaseSprite::AddComponent<sk2dSlicedSprite>(gameObject, m_Collection, 0);
        sliced->set_dimensions(SE::Vector2(100.0f, 25.0f));
        sliced->set_CreateBoxCollider(true);
        if (!flat)
        {
            ExpectNear(box->get_size(), SE::Vector3(2.0f, 0.5f, depth), "3D size, its depth kept");
            ExpectNear(box->get_center(), SE::Vector3(1.0f, 0.25f, 0.0f), "3D centre");
            continue;
        }
        const ::BoxCollider2D* engineBox =
            static_cast<::BoxCollider2D*>(box2D->m_DarevRuntimeReferenceData.cachedPtr);
        EXPECT_NEAR(engineBox->GetSize().x, 2.0f, 1e-5f);
        EXPECT_NEAR(engineBox->GetSize().y, 0.5f, 1e-5f);
        EXPECT_EQ(engineBox->GetCenter().x, 0.0f) << "the offset is left alone";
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
    // A rectangle is position and size, so its right edge is 0.25 + 0.5 = 0.75, the same clip as
    // the two corners above.
    byRect->set_ClipRect(SE::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    for (int32_t i = 0; i < 4; ++i)
        ExpectNear((*byRect->meshVertices)[i], (*clipped->meshVertices)[i], "same as the corners");
}

// With left and right both at 0.5, a blend weight divided by the clip's width would be 0 / 0. Each
// row has the same normal at both ends, so the expected result does not depend on the horizontal
// weight, provided that weight is finite.
TEST_F(SpriteShapeTest, AClipOfNoWidthKeepsItsNormalsFinite)
{
    sk2dSpriteDefinition* lit = (*m_Collection->spriteDefinitions)[0];
    lit->normals = ScriptNewArray<SE::Vector3>(4);
    const SE::Vector3 normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 1, 0}, {0, 1, 0}};
    for (int32_t i = 0; i < 4; ++i)
        (*lit->normals)[i] = normals[i];
    auto* clipped = NewShape<sk2dClippedSprite>("Line");
    clipped->set_clipBottomLeft(SE::Vector2(0.5f, 0.0f));
    clipped->set_clipTopRight(SE::Vector2(0.5f, 1.0f));
    ASSERT_EQ(Sk2d::LengthOrZero(clipped->meshNormals), 4);
    // Bottom vertices blend to the lower normals, top ones to the upper.
    ExpectNear((*clipped->meshNormals)[0], normals[0], "bottom left");
    ExpectNear((*clipped->meshNormals)[1], normals[1], "bottom right");
    ExpectNear((*clipped->meshNormals)[2], normals[2], "top left");
    ExpectNear((*clipped->meshNormals)[3], normals[3], "top right");
}

// Mirroring one axis turns the winding around, so the indices must be reversed to keep the faces
// pointing outwards. Two mirrors cancel out, as -1 * -1 = 1, and the order is the usual one again.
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
    // Negating one diagonal entry makes the determinant -1, a mirror that comes from the matrix
    // while the scale stays positive.
    mirrored.m00 = -1.0f;
    sk2dSpriteGeomGen::SetBoxMeshData(positions, indices, 0, 0, 0, SE::Vector3(0, 0, 0), SE::Vector3(1, 1, 1),
                                      mirrored, SE::Vector3(1, 1, 1));
    EXPECT_EQ((*indices)[0], 0);
    // This matrix is static and outlives the test, so it is set back to identity before another
    // test can read it.
    sk2dSpriteGeomGen::boxScaleMatrix = SE::Matrix4x4::get_identity();
}
}
