/*
 * Stores the measured orientation and a notification flag separately and combines them only on
 * reading, so a value set while notifications are off appears once they begin.
 */
#include "Platform/Motion/DeviceOrientation.h"

namespace
{
bool gGeneratingOrientationNotifications = false;
int gMeasuredOrientation = kDeviceOrientationUnknown;
}

void BeginGeneratingDeviceOrientationNotifications()
{
    gGeneratingOrientationNotifications = true;
}

void EndGeneratingDeviceOrientationNotifications()
{
    gGeneratingOrientationNotifications = false;
}

bool IsGeneratingDeviceOrientationNotifications()
{
    return gGeneratingOrientationNotifications;
}

void SetMeasuredDeviceOrientation(int orientation)
{
    // Both ends are checked: 6 is kept, while -1 and 7 become 0.
    const bool known = orientation > kDeviceOrientationUnknown && orientation <= kDeviceOrientationFaceDown;
    gMeasuredOrientation = known ? orientation : kDeviceOrientationUnknown;
}

int GetDeviceOrientation()
{
    return gGeneratingOrientationNotifications ? gMeasuredOrientation : kDeviceOrientationUnknown;
}
