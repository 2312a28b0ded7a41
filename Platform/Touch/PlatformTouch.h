// The platform's touch objects: one per finger on the glass, alive from the touch's beginning to
// its end, so its address is the identity the engine follows it by. A touch knows the view it
// began on, its phase, its location in the window now and before its last change, its tap count
// and the time of its last change. Batches of touches are plain lists in delivery order.
#pragma once

#include <vector>

#include "Platform/Host/HostViews.h"

enum PlatformTouchPhase : int
{
    kPlatformTouchBegan = 0,
    kPlatformTouchMoved = 1,
    kPlatformTouchStationary = 2,
    kPlatformTouchEnded = 3,
    kPlatformTouchCancelled = 4,
};

struct PlatformTouch
{
    const HostView* view = nullptr;
    int phase = kPlatformTouchBegan;
    // Window points, origin at the top-left.
    HostPoint windowLocation;
    HostPoint previousWindowLocation;
    int tapCount = 1;
    // Seconds.
    double timestamp = 0;

    // The locations in a view's own coordinates (points from its top-left corner). Inline: the
    // touch table converts every touch of every batch.
    HostPoint LocationInView(const HostView& in) const
    {
        return {windowLocation.x - in.origin.x, windowLocation.y - in.origin.y};
    }
    HostPoint PreviousLocationInView(const HostView& in) const
    {
        return {previousWindowLocation.x - in.origin.x, previousWindowLocation.y - in.origin.y};
    }
};

using PlatformTouchSet = std::vector<const PlatformTouch*>;

// Receives the touches of the view it serves: the touches that changed, with every touch of the
// event (those included). The phase is read from each touch.
class TouchResponder
{
public:
    virtual ~TouchResponder() = default;
    virtual void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) = 0;
    virtual void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) = 0;
    virtual void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) = 0;
    virtual void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) = 0;
};
