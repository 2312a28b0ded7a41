/*
 * Answers questions about the device and its system, from model and screen density to memory,
 * network reachability and vibration. The model string starts a chain: a rule table turns it into
 * a generation number, which in turn selects the density and the rendering scale. Generation,
 * density and memory size are worked out on first request and kept, and SetDeviceModel drops the
 * two that depend on the model. The system version is a constant that the version flags and range
 * checks are compared against. Reachability and the version flags can also be set from outside,
 * which replaces the computed answer.
 */
#include "Runtime/core/device/DeviceInfo.h"

#include <atomic>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "Platform/AudioToolbox/SystemSounds.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostFileAttributes.h"
#include "Platform/Host/HostNetwork.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"

namespace iphone
{
namespace
{
constexpr const char* kDefaultDeviceModel = "iPhone7,2";
constexpr const char* kSystemName = "iOS";
constexpr const char* kSystemVersion = "8.4";

std::string gDeviceModel = kDefaultDeviceModel;
// A generation of 0, a negative density and a memory size of 0 each mean that the value has not
// been worked out yet.
int32_t gKeptGeneration = 0;
float gKeptDPI = -1.0f;
int gKeptPhysicalMemoryMB = 0;
bool gNoBackupNoticeLogged = false;

// One row of the table: a model prefix, an optional range for the number that follows it, and the
// resulting generation. Since the first match wins, the rows for a bare family name must stay
// behind the specific ones.
struct GenerationRule
{
    const char* prefix;
    // When set, the number limits below are ignored.
    bool exact;                 // the whole model equals the prefix
    int numberBelow;            // the number after the prefix must be below this (0: any)
    int numberAtLeast;          // ... and at least this
    int32_t generation;
};

// Tested in order; the first match decides.
constexpr GenerationRule kGenerationRules[] = {
    {"iPhone2,1", true, 0, 0, 3},   {"iPhone3,", false, 0, 0, 8},   {"iPhone4,", false, 0, 0, 11},
    {"iPhone5,", false, 3, 0, 13},  {"iPhone5,", false, 0, 3, 17},  {"iPhone6,", false, 0, 0, 18},
    {"iPhone7,2", false, 0, 0, 21}, {"iPhone7,1", false, 0, 0, 22}, {"iPod1,1", true, 0, 0, 4},
    {"iPod2,1", true, 0, 0, 5},     {"iPod3,1", true, 0, 0, 6},     {"iPod4,1", true, 0, 0, 9},
    {"iPod5,", false, 0, 0, 14},    {"iPad1,1", true, 0, 0, 7},     {"iPad2,", false, 5, 0, 10},
    {"iPad2,", false, 0, 5, 15},    {"iPad3,", false, 4, 0, 12},    {"iPad3,", false, 0, 4, 16},
    {"iPad4,", false, 4, 0, 19},    {"iPad4,", false, 7, 4, 20},    {"iPad4,", false, 0, 7, 23},
    {"iPad5,", false, 0, 3, 24},    {"iPhone", false, 0, 0, kIPhoneUnknown},
    {"iPad", false, 0, 0, kIPadUnknown}, {"iPod", false, 0, 0, kIPodTouchUnknown},
};

bool MatchesGenerationRule(const std::string& model, const GenerationRule& rule)
{
    const size_t prefixLength = std::strlen(rule.prefix);
    if (rule.exact)
        return model == rule.prefix;
    if (model.compare(0, prefixLength, rule.prefix) != 0)
        return false;
    // A row without limits accepts whatever follows the prefix. This lets the last rows catch
    // unlisted models: "iPhone8,1" matches none of the numbered rows and ends at "iPhone".
    if (rule.numberBelow == 0 && rule.numberAtLeast == 0)
        return true;
    // For "iPad4,5" the number is 5: the row below 4 rejects it, and the row from 4 to below 7
    // accepts it, giving generation 20.
    const int number = std::atoi(model.c_str() + prefixLength);
    return (rule.numberBelow == 0 || number < rule.numberBelow) && number >= rule.numberAtLeast;
}

// Text kept for the life of the process, read once.
const char* KeptHostName()
{
    // The static string keeps the returned pointer valid after the call. A host name changed later
    // is not noticed, and a failed read is kept as an empty name.
    static const std::string name = [] {
        // The buffer starts zeroed and its last byte is withheld from gethostname, so even a name
        // that fills it stays terminated.
        char buffer[256] = {};
        return gethostname(buffer, sizeof(buffer) - 1) == 0 ? std::string(buffer) : std::string();
    }();
    return name.c_str();
}

// Dotted decimal versions compared part by part, missing parts as 0.
int CompareSystemVersions(const char* left, const char* right)
{
    // The loop runs until both texts are used up. strtol gives 0 at the end of a text, so "8"
    // equals "8.0", and parts compare as numbers, so "8.10" is above "8.4".
    while (*left || *right)
    {
        char* leftEnd = nullptr;
        char* rightEnd = nullptr;
        const long leftPart = std::strtol(left, &leftEnd, 10);
        const long rightPart = std::strtol(right, &rightEnd, 10);
        if (leftPart != rightPart)
            return leftPart < rightPart ? -1 : 1;
        // Past the part and its dot; text that is not a number ends the comparison.
        if (leftEnd == left && rightEnd == right)
            break;
        left = *leftEnd == '.' ? leftEnd + 1 : leftEnd;
        right = *rightEnd == '.' ? rightEnd + 1 : rightEnd;
    }
    return 0;
}
}

void SetDeviceModel(const std::string& model)
{
    // An empty model brings back the default one.
    gDeviceModel = model.empty() ? kDefaultDeviceModel : model;
    // Generation and density derive from the model, so both must be worked out again on the next
    // request.
    gKeptGeneration = 0;
    gKeptDPI = -1.0f;
}

const std::string& GetDeviceModel()
{
    return gDeviceModel;
}

int32_t DeviceGenerationForModel(const std::string& model)
{
    for (const GenerationRule& rule : kGenerationRules)
        if (MatchesGenerationRule(model, rule))
            return rule.generation;
    return kGenerationUnknown;
}

float DeviceDPIForGeneration(int32_t generation)
{
    // Models of one family can differ: "iPad4,1" is generation 19 with 264, while "iPad4,4" is
    // generation 20 with 326.
    switch (generation)
    {
    case 1: case 2: case 3: case 4: case 5: case 6: case 15:
        return 163.0f;
    case 7: case 10:
        return 132.0f;
    case 12: case 16: case 19: case 24: case kIPadUnknown:
        return 264.0f;
    case 22:
        return 401.0f;
    case 8: case 9: case 11: case 13: case 14: case 17: case 18: case 20: case 21: case 23: case kIPhoneUnknown:
    case kIPodTouchUnknown:
        return 326.0f;
    default:
        return -1.0f;
    }
}

int32_t GetDeviceGeneration()
{
    if (gKeptGeneration == 0)
        gKeptGeneration = DeviceGenerationForModel(GetDeviceModel());
    return gKeptGeneration;
}

float GetDeviceDPI()
{
    // A generation without a listed density gives -1, which also reads as not worked out, so the
    // lookup simply runs again on the next call.
    if (gKeptDPI < 0.0f)
        gKeptDPI = DeviceDPIForGeneration(GetDeviceGeneration());
    return gKeptDPI;
}

void GetTargetRenderingResolution(int targetResolution, int screenWidth, int screenHeight, int& width, int& height)
{
    const int32_t generation = GetDeviceGeneration();
    float scale = 1.0f;
    // Values 3 and 4 scale the screen by a factor that depends on the generation, 5 to 7 give a
    // fixed size whatever the screen, and any other value keeps the screen size. With 3 on
    // kIPad1Gen, a 768 by 1024 screen gives 384 by 512.
    switch (targetResolution)
    {
    case 3:
        scale = generation == kIPhone4 ? 0.6f : generation == kIPad1Gen ? 0.5f : 0.75f;
        break;
    case 4:
        scale = generation == kIPhone4 ? 0.8f : generation == kIPad1Gen ? 0.75f : 1.0f;
        break;
    case 5: width = 320; height = 480; return;
    case 6: width = 640; height = 960; return;
    case 7: width = 768; height = 1024; return;
    default:
        break;
    }
    // The cast drops any fraction, so a scaled size is rounded down.
    width = static_cast<int>(scale * static_cast<float>(screenWidth));
    height = static_cast<int>(scale * static_cast<float>(screenHeight));
}

const char* GetVendorIdentifier()
{
    return nullptr;
}

const char* GetDeviceName()
{
    return KeptHostName();
}

const char* GetSystemName()
{
    return kSystemName;
}

const char* GetSystemVersion()
{
    return kSystemVersion;
}

std::string GetOperatingSystemName()
{
    return FormatString("%s %s", GetSystemName(), GetSystemVersion());
}

std::string GetCPUArchitectureName()
{
    utsname names{};
    return uname(&names) == 0 ? std::string(names.machine) : std::string("UNKNOWN");
}

int GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, so callers can count on at least one processor.
    return count > 0 ? static_cast<int>(count) : 1;
}

int GetPhysicalMemoryMB()
{
    if (gKeptPhysicalMemoryMB == 0)
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        // The product is formed in 64 bits because the byte count can exceed 32. Shifting by 20
        // turns bytes into megabytes: 262144 pages of 4096 bytes give 1024. If either query fails
        // the value stays 0 and the next call tries again.
        if (pages > 0 && pageSize > 0)
            gKeptPhysicalMemoryMB = static_cast<int>((static_cast<uint64_t>(pages) * pageSize) >> 20);
    }
    return gKeptPhysicalMemoryMB;
}

namespace
{
PlatformVersionFlags MakePlatformVersionFlags()
{
    // An equal version counts as reached. With the constant "8.4", all the flags below come out
    // true.
    const auto atLeast = [](const char* version) { return CompareSystemVersions(GetSystemVersion(), version) >= 0; };
    PlatformVersionFlags flags;
    flags.atLeast4_0 = atLeast("4.0");
    flags.atLeast4_1 = atLeast("4.1");
    flags.atLeast5_0 = atLeast("5.0");
    flags.atLeast6_0 = atLeast("6.0");
    flags.atLeast7_0 = atLeast("7.0");
    flags.atLeast8_0 = atLeast("8.0");
    flags.atLeast8_1 = atLeast("8.1");
    flags.atLeast8_2 = atLeast("8.2");
    return flags;
}

PlatformVersionFlags& VersionFlags()
{
    // The flags are computed on the first use. The reference is writable so that
    // SetPlatformVersionFlags can replace the whole set; IsSystemVersionInRange does not read them
    // and is unaffected.
    static PlatformVersionFlags flags = MakePlatformVersionFlags();
    return flags;
}
} // namespace

const PlatformVersionFlags& GetPlatformVersionFlags()
{
    return VersionFlags();
}

void SetPlatformVersionFlags(const PlatformVersionFlags& flags)
{
    VersionFlags() = flags;
}

bool IsSystemVersionInRange(const char* low, const char* high)
{
    // The low end is included and the high end is not: "8.4" lies in the range from "8.0" to "9.0"
    // but not in the one from "8.0" to "8.4".
    return CompareSystemVersions(GetSystemVersion(), low) >= 0 && CompareSystemVersions(GetSystemVersion(), high) < 0;
}

int ReachabilityFromFlags(uint32_t flags)
{
    if ((flags & kReachabilityReachable) == 0)
        return kNotReachable;
    // A connection that still has to be established counts as not reachable, except over carrier
    // data.
    if ((flags & kReachabilityConnectionRequired) != 0 && (flags & kReachabilityIsCarrierData) == 0)
        return kNotReachable;
    if ((flags & kReachabilityIsCarrierData) != 0)
        return kReachableViaCarrierDataNetwork;
    return kReachableViaLocalAreaNetwork;
}

uint32_t ReachabilityFlagsOfInterfaces(const std::vector<HostNetworkInterface>& interfaces)
{
    bool localArea = false;
    bool carrierData = false;
    for (const HostNetworkInterface& entry : interfaces)
    {
        // An interface counts only if it is up, running, not the loopback and has an internet
        // address.
        if (!entry.up || !entry.running || entry.loopback || !entry.hasInternetAddress)
            continue;
        // Only the first two letters decide: "wwan0" is carrier data, while "wlan0" and "eth0" are
        // local area.
        if (entry.name.compare(0, 2, "ww") == 0)
            carrierData = true;
        else
            localArea = true;
    }
    // A local network wins when both kinds are present.
    if (localArea)
        return kReachabilityReachable;
    return carrierData ? kReachabilityReachable | kReachabilityIsCarrierData : 0;
}

namespace
{
// Atomic, so that one thread may set the override while another asks for the reachability.
std::atomic<int> gReachabilityOverride{kNoReachabilityOverride};
}

void SetInternetReachabilityOverride(int reachability)
{
    gReachabilityOverride = reachability;
}

int GetInternetReachabilityOverride()
{
    return gReachabilityOverride;
}

int GetInternetReachability()
{
    // The override is read once, so the value tested is also the value returned even if it changes
    // in between.
    const int fixed = gReachabilityOverride;
    if (fixed != kNoReachabilityOverride)
        return fixed;
    std::vector<HostNetworkInterface> interfaces;
    // When the interfaces cannot be listed, the answer is not reachable.
    if (!GetHostNetworkInterfaces(interfaces))
        return kNotReachable;
    return ReachabilityFromFlags(ReachabilityFlagsOfInterfaces(interfaces));
}

bool SetNoBackupFlag(const std::string& path)
{
    switch (SetHostNoBackupAttribute(path.c_str()))
    {
    case HostAttributeResult::kSet:
        return true;
    case HostAttributeResult::kUnsupported:
        // The notice is logged once and not for each file, until SetNoBackupNoticeLogged clears
        // the flag. A path that could not be marked still returns false every time.
        if (!gNoBackupNoticeLogged)
        {
            gNoBackupNoticeLogged = true;
            LogMessage(FormatString("Files are not marked to skip backups: the file system of '%s' takes no user "
                                    "extended attributes",
                                    path.c_str()),
                       0, "", 0, kLogNotice, 0, 0);
        }
        return false;
    case HostAttributeResult::kFailed:
        break;
    }
    return false;
}

bool IsNoBackupNoticeLogged()
{
    return gNoBackupNoticeLogged;
}

void SetNoBackupNoticeLogged(bool logged)
{
    gNoBackupNoticeLogged = logged;
}

void GetSystemFontFolders(std::vector<std::string>& folders)
{
    // Clearing first means that a host without this callback yields an empty list, not the
    // caller's old entries.
    folders.clear();
    if (const auto hostFolders = GetDarevHostCallbacks().DarevGetSystemFontFolders)
        hostFolders(folders);
}

// The platform vibrates through its vibration system sound; the host still hears of the request,
// so that a device without a motor can say so.
void Vibrate()
{
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    // The host callback is optional; without it only the system sound is requested.
    if (const auto vibrate = GetDarevHostCallbacks().DarevVibrate)
        vibrate();
}
}
