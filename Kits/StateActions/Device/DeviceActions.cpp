/*
 * Gives state machines access to a handheld device: orientation, shaking, tilt, vibration, movies,
 * system details and location. Most actions read the engine's input in OnEnter, write to whichever
 * output variables are set and finish, unless everyFrame keeps them active. The location actions
 * depend on each other through the engine's one location service: it has to be started and running
 * before GetLocationInfo can read a position, and it runs until stopped. ProjectLocationToMap
 * touches no service; it turns a longitude and latitude, in the x and y order GetLocationInfo
 * stores, into a place on a map.
 */
#include "Kits/StateActions/Device/DeviceActions.h"

#include <cmath>
#include <string>

#include "Kits/StateKit/FsmTime.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Handheld.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// Outputs are optional: Reset leaves them null, and a null one is skipped here so that callers can
// store every result without testing each.
template <class Variable, class Value>
void StoreIfSet(Variable* variable, Value value)
{
    if (variable != nullptr)
        WriteValue(variable, value);
}

// The name of an engine enumeration's member, or its number when it has none.
template <class Enum>
ScriptString* EnumMemberName(Enum value)
{
    // The first member with the value wins when several share it. A value without a member, say
    // 99, becomes the text "99", so the result is never empty for lack of a name.
    for (const ScriptRuntime::ScriptEnumMember& member : ScriptRuntime::ClassGetEnumMembers(ScriptClassOf<Enum>()))
        if (member.value == static_cast<int64_t>(value))
            return ScriptRuntime::StringNewUTF8(member.name);
    return ScriptRuntime::StringNewUTF8(std::to_string(static_cast<int64_t>(value)).c_str());
}
} // namespace

void DeviceOrientationEvent::Reset()
{
    orientation = static_cast<int32_t>(SE::DeviceOrientation::Portrait);
    sendEvent = nullptr;
    everyFrame = false;
}

void DeviceOrientationEvent::OnEnter()
{
    DoDetectDeviceOrientation();
    if (!everyFrame)
        Finish();
}

// Compares the present orientation and does not look for a change, so each check made while the
// device is held that way sends the event again.
void DeviceOrientationEvent::DoDetectDeviceOrientation()
{
    if (static_cast<int32_t>(SE::Input::get_deviceOrientation()) == orientation)
        SendToOwnMachine(this, sendEvent);
}

void DevicePlayFullScreenMovie::Reset()
{
    moviePath = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8(""));
    fadeColor = FsmColor::op_Implicit(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    movieControlMode = static_cast<int32_t>(SE::FullScreenMovieControlMode::Full);
    movieScalingMode = static_cast<int32_t>(SE::FullScreenMovieScalingMode::AspectFit);
}

void DevicePlayFullScreenMovie::OnEnter()
{
    SE::Handheld::PlayFullScreenMovie(ReadValue(moviePath), ReadValue(fadeColor),
                                      static_cast<SE::FullScreenMovieControlMode>(movieControlMode),
                                      static_cast<SE::FullScreenMovieScalingMode>(movieScalingMode));
}

void DeviceShakeEvent::Reset()
{
    shakeThreshold = FsmFloat::op_Implicit(3.0f);
    sendEvent = nullptr;
}

// Compares squares to spare a square root: the default threshold of 3 is passed when the squared
// length exceeds 9. Acceleration is measured in g and includes gravity, so a device at rest gives
// about 1 and stays below it. The action does not finish itself, and each frame above the
// threshold sends the event again.
void DeviceShakeEvent::OnUpdate()
{
    const float threshold = ReadValue(shakeThreshold);
    if (SE::Input::get_acceleration().get_sqrMagnitude() > threshold * threshold)
        SendToOwnMachine(this, sendEvent);
}

void DeviceVibrate::OnEnter()
{
    SE::Handheld::Vibrate();
    Finish();
}

void GetDeviceAcceleration::Reset()
{
    storeVector = nullptr;
    storeX = nullptr;
    storeY = nullptr;
    storeZ = nullptr;
    multiplier = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void GetDeviceAcceleration::OnEnter()
{
    DoGetDeviceAcceleration();
    if (!everyFrame)
        Finish();
}

void GetDeviceAcceleration::DoGetDeviceAcceleration()
{
    SE::Vector3 acceleration = SE::Input::get_acceleration();
    // A null or None multiplier leaves the reading as it is. Scaling comes before the stores, so
    // the vector and the single components always agree.
    if (multiplier != nullptr && !IsNone(multiplier))
        acceleration = acceleration * ReadValue(multiplier);
    StoreIfSet(storeVector, acceleration);
    StoreIfSet(storeX, acceleration.x);
    StoreIfSet(storeY, acceleration.y);
    StoreIfSet(storeZ, acceleration.z);
}

void GetDeviceRoll::Reset()
{
    baseOrientation = LandscapeLeft;
    storeAngle = nullptr;
    // None means no limit. Updating every frame is the default because smoothing moves only part
    // of the way on each call.
    limitAngle = NoneParameter<FsmFloat>();
    smoothing = FsmFloat::op_Implicit(5.0f);
    everyFrame = true;
}

void GetDeviceRoll::OnEnter()
{
    DoGetDeviceRoll();
    if (!everyFrame)
        Finish();
}

// Gets the roll from the direction of gravity in the screen plane. Each base orientation swaps or
// negates the axes so that holding the device level in it gives 0. For LandscapeLeft, level is
// (-1, 0), giving atan2(0, 1) = 0, and (-0.5, 0.5) gives atan2(0.5, 0.5), or 45 degrees. An
// unknown orientation counts as 0.
void GetDeviceRoll::DoGetDeviceRoll()
{
    const SE::Vector3 acceleration = SE::Input::get_acceleration();
    const float ax = acceleration.x;
    const float ay = acceleration.y;
    float roll = 0.0f;
    switch (baseOrientation)
    {
    case Portrait:
        roll = -std::atan2(ax, -ay);
        break;
    case LandscapeLeft:
        roll = std::atan2(ay, -ax);
        break;
    case LandscapeRight:
        roll = -std::atan2(ay, ax);
        break;
    default:
        break;
    }
    float angle = roll * 57.29578f;
    // The limit applies on both sides of 0 and comes before the smoothing, so the smoothed angle
    // eases towards the limit instead of being cut off at it.
    if (limitAngle != nullptr && !IsNone(limitAngle))
        angle = SE::Mathf::Clamp(angle, -ReadValue(limitAngle), ReadValue(limitAngle));
    // Moves from the last angle towards the new one by smoothing times the frame time. With
    // smoothing 5 and a frame of 0.02 seconds the share is 0.1, so from 0 towards 30 the result is
    // 3. LerpAngle takes the short way round, so passing from 179 to -179 does not swing back
    // through 0. A smoothing of 0 or less takes the new angle directly.
    if (ReadValue(smoothing) > 0.0f)
        angle = SE::Mathf::LerpAngle(lastZAngle, angle, ReadValue(smoothing) * SE::Time::get_deltaTime());
    // Kept even when smoothing is off, so that turning it on later starts from the latest angle.
    lastZAngle = angle;
    StoreIfSet(storeAngle, angle);
}

void GetIPhoneSettings::Reset()
{
    getScreenCanDarken = nullptr;
    getUniqueIdentifier = nullptr;
    getName = nullptr;
    getModel = nullptr;
    getSystemName = nullptr;
    getGeneration = nullptr;
}

void GetIPhoneSettings::OnEnter()
{
    // Only a positive timeout counts as able to darken; 0 and the engine's negative special
    // settings store false.
    StoreIfSet(getScreenCanDarken, SE::Screen::get_sleepTimeout() > 0);
    StoreIfSet(getUniqueIdentifier, SE::SystemInfo::get_deviceUniqueIdentifier());
    StoreIfSet(getName, SE::SystemInfo::get_deviceName());
    StoreIfSet(getModel, SE::SystemInfo::get_deviceModel());
    StoreIfSet(getSystemName, SE::SystemInfo::get_operatingSystem());
    // Stored as the enumeration member's name, so machines compare text, not a number.
    StoreIfSet(getGeneration, EnumMemberName(SE::iPhone::get_generation()));
    Finish();
}

void GetLocationInfo::Reset()
{
    longitude = nullptr;
    latitude = nullptr;
    altitude = nullptr;
    horizontalAccuracy = nullptr;
    verticalAccuracy = nullptr;
    errorEvent = nullptr;
}

void GetLocationInfo::OnEnter()
{
    DoGetLocationInfo();
    Finish();
}

void GetLocationInfo::DoGetLocationInfo()
{
    SE::LocationService* service = SE::Input::get_location();
    // Without a running service the outputs keep their earlier values and only the error event
    // tells the machine so.
    if (service->get_status() != SE::LocationServiceStatus::Running)
    {
        SendToOwnMachine(this, errorEvent);
        return;
    }
    // All outputs come from this one reading, so they belong to the same position.
    const SE::LocationInfo data = service->get_lastData();
    // Longitude goes to x and latitude to y, the reverse of the usual spoken order;
    // ProjectLocationToMap expects the same layout.
    StoreIfSet(vectorPosition, SE::Vector3(data.get_longitude(), data.get_latitude(), data.m_Altitude));
    StoreIfSet(longitude, data.get_longitude());
    StoreIfSet(latitude, data.get_latitude());
    StoreIfSet(altitude, data.m_Altitude);
    StoreIfSet(horizontalAccuracy, data.m_HorizontalAccuracy);
    StoreIfSet(verticalAccuracy, data.m_VerticalAccuracy);
}

void StartLocationServiceUpdates::Reset()
{
    maxWait = FsmFloat::op_Implicit(20.0f);
    desiredAccuracy = FsmFloat::op_Implicit(10.0f);
    updateDistance = FsmFloat::op_Implicit(10.0f);
    successEvent = nullptr;
    failedEvent = nullptr;
}

// The clock is read before the service starts, so maxWait covers the whole start-up. Starting is
// asynchronous, and OnUpdate waits for the outcome.
void StartLocationServiceUpdates::OnEnter()
{
    startTime = FsmTime::RealtimeSinceStartup();
    SE::Input::get_location()->Start(ReadValue(desiredAccuracy), ReadValue(updateDistance));
}

void StartLocationServiceUpdates::OnUpdate()
{
    const SE::LocationServiceStatus status = SE::Input::get_location()->get_status();
    // Failure is tested first, so once the wait is over the failed event is sent even if the
    // service is running by that frame. The comparison is strict: with a maxWait of 20, exactly 20
    // seconds still waits. Any status not handled here or below leaves the action waiting.
    if (status == SE::LocationServiceStatus::Failed || status == SE::LocationServiceStatus::Stopped ||
        FsmTime::RealtimeSinceStartup() - startTime > ReadValue(maxWait))
    {
        SendToOwnMachine(this, failedEvent);
        Finish();
        return;
    }
    if (status == SE::LocationServiceStatus::Running)
    {
        SendToOwnMachine(this, successEvent);
        Finish();
    }
}

void StopLocationServiceUpdates::OnEnter()
{
    // Acts on the shared service, so it also ends updates for other users of it.
    SE::Input::get_location()->Stop();
    Finish();
}

void ProjectLocationToMap::Reset()
{
    GPSLocation = NoneParameter<FsmVector3>();
    mapProjection = EquidistantCylindrical;
    // The default bounds span the whole globe and the default map is the unit square, so the
    // results are fractions of a world map.
    minLongitude = FsmFloat::op_Implicit(-180.0f);
    maxLongitude = FsmFloat::op_Implicit(180.0f);
    minLatitude = FsmFloat::op_Implicit(-90.0f);
    maxLatitude = FsmFloat::op_Implicit(90.0f);
    minX = FsmFloat::op_Implicit(0.0f);
    minY = FsmFloat::op_Implicit(0.0f);
    width = FsmFloat::op_Implicit(1.0f);
    height = FsmFloat::op_Implicit(1.0f);
    projectedX = nullptr;
    projectedY = nullptr;
    normalized = FsmBool::op_Implicit(true);
    everyFrame = false;
}

void ProjectLocationToMap::OnEnter()
{
    // Without a location there is nothing to project: the action finishes even with everyFrame
    // set, and the outputs stay as they were.
    if (GPSLocation == nullptr || IsNone(GPSLocation))
    {
        Finish();
        return;
    }
    DoProjectGPSLocation();
    if (!everyFrame)
        Finish();
}

// Gives the Mercator height of a latitude: 0 at the equator, about 0.88 at 45 degrees. The height
// grows without bound towards the poles, so the clamp to 85 degrees keeps it finite; 90 gives the
// same result as 85, about 3.13.
float ProjectLocationToMap::LatitudeToMercator(float latitudeInDegrees)
{
    const float clamped = SE::Mathf::Clamp(latitudeInDegrees, -85.0f, 85.0f);
    return std::log(std::tan(clamped * 0.017453292f * 0.5f + 0.7853982f));
}

// Replaces the degrees in x and y with fractions of the bounds. Longitude 90 within -180 to 180
// becomes 270 / 360 = 0.75. Each pair of bounds has to differ, as the span is the divisor.
void ProjectLocationToMap::DoEquidistantCylindrical()
{
    x = (x - ReadValue(minLongitude)) / (ReadValue(maxLongitude) - ReadValue(minLongitude));
    y = (y - ReadValue(minLatitude)) / (ReadValue(maxLatitude) - ReadValue(minLatitude));
}

// Longitude is linear as in the other projection, but latitude is measured between the Mercator
// heights of the bounds. Latitude 45 within -90 to 90 gives about (0.88 + 3.13) / 6.26 = 0.64,
// where the linear one gives 0.75.
void ProjectLocationToMap::DoMercatorProjection()
{
    x = (x - ReadValue(minLongitude)) / (ReadValue(maxLongitude) - ReadValue(minLongitude));
    const float low = LatitudeToMercator(ReadValue(minLatitude));
    // From the unclamped latitude: the projection clamps on its own.
    y = (LatitudeToMercator(ReadValue(GPSLocation).y) - low) / (LatitudeToMercator(ReadValue(maxLatitude)) - low);
}

// x and y carry the value through every step: degrees within the bounds, then fractions from the
// projection, then map size, then pixels if wanted. The steps depend on that order, since the
// projections expect degrees and the scaling expects fractions.
void ProjectLocationToMap::DoProjectGPSLocation()
{
    const SE::Vector3 location = ReadValue(GPSLocation);
    x = SE::Mathf::Clamp(location.x, ReadValue(minLongitude), ReadValue(maxLongitude));
    y = SE::Mathf::Clamp(location.y, ReadValue(minLatitude), ReadValue(maxLatitude));
    if (mapProjection == EquidistantCylindrical)
        DoEquidistantCylindrical();
    else if (mapProjection == Mercator)
        DoMercatorProjection();
    x *= ReadValue(width);
    y *= ReadValue(height);
    if (!ReadValue(normalized))
    {
        x *= static_cast<float>(SE::Screen::get_width());
        y *= static_cast<float>(SE::Screen::get_height());
    }
    // The map's origin is added after the pixel scaling and is not scaled itself. With normalized
    // off, a fraction of 0.75, width 1, a screen 1920 wide and minX 10, the result is 1440 + 10 =
    // 1450.
    StoreIfSet(projectedX, ReadValue(minX) + x);
    StoreIfSet(projectedY, ReadValue(minY) + y);
}

SCRIPT_MEMBERS(DeviceOrientationEvent)
{
    SCRIPT_FIELD(orientation);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(DevicePlayFullScreenMovie)
{
    SCRIPT_FIELD(moviePath);
    SCRIPT_FIELD(fadeColor);
    SCRIPT_FIELD(movieControlMode);
    SCRIPT_FIELD(movieScalingMode);
}

SCRIPT_MEMBERS(DeviceShakeEvent)
{
    SCRIPT_FIELD(shakeThreshold);
    SCRIPT_FIELD(sendEvent);
}

SCRIPT_MEMBERS(DeviceVibrate) {}

SCRIPT_MEMBERS(GetDeviceAcceleration)
{
    SCRIPT_FIELD(storeVector);
    SCRIPT_FIELD(storeX);
    SCRIPT_FIELD(storeY);
    SCRIPT_FIELD(storeZ);
    SCRIPT_FIELD(multiplier);
    SCRIPT_FIELD(everyFrame);
}

// The smoothing memory lastZAngle is not registered; it is working state, not a setting.
SCRIPT_MEMBERS(GetDeviceRoll)
{
    SCRIPT_FIELD(baseOrientation);
    SCRIPT_FIELD(storeAngle);
    SCRIPT_FIELD(limitAngle);
    SCRIPT_FIELD(smoothing);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetIPhoneSettings)
{
    SCRIPT_FIELD(getScreenCanDarken);
    SCRIPT_FIELD(getUniqueIdentifier);
    SCRIPT_FIELD(getName);
    SCRIPT_FIELD(getModel);
    SCRIPT_FIELD(getSystemName);
    SCRIPT_FIELD(getGeneration);
}

SCRIPT_MEMBERS(GetLocationInfo)
{
    SCRIPT_FIELD(vectorPosition);
    SCRIPT_FIELD(longitude);
    SCRIPT_FIELD(latitude);
    SCRIPT_FIELD(altitude);
    SCRIPT_FIELD(horizontalAccuracy);
    SCRIPT_FIELD(verticalAccuracy);
    SCRIPT_FIELD(errorEvent);
}

SCRIPT_MEMBERS(StartLocationServiceUpdates)
{
    SCRIPT_FIELD(maxWait);
    SCRIPT_FIELD(desiredAccuracy);
    SCRIPT_FIELD(updateDistance);
    SCRIPT_FIELD(successEvent);
    SCRIPT_FIELD(failedEvent);
}

SCRIPT_MEMBERS(StopLocationServiceUpdates) {}

// The working values x and y are left out, as each projection sets them afresh.
SCRIPT_MEMBERS(ProjectLocationToMap)
{
    SCRIPT_FIELD(GPSLocation);
    SCRIPT_FIELD(mapProjection);
    SCRIPT_FIELD(minLongitude);
    SCRIPT_FIELD(maxLongitude);
    SCRIPT_FIELD(minLatitude);
    SCRIPT_FIELD(maxLatitude);
    SCRIPT_FIELD(minX);
    SCRIPT_FIELD(minY);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(projectedX);
    SCRIPT_FIELD(projectedY);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(everyFrame);
}
}
