// The location manager as the host uses it: accuracy and distance settings, the permission
// request, location updates reported to a delegate. Linux has no location provider: starting
// updates fails on the next turn of the main loop; tests inject fixes, headings and failures.
// Main thread.
#pragma once

#include <memory>
#include <string>

// Seconds since 1970, degrees and metres.
struct CLLocation
{
    double timestamp = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double horizontalAccuracy = 0.0;
    double verticalAccuracy = 0.0;
};

// Degrees; the raw magnetic vector in microtesla.
struct CLHeading
{
    double magneticHeading = 0.0;
    double trueHeading = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class CLLocationManager;

class CLLocationManagerDelegate
{
public:
    virtual ~CLLocationManagerDelegate() = default;
    virtual void didUpdateToLocation(CLLocationManager& manager, const CLLocation& newLocation,
                                     const CLLocation& oldLocation) = 0;
    virtual void didUpdateHeading(CLLocationManager& manager, const CLHeading& heading) = 0;
    virtual bool shouldDisplayHeadingCalibration(CLLocationManager& manager) = 0;
    virtual void didFailWithError(CLLocationManager& manager, const std::string& localizedDescription) = 0;
};

inline constexpr double kCLLocationAccuracyKilometer = 1000.0;

class CLLocationManager
{
public:
    CLLocationManager();
    ~CLLocationManager();
    CLLocationManager(const CLLocationManager&) = delete;
    CLLocationManager& operator=(const CLLocationManager&) = delete;

    bool respondsToRequestWhenInUseAuthorization() const { return true; }
    void requestWhenInUseAuthorization() { m_AuthorizationRequested = true; }
    bool authorizationRequested() const { return m_AuthorizationRequested; }

    // No provider: the delegate hears of the failure on the next turn of the main loop, unless
    // updates were stopped before it.
    void startUpdatingLocation();
    void stopUpdatingLocation() { m_Updating = false; }
    bool isUpdatingLocation() const { return m_Updating; }

    // What a provider would report, straight to the delegate.
    void InjectLocation(const CLLocation& location);
    void InjectHeading(const CLHeading& heading);
    void InjectFailure(const std::string& localizedDescription);

    CLLocationManagerDelegate* delegate = nullptr;
    double desiredAccuracy = kCLLocationAccuracyKilometer;
    double distanceFilter = -1.0; // none

private:
    // Tells a posted failure whether its manager still exists.
    std::shared_ptr<CLLocationManager*> m_Self;
    CLLocation m_Last;
    bool m_AuthorizationRequested = false;
    bool m_Updating = false;
};
