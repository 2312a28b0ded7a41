// The launch picture's rules, kept while the engine loads its first level: which orientations
// the application supports, whether the launch image rotates or the launch storyboard shows, the
// name of the bundle's launch image for the device and orientation, and the transforms that turn
// the picture to the interface orientation. Nothing is drawn here: the host has no launch
// picture to show, so these are plain functions over the facts they are given.
#pragma once

#include <string>
#include <vector>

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
