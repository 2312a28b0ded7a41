/*
 * Computes a touch's place in a view by subtracting the view's origin: window (150, 90) less (100,
 * 50) gives (50, 40).
 */
#include "Platform/Touch/PlatformTouch.h"

HostPoint PlatformTouch::LocationInView(const HostView& in) const
{
    return {windowLocation.x - in.origin.x, windowLocation.y - in.origin.y};
}

HostPoint PlatformTouch::PreviousLocationInView(const HostView& in) const
{
    return {previousWindowLocation.x - in.origin.x, previousWindowLocation.y - in.origin.y};
}
