// The liquid surface: the strip's columns, vertices and triangles, the waves summed only where the
// camera looks, and a paused surface that keeps its shape.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/LiquidSineWave.h"
#include "ScriptEngine/Mesh.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace liquid_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector3;

class LiquidTest : public hazard_fixture::HazardTest
{
protected:
    // Builds the surface without its strip. SpawnWater is left to the test, which can first change
    // the waves, the depth or the bottom buffer.
    Liquid* MakeSurface(float x)
    {
        RevazErevav::GameObject* object = Object("Surface");
        object->get_transform()->set_position(Vector3(x, 1.0f, 0.0f));
        object->AddComponent<RevazErevav::MeshFilter>();
        object->AddComponent<RevazErevav::MeshRenderer>();
        auto* liquid = object->AddComponent<Liquid>();
        // One wave with its default values: amplitude 1, period 2 and speed 10, the same as Wave
        // below computes.
        liquid->m_defaultSineWaves = ScriptNewArray<LiquidSineWave*>(1);
        (*liquid->m_defaultSineWaves)[0] = ScriptNew<LiquidSineWave>();
        return liquid;
    }

    // The default wave: sin(pi (10 t + x)).
    static float Wave(float t, float x) { return std::sin(std::numbers::pi_v<float> * (10.0f * t + x)); }
};

TEST_F(LiquidTest, AStripOfTwoPointFourUnitsHasTwentyOneColumnsAndFollowsTheWave)
{
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    Liquid* liquid = MakeSurface(1.0f);
    liquid->set_bottomBuffer(0.02f);
    liquid->SpawnWater(2.4f);

    // 2.4 units get the same 20 gaps as 2 units would, stretched from 0.1 to 0.12 each, so the
    // last column still ends exactly at the width.
    ASSERT_EQ(liquid->XPos->GetLength(), 21);
    for (int32_t j = 0; j < 21; ++j)
        EXPECT_NEAR((*liquid->XPos)[j], 1.0f + 0.12f * static_cast<float>(j), 1e-5f) << j;
    EXPECT_NEAR((*liquid->XPos)[20] - (*liquid->XPos)[0], 2.4f, 1e-5f);

    RevazErevav::Mesh* mesh = liquid->get_gameObject()->GetComponent<RevazErevav::MeshFilter>()->get_sharedMesh();
    ASSERT_EQ(mesh, liquid->m_liquidMesh);
    ScriptArrayOf<Vector3>* vertices = mesh->get_vertices();
    // Two vertices a column: the top one at 2j, the bottom one at 2j + 1.
    ASSERT_EQ(vertices->GetLength(), 42);
    for (int32_t j : {0, 7, 20})
    {
        // The vertices are local to the surface while XPos holds world positions. The surface
        // stands at x 1, so the wave is taken at 1 + local; no frame has run yet, so its time is
        // 0.
        const float local = 0.12f * static_cast<float>(j);
        const Vector3 top = (*vertices)[2 * j];
        const Vector3 bottom = (*vertices)[2 * j + 1];
        EXPECT_NEAR(top.x, local, 1e-5f);
        EXPECT_NEAR(top.y, Wave(0.0f, 1.0f + local), 1e-4f) << "the wave at world x";
        EXPECT_EQ(top.z, -1.0f);
        // The bottom lies at -0.5, lowered by the bottom buffer of 0.02.
        EXPECT_NEAR(bottom.y, -0.52f, 1e-6f);
    }
    const RevazErevav::Bounds bounds = mesh->get_bounds();
    EXPECT_NEAR(bounds.get_center().x, 1.2f, 1e-6f);
    EXPECT_NEAR(bounds.get_size().z, 2.0f, 1e-6f);
}

TEST_F(LiquidTest, AWidthNoStripCanHoldIsHeldToWhatOneStripHolds)
{
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    struct Case
    {
        float width;
        int32_t columns;
    };
    // 32491 columns make 64982 vertices, and ten more columns would make 65002, over the limit of
    // 65000. A negative width and NaN both fall back to a single column.
    for (const Case c : {Case{1.0e9f, 32491}, Case{-3.0f, 1}, Case{std::nanf(""), 1}})
    {
        SCOPED_TRACE(c.width);
        Liquid* liquid = MakeSurface(1.0f);
        // A new capture for each case, so a message from an earlier width cannot satisfy this one.
        ConsoleCapture console;
        liquid->SpawnWater(c.width);
        EXPECT_NE(console.Text().find("cannot span a width of"), std::string::npos) << console.Text();
        ASSERT_EQ(liquid->XPos->GetLength(), c.columns);
        // Every thousandth column is enough for the long strip, and the first is checked in each
        // case. With one column there are no gaps, so a spacing computed as width over gaps would
        // not be finite.
        for (int32_t j = 0; j < c.columns; j += 1000)
            EXPECT_TRUE(std::isfinite((*liquid->XPos)[j]));
        EXPECT_LE(liquid->m_liquidMesh->get_vertices()->GetLength(), 65000);
    }
}

TEST_F(LiquidTest, OnlyColumnsNearTheViewMoveAndAPausedSurfaceKeepsItsShape)
{
    // The view ends at x 8; the strip runs from 7.25 to 9.25.
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    StartClock();
    // With 21 columns 0.1 apart, column 8 stands at 8.05 and column 9 at 8.15, on either side of
    // the limit at 8.1.
    Liquid* liquid = MakeSurface(7.25f);
    liquid->SpawnWater(2.0f);
    RunFrames(2);
    const float t = liquid->m_time;
    ASSERT_GT(t, 0.0f);
    // Fetches the vertices anew on each call, so every check sees the mesh as the latest frame
    // left it.
    const auto top = [&](int32_t j) {
        auto* filter = liquid->get_gameObject()->GetComponent<RevazErevav::MeshFilter>();
        return (*filter->get_sharedMesh()->get_vertices())[2 * j].y;
    };
    EXPECT_NEAR(top(8), Wave(t, 8.05f), 1e-4f) << "within 0.1 of the view's edge";
    // This column was last computed by SpawnWater at time 0 and no frame has touched it since.
    EXPECT_NEAR(top(9), Wave(0.0f, 8.15f), 1e-4f) << "out of view: its first height";

    liquid->set_isPaused(true);
    RunFrames(3);
    // The surface keeps its own time, which must stand still too, or the waves would jump when the
    // pause ends.
    EXPECT_EQ(liquid->m_time, t);
    EXPECT_NEAR(top(5), Wave(t, 7.75f), 1e-4f);

    // Columns that come into view jump to the wave of now; those still out keep their height.
    liquid->set_isPaused(false);
    // Moves the sampling positions one unit left instead of moving the camera. Column 9 goes from
    // 8.15 to 7.15, into view; column 20 goes from 9.25 to 8.25, still beyond 8.1 and so still at
    // the height for 9.25.
    for (int32_t j = 0; j < liquid->XPos->GetLength(); ++j)
        (*liquid->XPos)[j] -= 1.0f;
    RunFrame();
    const float now = liquid->m_time;
    EXPECT_NEAR(top(9), Wave(now, 7.15f), 1e-4f);
    EXPECT_NEAR(top(20), Wave(0.0f, 9.25f), 1e-4f) << "8.25 is out of view still";
}

TEST_F(LiquidTest, WavesWithoutAPositivePeriodAddNothing)
{
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    Liquid* liquid = MakeSurface(0.0f);
    auto* flat = ScriptNew<LiquidSineWave>();
    // A wave divides by its period, so 0 must be left out before the division.
    flat->period = 0.0f;
    auto* backwards = ScriptNew<LiquidSineWave>();
    backwards->period = -2.0f;
    auto* half = ScriptNew<LiquidSineWave>();
    half->amplitude = 0.5f;
    liquid->m_defaultSineWaves = ScriptNewArray<LiquidSineWave*>(3);
    (*liquid->m_defaultSineWaves)[0] = flat;
    (*liquid->m_defaultSineWaves)[1] = backwards;
    (*liquid->m_defaultSineWaves)[2] = half;
    // At time 0 the remaining wave gives 0.5 sin(pi 0.5) = 0.5, so any share from the other two
    // would show.
    EXPECT_NEAR(liquid->TotalSineWave(0.5f), 0.5f, 1e-6f);
    liquid->m_defaultSineWaves = nullptr;
    EXPECT_EQ(liquid->TotalSineWave(0.5f), 0.0f);
}

// Stored waves or a depth that are no finite numbers would give the strip NaN or infinite vertices:
// each is named, the waves add nothing and the depth takes -1, so the surface stays drawable.
TEST_F(LiquidTest, StoredWavesAndADepthThatAreNoFiniteNumbersLeaveTheStripFinite)
{
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    StartClock();
    Liquid* liquid = MakeSurface(0.0f);
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    auto wave = [](float speed, float amplitude, float period) {
        auto* made = ScriptNew<LiquidSineWave>();
        made->speed = speed;
        made->amplitude = amplitude;
        made->period = period;
        return made;
    };
    // Each of the first four breaks one value: speed NaN, amplitude infinite, speed infinite,
    // period NaN. The fifth is the default wave and must survive beside them.
    const LiquidSineWave* waves[] = {wave(nan, 1.0f, 2.0f), wave(10.0f, inf, 2.0f), wave(inf, 1.0f, 2.0f),
                                     wave(10.0f, 1.0f, nan), wave(10.0f, 1.0f, 2.0f)};
    liquid->m_defaultSineWaves = ScriptNewArray<LiquidSineWave*>(5);
    for (int32_t i = 0; i < 5; ++i)
        (*liquid->m_defaultSineWaves)[i] = const_cast<LiquidSineWave*>(waves[i]);
    // Set before SpawnWater, which builds the vertices from it.
    liquid->Z = nan;
    ConsoleCapture console;
    liquid->SpawnWater(1.0f);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NE(console.Text().find("Liquid Surface has a wave " + std::to_string(i) +
                                      " whose speed, amplitude or period is no finite number; it adds nothing"),
                  std::string::npos)
            << console.Text();
    // The space after the 4 ends the number, so the search matches this index alone.
    EXPECT_EQ(console.Text().find("has a wave 4 "), std::string::npos) << "the sound wave is not named";
    EXPECT_NE(console.Text().find("Liquid Surface has a depth Z of NaN; it takes -1"), std::string::npos)
        << console.Text();

    // The frames move the time off 0, so the waves summed on update are tested as well as those of
    // the first build.
    RunFrames(3);
    ASSERT_GT(liquid->m_time, 0.0f);
    ScriptArrayOf<Vector3>* vertices = liquid->m_liquidMesh->get_vertices();
    for (int32_t j = 0; j < 11; ++j)
    {
        const Vector3 top = (*vertices)[2 * j];
        // The surface stands at x 0, so local and world x agree: 11 columns, 0.1 apart.
        EXPECT_NEAR(top.y, Wave(liquid->m_time, 0.1f * static_cast<float>(j)), 1e-4f) << "only the sound wave, " << j;
        EXPECT_EQ(top.z, -1.0f) << j;
        EXPECT_EQ((*vertices)[2 * j + 1].z, -1.0f) << j;
    }
    EXPECT_TRUE(std::isfinite(liquid->m_liquidMesh->get_bounds().get_size().z));
}
}

