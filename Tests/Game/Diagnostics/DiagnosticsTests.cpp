// The diagnostics: the stopwatch that records nothing and its report action, the frame-rate
// display of debug builds, the contact logger's lines and the window that keeps 16:9.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "Game/Diagnostics/DebugStopwatch.h"
#include "Game/Diagnostics/DebugStopwatchReportAction.h"
#include "Game/Diagnostics/DisplayContacts.h"
#include "Game/Diagnostics/FrameRateDisplay.h"
#include "Game/Diagnostics/FullScreenWindowedTest.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/settings/BuildSettings.h"
#include "ScriptEngine/LayerMask.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace diagnostics_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// The fixture puts its own BuildSettings into the manager context, and the frame-rate test flips
// isDebugBuild there to play both kinds of build. The stopwatch and contact tests call the code
// directly and judge it by the captured console text. The window test needs no fixture: it feeds
// sizes from a table to a static function.
class DiagnosticsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_PreviousSettings = GetManagerPointerFromContext(kBuildSettingsSlot);
        m_Settings = CreateObjectOfType<BuildSettings>();
        SetManagerInContext(kBuildSettingsSlot, m_Settings);
    }

    void TearDown() override
    {
        // Restored before the destruction below, so the slot never refers to a dead object.
        SetManagerInContext(kBuildSettingsSlot, m_PreviousSettings);
        DestroySingleObject(m_Settings);
        LevelFramesTest::TearDown();
    }

    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // occurs twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    BuildSettings* m_Settings = nullptr;
    ::Object* m_PreviousSettings = nullptr;
};

TEST_F(DiagnosticsTest, TheStopwatchKeepsNothingAndItsReportActionFinishesOnEntry)
{
    ConsoleCapture console;
    DebugStopwatch::Clear();
    DebugStopwatch::Mark(Framework::Text("room change"));
    DebugStopwatch::Report();
    // Still 0 after a Mark, so marks are dropped and not merely left out of the report.
    EXPECT_EQ(DebugStopwatch::get_count(), 0);
    auto* action = ScriptNew<DebugStopwatchReportAction>();
    action->OnEnter();
    EXPECT_TRUE(action->get_Finished());
    EXPECT_EQ(console.Text(), "") << "reporting shows nothing";
}

TEST_F(DiagnosticsTest, TheFrameRateDisplayStaysInDebugBuildsOnly)
{
    for (const bool debugBuild : {true, false})
    {
        m_Settings->isDebugBuild = debugBuild;
        // A new object each round, because the release round ends with its object destroyed.
        SE::GameObject* object = Object("FrameRate");
        object->AddComponent<FrameRateDisplay>();
        RunFrame();
        EXPECT_EQ(Framework::IsAlive(object), debugBuild) << debugBuild;
        // Only the debug round leaves an object behind; it is removed so that two displays never
        // run together.
        if (debugBuild)
            SE::Object::DestroyImmediate(object);
    }
}

TEST_F(DiagnosticsTest, ContactsAreLoggedWithBothLayersAndAStayingCollisionLogsEachStep)
{
    SE::GameObject* object = Object("Crate");
    auto* contacts = object->AddComponent<DisplayContacts>();
    SE::GameObject* other = Object("Floor");
    // Moved off layer 0, so the two layer names in the line come from different layers and their
    // order is checked.
    other->set_layer(4);
    auto* floor = other->AddComponent<SE::BoxCollider>();
    // The names are looked up rather than written out, so the test follows the layer setup of the
    // project.
    const std::string layers = "), that is layers " + Framework::Utf8(SE::LayerMask::LayerToName(0)) + " and " +
                               Framework::Utf8(SE::LayerMask::LayerToName(4));

    ConsoleCapture console;
    contacts->OnTriggerEnter(floor);
    // The line starts with the fixed frame count; no frame runs between the call and this check,
    // so the number is still the same.
    EXPECT_NE(console.Text().find(std::to_string(GameTime::get_fixedFrameCount()) + " Crate.OnTriggerEnter(Floor" +
                                  layers),
              std::string::npos)
        << console.Text();

    auto* collision = ScriptNew<SE::Collision>();
    collision->m_Collider = floor;
    // Two contact points, yet three calls must log three lines: one for each call, not one for
    // each contact.
    collision->m_Contacts = ScriptNewArray<SE::ContactPoint>(2);
    console.Clear();
    for (int step = 0; step < 3; ++step)
        contacts->OnCollisionStay(collision);
    contacts->OnCollisionExit(collision);
    EXPECT_EQ(Count(console.Text(), " Crate.OnCollisionStay(Floor" + layers), 3u);
    EXPECT_EQ(Count(console.Text(), " Crate.OnCollisionExit(Floor" + layers), 1u);
}

TEST(WindowAspect, ADraggedWindowKeepsSixteenByNineWhicheverSideMoved)
{
    using Size = std::optional<std::pair<int32_t, int32_t>>;
    struct Case
    {
        int32_t lastWidth, lastHeight, width, height;
        Size expected;
    };
    // A moved width sets the height: 1200 x 9 / 16 = 675. If only the height moved it sets the
    // width: 700 x 16 / 9 = 1244.4, rounded to 1244. An unchanged size gives nullopt, meaning
    // there is nothing to correct.
    const Case cases[] = {
        {1000, 563, 1200, 563, std::pair{1200, 675}},
        {1200, 675, 1200, 700, std::pair{1244, 700}},
        {1200, 675, 1210, 700, std::pair{1210, 681}}, // 680.625: the width wins when both move
        {1200, 675, 1200, 675, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tests::FullScreenWindowedTest::KeepSixteenByNine(c.lastWidth, c.lastHeight, c.width, c.height),
                  c.expected)
            << c.width << "x" << c.height;
}
}
