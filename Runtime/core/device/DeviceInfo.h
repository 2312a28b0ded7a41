// Device information and small platform services: the device model and the generation and
// screen density it maps to, the reduced rendering resolutions, system names and version,
// processors, memory, network reachability, the system's font folders, vibration and the
// no-backup mark of cached files. Answers that cannot change while the process runs are kept.
// On this platform the model comes from configuration (the host sets it), the system version
// is fixed at 8.x and there is no identifier for the vendor. Uses the host's platform layer
// (Platform/Host) for the interface list, file attributes and the host callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostNetworkInterface;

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

// The host's system version tests, made once from the system version: each flag is true when
// the version is at least that value. The notifications read the 4.0 flag, the game-service
// bridge the 4.1 and 5.0 flags, the system font table the 8.0, 8.1 and 8.2 flags.
struct PlatformVersionFlags
{
    bool atLeast4_0 = false;
    bool atLeast4_1 = false;
    bool atLeast5_0 = false;
    bool atLeast6_0 = false;
    bool atLeast7_0 = false;
    bool atLeast8_0 = false;
    bool atLeast8_1 = false;
    bool atLeast8_2 = false;
};
const PlatformVersionFlags& GetPlatformVersionFlags();
// Tests stand in for other system versions.
void SetPlatformVersionFlags(const PlatformVersionFlags& flags);

enum NetworkReachability : int
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};
// Reachability flags as the answer reads them.
enum ReachabilityFlags : uint32_t
{
    kReachabilityReachable = 0x2,
    kReachabilityConnectionRequired = 0x4,
    kReachabilityIsCarrierData = 0x40000,
};
// Not reachable, or a connection still to be made on a network that is not carrier data: 0;
// carrier data: 1; otherwise the local area network: 2.
int ReachabilityFromFlags(uint32_t flags);
// An interface that is up, running and has an address, and is not the loopback, makes the
// network reachable. Mobile broadband interfaces (the kernel names them "ww...") count as
// carrier data only when no other interface is reachable, as a phone prefers its local network.
uint32_t ReachabilityFlagsOfInterfaces(const std::vector<HostNetworkInterface>& interfaces);
// The answer for the machine's interface list; 0 when the list cannot be read. While an
// override is set, the override instead (the interfaces are not asked).
int GetInternetReachability();
// Tests fix the answer with an override (0, 1 or 2); kNoReachabilityOverride removes it.
constexpr int kNoReachabilityOverride = -1;
void SetInternetReachabilityOverride(int reachability);
int GetInternetReachabilityOverride();

// Marks a file or folder to be skipped by backups (a user extended attribute). On a file system
// without user attributes it logs that once per process and answers false; other failures
// (a missing file) answer false silently.
bool SetNoBackupFlag(const std::string& path);
// Whether that notice was logged; tests put it back as they found it.
bool IsNoBackupNoticeLogged();
void SetNoBackupNoticeLogged(bool logged);

// The host's system font folders (empty without a host).
void GetSystemFontFolders(std::vector<std::string>& folders);

// Asks the host to vibrate; the host answers for a device without a vibrator.
void Vibrate();
}
