/*
 * Checks how a UIGeometry turns a fill of vertices, coordinates and colours into transformed
 * copies and appends them to output lists, and that RealTime keeps counting while the time scale
 * is zero. The geometry tests follow the order the class needs: fill the lists, call
 * ApplyTransform, then WriteToBuffers. The transformed copy counts as current only while its
 * vertex count matches that of the fill. The time test replaces the process-wide startup clock and
 * has to put it back.
 */
#include <string>

#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIGeometry.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using ToolkitTests::Raised;

namespace
{
// Appends one quad without clearing, going from (x0, y0) up to (x0, y1), across to (x1, y1) and
// down to (x1, y0). The expected values below pick corners by this order, so index 2 is (x1, y1)
// and index 3 is (x1, y0). Each coordinate pair equals the corner's position, which makes an
// accidentally transformed coordinate visible.
void FillQuad(UIGeometry* geometry, float x0, float y0, float x1, float y1, uint8_t red)
{
    for (SE::Vector3 v : {SE::Vector3(x0, y0, 0), SE::Vector3(x0, y1, 0), SE::Vector3(x1, y1, 0), SE::Vector3(x1, y0, 0)})
    {
        geometry->verts->Add(v);
        geometry->uvs->Add(SE::Vector2(v.x, v.y));
        geometry->cols->Add(SE::Color32(red, 0, 0, 255));
    }
}

void ExpectVector(SE::Vector3 actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-6f);
    EXPECT_NEAR(actual.y, y, 1e-6f);
    EXPECT_NEAR(actual.z, z, 1e-6f);
}

TEST(UIGeometryTest, TransformedCopyIsCurrentOnlyWhileItMatchesTheFill)
{
    auto* geometry = ScriptNew<UIGeometry>();
    EXPECT_FALSE(geometry->get_hasVertices());
    EXPECT_FALSE(geometry->get_hasTransformed());
    FillQuad(geometry, 0, 0, 2, 1, 10);
    EXPECT_TRUE(geometry->get_hasVertices());
    EXPECT_FALSE(geometry->get_hasTransformed());
    geometry->ApplyTransform(SE::Matrix4x4::get_identity());
    EXPECT_TRUE(geometry->get_hasTransformed());
    for (int32_t i = 0; i < 4; ++i)
    {
        const SE::Vector3 v = (*geometry->verts->buffer)[i];
        ExpectVector((*geometry->TransformedVertices()->buffer)[i], v.x, v.y, v.z);
    }
    // With this corner order the quad's normal points along negative z.
    ExpectVector(geometry->Normal(), 0, 0, -1);
    EXPECT_EQ(geometry->Tangent().x, 1.0f);
    EXPECT_EQ(geometry->Tangent().w, -1.0f);
    // Adding to the fill after a transform makes the copy stale; a new ApplyTransform is needed
    // before it counts again.
    FillQuad(geometry, 2, 0, 4, 1, 20);
    EXPECT_FALSE(geometry->get_hasTransformed()) << "8 vertices, 4 transformed";

    // A quarter turn about z and a uniform scale of 2: unit normal and tangent, moved points.
    const SE::Matrix4x4 turn = SE::Matrix4x4::TRS(SE::Vector3(5, 0, 0), SE::Quaternion::Euler(0, 0, 90),
                                                  SE::Vector3(2, 2, 2));
    geometry->ApplyTransform(turn);
    EXPECT_TRUE(geometry->get_hasTransformed());
    // Corner 3 of the first quad is (2, 0, 0): scaled to (4, 0, 0), turned to (0, 4, 0), then
    // moved by 5 to (5, 4, 0).
    ExpectVector((*geometry->TransformedVertices()->buffer)[3], 5, 4, 0);
    ExpectVector(geometry->Normal(), 0, 0, -1);
    // The tangent turns from x to y with the quad but keeps length 1 despite the scale of 2, and
    // its w is not touched.
    EXPECT_NEAR(geometry->Tangent().x, 0.0f, 1e-6f);
    EXPECT_NEAR(geometry->Tangent().y, 1.0f, 1e-6f);
    EXPECT_EQ(geometry->Tangent().w, -1.0f);

    geometry->Clear();
    // With no vertices the transform empties the copy but skips the tangent, which still points
    // along y from the turn above.
    geometry->ApplyTransform(SE::Matrix4x4::get_identity());
    EXPECT_EQ(geometry->TransformedVertices()->size, 0);
    EXPECT_NEAR(geometry->Tangent().y, 1.0f, 1e-6f) << "an empty transform keeps the old tangent";
}

TEST(UIGeometryTest, WritesTheTransformedPositionsWithTheFillsCoordinatesAndColours)
{
    auto* geometry = ScriptNew<UIGeometry>();
    FillQuad(geometry, 0, 0, 1, 1, 30);
    auto* v = ScriptNew<BetterList<SE::Vector3>>();
    auto* u = ScriptNew<BetterList<SE::Vector2>>();
    auto* c = ScriptNew<BetterList<SE::Color32>>();
    auto* n = ScriptNew<BetterList<SE::Vector3>>();
    auto* t = ScriptNew<BetterList<SE::Vector4>>();
    geometry->WriteToBuffers(v, u, c, n, t);
    EXPECT_EQ(v->size, 0) << "nothing transformed yet";

    geometry->ApplyTransform(SE::Matrix4x4::TRS(SE::Vector3(10, 0, 0), SE::Quaternion::get_identity(), SE::Vector3(1, 1, 1)));
    // Null for both normals and tangents is allowed and writes neither.
    geometry->WriteToBuffers(v, u, c, nullptr, nullptr);
    EXPECT_EQ(v->size, 4);
    EXPECT_EQ(u->size, 4);
    EXPECT_EQ(c->size, 4);
    EXPECT_EQ(n->size, 0);
    // Corner 2 is (1, 1, 0), moved by 10 along x.
    ExpectVector((*v->buffer)[2], 11, 1, 0);
    EXPECT_EQ((*u->buffer)[2].x, 1.0f) << "coordinates are not transformed";
    EXPECT_EQ((*c->buffer)[0].r, 30);

    geometry->WriteToBuffers(v, u, c, n, t);
    // The lists now hold both writes, 4 + 4 vertices, while normals and tangents come from this
    // write alone.
    EXPECT_EQ(v->size, 8) << "appended after what the lists hold";
    EXPECT_EQ(n->size, 4);
    EXPECT_EQ(t->size, 4);
    ExpectVector((*n->buffer)[3], 0, 0, -1);
    EXPECT_EQ((*t->buffer)[3].w, -1.0f);
}

TEST(UIGeometryTest, NothingIsWrittenForAFillShortOfCoordinatesOrColoursOrNormalsWithoutTangents)
{
    auto* v = ScriptNew<BetterList<SE::Vector3>>();
    auto* u = ScriptNew<BetterList<SE::Vector2>>();
    auto* c = ScriptNew<BetterList<SE::Color32>>();
    auto* n = ScriptNew<BetterList<SE::Vector3>>();
    // The exact text of the exception is compared, so a change of wording fails the test as well.
    const std::string outOfRange = "IndexOutOfRangeException: Array index is out of range.";
    struct Case
    {
        const char* what;
        int32_t uvs, cols;
        bool normalsOnly;
        std::string raised;
    };
    for (const Case& k : {Case{"no coordinates", 0, 4, false, outOfRange}, Case{"three colours", 4, 3, false, outOfRange},
                          Case{"normals without tangents", 4, 4, true,
                               "NullReferenceException: Object reference not set to an instance of an object"}})
    {
        auto* geometry = ScriptNew<UIGeometry>();
        for (float x : {0.0f, 0.0f, 1.0f, 1.0f})
            geometry->verts->Add(SE::Vector3(x, 0, 0));
        for (int32_t i = 0; i < k.uvs; ++i)
            geometry->uvs->Add(SE::Vector2(0, 0));
        for (int32_t i = 0; i < k.cols; ++i)
            geometry->cols->Add(SE::Color32(0, 0, 0, 255));
        // The transform has to come first: without it WriteToBuffers writes nothing and never gets
        // as far as the missing data.
        geometry->ApplyTransform(SE::Matrix4x4::get_identity());
        EXPECT_EQ(Raised([&] { geometry->WriteToBuffers(v, u, c, k.normalsOnly ? n : nullptr, nullptr); }), k.raised)
            << k.what;
        // The output lists are shared by the three cases. A sum of zero means the failure came
        // before the first append, so no list is left partly filled.
        EXPECT_EQ(v->size + u->size + c->size + n->size, 0) << k.what;
    }
}

TEST(RealTimeTest, KeepsTheRealFrameTimeWhileTheGameIsPaused)
{
    // Static, so that the lambda can read it without a capture.
    static double s_Now = 0.0;
    SetTimeSinceStartupFunction([] { return s_Now; });
    TimeManager& time = GetTimeManager();
    const float scale = SE::Time::get_timeScale();
    // Reset and two updates at an unmoved clock, so that the later step of 0.05 is the whole frame
    // time.
    time.ResetTime();
    time.Update();
    time.Update();
    SE::Time::set_timeScale(0.0f);
    s_Now += 0.05;
    time.Update();
    // Real time takes the full 0.05 step, while game time, scaled by 0, takes none.
    EXPECT_FLOAT_EQ(RealTime::get_deltaTime(), 0.05f);
    EXPECT_EQ(SE::Time::get_deltaTime(), 0.0f);
    EXPECT_GE(RealTime::get_time(), 0.05f);
    // Scale, clock and time manager are shared with the other tests in the process, so all three
    // are restored.
    SE::Time::set_timeScale(scale);
    SetTimeSinceStartupFunction(nullptr);
    time.ResetTime();
}
}
