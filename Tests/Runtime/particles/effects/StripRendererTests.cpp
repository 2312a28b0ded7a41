// The strip builder's vertices, widths, colours and bounds; the line renderer's points, errors,
// scene membership and draw; the trail's points over time, expiry, autodestruction and draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/effects/LineBuilder.h"
#include "Runtime/particles/effects/LineRenderer.h"
#include "Runtime/particles/effects/StripScratch.h"
#include "Runtime/particles/effects/TrailRenderer.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Tests/Runtime/particles/ParticleRendererTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/StoredFieldSweep.h"

using namespace particle_tests;

namespace strip_renderer_tests
{
struct Built
{
    std::vector<LineVertex> vertices;
    MinMaxAABB bounds = MinMaxAABB::Empty();
};

// The parameters are taken by value, so the pointers set here stay out of the caller's copy and a
// test can reuse its parameters for several strips.
Built Build(LineParameters parameters, const std::vector<Vector3f>& points)
{
    Built built;
    // Each point yields two vertices. The vector gets its full size before its address is taken,
    // because the builder writes through a raw pointer and a later resize could move the storage.
    built.vertices.resize(2 * points.size());
    parameters.vertexOutput = built.vertices.data();
    parameters.bounds = &built.bounds;
    BuildLineStrip(parameters, points.data(), static_cast<int>(points.size()));
    return built;
}

// Seen from the origin looking down -z (the identity camera matrix), points at depth -10.
TEST(BuildLineStrip, PointsWidenAcrossTheirSegmentWithTheWidthsBetweenTheEnds)
{
    LineParameters parameters;
    parameters.startWidth = 2.0f;
    parameters.endWidth = 4.0f;
    // The line runs along x and the camera looks down -z, so the ribbon widens in y. The distance
    // between a pair of vertices is the full width, not half of it.
    const Built built = Build(parameters, {Vector3f(0, 0, -10), Vector3f(5, 0, -10)});
    ASSERT_EQ(built.vertices.size(), 4u);
    EXPECT_NEAR(std::fabs(built.vertices[0].position.y - built.vertices[1].position.y), 2.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(built.vertices[2].position.y - built.vertices[3].position.y), 4.0f, 1e-5f);
    // The first vertex of each pair has v = 1 and the second v = 0, while u runs from 0 to 1 along
    // the line.
    EXPECT_EQ(built.vertices[0].uv[1], 1.0f);
    EXPECT_EQ(built.vertices[1].uv[1], 0.0f);
    EXPECT_EQ(built.vertices[3].uv[0], 1.0f);
    // The bounds hold the points, not the ribbon.
    EXPECT_EQ(built.bounds.min.y, 0.0f);
    EXPECT_EQ(built.bounds.max.x, 5.0f);

    // Two identical points pinch the ribbon to nothing there.
    const Built pinched = Build(parameters, {Vector3f(1, 1, -10), Vector3f(1, 1, -10), Vector3f(2, 1, -10)});
    // The first two points coincide, so there is no direction to widen across. Both vertices fall
    // together although the start width is 2.
    EXPECT_EQ(pinched.vertices[0].position.x, pinched.vertices[1].position.x);
    EXPECT_EQ(pinched.vertices[0].position.y, pinched.vertices[1].position.y);
}

TEST(BuildLineStrip, ColoursRunBetweenTheEndsOrThroughTheTable)
{
    LineParameters parameters;
    parameters.m_StartColor = ColorRGBA32(255, 255, 255, 255);
    parameters.m_EndColor = ColorRGBA32(0, 0, 0, 0);
    const Built plain = Build(parameters, {Vector3f(0, 0, -10), Vector3f(1, 0, -10), Vector3f(2, 0, -10)});
    // Vertex 2 is the first of the middle point, halfway along: 255 * 0.5 = 127.5.
    EXPECT_EQ(plain.vertices[2].color, ColorRGBA32(128, 128, 128, 128)) << "127.5 rounds up";

    // Five entries make four steps along the strip, and 65536 is one whole step, which is why that
    // position gives entry 1 exactly.
    const ColorRGBA32 table[5] = {{0, 0, 0, 0}, {64, 64, 64, 64}, {128, 0, 0, 0}, {0, 0, 0, 255}, {255, 255, 255, 0}};
    parameters.colorTable = table;
    const Built tabled = Build(parameters, {Vector3f(0, 0, -10), Vector3f(1, 0, -10)});
    EXPECT_EQ(tabled.vertices[0].color, table[0]);
    // Entry 3 blended 255/256 of the way to entry 4.
    EXPECT_EQ(tabled.vertices[2].color, ColorRGBA32(254, 254, 254, 0));
    EXPECT_EQ(SampleColorTable(table, 65536), table[1]);
}

TEST(StripScratch, UpTo165PointsStayOnTheStack)
{
    EXPECT_TRUE(StripScratch(165).OnStack());
    EXPECT_FALSE(StripScratch(166).OnStack()) << "one temporary allocation";
}

class LineRendererTest : public ParticleRendererTest
{
protected:
    // The cast is unchecked, so the class name in the string and the type in the cast have to be
    // changed together.
    LineRenderer& MakeLine(const char* name = "Line")
    {
        GameObject& holder = MakeGameObject(name);
        return *static_cast<LineRenderer*>(AddComponentByClassName(&holder, "LineRenderer"));
    }
};

TEST_F(LineRendererTest, TheCountAndPointsCheckTheirArgumentsAndDecideTheSceneMembership)
{
    LineRenderer& line = MakeLine();
    EXPECT_EQ(line.GetVertexCount(), 2u) << "a new line runs from (0, 0, 0) to (0, 0, 1)";
    EXPECT_TRUE(line.GetUseWorldSpace());
    ConsoleCapture console;
    // A negative count is reported and then treated as 0. It does not leave the former count of 2
    // in place.
    line.SetVertexCount(-3);
    EXPECT_NE(console.Text().find("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"),
              std::string::npos);
    EXPECT_EQ(line.GetVertexCount(), 0u);
    EXPECT_FALSE(line.GetRenderable());
    // A line needs two points to have a segment, so with 0 or 1 it is not renderable.
    line.SetVertexCount(1);
    EXPECT_FALSE(line.GetRenderable());
    line.SetVertexCount(2);
    line.SetPosition(1, Vector3f(1, 2, 3));
    // Growing keeps the points already set, so point 1 still has y = 2, and the added points start
    // at the origin.
    line.SetVertexCount(4);
    EXPECT_TRUE(line.GetRenderable());
    EXPECT_EQ(line.GetPosition(1).y, 2.0f);
    EXPECT_EQ(line.GetPosition(3).x, 0.0f);
    // The earlier message is cleared so that the search below can match just the one from
    // SetPosition.
    console.Clear();
    // Four points have the indices 0 to 3, which makes 4 the first one out of range.
    line.SetPosition(4, Vector3f(9, 9, 9));
    EXPECT_NE(console.Text().find("LineRenderer.SetPosition index out of bounds!"), std::string::npos);
    EXPECT_TRUE(line.IsBoundsDirty());

    const std::set<std::string>* former = GetFormerFieldNames("LineRenderer", "m_UseWorldSpace");
    ASSERT_NE(former, nullptr);
    EXPECT_EQ(former->count("m_WorldSpace"), 1u) << "data stored as m_WorldSpace loads";
}

TEST_F(LineRendererTest, ALocalLineFollowsItsTransformIntoTheCamerasSpace)
{
    LineRenderer& line = MakeLine();
    line.SetUseWorldSpace(false);
    line.SetVertexCount(3);
    // Point 0 is never set and stays at the origin, where a new line starts, so the points run
    // along x from 0 to 2.
    line.SetPosition(1, Vector3f(1, 0, 0));
    line.SetPosition(2, Vector3f(2, 0, 0));
    static_cast<Transform*>(line.GetGameObject()->GetTransformComponent())->SetPosition(Vector3f(0, 3, 0));
    line.Render(0, AllChannels());
    ASSERT_EQ(Buffer().chunks.size(), 1u);
    const RecordingDynamicVBO::Chunk& chunk = Buffer().chunks[0];
    EXPECT_EQ(chunk.channelMask, kLineVertexChannelMask);
    EXPECT_EQ(chunk.drawMode, DynamicVBO::kDrawTriangleStrip);
    EXPECT_EQ(chunk.vertexCount, 6u);
    EXPECT_EQ(chunk.draws, 1);
    const auto* vertices = reinterpret_cast<const LineVertex*>(chunk.vertices.data());
    // Local (2, 0, 0) is raised by the object's y of 3 to world (2, 3, 0) and then taken into
    // camera space. The ribbon widens equally to both sides, so the midpoint of the last vertex
    // pair is the point itself.
    const Vector3f expected = m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(2, 3, 0));
    EXPECT_NEAR((vertices[4].position.x + vertices[5].position.x) * 0.5f, expected.x, 1e-5f);
    EXPECT_NEAR((vertices[4].position.y + vertices[5].position.y) * 0.5f, expected.y, 1e-5f);
    // The vertices are already in camera space, so the device's world matrix has to be
    // camera-to-world to bring them back. The 64 bytes are its 16 floats.
    EXPECT_EQ(std::memcmp(m_Device.GetWorldMatrix(), m_Camera->GetCameraToWorldMatrix().GetPtr(), 64), 0);

    // The bounds are the local box carried into the world.
    AABB world;
    line.GetWorldAABB(world);
    EXPECT_NEAR(world.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.center.y, 3.0f, 1e-5f);

    std::vector<Vector3f> many(166);
    // One point more than the stack scratch holds, so this draw takes the temporary allocation and
    // still has to deliver 2 * 166 = 332 vertices.
    line.SetVertexCount(166);
    line.Render(0, AllChannels());
    EXPECT_EQ(Buffer().chunks.back().vertexCount, 332u);
    Buffer().acceptChunks = false;
    line.Render(0, AllChannels());
    EXPECT_EQ(Buffer().chunks.size(), 2u) << "a refused chunk draws nothing";
}

class TrailRendererTest : public ParticleRendererTest
{
protected:
    TrailRenderer& MakeTrail()
    {
        GameObject& holder = MakeGameObject("Trail");
        // The object is remembered by ID and not by pointer, because an autodestructing trail can
        // delete it. Each call overwrites the ID, so Step moves the trail made last.
        m_Holder = holder.GetInstanceID();
        return *static_cast<TrailRenderer*>(AddComponentByClassName(&holder, "TrailRenderer"));
    }
    // Looks the object up afresh on each call and dereferences the result unchecked, so it must
    // not be used once the object is gone.
    Transform& Moving() { return *static_cast<Transform*>(DereferencePPtr<GameObject>(m_Holder)->GetTransformComponent()); }
    // Moves the trail's object by (dx, 0, 0), then one frame.
    void Step(float dx)
    {
        Transform& transform = Moving();
        // The move comes before the frame, so the trail finds the object in its new place when it
        // updates.
        transform.SetPosition(transform.GetPosition() + Vector3f(dx, 0, 0));
        RunFrames(1, 0.5f);
    }

    InstanceID m_Holder = 0;
};

TEST_F(TrailRendererTest, AMovingObjectLeavesAPointPerFrameThatExpiresAfterItsTime)
{
    TrailRenderer& trail = MakeTrail();
    trail.SetTime(1.0f);
    RunFrames(1, 0.5f);
    EXPECT_EQ(trail.GetPointCount(), 1u) << "a new trail takes the object's place";
    Step(1.0f);
    Step(1.0f);
    // The points were laid down at 0.5, 1.0 and 1.5 seconds. The oldest is now exactly 1.0 old,
    // which is not yet past the limit.
    EXPECT_EQ(trail.GetPointCount(), 3u);
    // Index 0 is the newest point, at x = 2 after two moves of 1, and the oldest comes last.
    EXPECT_EQ(trail.GetPoint(0).x, 2.0f);
    // At rest: a point exactly m_Time old stays, then they go from the tail.
    RunFrames(1, 0.5f);
    // At 2.0 seconds the first point is 1.5 old and goes, while the second is exactly 1.0 old and
    // stays. Half a second later that one goes too.
    EXPECT_EQ(trail.GetPointCount(), 2u);
    trail.Render(0, AllChannels());
    ASSERT_EQ(Buffer().chunks.size(), 1u);
    EXPECT_EQ(Buffer().chunks[0].vertexCount, 4u);
    const auto* vertices = reinterpret_cast<const LineVertex*>(Buffer().chunks[0].vertices.data());
    EXPECT_EQ(vertices[0].color, ColorRGBA32(255, 255, 255, 255)) << "the head is entry 0";
    EXPECT_EQ(vertices[2].color.a, 0) << "the tail fades towards entry 4";
    RunFrames(1, 0.5f);
    EXPECT_EQ(trail.GetPointCount(), 1u);
    trail.Render(0, AllChannels());
    // The count is still 1 from the draw above, so this call added no chunk.
    EXPECT_EQ(Buffer().chunks.size(), 1u) << "a single point is not drawn";
}

// A time that is no number compares with nothing: kept, no point would ever expire and the trail
// would grow by a point at every move for good. It lets every point go, as a negative time does.
TEST_F(TrailRendererTest, ATimeThatIsNoNumberLetsEveryPointExpireAsANegativeOneDoes)
{
    TrailRenderer& trail = MakeTrail();
    trail.SetTime(std::numeric_limits<float>::quiet_NaN());
    // Four moves would leave four points if none expired, so a count of at most 1 shows that they
    // do.
    for (int i = 0; i < 4; ++i)
        Step(1.0f);
    EXPECT_LE(trail.GetPointCount(), 1u);
    // An age is at least 0, which is already more than -1, so no point can outlast its frame for
    // long.
    trail.SetTime(-1.0f);
    Step(1.0f);
    EXPECT_LE(trail.GetPointCount(), 1u);
}

TEST_F(TrailRendererTest, AnAutodestructingTrailTakesItsObjectOnceItHasFaded)
{
    TrailRenderer& still = MakeTrail();
    still.m_Autodestruct = true;
    // The second MakeTrail overwrites m_Holder, so the first object's ID is kept here for the last
    // check.
    const InstanceID stillHolder = m_Holder;
    TrailRenderer& trail = MakeTrail();
    trail.m_Autodestruct = true;
    trail.SetTime(0.6f);
    RunFrames(1, 0.5f);
    Step(1.0f);
    EXPECT_EQ(trail.GetPointCount(), 2u);
    // The first point is 1.0 old after one of these frames, past its 0.6, and the second follows a
    // frame later. The remaining frame leaves time for the delayed destruction.
    RunFrames(3, 0.5f);
    // By now the reference `trail` points at a destroyed component, so the check goes through the
    // ID alone.
    EXPECT_EQ(DereferencePPtr<GameObject>(m_Holder), nullptr) << "gone at the delayed calls after the fade";
    EXPECT_NE(DereferencePPtr<GameObject>(stillHolder), nullptr) << "a trail that never moved stays";
}

// A stored point or width that is not finite is read as (0, 0, 0) or 1: kept, it would make the
// line's bounds, a trail's bounds and every vertex no numbers.
TEST(StripRendererStoredForm, StoredPointsAndWidthsThatAreNotFiniteAreReadAsFiniteOnes)
{
    using namespace StoredSweep;
    // Each class is paired with the stored floats that feed its geometry. Six paths with three
    // values each make 18 cases, and each case wakes a new object.
    const struct
    {
        ClassID classID;
        std::vector<std::string> paths;
    } classes[] = {
        {LineRenderer::kClassID, {"m_Positions.Array[].x", "m_Positions.Array[].z", "m_Parameters.startWidth",
                                  "m_Parameters.endWidth"}},
        {TrailRenderer::kClassID, {"m_StartWidth", "m_EndWidth"}},
    };
    for (const auto& entry : classes)
    {
        for (const std::string& path : entry.paths)
        {
            for (const HostileValue value : {HostileValue::NaN, HostileValue::PlusInfinity, HostileValue::MinusInfinity})
            {
                SCOPED_TRACE(path + " " + HostileValueName(value));
                StoredObject stored;
                StoredValue after;
                std::string error;
                // A wake that fails leaves nothing worth reading in `after`, so the test stops
                // here with the reported error.
                ASSERT_TRUE(WakeNewWithValue(entry.classID, path, value, stored, after, error)) << error;
                std::vector<FieldSite> afterSites;
                ListFieldSites(after, afterSites);
                for (const FieldSite& field : afterSites)
                {
                    // A find from the back limited to position 0 tests whether the path starts
                    // with that text. All points, parameters and widths are checked, not just the
                    // field that was altered, so damage spreading to a neighbour shows as well.
                    const bool checked = field.path.rfind("m_Positions", 0) == 0 ||
                                         field.path.rfind("m_Parameters", 0) == 0 ||
                                         field.path == "m_StartWidth" || field.path == "m_EndWidth";
                    if (field.kind != FieldKind::Float || !checked)
                        continue;
                    // One field can hold several floats back to back, so the bytes are walked four
                    // at a time. Adding to the offset, instead of subtracting from the size, keeps
                    // the test correct for an empty field.
                    for (size_t offset = 0; offset + 4 <= field.value->bytes.size(); offset += 4)
                    {
                        float number = 0.0f;
                        // The bytes need not be aligned for a float, so the value is copied out
                        // and not read through a cast pointer.
                        std::memcpy(&number, field.value->bytes.data() + offset, 4);
                        EXPECT_TRUE(std::isfinite(number)) << field.path << " is " << number;
                    }
                }
            }
        }
    }
}
}
