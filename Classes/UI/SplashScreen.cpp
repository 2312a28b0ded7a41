#include "Classes/UI/SplashScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Host/HostViews.h"

namespace splash_screen
{
bool Contains(const std::vector<std::string>& list, const char* value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool HasSide(const LaunchDevice& device, double side)
{
    return device.boundsWidth == side || device.boundsHeight == side;
}

const char* ScaleSuffix(double scale)
{
    return scale <= 1 ? "" : (scale <= 2 ? "@2x" : "@3x");
}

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
    state.storyboardLandscapeOnly = state.useStoryboard && !state.portrait && !state.portraitUpsideDown;
    if (!state.rotatingLaunchImage && (state.portrait || state.portraitUpsideDown))
        state.landscapeRight = state.landscapeLeft = false;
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
    if (anyPortrait && ((orientation != 3 && orientation != 4) || !anyLandscape))
        return "-Portrait";
    return "-Landscape";
}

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
    if (maskBit != nullptr)
        *maskBit = 1 << (orientation - 1);
    return orientation;
}

int ConvertToInterfaceOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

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

LaunchImageTransform ApplyLaunchImageTransform(int controllerOrientation, const AffineTransform& current,
                                               double width, double height, int orientation, bool systemAtLeast80)
{
    const int from = ConvertToScreenOrientation(controllerOrientation, nullptr);
    LaunchImageTransform result;
    result.transform =
        systemAtLeast80 ? RelativeOrientationTransform(from, orientation) : OrientationRotationTransform(orientation);
    const AffineTransform m = splash_screen::Concat(splash_screen::Invert(current), result.transform);
    result.width = std::fabs(width * m.a + height * m.c);
    result.height = std::fabs(width * m.b + height * m.d);
    return result;
}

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
