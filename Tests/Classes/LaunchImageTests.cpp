// The launch picture's names and transforms, and the loading indicator.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/DarevAppController.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Platform/Host/HostViews.h"

namespace launch_image_tests
{
const std::vector<std::string> kPortraitOnly = {"UIInterfaceOrientationPortrait"};
const std::vector<std::string> kLandscapeOnly = {"UIInterfaceOrientationLandscapeLeft",
                                                 "UIInterfaceOrientationLandscapeRight"};

// Describes a device that is not a tablet, with its bounds given in portrait; the tablet case sets
// its flag on the result.
LaunchDevice Phone(const char* system, double scale, double width, double height)
{
    LaunchDevice device;
    device.systemVersion = system;
    device.scale = scale;
    device.boundsWidth = width;
    device.boundsHeight = height;
    return device;
}

// Compares the coefficients a to d and nothing else. The tolerance leaves room for rounding, such
// as a cosine of a quarter turn that does not come out as exactly zero.
bool SameTransform(const AffineTransform& t, double a, double b, double c, double d)
{
    return std::fabs(t.a - a) < 1e-9 && std::fabs(t.b - b) < 1e-9 && std::fabs(t.c - c) < 1e-9 &&
           std::fabs(t.d - d) < 1e-9;
}

// A bundle folder of launch images on a screen of the given size, with the information
// dictionary given; the window, screen, dictionary and host state are put back afterwards.
class SplashScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before a test calls Show, which overwrites the bounds and the scale of the main
        // screen.
        m_SavedScreen = GetMainHostScreen();
        bundle = std::filesystem::temp_directory_path() / "brambleton-launch-images";
        std::filesystem::create_directories(bundle);
        GetDarevHostState().bundlePath = bundle.string();
        GetDarevHostState().osVersion80 = true;
    }
    void TearDown() override
    {
        // The splash goes first, while its window, bundle folder and host state are still in
        // place. A test may have hidden it already, so this call must also work with no splash up.
        HideSplashScreen();
        std::filesystem::remove_all(bundle);
        SetHostInfoDictionary(nlohmann::json::object());
        GetDarevHostState() = DarevHostState();
        GetMainHostWindow().ResetViews();
        GetMainHostScreen() = m_SavedScreen;
    }

    void Show(const nlohmann::json& info, double width, double height, double scale)
    {
        // The dictionary and the screen have to be set before ShowSplashScreen, since the
        // supported orientations, the size and the scale decide which image or storyboard it uses.
        SetHostInfoDictionary(info);
        GetMainHostScreen().bounds = {width, height};
        GetMainHostScreen().scale = scale;
        ShowSplashScreen(GetMainHostWindow());
    }

    // The file holds three letters and no picture, so the tests can check an image's name and path
    // but not its contents.
    void AddImage(const std::string& name) { std::ofstream(bundle / (name + ".png")) << "png"; }

    std::filesystem::path bundle;

private:
    HostScreen m_SavedScreen;
};
}

using namespace launch_image_tests;

TEST(LaunchImage, NamesForDevicesAndOrientations)
{
    LaunchDevice tablet = Phone("7.1", 2, 768, 1024);
    tablet.tablet = true;
    struct Case
    {
        std::vector<std::string> orientations;
        LaunchDevice device;
        int orientation;
        const char* name;
    };
    // The system version gives -800, -700 or, for 6.1, no number. The height in the name is the
    // portrait one even in landscape: 414 by 736 in orientation 3 gives 736h. The scale suffix
    // does not simply repeat the device's scale, as 375 by 667 with scale 3 still asks for @2x.
    // Tablet names carry the orientation and ~ipad but no height.
    const Case cases[] = {
        {kLandscapeOnly, Phone("8.4", 3, 414, 736), 3, "LaunchImage-800-Landscape-736h@3x"},
        {kPortraitOnly, Phone("7.1", 2, 320, 568), 1, "LaunchImage-700-568h@2x"},
        {kPortraitOnly, Phone("8.4", 3, 375, 667), 1, "LaunchImage-800-667h@2x"},
        {kPortraitOnly, Phone("6.1", 1, 320, 480), 1, "LaunchImage"},
        {kPortraitOnly, tablet, 1, "LaunchImage-700-Portrait@2x~ipad"},
        {kLandscapeOnly, tablet, 4, "LaunchImage-700-Landscape@2x~ipad"},
    };
    for (const Case& c : cases)
    {
        // The name takes two steps: the orientation list, storyboard name and device are first
        // reduced to a LaunchState, from which the name for one orientation is then built.
        const LaunchState state = ReadLaunchState(c.orientations, "", c.device);
        EXPECT_EQ(LaunchImageName(state, c.device, c.orientation), c.name);
    }

    // The launch storyboard on a phone from system 8: no image at all.
    const LaunchDevice phone = Phone("8.4", 2, 375, 667);
    const LaunchState storyboard = ReadLaunchState(kLandscapeOnly, "LaunchScreen", phone);
    EXPECT_TRUE(storyboard.useStoryboard);
    EXPECT_TRUE(storyboard.storyboardLandscapeOnly);
    // The list does contain landscape left, but with a storyboard in use that flag stays unset and
    // storyboardLandscapeOnly carries the answer.
    EXPECT_FALSE(storyboard.landscapeLeft);
    EXPECT_EQ(LaunchImageName(storyboard, phone, 3), "");
    // The same storyboard name on system 7.1 is ignored, so such a device still looks for an
    // image.
    EXPECT_FALSE(ReadLaunchState(kPortraitOnly, "LaunchScreen", Phone("7.1", 2, 375, 667)).useStoryboard);
}

TEST(LaunchImage, SupportedOrientationsOfTheLaunchController)
{
    const LaunchState state = ReadLaunchState(
        {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight"}, "", Phone("8.4", 3, 414, 736));
    // Orientation n is the bit 1 << n here: portrait, 1, gives 2 and landscape right, 3, gives 8.
    EXPECT_EQ(LaunchSupportedInterfaceOrientations(state), 2 | 8);
    EXPECT_TRUE(IsLaunchOrientationSupported(state, 1));
    EXPECT_FALSE(IsLaunchOrientationSupported(state, 2));
    EXPECT_TRUE(IsLaunchOrientationSupported(state, 3));
    // A value outside 1 to 4 is reported as unsupported.
    EXPECT_FALSE(IsLaunchOrientationSupported(state, 5));
    // A launch image that does not rotate keeps only the portrait flags.
    const LaunchState fixed = ReadLaunchState(
        {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight"}, "", Phone("8.4", 2, 375, 667));
    // The list is the same as above, but on this phone the 8 for landscape right is dropped and 2
    // is left.
    EXPECT_EQ(LaunchSupportedInterfaceOrientations(fixed), 2);
}

TEST(LaunchImage, OrientationConversionsAndTransforms)
{
    int bit = 0;
    // The bit written through the pointer is 1 << (n - 1), one place lower than in the
    // supported-orientations mask: 4 gives 8 and 1 gives 1. An unknown value such as 7 falls back
    // to portrait in both results.
    EXPECT_EQ(ConvertToScreenOrientation(4, &bit), 4);
    EXPECT_EQ(bit, 8);
    EXPECT_EQ(ConvertToScreenOrientation(7, &bit), 1);
    EXPECT_EQ(bit, 1);
    // Zero, which is no interface orientation, becomes portrait as well.
    EXPECT_EQ(ConvertToInterfaceOrientation(0), 1);
    EXPECT_EQ(ConvertToInterfaceOrientation(2), 2);

    EXPECT_TRUE(SameTransform(OrientationRotationTransform(1), 1, 0, 0, 1));
    EXPECT_TRUE(SameTransform(OrientationRotationTransform(2), -1, 0, 0, -1));
    // With a as the cosine and b as the sine, orientation 3 is a quarter turn of +90 degrees and
    // orientation 4 one of -90.
    EXPECT_TRUE(SameTransform(OrientationRotationTransform(3), 0, 1, -1, 0));
    EXPECT_TRUE(SameTransform(OrientationRotationTransform(4), 0, -1, 1, 0));
    // From landscape left to landscape right is half a turn.
    EXPECT_TRUE(SameTransform(RelativeOrientationTransform(3, 4), -1, 0, 0, -1));

    // A portrait view turned to landscape left swaps its sides; the old transform is undone first.
    const LaunchImageTransform turned = ApplyLaunchImageTransform(1, AffineTransform(), 320, 568, 3, true);
    EXPECT_TRUE(SameTransform(turned.transform, 0, 1, -1, 0));
    EXPECT_NEAR(turned.width, 568, 1e-9);
    EXPECT_NEAR(turned.height, 320, 1e-9);
    // The second call starts from the first one's transform and swapped size. Undoing the quarter
    // turn makes 568 by 320 into 320 by 568 again, and orientation 1 adds no turn of its own.
    const LaunchImageTransform back = ApplyLaunchImageTransform(1, turned.transform, 568, 320, 1, false);
    EXPECT_TRUE(SameTransform(back.transform, 1, 0, 0, 1));
    EXPECT_NEAR(back.width, 320, 1e-9);
    EXPECT_NEAR(back.height, 568, 1e-9);
}

TEST(LaunchImage, OneLoadingIndicatorCentredInItsParentUnlessTheStyleIsNegative)
{
    HostView parent;
    parent.bounds = {320, 568};
    // A negative style means no indicator, so the call leaves no instance behind.
    ShowActivityIndicator(&parent, -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    ShowActivityIndicator(&parent, 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->style(), 2);
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_EQ(indicator->parent(), &parent);
    // The centre is half the parent's bounds: 320 / 2 = 160 and 568 / 2 = 284.
    EXPECT_EQ(indicator->centerX(), 160);
    EXPECT_EQ(indicator->centerY(), 284);
    // While an indicator exists, a second call keeps the same object instead of making another.
    ShowActivityIndicator(&parent, 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);

    HideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
}

TEST_F(SplashScreenTest, TheBundlesImageForTheDeviceAndOrientationIsLoaded)
{
    AddImage("LaunchImage-800-667h@2x");
    // A portrait-only list on a 375 by 667 screen with scale 2 leads to the name of the one file
    // added above.
    Show({{"UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait"}}}, 375, 667, 2);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(GetMainHostWindow().GetRootViewController(), SplashScreenController::Instance());
    EXPECT_EQ(GetMainHostWindow().Subviews(), (std::vector<const HostView*>{&splash->view}));
    EXPECT_EQ(splash->view.contentScaleFactor, 2);
    ASSERT_NE(splash->m_ImageView, nullptr);
    ASSERT_NE(splash->m_ImageView->image, nullptr);
    EXPECT_EQ(splash->m_ImageView->image->path, (bundle / "LaunchImage-800-667h@2x.png").string());
    EXPECT_EQ(splash->m_ImageView->view.bounds.height, 667);
    EXPECT_TRUE(SameTransform(splash->transform, 1, 0, 0, 1));
    // Portrait alone, as the mask 1 << 1.
    EXPECT_EQ(SplashScreenController::Instance()->supportedInterfaceOrientations(), 2u);

    // Hiding destroys the splash and also detaches its view and its root controller from the
    // window, so none of the three may be used afterwards.
    HideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_TRUE(GetMainHostWindow().Subviews().empty());
    EXPECT_EQ(GetMainHostWindow().GetRootViewController(), nullptr);
}

TEST_F(SplashScreenTest, ARotatingLaunchImageFollowsTheRotation)
{
    AddImage("LaunchImage-800-Portrait-736h@3x");
    Show({{"UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight"}}},
         414, 736, 3);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    // Set for this launch image because it rotates and has to follow the window's change of size.
    EXPECT_TRUE(splash->resizesWithSuperview);
    ASSERT_NE(splash->m_ImageView->image, nullptr);
    EXPECT_EQ(splash->m_ImageView->image->name, "LaunchImage-800-Portrait-736h@3x");

    // Turning to landscape asks for the landscape image, which this bundle lacks.
    ASSERT_TRUE(GetMainHostWindow().AttemptRotationToOrientation(3));
    // The image view stays and its image becomes null: a missing file does not stop the rotation,
    // so code that reads the image must check it first.
    EXPECT_EQ(splash->m_ImageView->image, nullptr);
    // Portrait upside down is not supported: nothing turns.
    EXPECT_FALSE(GetMainHostWindow().AttemptRotationToOrientation(2));
}

TEST_F(SplashScreenTest, TheLaunchStoryboardsViewFillsTheSplashViewAndNoImageLoads)
{
    // The matching image is present on purpose. Finding no image view below then shows that the
    // storyboard takes precedence, not that a file was missing.
    AddImage("LaunchImage-800-667h@2x");
    Show({{"UILaunchStoryboardName", "LaunchScreen"},
          {"UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait"}}},
         375, 667, 2);
    EXPECT_STREQ(DarevHostGetLaunchStoryboardName(), "LaunchScreen");
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->m_ImageView, nullptr);
    ASSERT_NE(splash->m_XibView, nullptr);
    EXPECT_EQ(splash->m_XibView->bounds.width, 375);
    EXPECT_EQ(splash->m_XibView->bounds.height, 667);
    // The storyboard's view is made once.
    const HostView* storyboard = splash->m_XibView.get();
    splash->updateOrientation(1);
    EXPECT_EQ(splash->m_XibView.get(), storyboard);

    // Without the key there is no storyboard name.
    GetDarevHostState().launchStoryboardName.reset();
    // The stored name was cleared just above, so the lookup has nothing but this empty dictionary
    // to go by.
    SetHostInfoDictionary(nlohmann::json::object());
    EXPECT_EQ(DarevHostGetLaunchStoryboardName(), nullptr);
}
