/*
 * Picks, places and turns the launch picture, then takes it down. ReadLaunchState reduces the
 * orientation list, storyboard name and device to flags, and the plain functions after it derive
 * image names, masks and transforms from those flags or from the orientations passed in. The rest
 * keeps one splash view, one controller and one launch state in globals. ShowSplashScreen makes
 * the controller, whose create fills the state first, because loading and turning the picture both
 * depend on it. The rotation callbacks then reload or re-turn the picture, and HideSplashScreen
 * drops view and controller but leaves the state readable.
 */
#include "Classes/UI/SplashScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "Classes/DarevAppController.h"
#include "Classes/UI/DarevViewController.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Platform/Host/HostViews.h"

namespace splash_screen
{
bool Contains(const std::vector<std::string>& list, const char* value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Tests both sides, so the device matches whichever way round its bounds are reported: 568 fits
// 320x568 and 568x320. The comparison is exact, so a fractional size matches nothing.
bool HasSide(const LaunchDevice& device, double side)
{
    return device.boundsWidth == side || device.boundsHeight == side;
}

// Scales between the steps round up: 1.5 gives "@2x" and anything above 2 gives "@3x".
const char* ScaleSuffix(double scale)
{
    return scale <= 1 ? "" : (scale <= 2 ? "@2x" : "@3x");
}

// The angle is in radians. Points map as x' = a*x + c*y and y' = b*x + d*y, so a positive angle
// turns the x axis towards the y axis.
AffineTransform Rotation(double angle)
{
    AffineTransform t;
    t.a = std::cos(angle);
    t.b = std::sin(angle);
    t.c = -std::sin(angle);
    t.d = std::cos(angle);
    return t;
}

// first, then second (the platform's concatenation order).
AffineTransform Concat(const AffineTransform& first, const AffineTransform& second)
{
    AffineTransform t;
    t.a = first.a * second.a + first.b * second.c;
    t.b = first.a * second.b + first.b * second.d;
    t.c = first.c * second.a + first.d * second.c;
    t.d = first.c * second.b + first.d * second.d;
    t.tx = first.tx * second.a + first.ty * second.c + second.tx;
    t.ty = first.tx * second.b + first.ty * second.d + second.ty;
    return t;
}

AffineTransform Invert(const AffineTransform& t)
{
    const double determinant = t.a * t.d - t.b * t.c;
    // A transform that flattens the plane has no inverse and comes back unchanged. The rotations
    // made here have determinant 1, so for them the inverse is the opposite turn.
    if (determinant == 0)
        return t;
    AffineTransform inverse;
    inverse.a = t.d / determinant;
    inverse.b = -t.b / determinant;
    inverse.c = -t.c / determinant;
    inverse.d = t.a / determinant;
    inverse.tx = (t.c * t.ty - t.d * t.tx) / determinant;
    inverse.ty = (t.b * t.tx - t.a * t.ty) / determinant;
    return inverse;
}
}

LaunchState ReadLaunchState(const std::vector<std::string>& supportedOrientations,
                            const std::string& storyboardName, const LaunchDevice& device)
{
    using namespace splash_screen;
    LaunchState state;
    state.portrait = Contains(supportedOrientations, "UIInterfaceOrientationPortrait");
    state.portraitUpsideDown = Contains(supportedOrientations, "UIInterfaceOrientationPortraitUpsideDown");
    state.landscapeRight = Contains(supportedOrientations, "UIInterfaceOrientationLandscapeRight");
    state.landscapeLeft = Contains(supportedOrientations, "UIInterfaceOrientationLandscapeLeft");
    state.rotatingLaunchImage = device.tablet || HasSide(device, 736);
    const bool phone = !device.answersIdiom || !device.tablet;
    state.useStoryboard =
        CompareSystemVersions(device.systemVersion.c_str(), "8.0") >= 0 && storyboardName == "LaunchScreen" && phone;
    // Judged by the portrait flags alone, so a list that names no orientation counts as landscape
    // only too.
    state.storyboardLandscapeOnly = state.useStoryboard && !state.portrait && !state.portraitUpsideDown;
    // A 375x667 phone listing portrait and both landscapes keeps portrait only. Without a portrait
    // flag the landscape ones stay, so a landscape-only application still has an orientation to
    // report.
    if (!state.rotatingLaunchImage && (state.portrait || state.portraitUpsideDown))
        state.landscapeRight = state.landscapeLeft = false;
    // Runs after the step above, so it matters only where landscape right survived: no portrait
    // flag is set, or the image rotates.
    if (state.useStoryboard && state.landscapeRight)
        state.landscapeLeft = false;
    return state;
}

std::string LaunchImageOrientationSuffix(const LaunchState& state, int orientation)
{
    if (!state.rotatingLaunchImage)
        return "";
    const bool anyPortrait = state.portrait || state.portraitUpsideDown;
    const bool anyLandscape = state.landscapeRight || state.landscapeLeft;
    if ((orientation == 1 || orientation == 2) && anyPortrait)
        return "-Portrait";
    // Portrait also covers an orientation outside 1-4, and a landscape one when no landscape flag
    // is set. What falls through is a supported landscape, or a state with no portrait flag at
    // all.
    if (anyPortrait && ((orientation != 3 && orientation != 4) || !anyLandscape))
        return "-Portrait";
    return "-Landscape";
}

// Joins the parts in a fixed order that must match the bundle's file names exactly. A 736-point
// phone at scale 3 in a supported landscape gives "LaunchImage-800-Landscape-736h@3x"; a 568-point
// phone at scale 2 on 7.0 or later gives "LaunchImage-700-568h@2x".
std::string LaunchImageName(const LaunchState& state, const LaunchDevice& device, int orientation)
{
    using namespace splash_screen;
    if (state.useStoryboard)
        return "";
    const std::string orientationSuffix = LaunchImageOrientationSuffix(state, orientation);
    std::string system = CompareSystemVersions(device.systemVersion.c_str(), "7.0") >= 0 ? "-700" : "";
    if (device.tablet)
        return "LaunchImage" + system + orientationSuffix + ScaleSuffix(std::min(device.scale, 2.0)) + "~ipad";

    std::string scale = ScaleSuffix(std::min(device.scale, 3.0));
    std::string size;
    if (HasSide(device, 568))
        size = "-568h";
    else if (HasSide(device, 667))
    {
        size = "-667h";
        system = "-800";
        // This size has no "@3x" name: a 667-point phone at scale 3 asks for
        // "LaunchImage-800-667h@2x".
        if (device.scale > 2)
            scale = "@2x";
    }
    else if (HasSide(device, 736))
    {
        size = "-736h";
        system = "-800";
    }
    return "LaunchImage" + system + orientationSuffix + size + scale;
}

int ConvertToScreenOrientation(int interfaceOrientation, int* maskBit)
{
    const int orientation = interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
    // The mask is optional. Its bit is orientation - 1, so orientation 3 gives 4, whereas
    // LaunchSupportedInterfaceOrientations gives 8 for it; the two masks must not be mixed.
    if (maskBit != nullptr)
        *maskBit = 1 << (orientation - 1);
    return orientation;
}

int ConvertToInterfaceOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

// The absolute turn from portrait: half a turn for 2, a quarter turn either way for 3 and 4, and
// none for 1 or an unknown value.
AffineTransform OrientationRotationTransform(int orientation)
{
    switch (orientation)
    {
    case 2:
        return splash_screen::Rotation(std::numbers::pi);
    case 3:
        return splash_screen::Rotation(std::numbers::pi / 2);
    case 4:
        return splash_screen::Rotation(-std::numbers::pi / 2);
    default:
        return AffineTransform();
    }
}

AffineTransform RelativeOrientationTransform(int from, int to)
{
    return splash_screen::Concat(splash_screen::Invert(OrientationRotationTransform(from)),
                                 OrientationRotationTransform(to));
}

// From 8.0 the turn is relative to the controller's orientation, so equal orientations give no
// turn; before that it is the absolute turn for the target.
LaunchImageTransform ApplyLaunchImageTransform(int controllerOrientation, const AffineTransform& current,
                                               double width, double height, int orientation, bool systemAtLeast80)
{
    const int from = ConvertToScreenOrientation(controllerOrientation, nullptr);
    LaunchImageTransform result;
    result.transform =
        systemAtLeast80 ? RelativeOrientationTransform(from, orientation) : OrientationRotationTransform(orientation);
    // The size follows the change from the current transform to the new one, not the new one
    // alone. From no turn, 375x667 with a quarter turn becomes 667x375; repeating the call leaves
    // the change at identity and the size as it is. The absolute values below drop the signs a
    // rotation brings in.
    const AffineTransform m = splash_screen::Concat(splash_screen::Invert(current), result.transform);
    result.width = std::fabs(width * m.a + height * m.c);
    result.height = std::fabs(width * m.b + height * m.d);
    return result;
}

// Each flag sits at bit 1 << orientation, so portrait with landscape right is 2 | 8 = 10. The
// flags are those left after ReadLaunchState's adjustments, so an orientation in the application's
// list may be absent.
int LaunchSupportedInterfaceOrientations(const LaunchState& state)
{
    return (state.portrait ? 2 : 0) | (state.portraitUpsideDown ? 4 : 0) | (state.landscapeRight ? 8 : 0) |
           (state.landscapeLeft ? 16 : 0);
}

bool IsLaunchOrientationSupported(const LaunchState& state, int orientation)
{
    switch (orientation)
    {
    case 1:
        return state.portrait;
    case 2:
        return state.portraitUpsideDown;
    case 3:
        return state.landscapeRight;
    case 4:
        return state.landscapeLeft;
    default:
        return false;
    }
}

namespace splash_screen
{
// Written by SplashScreenController::create and kept after the picture is hidden. The two pointers
// below are null while no picture shows, which is how the rest of the code tells.
LaunchState gLaunchState;
std::unique_ptr<SplashScreen> gSplashScreen;
std::unique_ptr<SplashScreenController> gSplashScreenController;

// The bundle's resource of that name and type, when the bundle holds it.
std::shared_ptr<const LaunchImage> LoadBundleImage(const std::string& name, const char* type)
{
    const std::filesystem::path path =
        std::filesystem::path(GetDarevHostState().bundlePath) / (name + "." + type);
    // With an error code, a path that cannot be examined counts as a missing image instead of
    // throwing during launch.
    std::error_code error;
    if (name.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    return std::make_shared<const LaunchImage>(LaunchImage{name, path.string()});
}
}

LaunchDevice CurrentLaunchDevice()
{
    const HostScreen& screen = GetMainHostScreen();
    LaunchDevice device;
    device.scale = screen.scale;
    device.boundsWidth = screen.bounds.width;
    device.boundsHeight = screen.bounds.height;
    device.systemVersion = GetHostSystemVersion();
    return device;
}

const char* DarevHostGetLaunchStoryboardName()
{
    DarevHostState& state = GetDarevHostState();
    // Two levels of optional: the outer one says whether the dictionary was read, the inner one
    // whether the key was there, so a missing key is remembered as well.
    if (!state.launchStoryboardName.has_value())
    {
        const std::string* name = HostInfoString("UILaunchStoryboardName");
        // The conditional yields an optional string, so a missing key still fills the outer level.
        // Assigning a bare std::nullopt would clear it, and the dereference below would have no
        // value to read.
        state.launchStoryboardName = name != nullptr ? std::optional<std::string>(*name) : std::nullopt;
    }
    // The pointer refers to the string held in the host state and is valid only while that string
    // stays unchanged.
    return state.launchStoryboardName->has_value() ? (*state.launchStoryboardName)->c_str() : nullptr;
}

const LaunchState& GetLaunchState()
{
    return splash_screen::gLaunchState;
}

SplashScreen* SplashScreen::Instance()
{
    return splash_screen::gSplashScreen.get();
}

SplashScreen::SplashScreen(HostSize frame)
{
    view.bounds = frame;
}

void SplashScreen::updateOrientation(int orientation)
{
    const LaunchState& state = splash_screen::gLaunchState;
    if (state.useStoryboard)
    {
        // The storyboard's view does not depend on the orientation, so later calls leave it alone.
        if (m_XibView != nullptr)
            return;
        // The "LaunchScreen" storyboard's first view; it holds nothing the host draws.
        m_XibView = std::make_unique<HostView>();
        layoutSubviews();
        return;
    }
    std::shared_ptr<const LaunchImage> image =
        splash_screen::LoadBundleImage(LaunchImageName(state, CurrentLaunchDevice(), orientation), "png");
    // The image view is kept across rotations and only its image is swapped. When the bundle lacks
    // the file the view stays, holding no image.
    if (m_ImageView != nullptr)
    {
        unloadImage();
        m_ImageView->image = std::move(image);
    }
    else
    {
        m_ImageView = std::make_unique<ImageView>();
        m_ImageView->image = std::move(image);
    }
    layoutSubviews();
}

void SplashScreen::layoutSubviews()
{
    // Does nothing until updateOrientation has made one of the two views. It must run again
    // whenever the splash view's bounds change, as the inner view does not follow by itself.
    if (m_XibView != nullptr)
        m_XibView->bounds = view.bounds;
    else if (m_ImageView != nullptr)
        m_ImageView->view.bounds = view.bounds;
}

void SplashScreen::unloadImage()
{
    if (m_ImageView != nullptr)
        m_ImageView->image.reset();
}

void SplashScreen::freeSubviews()
{
    unloadImage();
    m_ImageView.reset();
    m_XibView.reset();
}

SplashScreenController* SplashScreenController::Instance()
{
    return splash_screen::gSplashScreenController.get();
}

void SplashScreenController::create(HostWindow& window)
{
    const char* storyboard = DarevHostGetLaunchStoryboardName();
    const LaunchDevice device = CurrentLaunchDevice();
    LaunchState& state = splash_screen::gLaunchState;
    // Must come before updateOrientation below, which reads this state to choose between
    // storyboard and image. A missing storyboard name is replaced because a std::string cannot be
    // built from null.
    state = ReadLaunchState(HostInfoStrings("UISupportedInterfaceOrientations"), storyboard != nullptr ? storyboard : "",
                            device);

    const HostScreen& screen = GetMainHostScreen();
    splash_screen::gSplashScreen = std::make_unique<SplashScreen>(screen.bounds);
    SplashScreen* splash = splash_screen::gSplashScreen.get();
    splash->view.contentScaleFactor = screen.scale;
    splash->resizesWithSuperview = state.rotatingLaunchImage;

    // The controller borrows the view from gSplashScreen and does not own it.
    view = &splash->view;
    window.AddSubview(view);
    window.SetRootViewController(this);
    window.BringSubviewToFront(view);

    const int orientation = ConvertToScreenOrientation(interfaceOrientation(), nullptr);
    splash->updateOrientation(orientation);
    // A rotating image is turned to the current orientation, any other to a fixed one: 3 for a
    // landscape-only storyboard, else 1. On 8.0 or later, a fixed portrait image under orientation
    // 3 with bounds 667x375 is turned back a quarter and becomes 375x667.
    ApplyLaunchImageTransform(*this, splash,
                              state.rotatingLaunchImage ? orientation : (state.storyboardLandscapeOnly ? 3 : 1));
}

// A rotating image has a file per direction, so the one for the coming orientation is loaded here.
// Fixed pictures wait for didRotateFromInterfaceOrientation.
void SplashScreenController::willRotateToInterfaceOrientation(int orientation)
{
    if (splash_screen::gLaunchState.rotatingLaunchImage && SplashScreen::Instance() != nullptr)
        SplashScreen::Instance()->updateOrientation(ConvertToScreenOrientation(orientation, nullptr));
}

void SplashScreenController::didRotateFromInterfaceOrientation(int)
{
    // Turns a fixed picture again so it keeps its own direction. This has to follow the rotation,
    // since the turn is worked out from the controller's interface orientation. A picture already
    // hidden is null and is ignored by the call.
    if (!splash_screen::gLaunchState.rotatingLaunchImage)
        ApplyLaunchImageTransform(*this, SplashScreen::Instance(), splash_screen::gLaunchState.storyboardLandscapeOnly ? 3 : 1);
}

unsigned SplashScreenController::supportedInterfaceOrientations() const
{
    return static_cast<unsigned>(LaunchSupportedInterfaceOrientations(splash_screen::gLaunchState));
}

bool SplashScreenController::prefersStatusBarHidden() const
{
    return DarevPrefersStatusBarHidden();
}

int SplashScreenController::preferredStatusBarStyle() const
{
    return DarevPreferredStatusBarStyle();
}

void ApplyLaunchImageTransform(const HostViewController& controller, SplashScreen* view, int orientation)
{
    if (view == nullptr)
        return;
    const LaunchImageTransform turned =
        ApplyLaunchImageTransform(controller.interfaceOrientation(), view->transform, view->view.bounds.width,
                                  view->view.bounds.height, orientation, GetDarevHostState().osVersion80);
    // Transform and bounds must change together: the next call measures its change from this
    // transform and applies it to these bounds.
    view->transform = turned.transform;
    view->view.bounds = {turned.width, turned.height};
    view->layoutSubviews();
}

void ShowSplashScreen(HostWindow& window)
{
    // One picture at a time: a second show replaces the first, which leaves the window first.
    HideSplashScreen();
    splash_screen::gSplashScreenController = std::make_unique<SplashScreenController>();
    splash_screen::gSplashScreenController->create(window);
}

// Does nothing harmful when no picture shows, which ShowSplashScreen relies on. The view leaves
// the window before it is destroyed, because the window was given its address.
void HideSplashScreen()
{
    if (SplashScreen* splash = SplashScreen::Instance())
    {
        GetMainHostWindow().RemoveSubview(&splash->view);
        splash->freeSubviews();
    }
    splash_screen::gSplashScreen.reset();
    splash_screen::gSplashScreenController.reset();
}
