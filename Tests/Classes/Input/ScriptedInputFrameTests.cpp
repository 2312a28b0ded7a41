// The application controller with a scripted input feed: the frame step reaches the engine at
// launch, and each frame's input reaches the engine through the host's own key handler after the
// frame before it and before that frame's input step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostEvents.h"
#include "Platform/Host/ScriptedInput.h"
#include "Platform/HostInput/HostInput.h"
#include "Tests/Classes/HostTestFixture.h"

namespace
{
class ScriptedInputFrameTest : public HostTest
{
protected:
    void TearDown() override
    {
        HostTest::TearDown();
        SetKeyStateHandler(nullptr);
    }

    // One display-link tick and the turn that runs its frame; the calls it brought.
    std::vector<std::string> RunFrame()
    {
        const size_t mark = recording.calls.size();
        controller->displayLink()->Refresh();
        controller->displayLink()->Refresh();
        application->RunOneTurn();
        return std::vector<std::string>(recording.calls.begin() + static_cast<std::ptrdiff_t>(mark),
                                        recording.calls.end());
    }
};
} // namespace

TEST_F(ScriptedInputFrameTest, EachFramesInputArrivesBetweenTheFrameBeforeAndItsInputStep)
{
    ScriptedInputFeed feed;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(R"({"events": [
        {"frame": 3, "key": "space", "action": "down"},
        {"frame": 4, "key": "space", "action": "up"},
        {"frame": 5, "key": "a", "action": "down"}]})",
                                   "feed.json", feed, error))
        << error;
    ScriptedInput input(std::move(feed), 0.05);
    ScopedHostEventHandler keys(HandleHostKeyEvent);
    SetKeyStateHandler([this](int key, bool down)
                       { recording.calls.push_back("key " + std::to_string(key) + (down ? " down" : " up")); });
    options.frameTime = 0.05f;
    options.scriptedInput = &input;
    options.frameLimit = 4;

    // The launch sets the step once the engine is up; the start-up runs frames 1 and 2.
    StartHost();
    ASSERT_EQ(controller->framesRun(), kFirstScriptedInputFrame - 1);
    const std::vector<std::string>& calls = recording.calls;
    const auto initEngine = std::find(calls.begin(), calls.end(), "InitEngine");
    ASSERT_NE(initEngine, calls.end());
    EXPECT_EQ(*(initEngine + 1), "SetFrameTimeStep(0.050000)");

    EXPECT_EQ(RunFrame(), (std::vector<std::string>{"key 32 down", "ProcessInput", "RunFrame"}));
    // The last frame pushes no more input: the run ends at its turn.
    EXPECT_EQ(RunFrame(), (std::vector<std::string>{"key 32 up", "ProcessInput", "RunFrame", "Shutdown"}));
    EXPECT_EQ(controller->framesRun(), 4);
    EXPECT_EQ(input.GetNextFrame(), 5);
}
