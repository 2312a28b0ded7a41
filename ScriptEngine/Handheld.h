// The handheld device as scripts see it: full-screen movies, vibration, the device generation
// the configured model maps to, and the on-screen keyboard as an object.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Color.h"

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

enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

enum class FullScreenMovieControlMode : int32_t
{
    Full = 0,
    Minimal = 1,
    CancelOnInput = 2,
    Hidden = 3,
};

enum class FullScreenMovieScalingMode : int32_t
{
    None = 0,
    AspectFit = 1,
    AspectFill = 2,
    Fill = 3,
};
}
SCRIPT_ENUM(RevazErevav::iPhoneGeneration, kEngineAssemblyName, "RevazErevav", "iPhoneGeneration");
SCRIPT_ENUM(RevazErevav::TouchScreenKeyboardType, kEngineAssemblyName, "RevazErevav", "TouchScreenKeyboardType");
SCRIPT_ENUM(RevazErevav::FullScreenMovieControlMode, kEngineAssemblyName, "RevazErevav", "FullScreenMovieControlMode");
SCRIPT_ENUM(RevazErevav::FullScreenMovieScalingMode, kEngineAssemblyName, "RevazErevav", "FullScreenMovieScalingMode");

namespace RevazErevav
{
class Handheld : public ScriptObject
{
    SCRIPT_CLASS(Handheld, ScriptObject, kEngineAssemblyName, "RevazErevav", "Handheld")
public:
    // Always true; the movie starts only when none plays and the path is not empty.
    static bool PlayFullScreenMovie(ScriptString* path, Color bgColor, FullScreenMovieControlMode controlMode,
                                    FullScreenMovieScalingMode scalingMode);
    static bool INTERNAL_CALL_PlayFullScreenMovie(ScriptString* path, Color& bgColor, FullScreenMovieControlMode controlMode,
                                                  FullScreenMovieScalingMode scalingMode);
    // Plays the vibration system sound; a device without a vibrator says so through its host.
    static void Vibrate();
};

// The keyboard's request as the engine reads it: its type and four flags, each 0 or 1.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    SCRIPT_STRUCT(TouchScreenKeyboard_InternalConstructorHelperArguments, kEngineAssemblyName, "RevazErevav",
                  "TouchScreenKeyboard_InternalConstructorHelperArguments")
public:
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

SCRIPT_VALUE_RECORD(TouchScreenKeyboard_InternalConstructorHelperArguments, ScriptRecords::TouchScreenKeyboardArguments);

// The on-screen keyboard, shown by its constructor. The engine's record behind m_Ptr goes with
// Destroy or the finalizer; a keyboard without it reads "" and false and ignores writes.
class TouchScreenKeyboard : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TouchScreenKeyboard, ScriptObject, kEngineAssemblyName, "RevazErevav",
                                   "TouchScreenKeyboard")
public:
    TouchScreenKeyboard() = default;
    TouchScreenKeyboard(ScriptString* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                        bool secure, bool alert, ScriptString* textPlaceholder);

    static TouchScreenKeyboard* Open(ScriptString* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert, ScriptString* textPlaceholder);
    static TouchScreenKeyboard* Open(ScriptString* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert);
    static TouchScreenKeyboard* Open(ScriptString* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure);
    static TouchScreenKeyboard* Open(ScriptString* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline);

    void Destroy();
    ScriptString* get_text();
    void set_text(ScriptString* value);
    static void set_hideInput(bool value);
    bool get_active();
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();
    // The mobile platforms have one (8, 11, 21, 22 and 23; this engine reports 8).
    static bool get_isSupported();

    void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboard_InternalConstructorHelperArguments& arguments,
                                                       ScriptString* text, ScriptString* textPlaceholder);

    void* m_Ptr = nullptr;

private:
    static void Finalize(ScriptObject* object);
};

class iPhone : public ScriptObject
{
    SCRIPT_CLASS(iPhone, ScriptObject, kEngineAssemblyName, "RevazErevav", "iPhone")
public:
    static iPhoneGeneration get_generation();
};
}
