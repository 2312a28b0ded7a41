/*
 * Checks what the host puts around the engine's picture: view sizes and orientations, root view
 * controllers, the launch picture, the status bar, touches and the command line. Tests with the
 * HostTest fixture change a field of the recording engine side or the information dictionary, let
 * the host launch or repaint, and read back the views, the surface and the recorded values. The
 * information dictionary, the notification centre and the measured device orientation are shared
 * by the process, so what a test changes there it also puts back. The HostOptions tests need no
 * window and call the parser and the usage text directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Darev/DisplayManager.h"
#include "Classes/HostOptions.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Motion/DeviceOrientation.h"
#include "Tests/Classes/HostTestFixture.h"
#include "Tests/Support/TestPaths.h"

TEST_F(HostTest, ViewReportsItsPixelSizeTruncatedAndPortraitBeforeTheFirstRotation)
{
    MakeController();
    // Making a view is enough for it to report: 375 x 667 points at scale 2 are 750 x 1334 pixels.
    // At scale 1 the width of 100.7 below is cut to 100, not rounded to 101.
    DarevView points({375, 667}, 2);
    EXPECT_EQ(recording.systemWidth, 750);
    EXPECT_EQ(recording.systemHeight, 1334);
    EXPECT_EQ(recording.surfaceOrientation, 1);

    DarevView fraction({100.7, 50}, 1);
    EXPECT_EQ(recording.systemWidth, 100);

    // An unchanged layout reports again but asks for no rebuild; a new size does.
    fraction.layoutSubviews();
    EXPECT_FALSE(fraction.recreateView());
    // Neither the new bounds nor the rotation is reported by itself. The layout that follows
    // reports both and, since the size differs from the last one, asks for a rebuild.
    fraction.view.bounds = {200, 50};
    fraction.willRotateTo(3);
    fraction.layoutSubviews();
    EXPECT_TRUE(fraction.recreateView());
    EXPECT_EQ(recording.surfaceOrientation, 3);
}

// The engine's mask and the host's differ by one bit: orientation n is bit n - 1 in the engine's
// and bit n in the host's. Allowed 1 | 4 = 5 therefore becomes 10, and 15 becomes 30. A fixed
// request ignores the allowed mask: 2 gives 1 << 2 = 4, and 0 gives 2, the same as portrait.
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
    // The fixed controllers don't depend on the last case's request: orientation 3 gives 1 << 3 =
    // 8 and orientation 1 gives 1 << 1 = 2.
    EXPECT_EQ(DarevLandscapeLeftOnlyViewController().supportedInterfaceOrientations(), 8u);
    EXPECT_EQ(DarevPortraitOnlyViewController().supportedInterfaceOrientations(), 2u);
}

TEST_F(HostTest, ForcedLandscapeSwapsTheViewAndRebuildsTheSurface)
{
    StartHost();
    // The host hears nothing at this point; it asks for the requested orientation during the
    // repaint.
    recording.requestedOrientation = 3;
    controller->repaint();
    EXPECT_EQ(controller->darevView()->contentOrientation(), 3);
    EXPECT_EQ(recording.systemWidth, 1334);
    EXPECT_EQ(recording.systemHeight, 750);
    // The surface has to follow the view in the same repaint, or the next frame would be drawn in
    // the old shape.
    EXPECT_EQ(controller->mainDisplay()->surface()->systemWidth, 1334u);
    EXPECT_EQ(controller->rootViewController()->supportedInterfaceOrientations(), 8u);
    EXPECT_NE(dynamic_cast<const DarevLandscapeLeftOnlyViewController*>(controller->rootViewController()), nullptr);
    EXPECT_EQ(GetHostStatusBar().orientation, 3);

    // A request the content already shows changes nothing.
    const DarevViewControllerBase* root = controller->rootViewController();
    controller->repaint();
    // Comparing the addresses shows that the controller was kept, not replaced by another of the
    // same kind.
    EXPECT_EQ(controller->rootViewController(), root);
}

TEST_F(HostTest, AResizedWindowRebuildsTheSurfaceAtTheNextRepaint)
{
    StartHost();
    // The window's size is given in points: at the fixture's scale of 2, 400 x 300 becomes a
    // surface of 800 x 600 pixels.
    controller->WindowResized(400, 300);
    // Resizing just raises the flag. The repaint does the rebuild and lowers it, so several
    // resizes between two frames need no more than one new surface.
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
    // The count has to match the array above, which holds 16 words with the program's name. A
    // smaller one would silently leave the last switches untested.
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
    // Words with a single dash are not the host's: they go to the engine in their order, behind
    // the program's name that the engine expects first.
    EXPECT_EQ(options.engineArguments, (std::vector<std::string>{"brambleton", "-batchmode"}));

    const char* shots[] = {"brambleton", "--screenshot-at", "120:title.png", "--screenshot-at", "30:a:b.png"};
    HostOptions shotOptions;
    ASSERT_TRUE(ParseHostOptions(5, shots, shotOptions, error)) << error;
    // The text is split at its first colon, so 30:a:b.png means frame 30 and the file a:b.png. The
    // shots keep the order of the command line and are not sorted by frame.
    EXPECT_EQ(shotOptions.screenshotsAt,
              (std::vector<std::pair<int, std::string>>{{120, "title.png"}, {30, "a:b.png"}}));

    const char* drawShots[] = {"brambleton", "--draw-shots-only", "--screenshot", "a.png", "--frames", "9"};
    HostOptions drawShotsOptions;
    EXPECT_FALSE(drawShotsOptions.drawShotsOnly);
    ASSERT_TRUE(ParseHostOptions(6, drawShots, drawShotsOptions, error)) << error;
    EXPECT_TRUE(drawShotsOptions.drawShotsOnly);

    // A relative folder is made absolute against the current one and its dots are resolved,
    // data/.. cancelling out. A later change of the current folder then doesn't move the bundle.
    const char* relative[] = {"brambleton", "--bundle", "data/../build"};
    ASSERT_TRUE(ParseHostOptions(3, relative, options, error)) << error;
    EXPECT_EQ(options.bundlePath, (std::filesystem::current_path() / "build").string());

    struct Case
    {
        std::vector<const char*> arguments;
        const char* error;
    };
    // The first word stands for the program's name. The messages are compared whole, since the
    // user sees them. A shortened switch such as --frame is refused, not completed. In the case
    // with 60:last.png the shot at the limit itself is accepted and the error names frame 90;
    // there --frames comes first and in the case before it last, so the limit is checked after all
    // words are read.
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
                          Case{{"b", "--draw-shots-only", "--screenshot", "last.png"},
                               "--draw-shots-only with --screenshot needs --frames: the last frame must be known to be "
                               "drawn"},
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
    // Asking for help is not an error: the parser returns true and sets a flag.
    ASSERT_TRUE(ParseHostOptions(2, argv, options, error)) << error;
    EXPECT_TRUE(options.help);
    const std::string usage = HostUsageText();
    // Plain pieces of text that have to appear in the usage as written, so a change of its wording
    // or of a default size has to be made here too.
    for (const char* part : {"--headless", "--frames N", "--screenshot FILE", "--size WxH", "--bundle DIR", "--help",
                             "--input FILE", "--frame-time SECONDS", "--screenshot-at N:FILE", "--metal", "--draw-shots-only", "headless 1334x750",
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
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of reading the file.
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string usage = HostUsageText();
    const size_t first = usage.find("\n  --");
    const size_t last = usage.find("\nOther arguments");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    // first and last are both the positions of line breaks. Starting at first + 1 and taking last
    // - first - 1 characters leaves both out: with 10 and 50 it takes characters 11 to 49.
    std::istringstream lines(usage.substr(first + 1, last - first - 1));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_NE(readme.find("\n  " + line + "\n"), std::string::npos) << "README.md lacks the usage's line:\n" << line;
    // The loop passes when there is nothing to compare. The count shows that a real list of
    // switches was found between the two marks.
    EXPECT_GT(count, 10);
}

TEST_F(HostTest, TheMainViewForwardsEveryTouchBatchToTheEngine)
{
    StartHost();
    ASSERT_NE(controller->darevView(), nullptr);
    TouchDispatcher& touches = controller->touchDispatcher();
    // The dispatcher has to know the game's view by its address, because touches are given in
    // relation to that view.
    EXPECT_EQ(touches.GetMainView(), &controller->darevView()->view);
    recording.calls.clear();
    touches.Begin({1, 1}, {10, 10}, 0.0);
    touches.Move({1, 1}, {20, 10}, 0.1);
    touches.Begin({1, 2}, {30, 10}, 0.1);
    touches.CancelAll(0.2);
    // The number is the size of the batch, not of the fingers down: the second finger's begin
    // sends 1 although two are down, while cancelling sends both together as 2.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SendTouches 1", "SendTouches 1", "SendTouches 1",
                                                          "SendTouches 2"}));
}

// From launch until the game's view shows, the launch picture is the window's root with the
// loading indicator in its middle; the game's view then replaces both.
TEST_F(HostTest, TheLaunchPictureAndItsIndicatorShowUntilTheGameUIReplacesThem)
{
    // Set before the controller is made, and put back when the test leaves. The style has to be
    // there by the time Launch shows the picture.
    const ScopedHostInfoDictionary info({{"Darev_LoadingActivityIndicatorStyle", 1},
                                         {"UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait"}}});
    MakeController();
    application->Launch();
    HostWindow& window = GetMainHostWindow();
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(window.GetRootViewController(), SplashScreenController::Instance());
    // The launch picture is the window's one subview at this point: the game's view exists
    // already, as checked below, but is not in the window.
    EXPECT_EQ(window.Subviews(), (std::vector<const HostView*>{&splash->view}));
    EXPECT_TRUE(window.IsKeyAndVisible());
    // Animations stay off while the launch picture shows, and are on again once the game's view
    // has taken its place.
    EXPECT_FALSE(AreHostViewAnimationsEnabled());
    ASSERT_NE(ActivityIndicator::Instance(), nullptr);
    EXPECT_EQ(ActivityIndicator::Instance()->parent(), &splash->view);
    EXPECT_EQ(ActivityIndicator::Instance()->style(), 1);
    EXPECT_EQ(controller->rootViewController()->view, controller->rootView());

    application->RunOneTurn();
    EXPECT_TRUE(GetDarevHostState().engineInitialized);
    // The instances have to be null after the change. A pointer left behind would lead later code
    // to a view that is gone.
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_EQ(window.Subviews(), (std::vector<const HostView*>{controller->rootView()}));
    EXPECT_EQ(window.GetRootViewController(), controller->rootViewController());
    EXPECT_TRUE(AreHostViewAnimationsEnabled());
}

TEST_F(HostTest, WithoutAnIndicatorStyleNoIndicatorShows)
{
    for (const nlohmann::json& style : {nlohmann::json(), nlohmann::json(-1), nlohmann::json("none")})
    {
        // A null style stands for a dictionary without the key, which is a different case from a
        // key with the value -1. Neither shows an indicator.
        const ScopedHostInfoDictionary info(style.is_null() ? nlohmann::json::object()
                                                            : nlohmann::json{{"Darev_LoadingActivityIndicatorStyle", style}});
        MakeController();
        application->Launch();
        // The picture does not depend on the indicator: it shows in all three cases.
        EXPECT_NE(SplashScreen::Instance(), nullptr);
        // A text is read as the platform reads it: "none" is 0, a shown style.
        EXPECT_EQ(ActivityIndicator::Instance() != nullptr, style.is_string()) << style;
        // No turn was run, so the launch picture is still up. Taking the host down has to remove
        // it and its indicator, or the next pass would find them.
        application.reset();
        controller.reset();
        EXPECT_EQ(SplashScreen::Instance(), nullptr);
        EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    }
}

TEST_F(HostTest, StatusBarAnswersComeFromTheInformationDictionaryReadOnce)
{
    struct Case
    {
        nlohmann::json info;
        bool hidden;
        int style;
    };
    // Without its key the status bar is hidden and has style 0. Both black styles give 1, and the
    // light content style gives 0 like a missing one.
    const Case cases[] = {
        {nlohmann::json::object(), true, 0},
        {{{"UIStatusBarHidden", false}, {"UIStatusBarStyle", "UIStatusBarStyleBlackTranslucent"}}, false, 1},
        {{{"UIStatusBarHidden", true}, {"UIStatusBarStyle", "UIStatusBarStyleBlackOpaque"}}, true, 1},
        {{{"UIStatusBarStyle", "UIStatusBarStyleLightContent"}}, true, 0},
    };
    for (const Case& c : cases)
    {
        const ScopedHostInfoDictionary info(c.info);
        MakeController();
        // Made after the dictionary and the controller of this case, so that the answers it reads
        // belong to this case.
        DarevDefaultViewController root;
        EXPECT_EQ(root.prefersStatusBarHidden(), c.hidden) << c.info;
        EXPECT_EQ(root.preferredStatusBarStyle(), c.style) << c.info;
        // Read once: a later change of the dictionary does not reach the answers.
        SetHostInfoDictionary({{"UIStatusBarHidden", !c.hidden}});
        // The dictionary now says the opposite, so the old answer must come from what was read
        // before. The scoped dictionary puts back the one from before the case, whatever was set
        // in between.
        EXPECT_EQ(root.prefersStatusBarHidden(), c.hidden);
        application.reset();
        controller.reset();
    }
}

TEST_F(HostTest, AutoRotationInstallsItsControllerOnceAndTheDeviceOrientationTurnsIt)
{
    StartHost();
    // 5 asks for auto-rotation. It stays requested over the next repaint, where the same
    // controller has to remain, since a new one each frame would restart the view's appearance.
    recording.requestedOrientation = 5;
    controller->repaint();
    const DarevViewControllerBase* autorotating = controller->rootViewController();
    EXPECT_NE(dynamic_cast<const DarevDefaultViewController*>(autorotating), nullptr);
    controller->repaint();
    EXPECT_EQ(controller->rootViewController(), autorotating);

    // A fixed request in between clears the flag: the next auto-rotation installs again.
    recording.requestedOrientation = 1;
    controller->repaint();
    recording.requestedOrientation = 5;
    // Set before the repaint, because the turn to the device happens in the same repaint that
    // installs the controller.
    SetMeasuredDeviceOrientation(3);
    controller->repaint();
    EXPECT_NE(dynamic_cast<const DarevDefaultViewController*>(controller->rootViewController()), nullptr);
    // The attempt after the install turns the content to the device, as far as it is allowed.
    EXPECT_EQ(controller->darevView()->contentOrientation(), 3);
    EXPECT_EQ(recording.surfaceOrientation, 3);
    // The mask 1 allows portrait alone. The device now lies at 4, whose bit is 8, so the attempt
    // is refused and the content stays at 3.
    recording.allowedOrientationMask = 1;
    SetMeasuredDeviceOrientation(4);
    DarevAttemptRotationToDeviceOrientation();
    EXPECT_EQ(controller->darevView()->contentOrientation(), 3);
    // The measured orientation outlives the host, so it is set back to 0 for the tests that
    // follow.
    SetMeasuredDeviceOrientation(0);
}

TEST_F(HostTest, ViewAnimationsRunDuringARotationOnlyWhenTheOSRotates)
{
    StartHost();
    for (bool useOSAutorotation : {false, true})
    {
        recording.useOSAutorotation = useOSAutorotation;
        DarevViewControllerBase* root = controller->rootViewController();
        // When the host turns the picture itself, the view must jump to its new shape, so
        // animations go off until the rotation ends. When the system rotates they stay on, and the
        // end leaves them on in both cases.
        root->willRotateToInterfaceOrientation(1);
        EXPECT_EQ(AreHostViewAnimationsEnabled(), useOSAutorotation);
        root->didRotateFromInterfaceOrientation(1);
        EXPECT_TRUE(AreHostViewAnimationsEnabled());
    }
}

TEST_F(HostTest, MainViewListenersHearTheMessagesTheyAnswer)
{
    class AppearanceListener : public DarevViewControllerListener
    {
    public:
        void viewDidAppear() override { ++appeared; }
        // A listener has to say which messages it answers, because registering adds an observer
        // for those alone. An override without this answer would not be called.
        bool AnswersViewDidAppear() const override { return true; }
        int appeared = 0;
    };
    StartHost();
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    const size_t before = center.GetObserverCount();
    const void* posted = nullptr;
    center.AddObserver(&posted, kDarevMainViewDidAppear, [&posted](const void* object) { posted = object; });
    {
        AppearanceListener listener;
        DarevRegisterViewControllerListener(&listener);
        // One observer is the test's own and the other belongs to the listener, which answers a
        // single message.
        EXPECT_EQ(center.GetObserverCount(), before + 2);
        // A new root controller appears in the window.
        recording.requestedOrientation = 3;
        controller->repaint();
        // The new request replaces the root controller, and its appearance reaches both observers,
        // with that controller as the sender.
        EXPECT_EQ(listener.appeared, 1);
        EXPECT_EQ(posted, controller->rootViewController());
        DarevUnregisterViewControllerListener(&listener);
        recording.requestedOrientation = 1;
        controller->repaint();
        // Another root has appeared, but the listener was taken out before and its count stands
        // still.
        EXPECT_EQ(listener.appeared, 1);
        // Registered once more so that the end of the scope finds a listener still in the centre.
        // The count below then shows that its destructor took it out.
        DarevRegisterViewControllerListener(&listener);
    }
    // A listener that goes stops listening.
    center.RemoveObserver(&posted);
    EXPECT_EQ(center.GetObserverCount(), before);
}
