// Device information and small platform services: the device model and the generation and
// screen density it maps to, the reduced rendering resolutions, system names and version,
// processors, memory and network reachability. Answers that cannot change while the process
// runs are kept. On this platform the model comes from configuration (the host sets it),
// the system version is fixed at 8.x and there is no identifier for the vendor.
#pragma once

#include <cstdint>
#include <string>

namespace iphone
{
// Script-side iPhoneGeneration values that the engine itself tests.
enum DeviceGeneration : int32_t
{
    kGenerationUnknown = 0,
    kIPad1Gen = 7,
    kIPhone4 = 8,
    kIPhoneUnknown = 10001,
    kIPadUnknown = 10002,
    kIPodTouchUnknown = 10003,
};

// The model the host read from its configuration; an empty text restores the default.
void SetDeviceModel(const std::string& model);
// The configured model, "iPhone7,2" by default.
const std::string& GetDeviceModel();

// The generation table's rule for a model text; 0 for a model of no known family.
int32_t DeviceGenerationForModel(const std::string& model);
// The screen density of a generation; -1 for an unknown one.
float DeviceDPIForGeneration(int32_t generation);
int32_t GetDeviceGeneration();
float GetDeviceDPI();

// The player setting targetResolution applied to the main display's screen size.
void GetTargetRenderingResolution(int targetResolution, int screenWidth, int screenHeight, int& width, int& height);

// Null: the platform offers no identifier for the vendor.
const char* GetVendorIdentifier();
const char* GetDeviceName();
const char* GetSystemName();
const char* GetSystemVersion();
std::string GetOperatingSystemName();
std::string GetCPUArchitectureName();
int GetProcessorCount();
int GetPhysicalMemoryMB();
// Numerically, at or above low and below high ("8.4" is in ["8.0", "9.0")).
bool IsSystemVersionInRange(const char* low, const char* high);

enum NetworkReachability : int
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};
// An interface that is up and not the loopback counts as the local area network.
int GetInternetReachability();
}
