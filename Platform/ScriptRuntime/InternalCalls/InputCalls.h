// The internal calls of RevazErevav.Input: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Input
{
DECLARE_INTERNAL_CALL(GetKeyInt, "RevazErevav.Input::GetKeyInt(RevazErevav.KeyCode)", bool(int32_t));
DECLARE_INTERNAL_CALL(GetKeyDownInt, "RevazErevav.Input::GetKeyDownInt(RevazErevav.KeyCode)", bool(int32_t));
DECLARE_INTERNAL_CALL(GetKeyUpInt, "RevazErevav.Input::GetKeyUpInt", bool(int32_t));
DECLARE_INTERNAL_CALL(GetKeyString, "RevazErevav.Input::GetKeyString(System.String)", bool(ScriptString*));
DECLARE_INTERNAL_CALL(GetAxis, "RevazErevav.Input::GetAxis", float(ScriptString*));
DECLARE_INTERNAL_CALL(GetAxisRaw, "RevazErevav.Input::GetAxisRaw(System.String)", float(ScriptString*));
DECLARE_INTERNAL_CALL(GetButton, "RevazErevav.Input::GetButton", bool(ScriptString*));
DECLARE_INTERNAL_CALL(GetButtonDown, "RevazErevav.Input::GetButtonDown", bool(ScriptString*));
DECLARE_INTERNAL_CALL(GetButtonUp, "RevazErevav.Input::GetButtonUp(System.String)", bool(ScriptString*));
DECLARE_INTERNAL_CALL(GetMouseButton, "RevazErevav.Input::GetMouseButton", bool(int32_t));
DECLARE_INTERNAL_CALL(GetMouseButtonDown, "RevazErevav.Input::GetMouseButtonDown(System.Int32)", bool(int32_t));
DECLARE_INTERNAL_CALL(GetMouseButtonUp, "RevazErevav.Input::GetMouseButtonUp", bool(int32_t));
DECLARE_INTERNAL_CALL(get_mousePosition, "RevazErevav.Input::get_mousePosition()", ScriptRecords::Vector3());
DECLARE_INTERNAL_CALL(get_mouseScrollDelta, "RevazErevav.Input::get_mouseScrollDelta()", ScriptRecords::Vector3());
DECLARE_INTERNAL_CALL(get_anyKeyDown, "RevazErevav.Input::get_anyKeyDown", bool());
DECLARE_INTERNAL_CALL(get_inputString, "RevazErevav.Input::get_inputString", ScriptString*());
DECLARE_INTERNAL_CALL(get_compositionString, "RevazErevav.Input::get_compositionString()", ScriptString*());
DECLARE_INTERNAL_CALL(set_imeCompositionMode, "RevazErevav.Input::set_imeCompositionMode", void(int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_set_compositionCursorPos,
                      "RevazErevav.Input::INTERNAL_set_compositionCursorPos(RevazErevav.Vector2&)",
                      void(const ScriptRecords::Vector2&));
DECLARE_INTERNAL_CALL(get_touchCount, "RevazErevav.Input::get_touchCount()", int32_t());
DECLARE_INTERNAL_CALL(GetTouch, "RevazErevav.Input::GetTouch(System.Int32)", ScriptRecords::Touch(int32_t));
DECLARE_INTERNAL_CALL(get_multiTouchEnabled, "RevazErevav.Input::get_multiTouchEnabled", bool());
DECLARE_INTERNAL_CALL(ResetInputAxes, "RevazErevav.Input::ResetInputAxes()", void());
DECLARE_INTERNAL_CALL(GetJoystickNames, "RevazErevav.Input::GetJoystickNames()", ScriptArray*());
DECLARE_INTERNAL_CALL(get_acceleration, "RevazErevav.Input::get_acceleration()", ScriptRecords::Vector3());
DECLARE_INTERNAL_CALL(get_deviceOrientation, "RevazErevav.Input::get_deviceOrientation()", int32_t());
DECLARE_INTERNAL_CALL(mainGyroIndex_Internal, "RevazErevav.Input::mainGyroIndex_Internal()", int32_t());
}

namespace InternalCalls::Gyroscope
{
// The index names no gyroscope: the device has one.
DECLARE_INTERNAL_CALL(attitude_Internal,
                      "RevazErevav.Gyroscope::attitude_Internal(System.Int32)",
                      ScriptRecords::Quaternion(int32_t));
}

namespace InternalCalls::LocationService
{
DECLARE_INTERNAL_CALL(get_status, "RevazErevav.LocationService::get_status()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_lastData, "RevazErevav.LocationService::get_lastData()",
                      ScriptRecords::LocationInfo(ScriptObject*));
DECLARE_INTERNAL_CALL(Start, "RevazErevav.LocationService::Start(System.Single,System.Single)",
                      void(ScriptObject*, float, float));
DECLARE_INTERNAL_CALL(Stop, "RevazErevav.LocationService::Stop()", void(ScriptObject*));
}
