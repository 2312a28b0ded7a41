// Sprite outlines traced from alpha images made in code: the opaque square reduced to its
// corners, rings with and without their hole, a lone vader grown into a kept cross, the
// simplification's target count, the mesh of a ring, unreadable textures, and the polygon
// paths of 2D colliders filled from a sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Polygon2D.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/SpriteOutline.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace sprite_outline_tests
{
using Paths = std::vector<std::vector<Vector2f>>;
using AlphaRule = std::function<bool(int x, int y)>;

// Shoelace sum over the closed path; the modulo in the loop joins the last point back to the
// first. With y pointing up, a counter-clockwise path is positive and a clockwise one negative.
// The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and returns 1. An empty path
// returns 0.
float SignedArea(const std::vector<Vector2f>& path)
{
    float area = 0.0f;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const Vector2f& a = path[i];
        const Vector2f& b = path[(i + 1) % path.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area * 0.5f;
}

// The path as a cycle starting at its smallest point, for comparisons that ignore the start.
std::vector<Vector2f> Canonical(std::vector<Vector2f> path)
{
    // The lowest y wins and x breaks ties. Rotating keeps the cyclic order, so (10,10), (0,10),
    // (0,0), (10,0) becomes (0,0), (10,0), (10,10), (0,10), while a path running the other way
    // still compares as different.
    const auto smallest = std::min_element(path.begin(), path.end(), [](const Vector2f& a, const Vector2f& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    std::rotate(path.begin(), smallest, path.end());
    return path;
}

// Keeps the objects a test makes and destroys them in TearDown, which gtest runs before the
// fixture's members go, so m_Device still exists while textures are released.
class SpriteOutline : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    // An RGBA32 texture whose texels are opaque where the rule says so, else transparent.
    Texture2D* MakeAlphaTexture(int width, int height, const AlphaRule& opaque)
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>();
        m_Objects.push_back(texture);
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void.
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0));
        uint8_t* pixels = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Four bytes a texel, rows stored one after another: at width 10, texel (3, 2)
                // starts at byte (2 * 10 + 3) * 4 = 92. The cast makes the product size_t before
                // it can overflow int.
                uint8_t* vader = pixels + (static_cast<size_t>(y) * width + x) * 4;
                // Clear and opaque texels share one colour, so alpha alone decides what is traced.
                vader[0] = vader[1] = vader[2] = 200;
                vader[3] = opaque(x, y) ? 255 : 0;
            }
        return texture;
    }

    // Paths in corner units: one pixel a unit, the image's bottom-left corner at the origin.
    static SpriteOutlineRequest CornerUnits(const Texture2D& texture, float detail = 0.25f, bool holes = true)
    {
        SpriteOutlineRequest request;
        request.texture = &texture;
        const float width = static_cast<float>(texture.GetDataWidth());
        const float height = static_cast<float>(texture.GetDataHeight());
        request.rect = Rectf{0, 0, width, height};
        // The outline is placed about the rectangle's centre less this offset, so minus half the
        // size moves the corner to the origin: for a width of 10, pixel 0 lands at 0 - 5 + 5 = 0
        // and pixel 10 at 10.
        request.offset = Vector2f{-width / 2, -height / 2};
        request.pixelsToUnits = 1.0f;
        // Test alphas are 0 or 255, well to either side of this threshold.
        request.alphaThreshold = 200;
        request.holes = holes;
        request.detail = detail;
        return request;
    }

    // Asks for the paths alone; the other output pointers stay at their defaults. The result is
    // empty when the generator writes no path.
    static Paths Trace(const SpriteOutlineRequest& request)
    {
        Paths paths;
        SpriteOutlineOutputs outputs;
        outputs.paths = &paths;
        GenerateSpriteOutline(request, outputs);
        return paths;
    }

    ScopedRecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};

// A 36 x 36 square over texels 2 to 37 with a 16 x 16 hole over texels 12 to 27. The walls are 10
// texels thick and a clear margin of 2 is left at the image's edge, giving the outline room to
// grow.
bool InSquareRing(int x, int y)
{
    const bool inside = x >= 2 && x < 38 && y >= 2 && y < 38;
    const bool inHole = x >= 12 && x < 28 && y >= 12 && y < 28;
    return inside && !inHole;
}

TEST_F(SpriteOutline, AnOpaqueSquareBecomesItsFourCornersAndEmptyImagesGiveNothing)
{
    Texture2D* opaque = MakeAlphaTexture(10, 10, [](int, int) { return true; });
    const Paths paths = Trace(CornerUnits(*opaque));
    ASSERT_EQ(paths.size(), 1u);
    // Exact equality: growth stops at the image's edge, and no vertex may remain along a straight
    // side. Only the starting point is free, the counter-clockwise order is not.
    EXPECT_EQ(Canonical(paths[0]), (std::vector<Vector2f>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    Rectf bounds;
    SpriteOutlineOutputs boundsOnly;
    // Paths are not requested here, which shows that the traced rectangle can be had alone.
    boundsOnly.tracedRect = &bounds;
    GenerateSpriteOutline(CornerUnits(*opaque), boundsOnly);
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.width, 10.0f);
    EXPECT_EQ(bounds.height, 10.0f);

    Texture2D* clear = MakeAlphaTexture(12, 8, [](int, int) { return false; });
    // Starts with a point in it, so being empty afterwards proves that the generator clears old
    // paths.
    Paths none{{{1, 2}}};
    Rectf traced;
    SpriteOutlineOutputs outputs;
    outputs.paths = &none;
    outputs.tracedRect = &traced;
    GenerateSpriteOutline(CornerUnits(*clear), outputs);
    EXPECT_TRUE(none.empty());
    // With no opaque texel the traced rectangle is the whole 12 x 8 image, not an empty one.
    EXPECT_EQ(traced.width, 12.0f);
    EXPECT_EQ(traced.height, 8.0f);
}

// A stored rectangle reaching past the int range crops to the texture; one that is no number to
// nothing.
TEST_F(SpriteOutline, ARectanglePastTheIntRangeCropsToTheTexture)
{
    Texture2D* opaque = MakeAlphaTexture(10, 10, [](int, int) { return true; });
    SpriteOutlineRequest request = CornerUnits(*opaque);
    // The edges lie near -1e20 and 2e20. Converting such floats to int is undefined in C++, so the
    // crop has to limit them first.
    request.rect = Rectf{-1e20f, -1e20f, 3e20f, 3e20f};
    const Paths paths = Trace(request);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].size(), 4u);
    // Comparisons with NaN are false, so a crop made of minimums and maximums alone could let it
    // through.
    request.rect = Rectf{NAN, 0, 10, 10};
    EXPECT_TRUE(Trace(request).empty());
}

TEST_F(SpriteOutline, RingsRunCounterClockwiseOutsideAndClockwiseAroundTheirHole)
{
    Texture2D* ring = MakeAlphaTexture(40, 40, &InSquareRing);
    const Paths paths = Trace(CornerUnits(*ring));
    ASSERT_EQ(paths.size(), 2u);
    // The outer path comes first and its hole second; the mesh test below relies on this order
    // too.
    EXPECT_GT(SignedArea(paths[0]), 0.0f);
    EXPECT_LT(SignedArea(paths[1]), 0.0f);
    // The outline only ever grows the shape: the hole shrinks, the outside does not.
    EXPECT_GE(SignedArea(paths[0]), 36.0f * 36.0f);
    // The hole's area is negative, hence the sign change; its size may not exceed the 256 units of
    // the drawn hole.
    EXPECT_LE(-SignedArea(paths[1]), 16.0f * 16.0f);

    // Without holes the inner path is left out altogether, not turned round or joined to the outer
    // one.
    const Paths outerOnly = Trace(CornerUnits(*ring, 0.25f, false));
    ASSERT_EQ(outerOnly.size(), 1u);
    EXPECT_GT(SignedArea(outerOnly[0]), 0.0f);
}

TEST_F(SpriteOutline, ALoneVaderGrowsIntoACrossThatIsKept)
{
    Texture2D* dot = MakeAlphaTexture(9, 9, [](int x, int y) { return x == 4 && y == 4; });
    const Paths paths = Trace(CornerUnits(*dot));
    ASSERT_EQ(paths.size(), 1u);
    // The texel and its four side neighbours make 5 square units, so a smaller result would mean
    // that the dot had not grown.
    EXPECT_GE(SignedArea(paths[0]), 5.0f);
    for (const Vector2f& point : paths[0])
    {
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, 9.0f);
    }
}

TEST_F(SpriteOutline, DetailSetsTheShareOfVerticesKept)
{
    // A disc: its staircase outline keeps many vertices after straightening.
    Texture2D* disc = MakeAlphaTexture(200, 200, [](int x, int y) {
        // Indices run from 0 to 199, so the disc's centre is at 99.5. A radius of 95 keeps it
        // clear of the image's edges.
        const float dx = static_cast<float>(x) - 99.5f, dy = static_cast<float>(y) - 99.5f;
        return dx * dx + dy * dy < 95.0f * 95.0f;
    });
    const Paths full = Trace(CornerUnits(*disc, 1.0f));
    const Paths quarter = Trace(CornerUnits(*disc, 0.25f));
    const Paths least = Trace(CornerUnits(*disc, 0.0f));
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(quarter.size(), 1u);
    ASSERT_EQ(least.size(), 1u);
    // Guards the comparisons below: a quarter of more than 20 vertices is more than 5, leaving
    // room above the minimum of 4.
    ASSERT_GT(full[0].size(), 20u);
    // The share is measured against the full outline and should lie near 0.25; the band leaves
    // room for rounding and for vertices that cannot go.
    const float share = static_cast<float>(quarter[0].size()) / static_cast<float>(full[0].size());
    EXPECT_GT(share, 0.18f) << quarter[0].size() << " of " << full[0].size();
    EXPECT_LT(share, 0.35f) << quarter[0].size() << " of " << full[0].size();
    // Even a detail of 0 leaves at least four vertices, so the outline does not collapse.
    EXPECT_GE(least[0].size(), 4u);
    EXPECT_LT(least[0].size(), quarter[0].size());
}

TEST_F(SpriteOutline, FarthestPointRefinementAndAutomaticToleranceKeepAClosedOutline)
{
    Texture2D* disc = MakeAlphaTexture(200, 200, [](int x, int y) {
        const float dx = static_cast<float>(x) - 99.5f, dy = static_cast<float>(y) - 99.5f;
        return dx * dx + dy * dy < 95.0f * 95.0f;
    });
    const Paths full = Trace(CornerUnits(*disc, 1.0f));
    ASSERT_EQ(full.size(), 1u);

    // Farthest-point refinement keeps the two extremes and target - 2 more points.
    SpriteOutlineRequest refined = CornerUnits(*disc, 0.25f);
    // Mode 0 selects the farthest-point refinement; the other tests use the request's default
    // mode.
    refined.simplifyMode = 0;
    const Paths kept = Trace(refined);
    ASSERT_EQ(kept.size(), 1u);
    const float share = static_cast<float>(kept[0].size()) / static_cast<float>(full[0].size());
    EXPECT_GT(share, 0.18f) << kept[0].size() << " of " << full[0].size();
    EXPECT_LT(share, 0.3f) << kept[0].size() << " of " << full[0].size();
    EXPECT_GT(SignedArea(kept[0]), 0.0f);

    // A negative detail chooses the tolerance from the area; the outline stays a polygon.
    const Paths automatic = Trace(CornerUnits(*disc, -1.0f));
    ASSERT_EQ(automatic.size(), 1u);
    EXPECT_GE(automatic[0].size(), 4u);
    EXPECT_LE(automatic[0].size(), full[0].size());
    // The disc's area is about 3.14 * 95 * 95 = 28338, so the chosen tolerance may cost at most 5
    // percent, down to about 26922.
    EXPECT_GT(SignedArea(automatic[0]), 3.14f * 95.0f * 95.0f * 0.95f);
}

TEST_F(SpriteOutline, ARingsMeshCoversItsAreaAndLeavesTheHoleEmpty)
{
    Texture2D* ring = MakeAlphaTexture(40, 40, &InSquareRing);
    SpriteOutlineRequest request = CornerUnits(*ring);
    Paths paths;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Vector4f uvTransform;
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    outputs.vertices = &vertices;
    outputs.indices = &indices;
    outputs.uvTransform = &uvTransform;
    // One call fills everything, so the triangles below can be measured against the very paths
    // they were made from.
    GenerateSpriteOutline(request, outputs);
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(indices.size() % 3, 0u);
    // Scale and offset for x, then for y. Corner units are already pixels, so the scales are 1 and
    // the offsets 0.
    EXPECT_EQ(uvTransform, Vector4f(1, 0, 1, 0));

    float covered = 0.0f;
    for (size_t i = 0; i < indices.size(); i += 3)
    {
        ASSERT_LT(indices[i + 2], vertices.size());
        const Vector3f& a = vertices[indices[i]].pos;
        const Vector3f& b = vertices[indices[i + 1]].pos;
        const Vector3f& c = vertices[indices[i + 2]].pos;
        // Reversed from the tessellator's counter-clockwise output.
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Twice the signed area, negative for a clockwise triangle. Zero is allowed for a
        // degenerate one.
        EXPECT_LE(twice, 0.0f);
        // Subtracting makes the sum positive: (0,0), (0,1), (1,0) gives twice = -1 and adds 0.5.
        covered -= twice * 0.5f;
        // The hole's bounding box stands in for the hole; a triangle with its centroid strictly
        // inside would be covering it.
        const float centreX = (a.x + b.x + c.x) / 3.0f, centreY = (a.y + b.y + c.y) / 3.0f;
        const std::vector<Vector2f>& hole = paths[1];
        float holeMinX = hole[0].x, holeMaxX = hole[0].x, holeMinY = hole[0].y, holeMaxY = hole[0].y;
        for (const Vector2f& point : hole)
        {
            holeMinX = std::min(holeMinX, point.x);
            holeMaxX = std::max(holeMaxX, point.x);
            holeMinY = std::min(holeMinY, point.y);
            holeMaxY = std::max(holeMaxY, point.y);
        }
        EXPECT_FALSE(centreX > holeMinX && centreX < holeMaxX && centreY > holeMinY && centreY < holeMaxY)
            << "a triangle inside the hole at " << centreX << ", " << centreY;
    }
    // The hole's area is already negative, so adding it subtracts it. Gaps or overlaps in the mesh
    // would move the total away from this value.
    EXPECT_NEAR(covered, SignedArea(paths[0]) + SignedArea(paths[1]), 1e-3f);
}

TEST_F(SpriteOutline, AnUnreadableTextureLogsOnceAndLeavesTheOutputsAlone)
{
    Texture2D* texture = MakeAlphaTexture(8, 8, [](int, int) { return true; });
    // The second argument gives up the CPU copy of the pixels; the null pointer asserted next is
    // the state under test.
    texture->Apply(false, true);
    ASSERT_EQ(texture->GetRawImageData(), nullptr);
    // Recognisable values in both outputs, so that any write by the failing call would show.
    Paths paths{{{7, 7}}};
    Rectf traced{1, 2, 3, 4};
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    outputs.tracedRect = &traced;
    ConsoleCapture console;
    GenerateSpriteOutline(CornerUnits(*texture), outputs);
    const std::string text = console.Text();
    const std::string error = "Sprite outline generation failed - could not read texture vader data. Did you forget "
                              "to make the texture readable?";
    ASSERT_NE(text.find(error), std::string::npos) << text;
    // Searching again from one character past the first match finds nothing only if the message
    // was logged once.
    EXPECT_EQ(text.find(error, text.find(error) + 1), std::string::npos) << text;
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0][0], (Vector2f{7, 7}));
    EXPECT_EQ(traced.x, 1.0f);

    // A collider filled from a sprite of that texture keeps no path.
    Sprite* sprite = CreateObjectOfType<Sprite>();
    m_Objects.push_back(sprite);
    sprite->GetRenderData().texture = texture;
    sprite->SetRect(Rectf{0, 0, 8, 8});
    Polygon2D polygon;
    polygon.GenerateFromSprite(*sprite, 200, true, Vector2f{}, 0.25f);
    // A new Polygon2D holds one path, so 0 shows that the failed fill removed it.
    EXPECT_EQ(polygon.GetPathCount(), 0u);
}

TEST_F(SpriteOutline, ASpritesOutlineIsInItsLocalUnitsAndTheColliderMovesItByItsOffset)
{
    Texture2D* opaque = MakeAlphaTexture(16, 16, [](int, int) { return true; });
    Sprite* sprite = CreateObjectOfType<Sprite>();
    m_Objects.push_back(sprite);
    sprite->GetRenderData().texture = opaque;
    sprite->SetRect(Rectf{0, 0, 16, 16});
    sprite->SetPixelsToUnits(16.0f);
    Polygon2D polygon;
    polygon.GenerateFromSprite(*sprite, 200, true, Vector2f{1, 0}, 0.25f);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    // 16 pixels at 16 a unit make a square from -0.5 to 0.5 about the pivot, and the collider's
    // offset of (1, 0) moves x to 0.5 and 1.5.
    EXPECT_EQ(Canonical(polygon.GetPath(0)),
              (std::vector<Vector2f>{{0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}}));
}

TEST(Polygon2D, PathsAreEditedWithinTheirBounds)
{
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    // The default is a 2 x 2 square running clockwise. It is compared without Canonical, so the
    // starting point counts as well.
    EXPECT_EQ(polygon.GetPath(0), (Polygon2D::Path{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));

    const Polygon2D::Path triangle{{0, 0}, {1, 0}, {0, 1}};
    ConsoleCapture console;
    // With one path the only valid index is 0, so both 1 and -1 are refused. Each refusal logs its
    // own message, which the second search below confirms.
    polygon.SetPath(1, triangle);
    polygon.SetPath(-1, triangle);
    EXPECT_EQ(polygon.GetPathCount(), 1u);
    const std::string text = console.Text();
    const size_t first = text.find("Failed setting path. Index is out of bounds.");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("Failed setting path. Index is out of bounds.", first + 1), std::string::npos) << text;

    polygon.SetPathCount(0);
    EXPECT_EQ(polygon.GetPathCount(), 0u);
    // An empty polygon accepts index 0 and gains its first path, unlike index 1 above, which did
    // not extend a polygon of one path.
    polygon.SetPath(0, triangle);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetPath(0), triangle);
    // Growing keeps the existing paths and appends empty ones.
    polygon.SetPathCount(3);
    EXPECT_EQ(polygon.GetPath(0), triangle);
    EXPECT_TRUE(polygon.GetPath(2).empty());
    // Replaces all three paths with a single one made of the first two triangle points.
    polygon.SetPoints(triangle.data(), 2);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetTotalPointCount(), 2u);
}
}
