/*
 * Gathers a description of the device, its graphics and the application, and posts it as a web
 * form when the run, the application and the host configuration permit it. SendHardwareStatistics
 * drives the rest: it checks the conditions, has the raw values collected, has them joined into
 * the form body and starts the request. The configuration is a shared global that must be set
 * before the send, and the StatsDone preference carries the fact of a report from one run to the
 * next. The request outlives the send, so the caller keeps the handle and later passes it to
 * ReleaseHardwareStatistics.
 */
#include "Runtime/handheld/HardwareStatistics.h"

#include <cstring>

#include "Platform/UrlConnection/UrlParts.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/strings/Digests.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/WWW.h"

namespace hardware_statistics
{
// Empty until the host sets it, and an empty check text alone is enough to stop the report.
HardwareStatisticsConfiguration gConfiguration;

// The preference is stored under this name; with another name, installations that have already
// reported would report again.
constexpr const char* kStatsDoneKey = "StatsDone";
// Render-texture formats whose support the flags word reports.
constexpr int kFlagsRenderTextureFormat1 = 1;
constexpr int kFlagsRenderTextureFormat3 = 3;

bool IsLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "[::1]" || host.compare(0, 4, "127.") == 0;
}
} // namespace hardware_statistics

void SetHardwareStatisticsConfiguration(const HardwareStatisticsConfiguration& configuration)
{
    hardware_statistics::gConfiguration = configuration;
}

const HardwareStatisticsConfiguration& GetHardwareStatisticsConfiguration()
{
    // The reference is to the live configuration, so a later set changes what its holder reads.
    return hardware_statistics::gConfiguration;
}

bool IsHardwareStatisticsEndpointAllowed(const std::string& endpoint)
{
    UrlParts parts;
    // A URL with user details or without a host is refused whatever its scheme.
    if (!ParseUrl(endpoint, parts) || parts.hasUser || parts.host.empty())
        return false;
    return parts.scheme == "https" || (parts.scheme == "http" && hardware_statistics::IsLoopbackHost(parts.host));
}

HardwareStatisticsValues CollectHardwareStatistics(const HardwareStatisticsApplication& application)
{
    using namespace hardware_statistics;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    HardwareStatisticsValues values;
    values.os = iphone::GetOperatingSystemName();
    values.cpu = iphone::GetCPUArchitectureName();
    values.gfxName = caps.rendererString;
    values.gfxVendor = caps.vendorString;
    values.gfxDriver = caps.driverLibraryString;
    // The driver text must already be in values: with gfxDriver still empty, nothing would be
    // trimmed.
    values.gfxVersion = TrimGraphicsVersion(caps.driverVersionString, values.gfxDriver);
    values.cpuCount = iphone::GetProcessorCount();
    values.ramMB = iphone::GetPhysicalMemoryMB();
    values.vramMB = static_cast<int>(caps.videoMemoryMB);
    // Without a screen manager both sizes keep their default of 0 and the form says "0 x 0".
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        values.screenWidth = static_cast<unsigned>(screen->GetWidth());
        values.screenHeight = static_cast<unsigned>(screen->GetHeight());
    }
    values.renderTextureFormat1 = caps.supportsRenderTextureFormat[kFlagsRenderTextureFormat1];
    values.renderTextureFormat3 = caps.supportsRenderTextureFormat[kFlagsRenderTextureFormat3];
    values.appId = application.bundleIdentifier;
    const char* vendorIdentifier = iphone::GetVendorIdentifier();
    // A std::string must not be assigned a null pointer, so a missing identifier becomes empty
    // text.
    values.uuid = vendorIdentifier != nullptr ? vendorIdentifier : "";
    values.model = iphone::GetDeviceModel();
    values.version = application.version;
    return values;
}

std::string TrimGraphicsVersion(const std::string& version, const std::string& driver)
{
    // A search for empty text would succeed at position 0, so an empty driver is treated as not
    // found.
    const size_t found = driver.empty() ? std::string::npos : version.find(driver);
    if (found == std::string::npos || found < 2)
        return version;
    std::string trimmed = version;
    // The extra character is the one before the driver text. With version "2.0 Drv-73" and driver
    // "Drv-73", found is 4, so 7 characters go from position 3 and "2.0" is left.
    trimmed.erase(found - 1, driver.size() + 1);
    return trimmed;
}

int32_t HardwareStatisticsFlags(bool renderTextureFormat1, bool renderTextureFormat3)
{
    // The fixed bits alone make 0xC00008C0, and both formats together make 0xC30008C0. The top bit
    // is always set, so the signed result is negative and the form shows it with a minus sign:
    // -1073739584 when neither format is supported.
    uint32_t flags = 0x8C0u | 0xC0000000u;
    if (renderTextureFormat1)
        flags |= 0x1000000u;
    if (renderTextureFormat3)
        flags |= 0x2000000u;
    return static_cast<int32_t>(flags);
}

std::string HardwareStatisticsCheckValue(const std::string& checkText, const HardwareStatisticsValues& values)
{
    // Feeding the parts one by one equals hashing them joined end to end, so changing their order
    // changes the value for the same device.
    MD5Digest digest;
    for (const std::string* part :
         {&checkText, &values.uuid, &values.os, &values.cpu, &values.gfxName, &values.gfxVendor, &values.gfxVersion})
        digest.Update(part->data(), part->size());
    return digest.FinishHex();
}

std::string UrlEscapeFormValue(const std::string& value)
{
    static const char kReserved[] = "@&;:<>=?\"'/\\!#%+";
    static const char kHexDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char character : value)
    {
        // Plain char may be signed; without the cast a byte above 0x7F could turn negative, fail
        // the range tests and index outside the digit table.
        const auto byte = static_cast<unsigned char>(character);
        if (byte == ' ')
            escaped += '+';
        else if (byte < 0x20 || byte > 0x7E || std::strchr(kReserved, character) != nullptr)
        {
            // The high half comes first: "&" is 0x26 and gives "%26", and a two-byte UTF-8
            // character C3 A9 gives "%c3%a9".
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 15];
        }
        else
            escaped += character;
    }
    return escaped;
}

std::string BuildHardwareStatisticsForm(const HardwareStatisticsValues& values, const std::string& checkText)
{
    std::string form;
    form += "os=" + UrlEscapeFormValue(values.os);
    form += "&cpu=" + UrlEscapeFormValue(values.cpu);
    form += "&gfxname=" + UrlEscapeFormValue(values.gfxName);
    form += "&gfxvendor=" + UrlEscapeFormValue(values.gfxVendor);
    form += "&gfxversion=" + UrlEscapeFormValue(values.gfxVersion);
    form += "&gfxdriver=" + UrlEscapeFormValue(values.gfxDriver);
    form += "&cpucount=" + std::to_string(values.cpuCount);
    form += "&ram=" + std::to_string(values.ramMB);
    form += "&vram=" + std::to_string(values.vramMB);
    form += "&screen=" + UrlEscapeFormValue(FormatString("%u x %u", values.screenWidth, values.screenHeight));
    form += "&platform=" + std::to_string(values.platform);
    form += FormatString("&flags=%i", HardwareStatisticsFlags(values.renderTextureFormat1, values.renderTextureFormat3));
    form += "&hash=" + HardwareStatisticsCheckValue(checkText, values);
    form += "&appId=" + UrlEscapeFormValue(values.appId);
    form += "&uuid=" + values.uuid;
    form += "&model=" + values.model;
    form += "&darev=4.6.5f1";
    form += "&build=" + values.version;
    return form;
}

void SendHardwareStatistics(WWW*& handle, const HardwareStatisticsApplication& application)
{
    using namespace hardware_statistics;
    const HardwareStatisticsConfiguration& configuration = gConfiguration;
    // Everything is checked before anything is collected, so a refused report reads no device
    // values and starts no request.
    if (!IsInteractiveSession() || !application.enableHWStatistics || GetPreferenceBool(kStatsDoneKey, false) ||
        configuration.checkText.empty() || !IsHardwareStatisticsEndpointAllowed(configuration.endpoint))
        return;

    const std::string form = BuildHardwareStatisticsForm(CollectHardwareStatistics(application), configuration.checkText);
    const WWWHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    WWW* request = CreateWWW(configuration.endpoint.c_str(), form.data(), static_cast<int32_t>(form.size()), headers,
                             false, false, 0, 0);
    // A request the host could not even start is not a report made.
    if (!(request->IsRequestDone() && request->GetError() != nullptr))
        SetPreferenceBool(kStatsDoneKey, true);
    // Handed over even when the request failed at the start, so the caller has to release it in
    // either case.
    handle = request;
}

void ReleaseHardwareStatistics(WWW*& handle)
{
    if (handle == nullptr)
        return;
    WWW::Release(handle);
    // A repeated release then returns at the null test above.
    handle = nullptr;
}
