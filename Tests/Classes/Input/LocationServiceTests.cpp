// The location service's states: start (permission first), the first fix, stop only while
// running, failures (also the one a missing provider reports on the next turn), and headings turned
// into the interface orientation.
#include <gtest/gtest.h>

#include "Classes/Input/LocationService.h"
#include "Platform/Host/HostApplication.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace location_service_tests
{
// Only the latitude varies, so a test can tell one fix from another. The latitudes and accuracies
// used are whole numbers that a float holds exactly, which allows exact comparison after
// narrowing.
CLLocation Fix(double latitude)
{
    CLLocation fix;
    fix.timestamp = 1.5e9;
    fix.latitude = latitude;
    fix.longitude = 24.0;
    fix.altitude = 10.0;
    fix.horizontalAccuracy = 5.0;
    fix.verticalAccuracy = 8.0;
    return fix;
}

TEST(LocationService, StartsAfterAskingPermissionAndRunsFromTheFirstFix)
{
    LocationService service;
    service.Start(10.0f, 2.0f);
    CLLocationManager& manager = service.GetLocationManager();
    EXPECT_TRUE(manager.authorizationRequested());
    EXPECT_TRUE(manager.isUpdatingLocation());
    EXPECT_EQ(manager.desiredAccuracy, 10.0);
    EXPECT_EQ(manager.distanceFilter, 2.0);
    // Updating has begun, but the status stays at initializing until a fix arrives.
    EXPECT_EQ(service.GetStatus(), kLocationServiceInitializing);

    // Stopping while initializing does nothing; the first fix still arrives.
    service.Stop();
    EXPECT_TRUE(manager.isUpdatingLocation());
    manager.InjectLocation(Fix(60.0));
    EXPECT_EQ(service.GetStatus(), kLocationServiceRunning);
    const DarevLocationInfo last = service.GetLastLocation();
    EXPECT_EQ(last.timestamp, 1.5e9);
    EXPECT_EQ(last.latitude, 60.0f);
    EXPECT_EQ(last.verticalAccuracy, 8.0f);

    // A second start while running stores the request but applies nothing.
    service.Start(99.0f, 9.0f);
    EXPECT_EQ(manager.desiredAccuracy, 10.0);
    EXPECT_EQ(service.GetStatus(), kLocationServiceRunning);

    // One failure marks both the location and the heading status as failed, while the last good
    // location is kept.
    manager.InjectFailure("denied");
    EXPECT_EQ(service.GetStatus(), kLocationServiceFailed);
    EXPECT_EQ(service.GetHeadingStatus(), kLocationServiceFailed);
    EXPECT_EQ(service.GetLastLocation().latitude, 60.0f);
    // Unlike a start while running, a start after a failure applies its values and goes back to
    // initializing.
    service.Start(1.0f, 1.0f);
    EXPECT_EQ(service.GetStatus(), kLocationServiceInitializing);
    EXPECT_EQ(manager.desiredAccuracy, 1.0);
    // A fix is needed before Stop, which takes effect only in the running state.
    manager.InjectLocation(Fix(61.0));
    service.Stop();
    EXPECT_EQ(service.GetStatus(), kLocationServiceStopped);
    EXPECT_FALSE(manager.isUpdatingLocation());
}

TEST(LocationService, WithoutAProviderStartFailsOnTheNextTurn)
{
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);
    LocationService service;
    service.Start(100.0f, 500.0f);
    // The failure is not reported from inside Start, so a caller sees initializing until the next
    // turn.
    EXPECT_EQ(service.GetStatus(), kLocationServiceInitializing);
    application.RunOneTurn();
    EXPECT_EQ(service.GetStatus(), kLocationServiceFailed);

    // A manager gone before the turn hears nothing.
    {
        // The service is destroyed with its failure report still pending; the turn after this
        // block must not reach it.
        LocationService shortLived;
        shortLived.Start(100.0f, 500.0f);
    }
    application.RunOneTurn();
}

TEST(LocationService, HeadingsAreTurnedIntoTheInterfaceOrientation)
{
    // Static, so that the lambda below can read it without a capture.
    static int sOrientation = 1;
    // The callbacks are global to the process, so the old set is kept and put back at the end.
    const DarevHostCallbacks previous = GetDarevHostCallbacks();
    DarevHostCallbacks callbacks;
    callbacks.DarevCurrentOrientation = [] { return sOrientation; };
    SetDarevHostCallbacks(callbacks);

    struct Case
    {
        int orientation;
        float magnetic;
        float rawX;
        float rawY;
    };
    LocationService service;
    CLHeading heading;
    heading.magneticHeading = 100.0;
    heading.trueHeading = 350.0;
    heading.x = 1.0;
    heading.y = 2.0;
    heading.z = 3.0;
    // Orientations 1 to 4 add 0, 180, 90 and 270 degrees, wrapped at 360: in the last case 100 +
    // 270 = 370 gives 10. The raw x and y turn along, while z stays 3.
    for (const Case& c : {Case{1, 100.0f, 1, 2}, Case{2, 280.0f, -1, -2}, Case{3, 190.0f, -2, 1},
                          Case{4, 10.0f, 2, -1}})
    {
        // Must be set before the heading is injected, as the turn is applied on delivery and not
        // when the heading is read.
        sOrientation = c.orientation;
        service.GetLocationManager().InjectHeading(heading);
        const HeadingInfo& last = service.GetLastHeading();
        EXPECT_FLOAT_EQ(last.magneticHeading, c.magnetic) << c.orientation;
        EXPECT_FLOAT_EQ(last.rawX, c.rawX) << c.orientation;
        EXPECT_FLOAT_EQ(last.rawY, c.rawY) << c.orientation;
        EXPECT_FLOAT_EQ(last.rawZ, 3.0f) << c.orientation;
    }
    // Left from the last case, orientation 4: 350 + 270 = 620, less 360 is 260.
    EXPECT_FLOAT_EQ(service.GetLastHeading().trueHeading, 260.0f);
    // The heading alone brings this status to running; Start was never called here.
    EXPECT_EQ(service.GetHeadingStatus(), kLocationServiceRunning);
    // The checks above are EXPECTs, which do not leave the test on failure, so the restore is
    // still reached.
    SetDarevHostCallbacks(previous);
}
} // namespace location_service_tests
