// The launch picture, kept on the window from launch until the engine has loaded its first
// level: the launch storyboard's view or the bundle's launch image for the device and
// orientation ("LaunchImage..." of type png), turned to the interface orientation, in a view
// whose controller is the window's root while it shows. The rules (which orientations the
// application supports, whether the image rotates or the storyboard shows, the image's name, the
// transforms) are plain functions over the facts they are given; the views follow them. The
// picture is not drawn: the window shows the engine's surface alone, so the views keep what they
// would show (the image's file, the transform, the bounds). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostViews.h"

// The device facts the launch picture depends on.
struct LaunchDevice
{
    bool tablet = false;
    // Whether the device answers the user-interface idiom at all.
    bool answersIdiom = true;
    double scale = 1;
    double boundsWidth = 0;  // points
    double boundsHeight = 0; // points
    std::string systemVersion;
};

// The launch state create: fills, from the supported-orientation list and the device.
struct LaunchState
{
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool rotatingLaunchImage = false;
    bool useStoryboard = false;
    bool storyboardLandscapeOnly = false;
};

// From "UISupportedInterfaceOrientations" and "UILaunchStoryboardName", with create:'s own
// adjustments: a launch image that does not rotate drops the landscape flags when a portrait
// one is set, and the storyboard drops landscape left when landscape right is supported.
LaunchState ReadLaunchState(const std::vector<std::string>& supportedOrientations,
                            const std::string& storyboardName, const LaunchDevice& device);

// "-Portrait", "-Landscape" or none, for host orientation o.
std::string LaunchImageOrientationSuffix(const LaunchState& state, int orientation);
// The bundle's launch image (type png) for the device in host orientation o; empty with the
// storyboard.
std::string LaunchImageName(const LaunchState& state, const LaunchDevice& device, int orientation);

// Host orientations 1-4 unchanged with mask bits 1, 2, 4, 8; anything else 1 and bit 1.
int ConvertToScreenOrientation(int interfaceOrientation, int* maskBit);
// 1-4 unchanged, anything else 1.
int ConvertToInterfaceOrientation(int orientation);

// An affine transform (a, b, c, d, tx, ty) as the platform's views use it.
struct AffineTransform
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
AffineTransform OrientationRotationTransform(int orientation);
// The inverse of from's rotation, followed by to's.
AffineTransform RelativeOrientationTransform(int from, int to);

// The view's new transform and bounds size for orientation o, given the controller's interface
// orientation and the view's current transform and bounds size.
struct LaunchImageTransform
{
    AffineTransform transform;
    double width = 0;
    double height = 0;
};
LaunchImageTransform ApplyLaunchImageTransform(int controllerOrientation, const AffineTransform& current,
                                               double width, double height, int orientation,
                                               bool systemAtLeast80);

// The platform orientation mask (2 portrait, 4 upside down, 8 landscape right, 16 landscape left).
int LaunchSupportedInterfaceOrientations(const LaunchState& state);
// Platform orientations 1-4: portrait, upside down, landscape right, landscape left.
bool IsLaunchOrientationSupported(const LaunchState& state, int orientation);

// The device as the host runs it: a phone (it answers the idiom) of the main screen's scale and
// bounds, on the host's system version.
LaunchDevice CurrentLaunchDevice();

// "UILaunchStoryboardName" of the information dictionary, read once per application controller;
// null when the key is missing.
const char* DarevHostGetLaunchStoryboardName();

// A launch image found in the bundle: the resource's name and its file.
struct LaunchImage
{
    std::string name;
    std::string path;
};

// The launch picture's view (one at a time), over the screen's bounds.
class SplashScreen
{
public:
    // The shown launch-picture view, or null.
    static SplashScreen* Instance();

    explicit SplashScreen(HostSize frame);
    // The picture for host orientation o: the storyboard's view (made once), or the bundle's
    // image of the name for o (none when the bundle lacks it).
    void updateOrientation(int orientation);
    // The storyboard's view, or else the image view, takes the splash view's bounds as its frame.
    void layoutSubviews();
    void unloadImage();
    void freeSubviews();

    struct ImageView
    {
        HostView view;
        std::shared_ptr<const LaunchImage> image;
    };

    HostView view;
    AffineTransform transform;
    // Resizes with its superview in width and height (a rotating launch image).
    bool resizesWithSuperview = false;
    std::unique_ptr<ImageView> m_ImageView;
    std::unique_ptr<HostView> m_XibView;
};

// The launch picture's controller, the window's root while the picture shows (one at a time).
class SplashScreenController : public HostViewController
{
public:
    static SplashScreenController* Instance();

    // Reads the launch state, makes the splash view over the screen, puts it on the window as the
    // root's view, and turns the picture to the interface orientation.
    void create(HostWindow& window);
    void willRotateToInterfaceOrientation(int orientation) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override;
    bool prefersStatusBarHidden() const;
    int preferredStatusBarStyle() const;
};

// The launch state the last create: read.
const LaunchState& GetLaunchState();
// Turns the splash view to host orientation o for the controller's interface orientation (no
// view: nothing).
void ApplyLaunchImageTransform(const HostViewController& controller, SplashScreen* view, int orientation);

// Makes the controller and sends it create: with the window.
void ShowSplashScreen(HostWindow& window);
// Takes the splash view off the window, frees its subviews and releases it and the controller.
void HideSplashScreen();
