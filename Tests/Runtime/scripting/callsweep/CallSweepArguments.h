// The arguments of the sweep of the script calls: for each parameter type a declaration can
// take, a valid value and its hostile values, made for one parameter of one call. Records and
// scalars passed by address live in the case's arena; script objects and native handles come
// from the fixture.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace CallSweep
{
class Fixture;

// One parameter as the lookup name gives it: "RevazErevav.Camera", "System.Single[]", or the
// receiver of an instance call; `owner` and `method` are the call's ("RevazErevav.Terrain",
// "Cleanup"): a "System.IntPtr" is a native handle of the owner's.
struct Parameter
{
    std::string scriptType;
    bool isReceiver = false;
    std::string owner;
    std::string method;
};

// What a case allocates: blocks for values passed by address, and pins on the script objects
// made for it, all let go when the case ends.
class CaseArena
{
public:
    CaseArena() = default;
    CaseArena(const CaseArena&) = delete;
    CaseArena& operator=(const CaseArena&) = delete;
    ~CaseArena()
    {
        for (const ScriptGCHandle handle : m_Pins)
            ScriptRuntime::GCHandleFree(handle);
    }

    template <class T>
    T* Hold(const T& value)
    {
        m_Blocks.push_back(std::make_unique<std::byte[]>(sizeof(T)));
        T* slot = reinterpret_cast<T*>(m_Blocks.back().get());
        std::memcpy(static_cast<void*>(slot), &value, sizeof(T));
        return slot;
    }

    template <class T>
    T* Pin(T* object)
    {
        if (object != nullptr)
            m_Pins.push_back(ScriptRuntime::GCHandleNew(reinterpret_cast<ScriptObject*>(object), true));
        return object;
    }

private:
    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
    std::vector<ScriptGCHandle> m_Pins;
};

// Where an argument is made: its parameter, the fixture, the case's arena, and whether the
// value asked for cannot be made here (a destroyed object of a class made by the script side).
struct Site
{
    const Parameter& parameter;
    Fixture& fixture;
    CaseArena& arena;
    bool unavailable = false;
};

// Made by the fixture (CallSweepFixture.cpp).
ScriptObject* ObjectArgument(Site& site, int hostile);
ScriptString* StringArgument(Site& site, int hostile);
ScriptArray* ArrayArgument(Site& site, int hostile);
// A native handle of the parameter's owner, made as its script class makes one.
void* HandleArgument(Site& site, int hostile);
// A handle a call returned (a terrain's new instance, a style's state), given back as its owner's
// script class gives it back.
void TakeReturnedHandle(Fixture& fixture, const std::string& className, const std::string& method, void* handle);
constexpr int kObjectHostiles = 3; // null, destroyed, of another class
constexpr int kStringHostiles = 4; // null, empty, 1 MiB, a lone surrogate
constexpr int kArrayHostiles = 3;  // null, empty, longer than any engine limit
const char* ObjectHostileName(int hostile);
const char* StringHostileName(int hostile);
const char* ArrayHostileName(int hostile);

template <class T>
struct ScalarValues;

template <>
struct ScalarValues<float>
{
    static constexpr float kValid = 1.0f;
    static constexpr int kCount = 6;
    static float Hostile(int index)
    {
        const float values[] = {std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY, FLT_MAX, -FLT_MAX, -0.0f};
        return values[index];
    }
    static const char* Name(int index)
    {
        const char* names[] = {"NaN", "+inf", "-inf", "+max", "-max", "-0"};
        return names[index];
    }
};

template <>
struct ScalarValues<double>
{
    static constexpr double kValid = 1.0;
    static constexpr int kCount = 6;
    static double Hostile(int index)
    {
        const double values[] = {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL,
                                 DBL_MAX, -DBL_MAX, -0.0};
        return values[index];
    }
    static const char* Name(int index) { return ScalarValues<float>::Name(index); }
};

template <class Integer>
struct SignedValues
{
    static constexpr Integer kValid = 1;
    static constexpr int kCount = 4;
    static Integer Hostile(int index)
    {
        const Integer values[] = {std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(), -1, 0};
        return values[index];
    }
    static const char* Name(int index)
    {
        const char* names[] = {"min", "max", "-1", "0"};
        return names[index];
    }
};

template <>
struct ScalarValues<int32_t> : SignedValues<int32_t>
{
};

template <>
struct ScalarValues<int64_t> : SignedValues<int64_t>
{
};

template <>
struct ScalarValues<uint64_t>
{
    static constexpr uint64_t kValid = 1;
    static constexpr int kCount = 2;
    static uint64_t Hostile(int index) { return index == 0 ? std::numeric_limits<uint64_t>::max() : 0; }
    static const char* Name(int index) { return index == 0 ? "max" : "0"; }
};

template <>
struct ScalarValues<bool>
{
    static constexpr bool kValid = false;
    static constexpr int kCount = 1;
    static bool Hostile(int) { return true; }
    static const char* Name(int) { return "true"; }
};

template <>
struct ScalarValues<char16_t>
{
    static constexpr char16_t kValid = u'a';
    static constexpr int kCount = 2;
    static char16_t Hostile(int index) { return index == 0 ? u'\0' : char16_t(0xD800); }
    static const char* Name(int index) { return index == 0 ? "U+0000" : "lone surrogate"; }
};

template <class T, class = void>
struct IsScalar : std::false_type
{
};

template <class T>
struct IsScalar<T, std::void_t<decltype(ScalarValues<T>::kCount)>> : std::true_type
{
};

// Records made of floats only: one component at a time is NaN or infinite.
template <class R>
struct FloatRecord : std::false_type
{
};

#define CALL_SWEEP_FLOAT_RECORD(Record, ...)                                                                          \
    template <>                                                                                                      \
    struct FloatRecord<ScriptRecords::Record> : std::true_type                                                       \
    {                                                                                                                \
        static ScriptRecords::Record Valid() { return ScriptRecords::Record __VA_ARGS__; }                           \
    }
CALL_SWEEP_FLOAT_RECORD(Vector2, {1, 1});
CALL_SWEEP_FLOAT_RECORD(Vector3, {1, 1, 1});
CALL_SWEEP_FLOAT_RECORD(Vector4, {1, 1, 1, 1});
CALL_SWEEP_FLOAT_RECORD(Quaternion, {0, 0, 0, 1});
CALL_SWEEP_FLOAT_RECORD(Rect, {0, 0, 16, 16});
CALL_SWEEP_FLOAT_RECORD(Matrix4x4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
CALL_SWEEP_FLOAT_RECORD(Color, {1, 1, 1, 1});
CALL_SWEEP_FLOAT_RECORD(Bounds, {{0, 0, 0}, {1, 1, 1}});
CALL_SWEEP_FLOAT_RECORD(Ray, {{0, 0, 0}, {0, 0, 1}});
#undef CALL_SWEEP_FLOAT_RECORD

template <class R>
constexpr int kFloatsIn = static_cast<int>(sizeof(R) / sizeof(float));

template <class R>
R FloatRecordValue(int hostile)
{
    R value = FloatRecord<R>::Valid();
    if (hostile >= 0)
    {
        float* floats = reinterpret_cast<float*>(&value);
        floats[hostile / 2] = hostile % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : INFINITY;
    }
    return value;
}

inline std::string FloatRecordHostileName(int hostile)
{
    return "component " + std::to_string(hostile / 2) + (hostile % 2 == 0 ? " NaN" : " +inf");
}

template <class T>
constexpr bool kIsOpaqueRecord = std::is_class_v<T> && std::is_trivially_copyable_v<T> && !FloatRecord<T>::value;

// A value of type T for a parameter: `Count` hostile values, `Make(site, -1)` the valid one.
template <class T, class = void>
struct Argument
{
    static constexpr bool kSupported = false;
};

template <class T>
struct Argument<T, std::enable_if_t<IsScalar<T>::value>>
{
    static constexpr bool kSupported = true;
    static int Count(const Parameter&) { return ScalarValues<T>::kCount; }
    static std::string Name(const Parameter&, int hostile) { return ScalarValues<T>::Name(hostile); }
    static T Make(Site&, int hostile)
    {
        return hostile < 0 ? ScalarValues<T>::kValid : ScalarValues<T>::Hostile(hostile);
    }
};

template <class R>
struct Argument<R, std::enable_if_t<FloatRecord<R>::value>>
{
    static constexpr bool kSupported = true;
    static int Count(const Parameter&) { return 2 * kFloatsIn<R>; }
    static std::string Name(const Parameter&, int hostile) { return FloatRecordHostileName(hostile); }
    static R Make(Site&, int hostile) { return FloatRecordValue<R>(hostile); }
};

// A value behind an address (a `ref` or `out` parameter, or a record passed by address): the
// value's own hostile values, in the case's arena.
template <class P>
struct AddressedArgument
{
    using Value = std::remove_cv_t<std::remove_reference_t<std::remove_pointer_t<P>>>;
    static constexpr bool kSupported = Argument<Value>::kSupported || kIsOpaqueRecord<Value>;
    static int Count(const Parameter& parameter)
    {
        if constexpr (Argument<Value>::kSupported)
            return Argument<Value>::Count(parameter);
        else
            return 0;
    }
    static std::string Name(const Parameter& parameter, int hostile)
    {
        if constexpr (Argument<Value>::kSupported)
            return Argument<Value>::Name(parameter, hostile);
        else
            return "";
    }
    static Value* Slot(Site& site, int hostile)
    {
        if constexpr (Argument<Value>::kSupported)
            return site.arena.Hold(Argument<Value>::Make(site, hostile));
        else
            return site.arena.Hold(Value{});
    }
};

// The number of floats a record of the script side holds, by its full name: a declaration may
// pass a record by the address of its first float ("RevazErevav.Color&" as `const float*`).
int FloatsInScriptRecord(const std::string& scriptType);

// A float passed by address: one float, or the floats of the record the lookup name names.
template <class F>
struct FloatAddressArgument
{
    static constexpr bool kSupported = true;
    static int Count(const Parameter& parameter)
    {
        const int floats = FloatsInScriptRecord(parameter.scriptType);
        return floats == 1 ? ScalarValues<float>::kCount : 2 * floats;
    }
    static std::string Name(const Parameter& parameter, int hostile)
    {
        return FloatsInScriptRecord(parameter.scriptType) == 1 ? ScalarValues<float>::Name(hostile)
                                                               : FloatRecordHostileName(hostile);
    }
    static F* Make(Site& site, int hostile)
    {
        const int floats = FloatsInScriptRecord(site.parameter.scriptType);
        ScriptRecords::Matrix4x4 storage = FloatRecord<ScriptRecords::Matrix4x4>::Valid();
        float* values = reinterpret_cast<float*>(&storage);
        if (floats > 1)
        {
            for (int i = 0; i < floats; ++i)
                values[i] = site.parameter.scriptType == "RevazErevav.Quaternion" && i < 3 ? 0.0f : 1.0f;
            if (hostile >= 0)
                values[hostile / 2] = hostile % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : INFINITY;
        }
        else if (floats == 1)
            values[0] = hostile < 0 ? ScalarValues<float>::kValid : ScalarValues<float>::Hostile(hostile);
        return reinterpret_cast<float*>(site.arena.Hold(storage));
    }
};

template <>
struct Argument<const float*> : FloatAddressArgument<const float>
{
};

template <>
struct Argument<float*> : FloatAddressArgument<float>
{
};

template <class T>
struct Argument<T*, std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, float> &&
                                     !std::is_same_v<std::remove_cv_t<T>, ScriptObject> &&
                                     !std::is_same_v<std::remove_cv_t<T>, ScriptString> &&
                                     !std::is_same_v<std::remove_cv_t<T>, ScriptArray> && !std::is_void_v<T>>>
    : AddressedArgument<T*>
{
    static T* Make(Site& site, int hostile) { return AddressedArgument<T*>::Slot(site, hostile); }
};

template <class T>
struct Argument<T&> : AddressedArgument<T&>
{
    static T& Make(Site& site, int hostile) { return *AddressedArgument<T&>::Slot(site, hostile); }
};

template <>
struct Argument<ScriptObject*>
{
    static constexpr bool kSupported = true;
    // Script code calls an instance method only on an object of its class, never on null: the
    // receiver's one hostile value is an object whose engine object is gone.
    static int Count(const Parameter& parameter) { return parameter.isReceiver ? 1 : kObjectHostiles; }
    static std::string Name(const Parameter& parameter, int hostile)
    {
        return ObjectHostileName(parameter.isReceiver ? 1 : hostile);
    }
    static ScriptObject* Make(Site& site, int hostile) { return ObjectArgument(site, hostile); }
};

template <class S>
struct Argument<S*, std::enable_if_t<std::is_same_v<std::remove_cv_t<S>, ScriptString>>>
{
    static constexpr bool kSupported = true;
    static int Count(const Parameter&) { return kStringHostiles; }
    static std::string Name(const Parameter&, int hostile) { return StringHostileName(hostile); }
    static S* Make(Site& site, int hostile) { return StringArgument(site, hostile); }
};

// A tree as script code adds one to a terrain: one float of its position or of its scales NaN or
// infinite, or its prototype index at an end or -1. Valid: the middle of the terrain, prototype 0.
template <>
struct Argument<ScriptRecords::TreeInstance>
{
    static constexpr bool kSupported = true;
    static constexpr int kFloats = 5; // position x, y, z, width scale, height scale
    static constexpr int kIndexHostiles = 3;
    static int Count(const Parameter&) { return 2 * kFloats + kIndexHostiles; }
    static std::string Name(const Parameter&, int hostile)
    {
        if (hostile < 2 * kFloats)
            return FloatRecordHostileName(hostile);
        const char* names[] = {"index min", "index max", "index -1"};
        return names[hostile - 2 * kFloats];
    }
    static ScriptRecords::TreeInstance Make(Site&, int hostile)
    {
        ScriptRecords::TreeInstance tree{};
        tree.m_Position = {0.5f, 0.0f, 0.5f};
        tree.m_WidthScale = tree.m_HeightScale = 1.0f;
        tree.m_Color = tree.m_LightmapColor = {255, 255, 255, 255};
        tree.m_Index = 0;
        float* floats[kFloats] = {&tree.m_Position.x, &tree.m_Position.y, &tree.m_Position.z, &tree.m_WidthScale,
                                  &tree.m_HeightScale};
        if (hostile >= 0 && hostile < 2 * kFloats)
            *floats[hostile / 2] = hostile % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : INFINITY;
        else if (hostile >= 2 * kFloats)
        {
            const int32_t indices[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1};
            tree.m_Index = indices[hostile - 2 * kFloats];
        }
        return tree;
    }
};

// A native handle (System.IntPtr): the one its script class holds, made as that class makes it
// (a terrain's instance from Construct, a display's from the display list, an event's or a rect
// offset's record). Script code cannot forge one; its one hostile value is zero, the handle of an
// object that never got one.
template <>
struct Argument<void*>
{
    static constexpr bool kSupported = true;
    static int Count(const Parameter&) { return 1; }
    static std::string Name(const Parameter&, int) { return "zero"; }
    static void* Make(Site& site, int hostile) { return HandleArgument(site, hostile); }
};

template <>
struct Argument<ScriptArray*>
{
    static constexpr bool kSupported = true;
    static int Count(const Parameter&) { return kArrayHostiles; }
    static std::string Name(const Parameter&, int hostile) { return ArrayHostileName(hostile); }
    static ScriptArray* Make(Site& site, int hostile) { return ArrayArgument(site, hostile); }
};

// A value read back through a getter: finite unless it holds a float that is not.
template <class T>
bool ReadsFinite(const T& value)
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return std::isfinite(value);
    else if constexpr (FloatRecord<T>::value)
    {
        float floats[kFloatsIn<T>];
        std::memcpy(floats, &value, sizeof(T));
        for (const float component : floats)
        {
            if (!std::isfinite(component))
                return false;
        }
        return true;
    }
    else
        return true;
}

// What a getter reads back after its setter's cases: a number, a size, a vector, a rect, a matrix.
// Colours are left out: a colour that is not finite changes no geometry, and its packing is
// checked where it is drawn.
template <class T>
constexpr bool kIsReading = std::is_same_v<T, float> || std::is_same_v<T, double> ||
                            (FloatRecord<T>::value && !std::is_same_v<T, ScriptRecords::Color>);
}
