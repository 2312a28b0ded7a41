// The hardware statistics report: once per installation the engine posts a URL-encoded description
// of the device, its graphics hardware and the application, with a check value, as a web request
// (WWW) held until shutdown. Only when the host configuration names the endpoint (https, or http to
// a loopback address) and the check text: nothing is built in. No machine identifier is sent (the
// vendor identifier, none on this platform), and the "StatsDone" preference is set only once a
// report is on its way.
#pragma once

#include <cstdint>
#include <string>

class WWW;

// The host's configuration; empty fields mean no report.
struct HardwareStatisticsConfiguration
{
    std::string endpoint;
    // Shared with the receiving service; only its digest is sent.
    std::string checkText;
};
void SetHardwareStatisticsConfiguration(const HardwareStatisticsConfiguration& configuration);
const HardwareStatisticsConfiguration& GetHardwareStatisticsConfiguration();
// https anywhere, http only to a loopback address.
bool IsHardwareStatisticsEndpointAllowed(const std::string& endpoint);

// What the player settings and build settings say of the application.
struct HardwareStatisticsApplication
{
    bool enableHWStatistics = false;
    std::string bundleIdentifier;
    // "0.0.0" without build settings.
    std::string version = "0.0.0";
};

// The report's raw values, gfxVersion already trimmed.
struct HardwareStatisticsValues
{
    std::string os;
    std::string cpu;
    std::string gfxName;
    std::string gfxVendor;
    std::string gfxVersion;
    std::string gfxDriver;
    int cpuCount = 0;
    int ramMB = 0;
    int vramMB = 0;
    unsigned screenWidth = 0;
    unsigned screenHeight = 0;
    int platform = 8;
    bool renderTextureFormat1 = false;
    bool renderTextureFormat3 = false;
    std::string appId;
    std::string uuid;
    std::string model;
    std::string version;
};

HardwareStatisticsValues CollectHardwareStatistics(const HardwareStatisticsApplication& application);
// The version without " <driver>" when the driver text is found at position 2 or later.
std::string TrimGraphicsVersion(const std::string& version, const std::string& driver);
int32_t HardwareStatisticsFlags(bool renderTextureFormat1, bool renderTextureFormat3);
// MD5 of the check text and the raw uuid, os, cpu, gfx name, vendor and version, as lowercase hex.
std::string HardwareStatisticsCheckValue(const std::string& checkText, const HardwareStatisticsValues& values);
std::string BuildHardwareStatisticsForm(const HardwareStatisticsValues& values, const std::string& checkText);
// Blank to "+"; control and non-ASCII bytes and the reserved characters to "%" and two lowercase
// hex digits.
std::string UrlEscapeFormValue(const std::string& value);

// Makes the report when the run is interactive, the application enables it, "StatsDone" is unset
// and the configuration allows it; stores the request in handle, else leaves handle untouched.
void SendHardwareStatistics(WWW*& handle, const HardwareStatisticsApplication& application);
// Releases the request, if any, and sets the handle to null.
void ReleaseHardwareStatistics(WWW*& handle);
