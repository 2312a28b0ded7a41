// The motion sensors for the engine: accelerometer samples from the sensor queue (any thread) and,
// once per unpaused frame, the gyroscope and device motion, every vector first turned into the
// interface orientation. Started with the engine's graphics, stopped with the application
// controller.
#pragma once

struct CMAccelerometerData;

struct SensorVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct SensorQuaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// Orientation 2 (portrait upside down), 3 and 4 (landscape left and right) turn the vector; any
// other orientation leaves it.
SensorVector RotateToInterfaceOrientation(SensorVector vector, int orientation);
// The attitude times the orientation's fixed rotation (orientations 2-4), else unchanged.
SensorQuaternion AttitudeForInterfaceOrientation(SensorQuaternion attitude, int orientation);

void StartMotionSensors();
void StopMotionSensors();
void UpdateMotionSensors();
// The accelerometer handler, run on the sensor queue.
void OnAccelerometerData(const CMAccelerometerData& data);
