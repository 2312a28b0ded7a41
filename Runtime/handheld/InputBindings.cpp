#include "Runtime/handheld/InputBindings.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/InputCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/MotionInput.h"
#include "Runtime/handheld/TouchInput.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
// Codes 1-569 are keys; 0 is none and never held; anything else is not a key code.
int CheckedKeyCode(int32_t key)
{
    if (key < 0 || key >= kKeyCodeCount)
        RaiseDarevException("Invalid KeyCode enum.");
    return key;
}

// Mouse button b is key 323 + b, summed in 64 bits: a huge button number must not wrap round
// into a key code. A sum outside the key codes gives 0, which is never held.
int MouseButtonKey(int32_t button)
{
    const int64_t key = static_cast<int64_t>(kFirstMouseButtonKey) + button;
    return key > 0 && key < kKeyCodeCount ? static_cast<int>(key) : 0;
}

// RevazErevav.Input. A bundle without an input manager (slot 1 empty) reads as if nothing
// were held: false, 0, zero vectors and empty strings; writes go nowhere. The key-code and
// key-name checks do not depend on the manager and still raise.

bool Input_GetKeyInt(int32_t key)
{
    const int code = CheckedKeyCode(key);
    const InputManager* input = GetInputManagerPointer();
    return code != 0 && input != nullptr && input->GetKey(code);
}

bool Input_GetKeyDownInt(int32_t key)
{
    const int code = CheckedKeyCode(key);
    const InputManager* input = GetInputManagerPointer();
    return code != 0 && input != nullptr && input->GetKeyDown(code);
}

bool Input_GetKeyUpInt(int32_t key)
{
    const int code = CheckedKeyCode(key);
    const InputManager* input = GetInputManagerPointer();
    return code != 0 && input != nullptr && input->GetKeyUp(code);
}

bool Input_GetKeyString(ScriptString* name)
{
    const std::string text = ScriptingStringToUTF8(name);
    const int key = StringToKey(text);
    if (key == 0)
        RaiseDarevException("Input Key named: %s is unknown", text.c_str());
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetKey(key);
}

float Input_GetAxis(ScriptString* name)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr ? input->GetAxis(ScriptingStringToUTF8(name)) : 0.0f;
}

float Input_GetAxisRaw(ScriptString* name)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr ? input->GetAxisRaw(ScriptingStringToUTF8(name)) : 0.0f;
}

bool Input_GetButton(ScriptString* name)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetButton(ScriptingStringToUTF8(name));
}

bool Input_GetButtonDown(ScriptString* name)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetButtonDown(ScriptingStringToUTF8(name));
}

bool Input_GetButtonUp(ScriptString* name)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetButtonUp(ScriptingStringToUTF8(name));
}

bool Input_GetMouseButton(int32_t button)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetKey(MouseButtonKey(button));
}

bool Input_GetMouseButtonDown(int32_t button)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetKeyDown(MouseButtonKey(button));
}

bool Input_GetMouseButtonUp(int32_t button)
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetKeyUp(MouseButtonKey(button));
}

ScriptRecords::Vector3 Input_get_mousePosition()
{
    const InputManager* input = GetInputManagerPointer();
    if (input == nullptr)
        return ScriptRecords::Vector3{0.0f, 0.0f, 0.0f};
    return ScriptRecords::Vector3{input->m_MousePosition[0], input->m_MousePosition[1], 0.0f};
}

// Scripts read the scroll as a Vector3 like the mouse position, z always 0.
ScriptRecords::Vector3 Input_get_mouseScrollDelta()
{
    const InputManager* input = GetInputManagerPointer();
    if (input == nullptr)
        return ScriptRecords::Vector3{0.0f, 0.0f, 0.0f};
    return ScriptRecords::Vector3{input->m_MouseDelta[2], input->m_MouseDelta[3], 0.0f};
}

bool Input_get_anyKeyDown()
{
    const InputManager* input = GetInputManagerPointer();
    return input != nullptr && input->GetAnyKeyDown();
}

ScriptString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPointer();
    if (input == nullptr)
        return ScriptingStringNewWithLength("", 0);
    const std::string& text = input->m_InputString;
    return ScriptingStringNewWithLength(text.data(), text.size());
}

ScriptString* Input_get_compositionString()
{
    const InputManager* input = GetInputManagerPointer();
    if (input == nullptr)
        return ScriptingStringNewWithLength("", 0);
    const std::string& text = input->m_CompositionString;
    return ScriptingStringNewWithLength(text.data(), text.size());
}

void Input_set_imeCompositionMode(int32_t mode)
{
    if (InputManager* input = GetInputManagerPointer())
        input->m_IMECompositionMode = mode;
}

void Input_INTERNAL_set_compositionCursorPos(const ScriptRecords::Vector2& position)
{
    if (InputManager* input = GetInputManagerPointer())
    {
        input->m_CompositionCursorPos[0] = position.x;
        input->m_CompositionCursorPos[1] = position.y;
    }
}

int32_t Input_get_touchCount()
{
    return static_cast<int32_t>(GetTouchCount());
}

ScriptRecords::Touch Input_GetTouch(int32_t index)
{
    ScriptRecords::Touch result{};
    if (index < 0 || index >= static_cast<int32_t>(GetTouchCount()))
        RaiseDarevException("Index out of bounds.");
    Touch touch;
    if (!GetTouch(static_cast<unsigned>(index), touch))
        RaiseDarevException("Internal error.");
    result.m_FingerId = touch.m_FingerId;
    result.m_Position = {touch.m_Position.x, touch.m_Position.y};
    result.m_RawPosition = {touch.m_RawPosition.x, touch.m_RawPosition.y};
    result.m_PositionDelta = {touch.m_PositionDelta.x, touch.m_PositionDelta.y};
    result.m_TimeDelta = touch.m_TimeDelta;
    result.m_TapCount = touch.m_TapCount;
    result.m_Phase = touch.m_Phase;
    return result;
}

bool Input_get_multiTouchEnabled()
{
    return GetMultiTouchEnabled();
}

// Each name is read as the host's 128-byte name buffer would hold it.
ScriptArray* Input_GetJoystickNames()
{
    std::vector<std::string> names;
    if (const auto hostNames = GetDarevHostCallbacks().GetJoystickNames)
        hostNames(names);
    ScriptArray* array = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().systemString,
                                           sizeof(ScriptingObjectPtr), static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string name = names[i].substr(0, 127);
        ScriptingArraySetObject(array, static_cast<int32_t>(i), ScriptingStringNewWithLength(name.data(), name.size()));
    }
    return array;
}

ScriptRecords::Vector3 Input_get_acceleration()
{
    const Vector3f acceleration = GetAcceleration();
    return ScriptRecords::Vector3{acceleration.x, acceleration.y, acceleration.z};
}

int32_t Input_get_deviceOrientation()
{
    const auto orientation = GetDarevHostCallbacks().DarevDeviceOrientation;
    return orientation != nullptr ? orientation() : 0;
}

int32_t Input_mainGyroIndex_Internal()
{
    return 0;
}

// RevazErevav.Gyroscope

ScriptRecords::Quaternion Gyroscope_attitude_Internal(int32_t)
{
    const Quaternionf attitude = GetGyroAttitude();
    return ScriptRecords::Quaternion{attitude.x, attitude.y, attitude.z, attitude.w};
}

// RevazErevav.LocationService: the state is the host's; without a host the service is stopped.

int32_t LocationService_get_status(ScriptObject*)
{
    const auto status = GetDarevHostCallbacks().GetLocationServiceStatus;
    return status != nullptr ? status() : 0;
}

ScriptRecords::LocationInfo LocationService_get_lastData(ScriptObject* self)
{
    if (LocationService_get_status(self) != 2)
        PrintConsole("Location service updates are not enabled. Check Handheld.locationServiceStatus before "
                     "querying last location.\n");
    DarevLocationInfo last;
    if (const auto hostLast = GetDarevHostCallbacks().GetLastLocation)
        last = hostLast();
    return ScriptRecords::LocationInfo{last.timestamp, last.latitude, last.longitude, last.altitude,
                                       last.horizontalAccuracy, last.verticalAccuracy};
}

void LocationService_Start(ScriptObject*, float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    if (const auto start = GetDarevHostCallbacks().StartLocationService)
        start(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService_Stop(ScriptObject*)
{
    if (const auto stop = GetDarevHostCallbacks().StopLocationService)
        stop();
}

// RevazErevav.Application

// The quit request lives in the input manager; without one there is nothing to ask.
void Application_Quit()
{
    if (InputManager* input = GetInputManagerPointer())
        input->m_QuitRequested = true;
}

const InternalCallEntry kApplicationInputCalls[] = {
    BindInternalCall<InternalCalls::Application::Quit>(&Application_Quit),
};

const InternalCallEntry kInputCalls[] = {
    BindInternalCall<InternalCalls::Input::GetKeyInt>(&Input_GetKeyInt),
    BindInternalCall<InternalCalls::Input::GetKeyDownInt>(&Input_GetKeyDownInt),
    BindInternalCall<InternalCalls::Input::GetKeyUpInt>(&Input_GetKeyUpInt),
    BindInternalCall<InternalCalls::Input::GetKeyString>(&Input_GetKeyString),
    BindInternalCall<InternalCalls::Input::GetAxis>(&Input_GetAxis),
    BindInternalCall<InternalCalls::Input::GetAxisRaw>(&Input_GetAxisRaw),
    BindInternalCall<InternalCalls::Input::GetButton>(&Input_GetButton),
    BindInternalCall<InternalCalls::Input::GetButtonDown>(&Input_GetButtonDown),
    BindInternalCall<InternalCalls::Input::GetButtonUp>(&Input_GetButtonUp),
    BindInternalCall<InternalCalls::Input::GetMouseButton>(&Input_GetMouseButton),
    BindInternalCall<InternalCalls::Input::GetMouseButtonDown>(&Input_GetMouseButtonDown),
    BindInternalCall<InternalCalls::Input::GetMouseButtonUp>(&Input_GetMouseButtonUp),
    BindInternalCall<InternalCalls::Input::get_mousePosition>(&Input_get_mousePosition),
    BindInternalCall<InternalCalls::Input::get_mouseScrollDelta>(&Input_get_mouseScrollDelta),
    BindInternalCall<InternalCalls::Input::get_anyKeyDown>(&Input_get_anyKeyDown),
    BindInternalCall<InternalCalls::Input::get_inputString>(&Input_get_inputString),
    BindInternalCall<InternalCalls::Input::get_compositionString>(&Input_get_compositionString),
    BindInternalCall<InternalCalls::Input::set_imeCompositionMode>(&Input_set_imeCompositionMode),
    BindInternalCall<InternalCalls::Input::INTERNAL_set_compositionCursorPos>(&Input_INTERNAL_set_compositionCursorPos),
    BindInternalCall<InternalCalls::Input::get_touchCount>(&Input_get_touchCount),
    BindInternalCall<InternalCalls::Input::GetTouch>(&Input_GetTouch),
    BindInternalCall<InternalCalls::Input::get_multiTouchEnabled>(&Input_get_multiTouchEnabled),
    BindInternalCall<InternalCalls::Input::ResetInputAxes>(&::ResetInputAxes),
    BindInternalCall<InternalCalls::Input::GetJoystickNames>(&Input_GetJoystickNames),
    BindInternalCall<InternalCalls::Input::get_acceleration>(&Input_get_acceleration),
    BindInternalCall<InternalCalls::Input::get_deviceOrientation>(&Input_get_deviceOrientation),
    BindInternalCall<InternalCalls::Input::mainGyroIndex_Internal>(&Input_mainGyroIndex_Internal),
};

const InternalCallEntry kGyroscopeCalls[] = {
    BindInternalCall<InternalCalls::Gyroscope::attitude_Internal>(&Gyroscope_attitude_Internal),
};

const InternalCallEntry kLocationServiceCalls[] = {
    BindInternalCall<InternalCalls::LocationService::get_status>(&LocationService_get_status),
    BindInternalCall<InternalCalls::LocationService::get_lastData>(&LocationService_get_lastData),
    BindInternalCall<InternalCalls::LocationService::Start>(&LocationService_Start),
    BindInternalCall<InternalCalls::LocationService::Stop>(&LocationService_Stop),
};

const InternalCallGroup kInputBindingGroups[] = {
    {"RevazErevav.Application", kApplicationInputCalls},
    {"RevazErevav.Gyroscope", kGyroscopeCalls},
    {"RevazErevav.Input", kInputCalls},
    {"RevazErevav.LocationService", kLocationServiceCalls},
};
}

std::span<const InternalCallGroup> GetInputBindingGroups()
{
    return kInputBindingGroups;
}

void RegisterInputBindings()
{
    RegisterInternalCallGroups(GetInputBindingGroups());
}

// Neither scripts nor the player reset the input manager through here, and no reset request
// comes from here.
void ResetInputAxes()
{
}
