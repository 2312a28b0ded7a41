// The location service for scripts: the status (Stopped 0, Initializing 1, Running 2, Failed 3),
// the requested accuracy and distance, the last location and heading, kept by the service and
// written by the location manager's delegate. The manager and its delegate are made on first use
// and held with the service. Main thread.
#pragma once

#include <memory>

#include "Platform/Location/LocationManager.h"
#include "Runtime/handheld/HostInterface.h"

enum LocationServiceStatus
{
    kLocationServiceStopped = 0,
    kLocationServiceInitializing = 1,
    kLocationServiceRunning = 2,
    kLocationServiceFailed = 3,
};

struct HeadingInfo
{
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    float rawX = 0.0f;
    float rawY = 0.0f;
    float rawZ = 0.0f;
    double timestamp = 0.0;
};

class LocationService;

class LocationServiceDelegate : public CLLocationManagerDelegate
{
public:
    explicit LocationServiceDelegate(LocationService& service) : m_Service(service) {}

    void didUpdateToLocation(CLLocationManager& manager, const CLLocation& newLocation,
                             const CLLocation& oldLocation) override;
    void didUpdateHeading(CLLocationManager& manager, const CLHeading& heading) override;
    // The calibration panel never shows.
    bool shouldDisplayHeadingCalibration(CLLocationManager&) override { return false; }
    void didFailWithError(CLLocationManager& manager, const std::string& localizedDescription) override;

private:
    LocationService& m_Service;
};

class LocationService
{
public:
    // Stores the request; starts unless the service runs already.
    void Start(float desiredAccuracy, float distanceFilter);
    // Only a running service stops.
    void Stop();
    int GetStatus() const { return m_Status; }
    DarevLocationInfo GetLastLocation() const { return m_LastLocation; }
    int GetHeadingStatus() const { return m_HeadingStatus; }
    const HeadingInfo& GetLastHeading() const { return m_LastHeading; }
    // Made, with its delegate, on first use.
    CLLocationManager& GetLocationManager();

private:
    friend class LocationServiceDelegate;

    int m_Status = kLocationServiceStopped;
    float m_DesiredAccuracy = static_cast<float>(kCLLocationAccuracyKilometer);
    float m_DistanceFilter = 500.0f;
    DarevLocationInfo m_LastLocation;
    int m_HeadingStatus = kLocationServiceStopped;
    HeadingInfo m_LastHeading;
    std::unique_ptr<LocationServiceDelegate> m_Delegate;
    std::unique_ptr<CLLocationManager> m_Manager;
};

// The process's service, behind the host functions the engine calls.
LocationService& GetLocationService();
