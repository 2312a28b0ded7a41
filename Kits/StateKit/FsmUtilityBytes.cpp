// The byte encodings of stored action parameters (FsmUtility's encoders and decoders) and
// reading a whole stream.
#include <climits>
#include <cstring>

#include "Kits/StateKit/BitConverter.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
void AppendBytes(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The math values are runs of floats in their stored order.
template <class Value>
std::vector<uint8_t> FloatsToBytes(const Value& value)
{
    // Guarantees that the value divides into whole floats, so the copy below fills the array
    // exactly and leaves no bytes over.
    static_assert(sizeof(Value) % sizeof(float) == 0);
    float floats[sizeof(Value) / sizeof(float)];
    // Copying the memory reads the components without relying on their member names, which lets
    // one template serve vectors, rectangles, quaternions and colours.
    std::memcpy(floats, &value, sizeof floats);
    std::vector<uint8_t> bytes;
    for (float component : floats)
        AppendBytes(bytes, BitConverter::GetBytes(component));
    return bytes;
}

// The inverse of FloatsToBytes; both sides must keep the same component order.
template <class Value>
Value BytesToFloats(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    constexpr int32_t kCount = sizeof(Value) / sizeof(float);
    // The whole value is checked before its first float is read, so a truncated one raises here. A
    // Vector3 at start 8 needs 12 bytes, read as floats at 8, 12 and 16.
    BitConverter::CheckRange(bytes, start, kCount * 4);
    float floats[kCount];
    for (int32_t i = 0; i < kCount; ++i)
        floats[i] = BitConverter::ToSingle(bytes, start + 4 * i);
    Value value;
    std::memcpy(&value, floats, sizeof floats);
    return value;
}

// Lays out a variable as DecodeVariable expects it: value, flag byte, then the name with no length
// or terminator. A float named "speed" takes 4 + 1 + 5 = 10 bytes. The name's length is known
// later only from the parameter's total size, so nothing may be appended after it.
template <class Variable>
std::vector<uint8_t> EncodeVariable(Variable* variable, std::vector<uint8_t> valueBytes)
{
    AppendBytes(valueBytes, BitConverter::GetBytes(variable->useVariable));
    AppendBytes(valueBytes, FsmUtility::StringToByteArray(variable->name));
    return valueBytes;
}

// The name of a stored variable: the bytes after its fixed part, up to the parameter's end.
ScriptString* StoredVariableName(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size,
                                 int32_t fixedPart)
{
    // Keeps the name's length, size - fixedPart, from going negative. With size 10 and a fixed
    // part of 5, the name is the 5 bytes from start + 5.
    if (size < fixedPart)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException",
                                "Stored variable is shorter than its value and flag.");
    BitConverter::CheckRange(bytes, start, size);
    return FsmUtility::ByteArrayToString(bytes, start + fixedPart, size - fixedPart);
}

// Needed only for named variables; an unnamed one is decoded without any current machine.
Fsm* CurrentFsmOrRaise()
{
    Fsm* machine = FsmUtility::get_CurrentFsm();
    if (machine == nullptr)
        ScriptRuntime::RaiseNullReference();
    return machine;
}

// The machine's own variable of the kind whose name is the stored bytes, compared unit by unit
// while they are plain ASCII; none when the name is not ASCII or the machine has no such
// variable of its own (the full lookup then decides).
template <class Variable>
Variable* FindOwnVariableByBytes(const ScriptArrayOf<Variable*>* variables, const uint8_t* name, int32_t length)
{
    // Returning null here means "not found by this shortcut", not an error; DecodeVariable then
    // goes on to the machine's own lookup by string.
    if (variables == nullptr)
        return nullptr;
    // Only in ASCII does one UTF-8 byte equal one UTF-16 unit. Beyond it the byte count is no
    // longer the string length, so the length test below would reject names that do match.
    for (int32_t i = 0; i < length; ++i)
        if (name[i] >= 0x80)
            return nullptr;
    for (Variable* variable : *variables)
    {
        // Empty slots and variables without a name are passed over.
        const ScriptString* own = variable != nullptr ? variable->name : nullptr;
        if (own == nullptr || own->GetLength() != length)
            continue;
        const char16_t* units = own->GetChars();
        int32_t matched = 0;
        // Compares a 16-bit unit with a byte, so a unit above 0x7F can never match, as the name
        // bytes are known to be lower.
        while (matched < length && units[matched] == name[matched])
            ++matched;
        if (matched == length)
            return variable;
    }
    return nullptr;
}

// Shared by the eight variable decoders: the machine's variable when named, else a new one
// holding the stored value and flag. A name the machine's own variables hold is found without
// being made a string first.
template <class Variable, class Value, class Lookup, class Decode>
Variable* DecodeVariable(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size, int32_t valueSize,
                         ScriptArrayOf<Variable*>* FsmVariables::*ownVariables, Lookup lookup, Decode decode)
{
    // The extra byte is the use-variable flag: a Vector3 has a fixed part of 12 + 1 = 13 bytes.
    const int32_t fixedPart = valueSize + 1;
    if (size < fixedPart)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException",
                                "Stored variable is shorter than its value and flag.");
    // Must come before the shortcut search, which reads the name bytes through a raw pointer with
    // no check of its own.
    BitConverter::CheckRange(bytes, start, size);
    // Any byte past the fixed part is a name. From here the stored value and flag are both
    // ignored, and the caller gets the machine's shared variable, so changing it changes it for
    // every other user of that variable.
    if (size > fixedPart)
    {
        Fsm* machine = CurrentFsmOrRaise();
        if (machine->variables != nullptr)
            if (Variable* own = FindOwnVariableByBytes(machine->variables->*ownVariables,
                                                       bytes->begin() + start + fixedPart, size - fixedPart))
                return own;
        // Reached when the machine has no variable set, the name is not ASCII, or no own variable
        // matches. The string is created only now, which spares the allocation in the common case.
        return (machine->*lookup)(StoredVariableName(bytes, start, size, fixedPart));
    }
    // Exactly the fixed part: the parameter holds a plain value, and each decode makes a separate
    // object. For a float, the value is at start and the flag at start + 4.
    auto* variable = ScriptNew<Variable>();
    variable->value = decode(bytes, start);
    variable->useVariable = BitConverter::ToBoolean(bytes, start + valueSize);
    return variable;
}
}

Fsm* FsmUtility::get_CurrentFsm()
{
    return KitState().utilityCurrentFsm;
}

void FsmUtility::set_CurrentFsm(Fsm* machine)
{
    // The setting is shared process state and stays in force until the next call, so it must be
    // set before decoding named variables of another machine; otherwise their names resolve
    // against the earlier one.
    KitState().utilityCurrentFsm = machine;
}

std::vector<uint8_t> FsmUtility::StringToByteArray(const ScriptString* text)
{
    // Null and empty text both become zero bytes, so decoding cannot tell them apart: both come
    // back as the empty string.
    std::string utf8 = text != nullptr ? KitText(text) : std::string();
    return std::vector<uint8_t>(utf8.begin(), utf8.end());
}

std::vector<uint8_t> FsmUtility::ColorToByteArray(RevazErevav::Color value)
{
    return FloatsToBytes(value);
}

std::vector<uint8_t> FsmUtility::Vector2ToByteArray(RevazErevav::Vector2 value)
{
    return FloatsToBytes(value);
}

std::vector<uint8_t> FsmUtility::Vector3ToByteArray(RevazErevav::Vector3 value)
{
    return FloatsToBytes(value);
}

std::vector<uint8_t> FsmUtility::Vector4ToByteArray(RevazErevav::Vector4 value)
{
    return FloatsToBytes(value);
}

std::vector<uint8_t> FsmUtility::RectToByteArray(RevazErevav::Rect value)
{
    return FloatsToBytes(value);
}

std::vector<uint8_t> FsmUtility::QuaternionToByteArray(RevazErevav::Quaternion value)
{
    return FloatsToBytes(value);
}

// Defines one encoder per variable kind. The default made for a null argument lives only inside
// the call; the caller's pointer stays null. The value encoder passed in must write as many bytes
// as the matching decoder below states as its value size, or flag and name are read from the wrong
// place.
#define STATEKIT_VARIABLE_ENCODER(Kind, EncodeValue)                                                             \
    std::vector<uint8_t> FsmUtility::Kind##ToByteArray(Kind* variable)                                         \
    {                                                                                                          \
        if (variable == nullptr)                                                                               \
            variable = ScriptNew<Kind>();                                                                      \
        return EncodeVariable(variable, EncodeValue(variable->value));                                         \
    }
// GetBytes is overloaded, and the type of the variable's value picks the overload: four bytes for
// float and int, one for bool.
STATEKIT_VARIABLE_ENCODER(FsmFloat, BitConverter::GetBytes)
STATEKIT_VARIABLE_ENCODER(FsmInt, BitConverter::GetBytes)
STATEKIT_VARIABLE_ENCODER(FsmBool, BitConverter::GetBytes)
STATEKIT_VARIABLE_ENCODER(FsmVector2, Vector2ToByteArray)
STATEKIT_VARIABLE_ENCODER(FsmVector3, Vector3ToByteArray)
STATEKIT_VARIABLE_ENCODER(FsmRect, RectToByteArray)
STATEKIT_VARIABLE_ENCODER(FsmQuaternion, QuaternionToByteArray)
STATEKIT_VARIABLE_ENCODER(FsmColor, ColorToByteArray)
#undef STATEKIT_VARIABLE_ENCODER

bool FsmUtility::FsmEventToByteArray(FsmEvent* fsmEvent, std::vector<uint8_t>& bytes)
{
    // The output vector is left as it was in this case, so the caller must look at the result
    // before using the bytes.
    if (fsmEvent == nullptr)
        return false;
    // Replaces whatever the vector held. An unnamed event gives true with an empty vector.
    bytes = StringToByteArray(fsmEvent->name);
    return true;
}

ScriptString* FsmUtility::ByteArrayToString(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    // Checked even for size 0, so a bad start raises instead of passing as empty text.
    BitConverter::CheckRange(bytes, start, size);
    if (size == 0)
        return KitEmptyString();
    // Short ASCII text (most stored names and labels) is widened in place.
    constexpr int32_t kWidenedLength = 64;
    // The limit is also the size of the stack buffer below, so the loop cannot write past it.
    if (size <= kWidenedLength)
    {
        const uint8_t* text = bytes->begin() + start;
        char16_t units[kWidenedLength];
        int32_t widened = 0;
        while (widened < size && text[widened] < 0x80)
        {
            units[widened] = text[widened];
            ++widened;
        }
        // True only if every byte was ASCII. Otherwise the widened units are dropped and the whole
        // range is decoded again as UTF-8: a 5-byte text whose fourth byte is 0xC3 stops the loop
        // at 3 and takes the slow path.
        if (widened == size)
            return ScriptRuntime::StringNewUTF16(units, size);
    }
    // Malformed sequences come out as U+FFFD: decoding text never fails.
    return ScriptRuntime::StringNewUTF8WithLength(reinterpret_cast<const char*>(bytes->begin() + start),
                                                  static_cast<size_t>(size));
}

ScriptString* FsmUtility::ByteArrayToString(const ScriptArrayOf<uint8_t>* bytes)
{
    // A null array is passed on as size 0, since its length cannot be read; the range check in the
    // other overload then decides what happens.
    return ByteArrayToString(bytes, 0, bytes != nullptr ? bytes->GetLength() : 0);
}

RevazErevav::Color FsmUtility::ByteArrayToColor(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    return BytesToFloats<RevazErevav::Color>(bytes, start);
}

RevazErevav::Vector2 FsmUtility::ByteArrayToVector2(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    return BytesToFloats<RevazErevav::Vector2>(bytes, start);
}

RevazErevav::Vector3 FsmUtility::ByteArrayToVector3(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    return BytesToFloats<RevazErevav::Vector3>(bytes, start);
}

RevazErevav::Vector4 FsmUtility::ByteArrayToVector4(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    return BytesToFloats<RevazErevav::Vector4>(bytes, start);
}

RevazErevav::Rect FsmUtility::ByteArrayToRect(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    return BytesToFloats<RevazErevav::Rect>(bytes, start);
}

RevazErevav::Quaternion FsmUtility::ByteArrayToQuaternion(const ScriptArrayOf<uint8_t>* bytes, int32_t start)
{
    return BytesToFloats<RevazErevav::Quaternion>(bytes, start);
}

FsmFloat* FsmUtility::ByteArrayToFsmFloat(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    // The value size given here is the stored one: a size of 5 means an unnamed float, and
    // anything longer carries a name from start + 5.
    return DecodeVariable<FsmFloat, float>(bytes, start, size, 4, &FsmVariables::floatVariables, &Fsm::GetFsmFloat,
                                           &BitConverter::ToSingle);
}

FsmInt* FsmUtility::ByteArrayToFsmInt(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    return DecodeVariable<FsmInt, int32_t>(bytes, start, size, 4, &FsmVariables::intVariables, &Fsm::GetFsmInt,
                                           &BitConverter::ToInt32);
}

FsmBool* FsmUtility::ByteArrayToFsmBool(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    // The shortest layout: value at start, flag at start + 1, name from start + 2.
    return DecodeVariable<FsmBool, bool>(bytes, start, size, 1, &FsmVariables::boolVariables, &Fsm::GetFsmBool,
                                         &BitConverter::ToBoolean);
}

FsmVector2* FsmUtility::ByteArrayToFsmVector2(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    // Two floats, so the flag sits at start + 8 and a name begins at start + 9.
    return DecodeVariable<FsmVector2, RevazErevav::Vector2>(bytes, start, size, 8, &FsmVariables::vector2Variables,
                                                            &Fsm::GetFsmVector2, &ByteArrayToVector2);
}

FsmVector3* FsmUtility::ByteArrayToFsmVector3(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    return DecodeVariable<FsmVector3, RevazErevav::Vector3>(bytes, start, size, 12, &FsmVariables::vector3Variables,
                                                            &Fsm::GetFsmVector3, &ByteArrayToVector3);
}

FsmRect* FsmUtility::ByteArrayToFsmRect(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    // Rectangles, quaternions and colours are all four floats, hence the same layout with the flag
    // at start + 16. The bytes do not say which kind they hold; the caller must pick the right
    // decoder.
    return DecodeVariable<FsmRect, RevazErevav::Rect>(bytes, start, size, 16, &FsmVariables::rectVariables,
                                                      &Fsm::GetFsmRect, &ByteArrayToRect);
}

FsmQuaternion* FsmUtility::ByteArrayToFsmQuaternion(const ScriptArrayOf<uint8_t>* bytes, int32_t start,
                                                    int32_t size)
{
    return DecodeVariable<FsmQuaternion, RevazErevav::Quaternion>(
        bytes, start, size, 16, &FsmVariables::quaternionVariables, &Fsm::GetFsmQuaternion, &ByteArrayToQuaternion);
}

FsmColor* FsmUtility::ByteArrayToFsmColor(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    return DecodeVariable<FsmColor, RevazErevav::Color>(bytes, start, size, 16, &FsmVariables::colorVariables,
                                                        &Fsm::GetFsmColor, &ByteArrayToColor);
}

FsmEvent* FsmUtility::ByteArrayToFsmEvent(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t size)
{
    ScriptString* name = ByteArrayToString(bytes, start, size);
    // An event without a name thus does not survive a round trip: it is stored as zero bytes and
    // comes back as null, like no event.
    return KitIsNullOrEmpty(name) ? nullptr : FsmEvent::GetFsmEvent(name);
}

namespace
{
// Only the starting size; the buffer doubles whenever the stream turns out to be longer.
constexpr int32_t kReadToEndBufferSize = 4096;

// Makes an array of the given length that starts with the first count bytes of the source. It
// serves both to grow and to trim; count must not exceed either array's length.
ScriptArrayOf<uint8_t>* CopyBytes(const ScriptArrayOf<uint8_t>* source, int32_t count, int32_t length)
{
    ScriptArrayOf<uint8_t>* copy = ScriptNewArray<uint8_t>(length);
    if (count != 0)
        std::memcpy(copy->begin(), source->begin(), static_cast<size_t>(count));
    return copy;
}

// Reads until the stream reports its end and returns an array of exactly the bytes read. For 5000
// bytes it fills 4096, fetches byte 4097 singly, grows to 8192, reads the remaining 903 and trims
// to 5000. The position is left at the end; ReadToEnd puts it back.
ScriptArrayOf<uint8_t>* ReadFromStart(System::IO::Stream* stream)
{
    stream->set_Position(0);
    ScriptArrayOf<uint8_t>* buffer = ScriptNewArray<uint8_t>(kReadToEndBufferSize);
    int32_t count = 0;
    for (;;)
    {
        // At least 1 on every pass, because a full buffer is either returned or grown before the
        // loop repeats. A read of 0 can therefore only mean the end of the stream.
        const int32_t wanted = buffer->GetLength() - count;
        const int32_t read = stream->Read(buffer, count, wanted);
        // The count comes from the stream's own implementation. Adding one that is too large would
        // push count past the buffer and spoil the copies that depend on it.
        if (read < 0 || read > wanted)
            ScriptRuntime::RaiseNew("System", "InvalidOperationException",
                                    "The stream read a byte count outside what was asked for.");
        if (read == 0)
            break;
        count += read;
        // A short read is not the end: the loop asks again for the rest of the buffer.
        if (count < buffer->GetLength())
            continue;
        // Full: one more byte tells whether the stream goes on.
        const int32_t next = stream->ReadByte();
        // A stream of exactly 4096 bytes ends here, without growing the buffer or copying it.
        if (next == -1)
            break;
        // Tested before the cast to a byte, which would silently cut 256 down to 0.
        if (next < 0 || next > 255)
            ScriptRuntime::RaiseNew("System", "InvalidOperationException", "The stream read a value that is no byte.");
        // Keeps the doubling within int32_t. Lengths are 4096 times a power of two, so the last
        // one allowed is 2^30, and a stream that goes on past that raises.
        if (buffer->GetLength() > INT32_MAX / 2)
            ScriptRuntime::RaiseNew("System", "OutOfMemoryException", "The stream is too long for one array.");
        buffer = CopyBytes(buffer, count, buffer->GetLength() * 2);
        (*buffer)[count++] = static_cast<uint8_t>(next);
    }
    // A buffer that is exactly full is returned as it is. An empty stream gives a zero-length
    // array, not null.
    return count == buffer->GetLength() ? buffer : CopyBytes(buffer, count, count);
}
}

ScriptArrayOf<uint8_t>* FsmUtility::ReadToEnd(System::IO::Stream* stream)
{
    if (stream == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "stream");
    // Tested before the position is touched, since both the rewind and the restore depend on
    // seeking.
    if (!stream->get_CanSeek())
        ScriptRuntime::RaiseNew("System", "NotSupportedException", "ReadToEnd needs a stream that can seek.");
    const int64_t position = stream->get_Position();
    ScriptArrayOf<uint8_t>* bytes = nullptr;
    try
    {
        bytes = ReadFromStart(stream);
    }
    catch (...)
    {
        // Restores the position before the error travels on, so the caller finds the stream where
        // it left it on failure as well as on success.
        stream->set_Position(position);
        throw;
    }
    stream->set_Position(position);
    return bytes;
}
}
