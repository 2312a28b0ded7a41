// Steam columns over real physics on the game clock: a column grows by its speed times the frame
// time and rests on a ceiling, retracts without ever a negative length, restarts at the mouth, is
// cut by a blocker that comes into it (in any of the four directions, the right-facing one over its
// whole length too), is clamped only at its far end, tells its vent of each change of overlap with
// the hero once, and a vertical column warns about any other direction but grows up.
#include <cmath>
#include <vector>

#include "Game/Doodads/RotatableSteam.h"
#include "Game/Doodads/UnderwaterBubbles.h"
#include "Game/Doodads/VerticalSteam.h"
#include "Game/Framework/CvCallback.h"
#include "Game/World/RoomWater.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace steam_columns_tests
{
using namespace Corvane::Speck;
using RevazErevav::Bounds;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The callback handed to each column is a plain function, so what it hears is collected at
// namespace scope. Tests compare the whole list, which checks the number and the order of the
// calls together; SetUp empties it so that no test sees the calls of the one before.
std::vector<bool> g_Calls;

// The callback itself is ignored; the flag alone is kept, true when the overlap with the hero
// begins and false when it ends.
void NoteCall(const CvCallback&, bool triggering)
{
    g_Calls.push_back(triggering);
}

class SteamColumnTest : public hazard_fixture::HazardTest
{
protected:
    // The universe and the water box are static data shared with other tests. Both are saved here,
    // and the universe is set to null so that a column finds no active room unless a test builds
    // one.
    void SetUp() override
    {
        HazardTest::SetUp();
        m_SavedUniverse = Universe::instance;
        Universe::instance = nullptr;
        m_SavedWater = RoomWater::m_boxCollider.Get();
        g_Calls.clear();
        StartClock();
    }
    void TearDown() override
    {
        // The base teardown runs first and the statics are put back last, so nothing done while
        // the fixture's objects go can overwrite the restored values.
        HazardTest::TearDown();
        Universe::instance = m_SavedUniverse;
        RoomWater::m_boxCollider = m_SavedWater;
    }

    // Layer 10 is the one layer in the mask that Column() gives its steam. A wall on another layer
    // would not be in that mask. The position is the centre, so each face lies half the size away
    // from it.
    static GameObject* Wall(float x, float y, float width, float height)
    {
        GameObject* object = Object("Wall");
        object->set_layer(10);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(width, height, 1.0f));
        return object;
    }

    template <class T = RotatableSteam>
    static T* Column(Vector2 direction, Vector2 at = Vector2(0.0f, 0.0f))
    {
        GameObject* object = Object("Steam");
        object->get_transform()->set_position(Vector3(at.x, at.y, 0.0f));
        auto* steam = object->AddComponent<T>();
        // The mask has to be set before Init, because Init already looks for a wall near the
        // mouth. The column comes back initialised but not yet running.
        steam->blockingLayers = RevazErevav::LayerMask{1 << 10};
        steam->Init(direction, CvCallback::Make(&NoteCall));
        return steam;
    }

    // The expected travel of an end in the current frame. The 10 is the speed Column() leaves at
    // its default; at 30 frames a second this gives a third of a unit a frame, so 12 frames make 4
    // units.
    static float Step() { return 10.0f * GameTime::get_deltaTime(); }

private:
    // Static rather than per test: tests run one after another, so one saved value is enough, and
    // the collector scans static data.
    static inline Universe* m_SavedUniverse = nullptr;
    static inline RevazErevav::BoxCollider* m_SavedWater = nullptr;
};

TEST_F(SteamColumnTest, AnUpwardColumnRestsOnItsCeilingRetractsAndRestartsAtTheMouth)
{
    Wall(0.0f, 3.5f, 4.0f, 1.0f);  // its underside 3 above the mouth
    RotatableSteam* steam = Column(Vector2(0.0f, 1.0f));
    steam->set_isRunning(true);
    float top = steam->get_bounds().get_max().y;
    int frames = 0;
    // The frame limit makes a column that does not grow fail the checks below instead of looping
    // for ever. At a third of a unit a frame, 3 units take about 9 frames.
    while (top < 3.0f && frames++ < 30)
    {
        RunFrame();
        const float now = steam->get_bounds().get_max().y;
        // The step that reaches the ceiling may be cut short, so a full step is expected just of
        // frames that end below it.
        if (now < 3.0f)
        {
            EXPECT_NEAR(now - top, Step(), 1e-4f) << "frame " << frames;
        }
        top = now;
    }
    RunFrames(3);
    EXPECT_FLOAT_EQ(steam->get_bounds().get_max().y, 3.0f) << "resting on the ceiling";
    EXPECT_FLOAT_EQ(steam->get_bounds().get_min().y, 0.0f);

    steam->set_isRunning(false);
    float bottom = 0.0f;
    // Fifteen frames are worth 5 units of travel, more than the 3 units of the column, so the last
    // frames run on a column that is already empty and would show a negative length.
    for (int i = 0; i < 15; ++i)
    {
        RunFrame();
        const Bounds box = steam->get_bounds();
        EXPECT_GE(box.get_size().y, 0.0f);
        if (box.get_min().y < 3.0f)
        {
            EXPECT_NEAR(box.get_min().y - bottom, Step(), 1e-4f) << "the bottom follows";
        }
        bottom = box.get_min().y;
    }
    EXPECT_FLOAT_EQ(steam->get_bounds().get_min().y, 3.0f);
    EXPECT_FLOAT_EQ(steam->get_bounds().get_size().y, 0.0f);

    // No frame runs between the switch and the checks: switching on must itself bring the box
    // back, with no height but its full width of 2.
    steam->set_isRunning(true);
    EXPECT_EQ(steam->get_bounds().get_center(), Vector3(0.0f, 0.0f, 0.0f)) << "back at the mouth";
    EXPECT_EQ(steam->get_bounds().get_size(), Vector3(2.0f, 0.0f, 1.0f));
}

TEST_F(SteamColumnTest, ABlockerComingIntoARetractingColumnCutsItsNearEnd)
{
    // Columns grown 4 long in open space, then switched off; a box comes into the first
    // quarter by the mouth. The right-facing rule looks back over the whole length too.
    const struct
    {
        Vector2 direction;
        // The blocker is one unit thick along the axis and centred half a unit from the mouth, so
        // it fills the stretch from 0 to 1 and its far face gives the cut: 0.5 + 0.5 = 1.
        Vector3 blocker;
        float cut;  // the near end's new coordinate on the axis
    } cases[] = {
        {Vector2(0.0f, 1.0f), Vector3(0.0f, 0.5f, 0.0f), 1.0f},
        {Vector2(0.0f, -1.0f), Vector3(0.0f, -0.5f, 0.0f), -1.0f},
        {Vector2(1.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f), 1.0f},
        {Vector2(-1.0f, 0.0f), Vector3(-0.5f, 0.0f, 0.0f), -1.0f},
    };
    for (const auto& c : cases)
    {
        RotatableSteam* steam = Column(c.direction);
        steam->set_isRunning(true);
        const bool vertical = c.direction.x == 0.0f;
        for (int i = 0; i < 30 && (vertical ? steam->get_bounds().get_size().y : steam->get_bounds().get_size().x) < 4.0f; ++i)
            RunFrame();
        steam->set_isRunning(false);
        // The wall appears after the switch off and before the next frame, so it meets a column
        // still starting at its mouth. Retraction alone would move the near end by about a third
        // of a unit in that frame; finding it at 1 shows the cut. The wall is 3 across, wider than
        // the column's 2.
        GameObject* blocker = Wall(c.blocker.x, c.blocker.y, vertical ? 3.0f : 1.0f, vertical ? 1.0f : 3.0f);
        RunFrame();
        const Bounds box = steam->get_bounds();
        // The near end is the lower bound of a column growing towards positive coordinates and the
        // upper bound of one growing towards negative ones. The sign of the cut tells which.
        const float nearEnd = c.cut > 0.0f ? (vertical ? box.get_min().y : box.get_min().x)
                                           : (vertical ? box.get_max().y : box.get_max().x);
        EXPECT_NEAR(nearEnd, c.cut, 1e-4f) << c.direction.x << ", " << c.direction.y;
        // Both go at once rather than at the end of a frame, since the next case puts its column
        // on the same mouth.
        RevazErevav::Object::DestroyImmediate(steam->get_gameObject());
        RevazErevav::Object::DestroyImmediate(blocker);
    }
}

TEST_F(SteamColumnTest, DirectionsClampsAndAColumnThatStartsAgainstAWall)
{
    const struct
    {
        Vector2 v;
        // A diagonal of equal parts counts as vertical, and so does the zero vector, which gives
        // Up. A small tilt such as (1, 0.1) keeps the larger axis.
        RotatableSteam::Direction axis;
    } directions[] = {{Vector2(0.7f, 0.7f), RotatableSteam::Direction::Up},
                      {Vector2(-0.7f, -0.7f), RotatableSteam::Direction::Down},
                      {Vector2(-1.0f, 0.0f), RotatableSteam::Direction::Left},
                      {Vector2(1.0f, 0.1f), RotatableSteam::Direction::Right},
                      {Vector2(0.0f, 0.0f), RotatableSteam::Direction::Up}};
    for (const auto& d : directions)
        EXPECT_EQ(RotatableSteam::DetermineAxisDirection(d.v), d.axis) << d.v.x << ", " << d.v.y;

    // A mouth half a unit in front of a wall starts on the wall's face.
    Wall(-1.0f, 0.0f, 1.0f, 4.0f);  // its right face at x -0.5
    // The wall lies behind the mouth, on the side away from the flow. The box starts at its face
    // plus a gap of 0.0001, which is read before any frame has run.
    RotatableSteam* steam = Column(Vector2(1.0f, 0.0f));
    EXPECT_NEAR(steam->get_bounds().get_center().x, -0.5f + 0.0001f, 1e-6f);
    // Centre 2 and size 4 make the box run from x 0 to 4. A clamp at 6 must not lengthen it, and a
    // clamp at 3 shortens it whatever the other coordinate, here 9, may be.
    steam->set_bounds(Bounds(Vector3(2.0f, 0.0f, 0.0f), Vector3(4.0f, 2.0f, 1.0f)));
    steam->ClampFarBounds(Vector2(6.0f, 0.0f));
    EXPECT_FLOAT_EQ(steam->get_bounds().get_max().x, 4.0f) << "a point beyond the far end";
    steam->ClampFarBounds(Vector2(3.0f, 9.0f));
    EXPECT_FLOAT_EQ(steam->get_bounds().get_max().x, 3.0f);
    EXPECT_FLOAT_EQ(steam->get_bounds().get_min().x, 0.0f) << "the mouth stays";
}

TEST_F(SteamColumnTest, TheVentHearsEachChangeOfOverlapWithTheHeroOnce)
{
    StartHero(0.0f, 1.0f);
    RotatableSteam* steam = Column(Vector2(0.0f, 1.0f));
    steam->set_isRunning(true);
    RunFrames(12);  // 4 tall, over the hero from 1 to 3 up
    EXPECT_EQ(g_Calls, std::vector<bool>{true}) << "several frames of overlap, one call";
    steam->set_isRunning(false);
    RunFrames(12);
    EXPECT_EQ(g_Calls, (std::vector<bool>{true, false}));
    steam->set_isRunning(true);
    RunFrames(12);
    // No frame follows, so the closing false has to come from disabling the column, not from its
    // next update.
    steam->set_enabled(false);
    EXPECT_EQ(g_Calls, (std::vector<bool>{true, false, true, false})) << "switched off with its vent";
}

TEST_F(SteamColumnTest, AVerticalColumnWarnsAboutAnotherDirectionAndGrowsUp)
{
    ConsoleCapture console;
    VerticalSteam* steam = Column<VerticalSteam>(Vector2(1.0f, 0.0f), Vector2(3.0f, 0.0f));
    // The text stops after the first digit, so the test does not depend on how the vector's
    // numbers are formatted.
    EXPECT_NE(console.Text().find(" VerticalSteam is expecting to move only up! Instead, got direction (1"),
              std::string::npos)
        << console.Text();
    steam->set_isRunning(true);
    RunFrames(3);
    const Bounds box = steam->get_bounds();
    EXPECT_FLOAT_EQ(box.get_min().y, 0.0f);
    EXPECT_GT(box.get_max().y, 0.5f);
    EXPECT_FLOAT_EQ(box.get_center().x, 3.0f);
    EXPECT_FLOAT_EQ(box.get_size().x, 2.0f);
}

TEST_F(SteamColumnTest, BubblesStopAtTheActiveRoomsWaterSurface)
{
    GameObject* universeObject = Object("Universe");
    universeObject->SetActive(false);
    auto* universe = universeObject->AddComponent<Universe>();
    auto* world = universeObject->AddComponent<World>();
    GameObject* roomObject = Object("Room");
    roomObject->SetActive(false);
    auto* room = roomObject->AddComponent<SpeckRoom>();
    world->m_activeRoom = room;
    universe->m_frontWorld = world;
    Universe::instance = universe;

    UnderwaterBubbles* bubbles = Column<UnderwaterBubbles>(Vector2(0.0f, 1.0f));
    bubbles->set_isRunning(true);
    RunFrames(20);
    EXPECT_GT(bubbles->get_bounds().get_max().y, 5.0f) << "a room without water";

    GameObject* water = Object("Water");
    // Centre 1 plus half the height of 6 puts the surface at 4. The column has already passed 5,
    // so a single frame has to pull it back.
    water->get_transform()->set_position(Vector3(0.0f, 1.0f, 0.0f));
    auto* box = water->AddComponent<RevazErevav::BoxCollider>();
    box->set_size(Vector3(10.0f, 6.0f, 1.0f));  // its top at 4
    RoomWater::m_boxCollider = box;
    room->m_water = water->AddComponent<RoomWater>();
    // Set on both sides of adding the component, so the static refers to this box during the
    // adding and after it.
    RoomWater::m_boxCollider = box;
    RunFrame();
    EXPECT_FLOAT_EQ(bubbles->get_bounds().get_max().y, 4.0f);
}

TEST_F(SteamColumnTest, ASpeedThatIsNotFiniteIsToldAndTheColumnStaysAtItsMouth)
{
    const float speeds[] = {NAN, INFINITY, -INFINITY};
    for (float speed : speeds)
    {
        ConsoleCapture console;
        GameObject* rotatable = Object("Steam");
        auto* sideways = rotatable->AddComponent<RotatableSteam>();
        // The speed must be in place before Init, which is why these columns are not built with
        // Column().
        sideways->speed = speed;
        sideways->Init(Vector2(1.0f, 0.0f), CvCallback::Make(&NoteCall));
        GameObject* vertical = Object("Steam");
        vertical->get_transform()->set_position(Vector3(5.0f, 0.0f, 0.0f));
        auto* upward = vertical->AddComponent<VerticalSteam>();
        upward->speed = speed;
        upward->Init(Vector2(0.0f, 1.0f), CvCallback::Make(&NoteCall));
        sideways->set_isRunning(true);
        upward->set_isRunning(true);
        RunFrames(3);
        sideways->set_isRunning(false);
        upward->set_isRunning(false);
        RunFrames(3);
        // The two pointers have different types, and a braced list needs one common type, hence
        // the casts.
        for (BaseSteam* steam : {static_cast<BaseSteam*>(sideways), static_cast<BaseSteam*>(upward)})
        {
            const Bounds box = steam->get_bounds();
            EXPECT_TRUE(std::isfinite(box.get_min().x) && std::isfinite(box.get_min().y) &&
                        std::isfinite(box.get_max().x) && std::isfinite(box.get_max().y))
                << "speed " << speed;
            // One column lies along x and the other along y. A length of zero on either axis makes
            // the product zero, so one check serves both.
            EXPECT_FLOAT_EQ(box.get_size().x * box.get_size().y, 0.0f) << "at its mouth, speed " << speed;
        }
        EXPECT_NE(console.Text().find("; it stays at its mouth."), std::string::npos) << speed;
    }
}
}
