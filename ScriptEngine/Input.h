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
// The engine's key codes; valid codes for the key queries are 1 .. 569. Every key the engine
// names has a member here, up to the buttons of joystick 4; the buttons of joysticks 5 to 11
// (430 .. 569) and the unnamed codes are plain casts. One list makes both the enumeration and
// the members scripts see by name.
#define REVAZEREVAV_KEY_CODES(KEY) \
    KEY(None, 0) KEY(Backspace, 8) KEY(Tab, 9) KEY(Clear, 12) KEY(Return, 13) KEY(Pause, 19) KEY(Escape, 27) \
    KEY(Space, 32) KEY(Exclaim, 33) KEY(DoubleQuote, 34) KEY(Hash, 35) KEY(Dollar, 36) KEY(Ampersand, 38) \
    KEY(Quote, 39) KEY(LeftParen, 40) KEY(RightParen, 41) KEY(Asterisk, 42) KEY(Plus, 43) KEY(Comma, 44) \
    KEY(Minus, 45) KEY(Period, 46) KEY(Slash, 47) KEY(Alpha0, 48) KEY(Alpha1, 49) KEY(Alpha2, 50) KEY(Alpha3, 51) \
    KEY(Alpha4, 52) KEY(Alpha5, 53) KEY(Alpha6, 54) KEY(Alpha7, 55) KEY(Alpha8, 56) KEY(Alpha9, 57) \
    KEY(Colon, 58) KEY(Semicolon, 59) KEY(Less, 60) KEY(Equals, 61) KEY(Greater, 62) KEY(Question, 63) \
    KEY(At, 64) KEY(LeftBracket, 91) KEY(Backslash, 92) KEY(RightBracket, 93) KEY(Caret, 94) KEY(Underscore, 95) \
    KEY(BackQuote, 96) KEY(A, 97) KEY(B, 98) KEY(C, 99) KEY(D, 100) KEY(E, 101) KEY(F, 102) KEY(G, 103) \
    KEY(H, 104) KEY(I, 105) KEY(J, 106) KEY(K, 107) KEY(L, 108) KEY(M, 109) KEY(N, 110) KEY(O, 111) KEY(P, 112) \
    KEY(Q, 113) KEY(R, 114) KEY(S, 115) KEY(T, 116) KEY(U, 117) KEY(V, 118) KEY(W, 119) KEY(X, 120) KEY(Y, 121) \
    KEY(Z, 122) KEY(Delete, 127) KEY(World0, 160) KEY(World1, 161) KEY(World2, 162) KEY(World3, 163) \
    KEY(World4, 164) KEY(World5, 165) KEY(World6, 166) KEY(World7, 167) KEY(World8, 168) KEY(World9, 169) \
    KEY(World10, 170) KEY(World11, 171) KEY(World12, 172) KEY(World13, 173) KEY(World14, 174) KEY(World15, 175) \
    KEY(World16, 176) KEY(World17, 177) KEY(World18, 178) KEY(World19, 179) KEY(World20, 180) KEY(World21, 181) \
    KEY(World22, 182) KEY(World23, 183) KEY(World24, 184) KEY(World25, 185) KEY(World26, 186) KEY(World27, 187) \
    KEY(World28, 188) KEY(World29, 189) KEY(World30, 190) KEY(World31, 191) KEY(World32, 192) KEY(World33, 193) \
    KEY(World34, 194) KEY(World35, 195) KEY(World36, 196) KEY(World37, 197) KEY(World38, 198) KEY(World39, 199) \
    KEY(World40, 200) KEY(World41, 201) KEY(World42, 202) KEY(World43, 203) KEY(World44, 204) KEY(World45, 205) \
    KEY(World46, 206) KEY(World47, 207) KEY(World48, 208) KEY(World49, 209) KEY(World50, 210) KEY(World51, 211) \
    KEY(World52, 212) KEY(World53, 213) KEY(World54, 214) KEY(World55, 215) KEY(World56, 216) KEY(World57, 217) \
    KEY(World58, 218) KEY(World59, 219) KEY(World60, 220) KEY(World61, 221) KEY(World62, 222) KEY(World63, 223) \
    KEY(World64, 224) KEY(World65, 225) KEY(World66, 226) KEY(World67, 227) KEY(World68, 228) KEY(World69, 229) \
    KEY(World70, 230) KEY(World71, 231) KEY(World72, 232) KEY(World73, 233) KEY(World74, 234) KEY(World75, 235) \
    KEY(World76, 236) KEY(World77, 237) KEY(World78, 238) KEY(World79, 239) KEY(World80, 240) KEY(World81, 241) \
    KEY(World82, 242) KEY(World83, 243) KEY(World84, 244) KEY(World85, 245) KEY(World86, 246) KEY(World87, 247) \
    KEY(World88, 248) KEY(World89, 249) KEY(World90, 250) KEY(World91, 251) KEY(World92, 252) KEY(World93, 253) \
    KEY(World94, 254) KEY(World95, 255) KEY(Keypad0, 256) KEY(Keypad1, 257) KEY(Keypad2, 258) KEY(Keypad3, 259) \
    KEY(Keypad4, 260) KEY(Keypad5, 261) KEY(Keypad6, 262) KEY(Keypad7, 263) KEY(Keypad8, 264) KEY(Keypad9, 265) \
    KEY(KeypadPeriod, 266) KEY(KeypadDivide, 267) KEY(KeypadMultiply, 268) KEY(KeypadMinus, 269) \
    KEY(KeypadPlus, 270) KEY(KeypadEnter, 271) KEY(KeypadEquals, 272) KEY(UpArrow, 273) KEY(DownArrow, 274) \
    KEY(RightArrow, 275) KEY(LeftArrow, 276) KEY(Insert, 277) KEY(Home, 278) KEY(End, 279) KEY(PageUp, 280) \
    KEY(PageDown, 281) KEY(F1, 282) KEY(F2, 283) KEY(F3, 284) KEY(F4, 285) KEY(F5, 286) KEY(F6, 287) KEY(F7, 288) \
    KEY(F8, 289) KEY(F9, 290) KEY(F10, 291) KEY(F11, 292) KEY(F12, 293) KEY(F13, 294) KEY(F14, 295) KEY(F15, 296) \
    KEY(Numlock, 300) KEY(CapsLock, 301) KEY(ScrollLock, 302) KEY(RightShift, 303) KEY(LeftShift, 304) \
    KEY(RightControl, 305) KEY(LeftControl, 306) KEY(RightAlt, 307) KEY(LeftAlt, 308) KEY(RightCommand, 309) \
    KEY(LeftCommand, 310) KEY(LeftWindows, 311) KEY(RightWindows, 312) KEY(AltGr, 313) KEY(Compose, 314) \
    KEY(Help, 315) KEY(Print, 316) KEY(SysReq, 317) KEY(Break, 318) KEY(Menu, 319) KEY(Power, 320) KEY(Euro, 321) \
    KEY(Undo, 322) KEY(Mouse0, 323) KEY(Mouse1, 324) KEY(Mouse2, 325) KEY(Mouse3, 326) KEY(Mouse4, 327) \
    KEY(Mouse5, 328) KEY(Mouse6, 329) KEY(JoystickButton0, 330) KEY(JoystickButton1, 331) \
    KEY(JoystickButton2, 332) KEY(JoystickButton3, 333) KEY(JoystickButton4, 334) KEY(JoystickButton5, 335) \
    KEY(JoystickButton6, 336) KEY(JoystickButton7, 337) KEY(JoystickButton8, 338) KEY(JoystickButton9, 339) \
    KEY(JoystickButton10, 340) KEY(JoystickButton11, 341) KEY(JoystickButton12, 342) KEY(JoystickButton13, 343) \
    KEY(JoystickButton14, 344) KEY(JoystickButton15, 345) KEY(JoystickButton16, 346) KEY(JoystickButton17, 347) \
    KEY(JoystickButton18, 348) KEY(JoystickButton19, 349) KEY(Joystick1Button0, 350) KEY(Joystick1Button1, 351) \
    KEY(Joystick1Button2, 352) KEY(Joystick1Button3, 353) KEY(Joystick1Button4, 354) KEY(Joystick1Button5, 355) \
    KEY(Joystick1Button6, 356) KEY(Joystick1Button7, 357) KEY(Joystick1Button8, 358) KEY(Joystick1Button9, 359) \
    KEY(Joystick1Button10, 360) KEY(Joystick1Button11, 361) KEY(Joystick1Button12, 362) \
    KEY(Joystick1Button13, 363) KEY(Joystick1Button14, 364) KEY(Joystick1Button15, 365) \
    KEY(Joystick1Button16, 366) KEY(Joystick1Button17, 367) KEY(Joystick1Button18, 368) \
    KEY(Joystick1Button19, 369) KEY(Joystick2Button0, 370) KEY(Joystick2Button1, 371) KEY(Joystick2Button2, 372) \
    KEY(Joystick2Button3, 373) KEY(Joystick2Button4, 374) KEY(Joystick2Button5, 375) KEY(Joystick2Button6, 376) \
    KEY(Joystick2Button7, 377) KEY(Joystick2Button8, 378) KEY(Joystick2Button9, 379) KEY(Joystick2Button10, 380) \
    KEY(Joystick2Button11, 381) KEY(Joystick2Button12, 382) KEY(Joystick2Button13, 383) \
    KEY(Joystick2Button14, 384) KEY(Joystick2Button15, 385) KEY(Joystick2Button16, 386) \
    KEY(Joystick2Button17, 387) KEY(Joystick2Button18, 388) KEY(Joystick2Button19, 389) \
    KEY(Joystick3Button0, 390) KEY(Joystick3Button1, 391) KEY(Joystick3Button2, 392) KEY(Joystick3Button3, 393) \
    KEY(Joystick3Button4, 394) KEY(Joystick3Button5, 395) KEY(Joystick3Button6, 396) KEY(Joystick3Button7, 397) \
    KEY(Joystick3Button8, 398) KEY(Joystick3Button9, 399) KEY(Joystick3Button10, 400) KEY(Joystick3Button11, 401) \
    KEY(Joystick3Button12, 402) KEY(Joystick3Button13, 403) KEY(Joystick3Button14, 404) \
    KEY(Joystick3Button15, 405) KEY(Joystick3Button16, 406) KEY(Joystick3Button17, 407) \
    KEY(Joystick3Button18, 408) KEY(Joystick3Button19, 409) KEY(Joystick4Button0, 410) KEY(Joystick4Button1, 411) \
    KEY(Joystick4Button2, 412) KEY(Joystick4Button3, 413) KEY(Joystick4Button4, 414) KEY(Joystick4Button5, 415) \
    KEY(Joystick4Button6, 416) KEY(Joystick4Button7, 417) KEY(Joystick4Button8, 418) KEY(Joystick4Button9, 419) \
    KEY(Joystick4Button10, 420) KEY(Joystick4Button11, 421) KEY(Joystick4Button12, 422) \
    KEY(Joystick4Button13, 423) KEY(Joystick4Button14, 424) KEY(Joystick4Button15, 425) \
    KEY(Joystick4Button16, 426) KEY(Joystick4Button17, 427) KEY(Joystick4Button18, 428) \
    KEY(Joystick4Button19, 429)

// Declares the enums, value structs and object classes through which scripts read input. The
// static queries of Input take a key code, a name or an index and answer with plain values.
// Touches and location fixes come back as structs whose memory layout is shared with host records,
// while the gyroscope and the location service are objects held in two static pointers of Input.
// The enums all have a fixed 32-bit width, because they cross to the engine as integers of that
// size and are cast back without a test of the value.
enum class KeyCode : int32_t
{
// Expands each list entry to one enumerator, so KEY(Space, 32) becomes "Space = 32,". This helper
// is undefined right after use and does not leak into files that include this header, while the
// list itself stays defined for further expansions.
#define REVAZEREVAV_KEY_CODE_ENUMERATOR(name, value) name = value,
    // Codes without an entry here can still be held by the type: the underlying type is fixed, so
    // casting 430 to KeyCode is well defined and keeps the value 430.
    REVAZEREVAV_KEY_CODES(REVAZEREVAV_KEY_CODE_ENUMERATOR)
#undef REVAZEREVAV_KEY_CODE_ENUMERATOR
};

// These numbers are what the host writes into Touch::m_Phase, so they cannot be reordered on this
// side alone.
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// The numbers come from the host through Input::get_deviceOrientation. Zero is Unknown, so a
// zeroed value never reads as a real orientation.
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

// Failed is a value of its own, apart from Stopped. A script waiting for a start has to watch for
// 3 as well as 2, or it keeps waiting after a failure.
enum class LocationServiceStatus : int32_t
{
    Stopped = 0,
    Initializing = 1,
    Running = 2,
    Failed = 3,
};

// Travels one way in this header: Input has a setter that takes it and no getter that returns it.
enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};
}
// These lines stand at global scope, which is why the namespace closes above them and the types
// are written with their full names. The script names are plain strings, so renaming an enum in
// C++ does not rename it for scripts.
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
    // The order and types of the fields are a memory layout, since the struct is paired below with
    // ScriptRecords::Touch and the bytes of one are read as the other. A field added, removed or
    // moved here needs the same change there. The build stops on a difference in size or alignment
    // when the struct is used in an engine call, but not on two swapped fields of equal size.
    int32_t m_FingerId;
    Vector2 m_Position;
    // Holds its place in the layout: without it m_PositionDelta and the fields after it would be
    // read from the wrong offsets.
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    // The enum's underlying type is int32_t, so the field takes the same four bytes as a plain
    // integer would.
    TouchPhase m_Phase;

    // The names scripts use differ in places from the fields: deltaPosition reads m_PositionDelta
    // and deltaTime reads m_TimeDelta. The accessors return copies, so changing a returned vector
    // leaves the touch as it was.
    int32_t get_fingerId() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_deltaPosition() const { return m_PositionDelta; }
    float get_deltaTime() const { return m_TimeDelta; }
    int32_t get_tapCount() const { return m_TapCount; }
    TouchPhase get_phase() const { return m_Phase; }
};

// Handed out by value, so a script that keeps one keeps those numbers and has to call
// LocationService::get_lastData again for a newer fix.
struct LocationInfo
{
    SCRIPT_STRUCT(LocationInfo, kEngineAssemblyName, "RevazErevav", "LocationInfo")
public:
    // No accessor below reads it, but it fixes the offsets of the rest. The double comes first and
    // five floats follow, 8 + 5 * 4 = 28 bytes, padded to 32 where a double is aligned to 8.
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

// Names the shared record of each struct. CallEngine needs this pairing to pass or return the
// struct as that record; without it the conversion finds no matching branch and the build stops.
SCRIPT_VALUE_RECORD(Touch, ScriptRecords::Touch);
SCRIPT_VALUE_RECORD(LocationInfo, ScriptRecords::LocationInfo);

// The object's one field is an index. attitude_Internal is static and takes such an index instead
// of the object.
class Gyroscope : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Gyroscope, ScriptObject, kEngineAssemblyName, "RevazErevav", "Gyroscope")
public:
    // Leaves m_GyroIndex at its initializer, so an object made this way refers to index 0.
    Gyroscope() = default;
    // Explicit, so an integer never turns into a Gyroscope by an implicit conversion.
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
    // Returns nothing, so whether the service came up has to be read from get_status afterwards.
    void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
    void Stop();
};

// The members declared here are static, so scripts use the class without an instance. The state
// kept on this side is the two cached objects at the end.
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
    // The cast keeps the number as it is, including codes without a name: a key cast from 569
    // arrives as 569.
    static bool GetKeyDown(KeyCode key) { return GetKeyDownInt(static_cast<int32_t>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUpInt(static_cast<int32_t>(key)); }
    // An unknown name raises "Input Key named: <name> is unknown".
    static bool GetKey(ScriptString* name) { return GetKeyString(name); }
    // The KeyCode forms only cast and forward, so the range check lies behind these three calls
    // and holds for direct callers too.
    static bool GetKeyInt(int32_t key);
    static bool GetKeyDownInt(int32_t key);
    static bool GetKeyUpInt(int32_t key);
    // Serves the name form of GetKey. KeyCode is a scoped enum and no integer converts to it, so
    // GetKey(0) would pick the name form with a null pointer; code 0 has to be written as
    // KeyCode::None.
    static bool GetKeyString(ScriptString* name);

    static bool get_anyKeyDown();
    static ScriptString* get_inputString();
    static Vector3 get_mousePosition();
    // The wheel's movement this frame (x, y), z always 0.
    static Vector3 get_mouseScrollDelta();
    static Vector3 get_acceleration();
    static DeviceOrientation get_deviceOrientation();
    static void set_imeCompositionMode(IMECompositionMode value);
    static ScriptString* get_compositionString();
    // The inner call receives a reference to this function's own parameter, which lives only until
    // the call returns. The reference must not be kept beyond that.
    static void set_compositionCursorPos(Vector2 value) { INTERNAL_set_compositionCursorPos(value); }
    static void INTERNAL_set_compositionCursorPos(const Vector2& value);
    static bool get_multiTouchEnabled();
    // A fixed answer, not a question to the host, so it stays false whatever the mouse queries
    // above report.
    static bool get_mousePresent() { return false; }
    // Fixed like get_mousePresent: scripts that choose their controls by these two values always
    // take the touch path.
    static bool get_touchSupported() { return true; }

    // The upper limit for GetTouch: with a count of 2, indexes 0 and 1 are valid and 2 raises.
    // Without touches there is no valid index, so loops should test the count first.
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
    // Null means the object has not been made yet. An inline static is one variable for the whole
    // program however many files include this header, so all callers share the same object.
    static inline Gyroscope* m_MainGyro = nullptr;
    // Cached in the same way as m_MainGyro. LocationService declares no fields, so this object
    // serves only as a handle.
    static inline LocationService* locationServiceInstance = nullptr;
};
}
