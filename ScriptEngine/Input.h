// Input as scripts see it: keys and mouse buttons by code and by name, the input settings' axes
// and buttons, the mouse, the touches of the frame, the accelerometer, the gyroscope, the device
// orientation and the location service. Nearly every member is one internal call; the script
// side keeps the one gyroscope and location service objects and builds the touch array.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
// The engine's key codes; valid codes for the key queries are 1 .. 569. Named here are the ones
// scripts name; every other code is a plain cast.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    Z = 122,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
    Mouse3 = 326,
    Mouse4 = 327,
    Mouse5 = 328,
    Mouse6 = 329,
    JoystickButton0 = 330,
    Joystick4Button19 = 429,
};

enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

enum class DeviceOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

enum class LocationServiceStatus : int32_t
{
    Stopped = 0,
    Initializing = 1,
    Running = 2,
    Failed = 3,
};

enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};
}
SCRIPT_ENUM(RevazErevav::KeyCode, kEngineAssemblyName, "RevazErevav", "KeyCode");
SCRIPT_ENUM(RevazErevav::TouchPhase, kEngineAssemblyName, "RevazErevav", "TouchPhase");
SCRIPT_ENUM(RevazErevav::DeviceOrientation, kEngineAssemblyName, "RevazErevav", "DeviceOrientation");
SCRIPT_ENUM(RevazErevav::LocationServiceStatus, kEngineAssemblyName, "RevazErevav", "LocationServiceStatus");
SCRIPT_ENUM(RevazErevav::IMECompositionMode, kEngineAssemblyName, "RevazErevav", "IMECompositionMode");

namespace RevazErevav
{
// One finger of the frame, filled by the host (the raw position has no accessor).
struct Touch
{
    SCRIPT_STRUCT(Touch, kEngineAssemblyName, "RevazErevav", "Touch")
public:
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    TouchPhase m_Phase;

    int32_t get_fingerId() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_deltaPosition() const { return m_PositionDelta; }
    float get_deltaTime() const { return m_TimeDelta; }
    int32_t get_tapCount() const { return m_TapCount; }
    TouchPhase get_phase() const { return m_Phase; }
};

struct LocationInfo
{
    SCRIPT_STRUCT(LocationInfo, kEngineAssemblyName, "RevazErevav", "LocationInfo")
public:
    double m_Timestamp;
    float m_Latitude;
    float m_Longitude;
    float m_Altitude;
    float m_HorizontalAccuracy;
    float m_VerticalAccuracy;

    float get_latitude() const { return m_Latitude; }
    float get_longitude() const { return m_Longitude; }
    float get_altitude() const { return m_Altitude; }
    float get_horizontalAccuracy() const { return m_HorizontalAccuracy; }
    float get_verticalAccuracy() const { return m_VerticalAccuracy; }
};

SCRIPT_VALUE_RECORD(Touch, ScriptRecords::Touch);
SCRIPT_VALUE_RECORD(LocationInfo, ScriptRecords::LocationInfo);

class Gyroscope : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Gyroscope, ScriptObject, kEngineAssemblyName, "RevazErevav", "Gyroscope")
public:
    Gyroscope() = default;
    explicit Gyroscope(int32_t index) : m_GyroIndex(index) {}

    Quaternion get_attitude();
    static Quaternion attitude_Internal(int32_t idx);

    int32_t m_GyroIndex = 0;
};

// All of its state is the host's.
class LocationService : public ScriptObject
{
    SCRIPT_CLASS(LocationService, ScriptObject, kEngineAssemblyName, "RevazErevav", "LocationService")
public:
    LocationServiceStatus get_status();
    // Prints a console line when the service is not running, and answers the last fix anyway.
    LocationInfo get_lastData();
    void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
    void Stop();
};

class Input : public ScriptObject
{
    SCRIPT_CLASS(Input, ScriptObject, kEngineAssemblyName, "RevazErevav", "Input")
public:
    static float GetAxis(ScriptString* axisName);
    static float GetAxisRaw(ScriptString* axisName);
    static bool GetButton(ScriptString* buttonName);
    static bool GetButtonDown(ScriptString* buttonName);
    static bool GetButtonUp(ScriptString* buttonName);
    static ScriptArrayOf<ScriptString*>* GetJoystickNames();
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static void ResetInputAxes();

    // Code 0 is false; codes outside 0 .. 569 raise "Invalid KeyCode enum.".
    static bool GetKey(KeyCode key) { return GetKeyInt(static_cast<int32_t>(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDownInt(static_cast<int32_t>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUpInt(static_cast<int32_t>(key)); }
    // An unknown name raises "Input Key named: <name> is unknown".
    static bool GetKey(ScriptString* name) { return GetKeyString(name); }
    static bool GetKeyInt(int32_t key);
    static bool GetKeyDownInt(int32_t key);
    static bool GetKeyUpInt(int32_t key);
    static bool GetKeyString(ScriptString* name);

    static bool get_anyKeyDown();
    static ScriptString* get_inputString();
    static Vector3 get_mousePosition();
    static Vector2 get_mouseScrollDelta();
    static Vector3 get_acceleration();
    static DeviceOrientation get_deviceOrientation();
    static void set_imeCompositionMode(IMECompositionMode value);
    static ScriptString* get_compositionString();
    static void set_compositionCursorPos(Vector2 value) { INTERNAL_set_compositionCursorPos(value); }
    static void INTERNAL_set_compositionCursorPos(const Vector2& value);
    static bool get_multiTouchEnabled();
    static bool get_mousePresent() { return false; }
    static bool get_touchSupported() { return true; }

    static int32_t get_touchCount();
    // An index outside 0 .. touchCount - 1 raises "Index out of bounds.".
    static Touch GetTouch(int32_t index);
    // A new array on every read; empty (never null) without touches.
    static ScriptArrayOf<Touch>* get_touches();

    // The one object of each, made on first read.
    static Gyroscope* get_gyro();
    static LocationService* get_location();
    static int32_t mainGyroIndex_Internal();

private:
    static inline Gyroscope* m_MainGyro = nullptr;
    static inline LocationService* locationServiceInstance = nullptr;
};
}
