// Members of Input, Touch, Gyroscope, LocationService and LocationInfo.
#include "ScriptEngine/Input.h"

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/InternalCalls/InputCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Touch crosses the host boundary by value, so a layout mismatch would put data in the wrong
// fields without an error. Size alone would miss fields that moved inside the struct; the offset
// of m_Phase also catches a shift in what precedes it.
static_assert(sizeof(Touch) == sizeof(ScriptRecords::Touch) && offsetof(Touch, m_Phase) == offsetof(ScriptRecords::Touch, m_Phase),
              "the host fills touches in the shared layout");
// Only the size is compared here, so swapping two fields of equal size still compiles; any
// reordering has to be made in both structs together.
static_assert(sizeof(LocationInfo) == sizeof(ScriptRecords::LocationInfo), "location fixes keep the shared layout");

// The fields are private to scripts, which read them through the accessors; the get_ prefix is the
// .NET naming for property getters.
SCRIPT_MEMBERS(Touch)
{
    SCRIPT_FIELD(m_FingerId).Private();
    SCRIPT_FIELD(m_Position).Private();
    SCRIPT_FIELD(m_RawPosition).Private();
    SCRIPT_FIELD(m_PositionDelta).Private();
    SCRIPT_FIELD(m_TimeDelta).Private();
    SCRIPT_FIELD(m_TapCount).Private();
    SCRIPT_FIELD(m_Phase).Private();
    SCRIPT_METHOD(get_fingerId);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(get_deltaPosition);
    SCRIPT_METHOD(get_deltaTime);
    SCRIPT_METHOD(get_tapCount);
    SCRIPT_METHOD(get_phase);
}

// m_Timestamp has no getter in this list but still belongs to the layout whose size is asserted
// above, so it cannot simply be dropped.
SCRIPT_MEMBERS(LocationInfo)
{
    SCRIPT_FIELD(m_Timestamp).Private();
    SCRIPT_FIELD(m_Latitude).Private();
    SCRIPT_FIELD(m_Longitude).Private();
    SCRIPT_FIELD(m_Altitude).Private();
    SCRIPT_FIELD(m_HorizontalAccuracy).Private();
    SCRIPT_FIELD(m_VerticalAccuracy).Private();
    SCRIPT_METHOD(get_latitude);
    SCRIPT_METHOD(get_longitude);
    SCRIPT_METHOD(get_altitude);
    SCRIPT_METHOD(get_horizontalAccuracy);
    SCRIPT_METHOD(get_verticalAccuracy);
}

SCRIPT_MEMBERS(Gyroscope)
{
    SCRIPT_FIELD(m_GyroIndex).Private();
    SCRIPT_METHOD(get_attitude);
    SCRIPT_METHOD(attitude_Internal).Private();
}

// Reads the index stored in this object, which Input::get_gyro supplies when it constructs the
// gyroscope. The attitude itself is not cached: each call asks the engine again.
Quaternion Gyroscope::get_attitude()
{
    return attitude_Internal(m_GyroIndex);
}

Quaternion Gyroscope::attitude_Internal(int32_t idx)
{
    return CallEngine<InternalCalls::Gyroscope::attitude_Internal, Quaternion>(idx);
}

SCRIPT_MEMBERS(LocationService)
{
    SCRIPT_METHOD(get_status);
    SCRIPT_METHOD(get_lastData);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Stop);
}

// Passes the object itself to the engine, as the other LocationService methods do, whereas the
// gyroscope is identified by an index.
LocationServiceStatus LocationService::get_status()
{
    return CallEngine<InternalCalls::LocationService::get_status, LocationServiceStatus>(this);
}

// Returns the fix by value, so a caller's copy does not change when a later one arrives. The
// service status is not consulted here; callers who care read get_status themselves.
LocationInfo LocationService::get_lastData()
{
    return CallEngine<InternalCalls::LocationService::get_lastData, LocationInfo>(this);
}

// Both distances go to the engine unchecked and in this order; being two floats, they could be
// swapped by mistake without a compile error.
void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    CallEngine<InternalCalls::LocationService::Start>(this, desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService::Stop()
{
    CallEngine<InternalCalls::LocationService::Stop>(this);
}

SCRIPT_ENUM_MEMBERS_AT(KeyCode, DeclareMembersOfKeyCode)
{
// Expands to one registration per entry of the key list, with the script name made from the
// entry's own spelling. The value parameter is ignored and the number comes from KeyCode::name, so
// a registered value cannot differ from the enum, and an entry without a matching enum member does
// not compile.
#define REVAZEREVAV_KEY_CODE_MEMBER(name, value) builder.Member(#name, KeyCode::name);
    REVAZEREVAV_KEY_CODES(REVAZEREVAV_KEY_CODE_MEMBER)
#undef REVAZEREVAV_KEY_CODE_MEMBER
}

SCRIPT_MEMBERS(Input)
{
    SCRIPT_METHOD(GetAxis);
    SCRIPT_METHOD(GetAxisRaw);
    SCRIPT_METHOD(GetButton);
    SCRIPT_METHOD(GetButtonDown);
    SCRIPT_METHOD(GetButtonUp);
    SCRIPT_METHOD(GetJoystickNames);
    SCRIPT_METHOD(GetMouseButton);
    SCRIPT_METHOD(GetMouseButtonDown);
    SCRIPT_METHOD(GetMouseButtonUp);
    SCRIPT_METHOD(ResetInputAxes);
    // GetKey takes either a KeyCode or a string, so the casts choose the overload; both appear to
    // scripts under one name.
    builder.Method<static_cast<bool (*)(KeyCode)>(&Input::GetKey)>("GetKey");
    builder.Method<static_cast<bool (*)(ScriptString*)>(&Input::GetKey)>("GetKey");
    SCRIPT_METHOD(GetKeyDown);
    SCRIPT_METHOD(GetKeyUp);
    // The Int and String variants are private in the script view, leaving the GetKey family above
    // as the public way in.
    SCRIPT_METHOD(GetKeyInt).Private();
    SCRIPT_METHOD(GetKeyDownInt).Private();
    SCRIPT_METHOD(GetKeyUpInt).Private();
    SCRIPT_METHOD(GetKeyString).Private();
    SCRIPT_METHOD(get_anyKeyDown);
    SCRIPT_METHOD(get_inputString);
    SCRIPT_METHOD(get_mousePosition);
    SCRIPT_METHOD(get_mouseScrollDelta);
    SCRIPT_METHOD(get_acceleration);
    SCRIPT_METHOD(get_deviceOrientation);
    SCRIPT_METHOD(set_imeCompositionMode);
    SCRIPT_METHOD(get_compositionString);
    SCRIPT_METHOD(set_compositionCursorPos);
    SCRIPT_METHOD(INTERNAL_set_compositionCursorPos).Private();
    SCRIPT_METHOD(get_multiTouchEnabled);
    SCRIPT_METHOD(get_mousePresent);
    SCRIPT_METHOD(get_touchSupported);
    SCRIPT_METHOD(get_touchCount);
    SCRIPT_METHOD(GetTouch);
    SCRIPT_METHOD(get_touches);
    SCRIPT_METHOD(get_gyro);
    SCRIPT_METHOD(get_location);
    SCRIPT_METHOD(mainGyroIndex_Internal).Private();
    // These two statics hold the objects that get_gyro and get_location create on first use.
    SCRIPT_STATIC_FIELD(m_MainGyro).Private();
    SCRIPT_STATIC_FIELD(locationServiceInstance).Private();
}

// The axis name is forwarded as given, without a null or spelling check on this side; the same
// holds for the button queries below.
float Input::GetAxis(ScriptString* axisName)
{
    return CallEngine<InternalCalls::Input::GetAxis>(axisName);
}

float Input::GetAxisRaw(ScriptString* axisName)
{
    return CallEngine<InternalCalls::Input::GetAxisRaw>(axisName);
}

bool Input::GetButton(ScriptString* buttonName)
{
    return CallEngine<InternalCalls::Input::GetButton>(buttonName);
}

bool Input::GetButtonDown(ScriptString* buttonName)
{
    return CallEngine<InternalCalls::Input::GetButtonDown>(buttonName);
}

bool Input::GetButtonUp(ScriptString* buttonName)
{
    return CallEngine<InternalCalls::Input::GetButtonUp>(buttonName);
}

// The second template argument names the type the result is handed back as, here a script array of
// strings. The calls below that return vectors, enums and touches use the same form.
ScriptArrayOf<ScriptString*>* Input::GetJoystickNames()
{
    return CallEngine<InternalCalls::Input::GetJoystickNames, ScriptArrayOf<ScriptString*>*>();
}

bool Input::GetMouseButton(int32_t button)
{
    return CallEngine<InternalCalls::Input::GetMouseButton>(button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return CallEngine<InternalCalls::Input::GetMouseButtonDown>(button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return CallEngine<InternalCalls::Input::GetMouseButtonUp>(button);
}

void Input::ResetInputAxes()
{
    CallEngine<InternalCalls::Input::ResetInputAxes>();
}

// Takes the key as a plain number, so a KeyCode has to be converted before it gets here; no range
// check is made.
bool Input::GetKeyInt(int32_t key)
{
    return CallEngine<InternalCalls::Input::GetKeyInt>(key);
}

bool Input::GetKeyDownInt(int32_t key)
{
    return CallEngine<InternalCalls::Input::GetKeyDownInt>(key);
}

bool Input::GetKeyUpInt(int32_t key)
{
    return CallEngine<InternalCalls::Input::GetKeyUpInt>(key);
}

bool Input::GetKeyString(ScriptString* name)
{
    return CallEngine<InternalCalls::Input::GetKeyString>(name);
}

bool Input::get_anyKeyDown()
{
    return CallEngine<InternalCalls::Input::get_anyKeyDown>();
}

ScriptString* Input::get_inputString()
{
    return CallEngine<InternalCalls::Input::get_inputString>();
}

Vector3 Input::get_mousePosition()
{
    return CallEngine<InternalCalls::Input::get_mousePosition, Vector3>();
}

Vector3 Input::get_mouseScrollDelta()
{
    return CallEngine<InternalCalls::Input::get_mouseScrollDelta, Vector3>();
}

Vector3 Input::get_acceleration()
{
    return CallEngine<InternalCalls::Input::get_acceleration, Vector3>();
}

DeviceOrientation Input::get_deviceOrientation()
{
    return CallEngine<InternalCalls::Input::get_deviceOrientation, DeviceOrientation>();
}

void Input::set_imeCompositionMode(IMECompositionMode value)
{
    CallEngine<InternalCalls::Input::set_imeCompositionMode>(value);
}

ScriptString* Input::get_compositionString()
{
    return CallEngine<InternalCalls::Input::get_compositionString>();
}

// The vector arrives by const reference and is only read.
void Input::INTERNAL_set_compositionCursorPos(const Vector2& value)
{
    CallEngine<InternalCalls::Input::INTERNAL_set_compositionCursorPos>(value);
}

bool Input::get_multiTouchEnabled()
{
    return CallEngine<InternalCalls::Input::get_multiTouchEnabled>();
}

int32_t Input::get_touchCount()
{
    return CallEngine<InternalCalls::Input::get_touchCount>();
}

// The index is zero-based and not checked here; get_touches stays within 0 to get_touchCount() -
// 1.
Touch Input::GetTouch(int32_t index)
{
    return CallEngine<InternalCalls::Input::GetTouch, Touch>(index);
}

ScriptArrayOf<Touch>* Input::get_touches()
{
    // The count is read once, so the array length and the loop bound agree. With two touches the
    // array has length 2 and is filled from GetTouch(0) and GetTouch(1); with none the loop is
    // skipped and the array is empty, not null.
    const int32_t count = get_touchCount();
    // A new array is allocated on each call, so code that polls often can use get_touchCount and
    // GetTouch instead and avoid the garbage.
    ScriptArrayOf<Touch>* touches = ScriptNewArray<Touch>(count);
    for (int32_t i = 0; i < count; ++i)
        (*touches)[i] = GetTouch(i);
    return touches;
}

int32_t Input::mainGyroIndex_Internal()
{
    return CallEngine<InternalCalls::Input::mainGyroIndex_Internal>();
}

// The engine is asked for the main gyroscope's index only when the object is first made. Later
// calls return the same object with the same index, so callers may keep the pointer and compare
// it.
Gyroscope* Input::get_gyro()
{
    if (m_MainGyro == nullptr)
        m_MainGyro = ScriptNew<Gyroscope>(mainGyroIndex_Internal());
    return m_MainGyro;
}

// Creates the service object on first request and hands out that same one afterwards. Creating it
// does not start location updates here; that takes a call to Start.
LocationService* Input::get_location()
{
    if (locationServiceInstance == nullptr)
        locationServiceInstance = ScriptNew<LocationService>();
    return locationServiceInstance;
}
}
