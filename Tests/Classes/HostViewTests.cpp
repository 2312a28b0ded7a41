#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Darev/DisplayManager.h"
#include "Classes/HostOptions.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Tests/Classes/HostTestFixture.h"
#include "Tests/Support/TestPaths.h"

TEST_F(HostTest, ViewReportsItsPixelSizeTruncatedAndPortraitBeforeTheFirstRotation)
{
    MakeController();
    DarevView points({375, 667}, 2);
    EXPECT_EQ(recording.systemWidth, 750);
    EXPECT_EQ(recording.systemHeight, 1334);
    EXPECT_EQ(recording.surfaceOrientation, 1);

    DarevView fraction({100.7, 50}, 1);
    EXPECT_EQ(recording.systemWidth, 100);

    // An unchanged layout reports again but asks for no rebuild; a new size does.
    fraction.layoutSubviews();
    EXPECT_FALSE(fraction.recreateView());
    fraction.view.bounds = {200, 50};
    fraction.willRotateTo(3);
    fraction.layoutSubviews();
    EXPECT_TRUE(fraction.recreateView());
    EXPECT_EQ(recording.surfaceOrientation, 3);
}

TEST_F(HostTest, ViewControllersAnswerTheSupportedOrientationMask)
{
    MakeController();
    struct Case
    {
        int requested;
        int allowed;
        unsigned mask;
    };
    // Auto-rotation over portrait and landscape left: 2 | 8.
    for (const Case& c : {Case{5, 1 | 4, 10}, Case{5, 15, 30}, Case{2, 15, 4}, Case{0, 15, 2}})
    {
        recording.requestedOrientation = c.requested;
        recording.allowedOrientationMask = c.allowed;
        EXPECT_EQ(DarevDefaultViewController().supportedInterfaceOrientations(), c.mask) << "requested " << c.requested;
    }
    EXPECT_EQ(DarevLandscapeLeftOnlyViewController().supportedInterfaceOrientations(), 8u);
    EXPECT_EQ(DarevPortraitOnlyViewController().supportedInterfaceOrientations(), 2u);
}

TEST_F(HostTest, ForcedLandscapeSwapsTheViewAndRebuildsTheSurface)
{
    StartHost();
    recording.requestedOrientation = 3;
    controller->repaint();
    EXPECT_EQ(controller->darevView()->contentOrientation(), 3);
    EXPECT_EQ(recording.systemWidth, 1334);
    EXPECT_EQ(recording.systemHeight, 750);
    EXPECT_EQ(controller->mainDisplay()->surface()->systemWidth, 1334u);
    EXPECT_EQ(controller->rootViewController()->supportedInterfaceOrientations(), 8u);
}

TEST_F(HostTest, AResizedWindowRebuildsTheSurfaceAtTheNextRepaint)
{
    StartHost();
    controller->WindowResized(400, 300);
    EXPECT_TRUE(controller->darevView()->recreateView());
    controller->repaint();
    EXPECT_FALSE(controller->darevView()->recreateView());
    EXPECT_EQ(controller->mainDisplay()->surface()->systemWidth, 800u);
    EXPECT_EQ(controller->mainDisplay()->surface()->systemHeight, 600u);
    EXPECT_EQ(recording.systemWidth, 800);
}

TEST(HostOptions, ParsesTheHostSwitchesAndPassesTheRestOn)
{
    const char* argv[] = {"brambleton", "--headless", "--frames", "3",    "-batchmode",   "--screenshot", "a.png",
                          "--size",     "640x960",    "--bundle", "/b",   "--metal",      "--input",      "feed.json",
                          "--frame-time", "0.0333333"};
    HostOptions options;
    std::string error;
    EXPECT_FALSE(options.metal);
    ASSERT_TRUE(ParseHostOptions(16, argv, options, error)) << error;
    EXPECT_EQ(options.inputPath, "feed.json");
    EXPECT_EQ(options.frameTime, 0.0333333);
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.metal);
    EXPECT_EQ(options.frames, 3);
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 960);
    EXPECT_EQ(options.bundlePath, "/b");
    EXPECT_EQ(options.engineArguments, (std::vector<std::string>{"brambleton", "-batchmode"}));

    const char* shots[] = {"brambleton", "--screenshot-at", "120:title.png", "--screenshot-at", "30:a:b.png"};
    HostOptions shotOptions;
    ASSERT_TRUE(ParseHostOptions(5, shots, shotOptions, error)) << error;
    EXPECT_EQ(shotOptions.screenshotsAt,
              (std::vector<std::pair<int, std::string>>{{120, "title.png"}, {30, "a:b.png"}}));

    const char* relative[] = {"brambleton", "--bundle", "data/../build"};
    ASSERT_TRUE(ParseHostOptions(3, relative, options, error)) << error;
    EXPECT_EQ(options.bundlePath, (std::filesystem::current_path() / "build").string());

    struct Case
    {
        std::vector<const char*> arguments;
        const char* error;
    };
    for (const Case& c : {Case{{"b", "--frames", "0"}, "--frames needs a positive number, not \"0\""},
                          Case{{"b", "--frames"}, "--frames needs a value"},
                          Case{{"b", "--size", "640"}, "--size needs WIDTHxHEIGHT, not \"640\""},
                          Case{{"b", "--size", "x9"}, "--size needs WIDTHxHEIGHT, not \"x9\""},
                          Case{{"b", "--frame", "10"}, "unknown switch \"--frame\""},
                          Case{{"b", "--input"}, "--input needs a value"},
                          Case{{"b", "--frame-time", "0"}, "--frame-time needs seconds above 0 and at most 1, not \"0\""},
                          Case{{"b", "--frame-time", "2"}, "--frame-time needs seconds above 0 and at most 1, not \"2\""},
                          Case{{"b", "--frame-time", "1/30"},
                               "--frame-time needs seconds above 0 and at most 1, not \"1/30\""},
                          Case{{"b", "--screenshot-at", "title.png"},
                               "--screenshot-at needs FRAME:FILE, not \"title.png\""},
                          Case{{"b", "--screenshot-at", "0:a.png"}, "--screenshot-at needs FRAME:FILE, not \"0:a.png\""},
                          Case{{"b", "--screenshot-at", "5:"}, "--screenshot-at needs FRAME:FILE, not \"5:\""},
                          Case{{"b", "--screenshot-at", "61:late.png", "--frames", "60"},
                               "--screenshot-at 61:late.png is past --frames 60: the run ends before frame 61"},
                          Case{{"b", "--frames", "60", "--screenshot-at", "60:last.png", "--screenshot-at", "90:x.png"},
                               "--screenshot-at 90:x.png is past --frames 60: the run ends before frame 90"},
                          Case{{"b", "--headless", "--"}, "unknown switch \"--\""}})
    {
        HostOptions rejected;
        EXPECT_FALSE(ParseHostOptions(static_cast<int>(c.arguments.size()), c.arguments.data(), rejected, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptions, HelpAsksForTheUsageWhichNamesEverySwitchAndStatus)
{
    const char* argv[] = {"brambleton", "--help"};
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(2, argv, options, error)) << error;
    EXPECT_TRUE(options.help);
    const std::string usage = HostUsageText();
    for (const char* part : {"--headless", "--frames N", "--screenshot FILE", "--size WxH", "--bundle DIR", "--help",
                             "--input FILE", "--frame-time SECONDS", "--screenshot-at N:FILE", "--metal", "headless 1334x750",
                             "windowed 667x375", "~/.local/share/brambleton",
                             "~/.cache/brambleton", "2 for a bad switch", "an input feed that does not read",
                             "130 or 143", "255 were the engine to refuse", "SIGUSR1 is a memory warning"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// The README's "Running" section repeats the switches of the usage, line for line, so the two cannot
// drift apart: every line from the first switch up to "Other arguments" is there, two spaces further in.
TEST(HostOptions, TheReadmeListsEverySwitchAsTheUsagePrintsIt)
{
    std::ifstream file(ProjectSourceDirectory() / "README.md");
    ASSERT_TRUE(file.good());
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string usage = HostUsageText();
    const size_t first = usage.find("\n  --");
    const size_t last = usage.find("\nOther arguments");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    std::istringstream lines(usage.substr(first + 1, last - first - 1));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_NE(readme.find("\n  " + line + "\n"), std::string::npos) << "README.md lacks the usage's line:\n" << line;
    EXPECT_GT(count, 10);
}

TEST_F(HostTest, TheMainViewForwardsEveryTouchBatchToTheEngine)
{
    StartHost();
    ASSERT_NE(controller->darevView(), nullptr);
    TouchDispatcher& touches = controller->touchDispatcher();
    EXPECT_EQ(touches.GetMainView(), &controller->darevView()->view);
    recording.calls.clear();
    touches.Begin({1, 1}, {10, 10}, 0.0);
    touches.Move({1, 1}, {20, 10}, 0.1);
    touches.Begin({1, 2}, {30, 10}, 0.1);
    touches.CancelAll(0.2);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SendTouches 1", "SendTouches 1", "SendTouches 1",
                                                          "SendTouches 2"}));
}
