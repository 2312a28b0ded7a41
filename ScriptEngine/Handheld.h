// The handheld device as scripts see it: vibration and the device generation the configured
// model maps to.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
enum class iPhoneGeneration : int32_t
{
    Unknown = 0,
    iPhone = 1,
    iPhone3G = 2,
    iPhone3GS = 3,
    iPodTouch1Gen = 4,
    iPodTouch2Gen = 5,
    iPodTouch3Gen = 6,
    iPad1Gen = 7,
    iPhone4 = 8,
    iPodTouch4Gen = 9,
    iPad2Gen = 10,
    iPhone4S = 11,
    iPad3Gen = 12,
    iPhone5 = 13,
    iPodTouch5Gen = 14,
    iPadMini1Gen = 15,
    iPad4Gen = 16,
    iPhone5C = 17,
    iPhone5S = 18,
    iPad5Gen = 19,
    iPadMini2Gen = 20,
    iPhone6 = 21,
    iPhone6Plus = 22,
    iPadMini3Gen = 23,
    iPadAir2 = 24,
    iPhoneUnknown = 10001,
    iPadUnknown = 10002,
    iPodTouchUnknown = 10003,
};
}
SCRIPT_ENUM(RevazErevav::iPhoneGeneration, kEngineAssemblyName, "RevazErevav", "iPhoneGeneration");

namespace RevazErevav
{
class Handheld : public ScriptObject
{
    SCRIPT_CLASS(Handheld, ScriptObject, kEngineAssemblyName, "RevazErevav", "Handheld")
public:
    // A device without a vibrator says so through its host.
    static void Vibrate();
};

class iPhone : public ScriptObject
{
    SCRIPT_CLASS(iPhone, ScriptObject, kEngineAssemblyName, "RevazErevav", "iPhone")
public:
    static iPhoneGeneration get_generation();
};
}
