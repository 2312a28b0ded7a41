// Text helpers of the runtime's reports (where a state, action or parameter sits, type names
// without their namespace) and the byte encodings of stored action parameters: little-endian
// numbers, UTF-8 text, a variable as its value, its use-variable byte and its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptStream.h"

namespace StateWorks::StateKit
{
class Fsm;
class FsmEvent;
class FsmState;
class FsmStateAction;

class FsmUtility
{
public:
    static std::string GetPath(FsmState* state);
    static std::string GetPath(FsmState* state, FsmStateAction* action);
    static std::string GetPath(FsmState* state, FsmStateAction* action, const std::string& parameter);
    // The part after the last "."; "[missing name]" for none.
    static std::string StripNamespace(const ScriptString* typeName);
    static std::string StripNamespace(const std::string& typeName);
    static std::string GetFullFsmLabel(Fsm* machine);
    static std::string GetFsmLabel(Fsm* machine);

    // The machine whose variables a decoded variable name refers to; the action loader sets it
    // before each action.
    static Fsm* get_CurrentFsm();
    static void set_CurrentFsm(Fsm* machine);

    // Encoders: the bytes a value is stored as.
    static std::vector<uint8_t> StringToByteArray(const ScriptString* text);
    static std::vector<uint8_t> ColorToByteArray(RevazErevav::Color value);
    static std::vector<uint8_t> Vector2ToByteArray(RevazErevav::Vector2 value);
    static std::vector<uint8_t> Vector3ToByteArray(RevazErevav::Vector3 value);
    static std::vector<uint8_t> Vector4ToByteArray(RevazErevav::Vector4 value);
    static std::vector<uint8_t> RectToByteArray(RevazErevav::Rect value);
    static std::vector<uint8_t> QuaternionToByteArray(RevazErevav::Quaternion value);
    // A variable: value, use-variable byte, name. An absent one is encoded as a fresh default.
    static std::vector<uint8_t> FsmFloatToByteArray(FsmFloat* variable);
    static std::vector<uint8_t> FsmIntToByteArray(FsmInt* variable);
    static std::vector<uint8_t> FsmBoolToByteArray(FsmBool* variable);
    static std::vector<uint8_t> FsmVector2ToByteArray(FsmVector2* variable);
    static std::vector<uint8_t> FsmVector3ToByteArray(FsmVector3* variable);
    static std::vector<uint8_t> FsmRectToByteArray(FsmRect* variable);
    static std::vector<uint8_t> FsmQuaternionToByteArray(FsmQuaternion* variable);
    static std::vector<uint8_t> FsmColorToByteArray(FsmColor* variable);
    // The event's name; false for no event, which is stored as no bytes at all.
    static bool FsmEventToByteArray(FsmEvent* fsmEvent, std::vector<uint8_t>& bytes);

    // Decoders. Each reads inside the array or raises (a malformed parameter fails its read).
    static ScriptString* ByteArrayToString(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static ScriptString* ByteArrayToString(const ScriptArrayOf<uint8_t>* bytes);
    static RevazErevav::Color ByteArrayToColor(const ScriptArrayOf<uint8_t>* bytes, int32_t start);
    static RevazErevav::Vector2 ByteArrayToVector2(const ScriptArrayOf<uint8_t>* bytes, int32_t start);
    static RevazErevav::Vector3 ByteArrayToVector3(const ScriptArrayOf<uint8_t>* bytes, int32_t start);
    static RevazErevav::Vector4 ByteArrayToVector4(const ScriptArrayOf<uint8_t>* bytes, int32_t start);
    static RevazErevav::Rect ByteArrayToRect(const ScriptArrayOf<uint8_t>* bytes, int32_t start);
    static RevazErevav::Quaternion ByteArrayToQuaternion(const ScriptArrayOf<uint8_t>* bytes, int32_t start);
    // A named variable is CurrentFsm's of that name and kind (the stored value unused); an
    // unnamed one a new variable with the stored value and flag.
    static FsmFloat* ByteArrayToFsmFloat(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static FsmInt* ByteArrayToFsmInt(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static FsmBool* ByteArrayToFsmBool(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static FsmVector2* ByteArrayToFsmVector2(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static FsmVector3* ByteArrayToFsmVector3(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static FsmRect* ByteArrayToFsmRect(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    static FsmQuaternion* ByteArrayToFsmQuaternion(const ScriptArrayOf<uint8_t>* bytes, int32_t start,
                                                   int32_t size);
    static FsmColor* ByteArrayToFsmColor(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);
    // The registered event of that name (made when new); no event for an empty name.
    static FsmEvent* ByteArrayToFsmEvent(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size);

    static VariableType GetVariableType(NamedVariable* variable) { return StateKit::GetVariableType(variable); }

    // Every byte of the stream from its start; the stream's position is restored afterwards,
    // also when a read raises. A stream that cannot seek, or that reports more bytes than it was
    // asked for, raises.
    static ScriptArrayOf<uint8_t>* ReadToEnd(System::IO::Stream* stream);

    // The boxed member of a 32-bit enumeration whose value is the given one (the first such in
    // declaration order), else its first member. Raises for a type that is no 32-bit enumeration
    // or one that declares no members.
    static ScriptObject* GetEnum(ScriptClass* enumType, int32_t value);
    // The boxed member of that exact name; an enumeration without it raises the parse error.
    static ScriptObject* ParseEnum(ScriptClass* enumType, const ScriptString* name);
};
}
