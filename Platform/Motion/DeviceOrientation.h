// The device's physical orientation as the platform's device object reports it (codes of the
// scripts' DeviceOrientation: 0 unknown, 1 portrait, 2 upside down, 3 and 4 landscape left and
// right, 5 face up, 6 face down). The platform reports one only while orientation notifications
// are generated; Linux has no orientation sensor, so it stays unknown until a sensor or a test
// sets it. Main thread.
#pragma once

enum DeviceOrientationCode : int
{
    kDeviceOrientationUnknown = 0,
    kDeviceOrientationFaceDown = 6,
};

void BeginGeneratingDeviceOrientationNotifications();
void EndGeneratingDeviceOrientationNotifications();
bool IsGeneratingDeviceOrientationNotifications();

// What the sensor last measured; codes outside 0 .. 6 count as unknown.
void SetMeasuredDeviceOrientation(int orientation);
// The measured orientation while notifications are generated, unknown otherwise.
int GetDeviceOrientation();
