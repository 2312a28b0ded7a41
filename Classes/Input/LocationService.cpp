/*
 * Turns location manager callbacks into values scripts can poll. Start makes the manager on
 * demand, hands it the request and leaves the status at Initializing; the delegate then writes
 * positions, headings and status straight into the service, where the getters read them. Headings
 * and raw vectors are turned into the interface orientation on arrival, so a later rotation does
 * not change a stored value.
 */
#include "Classes/Input/LocationService.h"

#include <cmath>

#include "Classes/Input/MotionSensors.h"

namespace location_service
{
int InterfaceOrientation()
{
    const auto currentOrientation = GetDarevHostCallbacks().DarevCurrentOrientation;
    return currentOrientation != nullptr ? currentOrientation() : 0;
}

// The heading measured from the top of the interface, not of the device.
float TurnHeading(double heading, int orientation)
{
    // Adding 360 before the offset keeps the sum positive for headings from 0 up, because fmod
    // keeps the sign of its input: heading 90 in orientation 3 gives 90 + 360 - 270 = 180, and
    // heading 0 in orientation 2 gives 180.
    const double offset = orientation == 2 ? -180.0 : orientation == 3 ? -270.0 : orientation == 4 ? -90.0 : 0.0;
    return static_cast<float>(std::fmod(heading + 360.0 + offset, 360.0));
}
} // namespace location_service

void LocationServiceDelegate::didUpdateToLocation(CLLocationManager&, const CLLocation& location, const CLLocation&)
{
    m_Service.m_Status = kLocationServiceRunning;
    DarevLocationInfo& last = m_Service.m_LastLocation;
    last.timestamp = location.timestamp;
    last.latitude = static_cast<float>(location.latitude);
    last.longitude = static_cast<float>(location.longitude);
    last.altitude = static_cast<float>(location.altitude);
    last.horizontalAccuracy = static_cast<float>(location.horizontalAccuracy);
    last.verticalAccuracy = static_cast<float>(location.verticalAccuracy);
}

void LocationServiceDelegate::didUpdateHeading(CLLocationManager&, const CLHeading& heading)
{
    m_Service.m_HeadingStatus = kLocationServiceRunning;
    const int orientation = location_service::InterfaceOrientation();
    const SensorVector raw = RotateToInterfaceOrientation(
        {static_cast<float>(heading.x), static_cast<float>(heading.y), static_cast<float>(heading.z)}, orientation);
    HeadingInfo& last = m_Service.m_LastHeading;
    last.rawX = raw.x;
    last.rawY = raw.y;
    last.rawZ = raw.z;
    last.magneticHeading = location_service::TurnHeading(heading.magneticHeading, orientation);
    last.trueHeading = location_service::TurnHeading(heading.trueHeading, orientation);
    last.timestamp = heading.timestamp;
}

// A failure marks both statuses, whichever kind of update failed. The last location and heading
// stay readable, and the next successful update sets its own status back to Running.
void LocationServiceDelegate::didFailWithError(CLLocationManager&, const std::string&)
{
    m_Service.m_Status = kLocationServiceFailed;
    m_Service.m_HeadingStatus = kLocationServiceFailed;
}

CLLocationManager& LocationService::GetLocationManager()
{
    if (m_Manager == nullptr)
    {
        m_Delegate = std::make_unique<LocationServiceDelegate>(*this);
        m_Manager = std::make_unique<CLLocationManager>();
        // The manager gets a raw pointer to the delegate. m_Delegate is declared before m_Manager,
        // so on destruction the manager goes first and its delegate is still alive until then.
        m_Manager->delegate = m_Delegate.get();
    }
    return *m_Manager;
}

void LocationService::Start(float desiredAccuracy, float distanceFilter)
{
    m_DesiredAccuracy = desiredAccuracy;
    m_DistanceFilter = distanceFilter;
    // While running, new values are only stored, and the manager keeps those it was started with.
    // Every other status, Initializing and Failed included, goes through the full start.
    if (m_Status == kLocationServiceRunning)
        return;
    CLLocationManager& manager = GetLocationManager();
    if (manager.respondsToRequestWhenInUseAuthorization())
        manager.requestWhenInUseAuthorization();
    manager.desiredAccuracy = m_DesiredAccuracy;
    manager.distanceFilter = m_DistanceFilter;
    manager.startUpdatingLocation();
    // Running is set only by didUpdateToLocation, so scripts see Initializing until a position has
    // arrived.
    m_Status = kLocationServiceInitializing;
}

void LocationService::Stop()
{
    if (m_Status != kLocationServiceRunning)
        return;
    GetLocationManager().stopUpdatingLocation();
    m_Status = kLocationServiceStopped;
}

LocationService& GetLocationService()
{
    static LocationService service;
    return service;
}
