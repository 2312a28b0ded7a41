// Actions for the handheld device: orientation and shake events, the accelerometer and a roll
// angle from it, vibration, full-screen movies, the device's settings, the location service
// (start, stop, read) and the projection of a geographic position onto a rectangular map.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
class DeviceOrientationEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(DeviceOrientationEvent)
public:
    int32_t orientation;
    FsmEvent* sendEvent;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoDetectDeviceOrientation(); }

private:
    void DoDetectDeviceOrientation();
};

// Does not finish: the state needs another way out.
class DevicePlayFullScreenMovie : public FsmStateAction
{
    STATE_ACTION_CLASS(DevicePlayFullScreenMovie)
public:
    FsmString* moviePath;
    FsmColor* fadeColor;
    int32_t movieControlMode;
    int32_t movieScalingMode;

    void Reset() override;
    void OnEnter() override;
};

// Sent in every frame the acceleration is longer than the threshold.
class DeviceShakeEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(DeviceShakeEvent)
public:
    FsmFloat* shakeThreshold;
    FsmEvent* sendEvent;

    void Reset() override;
    void OnUpdate() override;
};

class DeviceVibrate : public FsmStateAction
{
    STATE_ACTION_CLASS(DeviceVibrate)
public:
    void Reset() override {}
    void OnEnter() override;
};

class GetDeviceAcceleration : public FsmStateAction
{
    STATE_ACTION_CLASS(GetDeviceAcceleration)
public:
    FsmVector3* storeVector;
    FsmFloat* storeX;
    FsmFloat* storeY;
    FsmFloat* storeZ;
    FsmFloat* multiplier;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetDeviceAcceleration(); }

private:
    void DoGetDeviceAcceleration();
};

class GetDeviceRoll : public FsmStateAction
{
    STATE_ACTION_CLASS(GetDeviceRoll)
public:
    static constexpr int32_t Portrait = 0;
    static constexpr int32_t LandscapeLeft = 1;
    static constexpr int32_t LandscapeRight = 2;

    int32_t baseOrientation;
    FsmFloat* storeAngle;
    FsmFloat* limitAngle;
    FsmFloat* smoothing;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetDeviceRoll(); }

private:
    void DoGetDeviceRoll();

    float lastZAngle = 0.0f;
};

class GetIPhoneSettings : public FsmStateAction
{
    STATE_ACTION_CLASS(GetIPhoneSettings)
public:
    FsmBool* getScreenCanDarken;
    FsmString* getUniqueIdentifier;
    FsmString* getName;
    FsmString* getModel;
    FsmString* getSystemName;
    FsmString* getGeneration;

    void Reset() override;
    void OnEnter() override;
};

// Without a running service, errorEvent and nothing written.
class GetLocationInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetLocationInfo)
public:
    FsmVector3* vectorPosition;
    FsmFloat* longitude;
    FsmFloat* latitude;
    FsmFloat* altitude;
    FsmFloat* horizontalAccuracy;
    FsmFloat* verticalAccuracy;
    FsmEvent* errorEvent;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGetLocationInfo();
};

// After failedEvent (a failed or stopped service, or maxWait passed) it finishes and sends no
// successEvent.
class StartLocationServiceUpdates : public FsmStateAction
{
    STATE_ACTION_CLASS(StartLocationServiceUpdates)
public:
    FsmFloat* maxWait;
    FsmFloat* desiredAccuracy;
    FsmFloat* updateDistance;
    FsmEvent* successEvent;
    FsmEvent* failedEvent;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    float startTime = 0.0f;
};

class StopLocationServiceUpdates : public FsmStateAction
{
    STATE_ACTION_CLASS(StopLocationServiceUpdates)
public:
    void Reset() override {}
    void OnEnter() override;
};

// With the defaults the whole world maps onto the unit square.
class ProjectLocationToMap : public FsmStateAction
{
    STATE_ACTION_CLASS(ProjectLocationToMap)
public:
    static constexpr int32_t EquidistantCylindrical = 0;
    static constexpr int32_t Mercator = 1;

    FsmVector3* GPSLocation;
    int32_t mapProjection;
    FsmFloat* minLongitude;
    FsmFloat* maxLongitude;
    FsmFloat* minLatitude;
    FsmFloat* maxLatitude;
    FsmFloat* minX;
    FsmFloat* minY;
    FsmFloat* width;
    FsmFloat* height;
    FsmFloat* projectedX;
    FsmFloat* projectedY;
    FsmBool* normalized;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoProjectGPSLocation(); }
    static float LatitudeToMercator(float latitudeInDegrees);

private:
    void DoProjectGPSLocation();
    void DoEquidistantCylindrical();
    void DoMercatorProjection();

    float x = 0.0f;
    float y = 0.0f;
};
}
