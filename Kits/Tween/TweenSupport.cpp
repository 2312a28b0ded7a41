/*
 * Reads argument tables and turns transforms. ArgumentReader looks up a value by a cached key
 * string and compares its class before unboxing; a value of a class it does not accept gives the
 * fallback, null or false rather than an error. For turning, TurnToward checks the direction,
 * finds the world angles that face it and applies a fraction of the turn, which StepFraction
 * derives from the frame time.
 */
#include "Kits/Tween/TweenSupport.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace TweenKit
{
namespace
{
// Indexed by Key, so the order must be that of the enumeration. The assert below compares only the
// counts: two swapped texts would still compile and read each other's entries.
constexpr const char* kKeyTexts[] = {
    "name",          "time",       "speed",      "delay",         "easetype",         "looptype",
    "onstart",       "onstartparams", "oncomplete", "oncompleteparams", "oncompletetarget", "ignoretimescale",
    "islocal",       "space",      "axis",       "amount",        "position",         "rotation",
    "scale",         "looktarget", "looktime",   "orienttopath",  "path",             "movetopath",
    "lookahead",
};
static_assert(sizeof(kKeyTexts) / sizeof(kKeyTexts[0]) == static_cast<size_t>(Key::kCount));

// Made on first use and kept: static data the collector scans.
ScriptString* s_KeyStrings[static_cast<size_t>(Key::kCount)];

ScriptString* KeyString(Key key)
{
    ScriptString*& text = s_KeyStrings[static_cast<size_t>(key)];
    if (text == nullptr)
        text = ScriptRuntime::StringNewUTF8(kKeyTexts[static_cast<size_t>(key)]);
    return text;
}

// Directions shorter than this (squared) face nowhere.
constexpr float kShortestFacing = 1e-10f;

// Compares the exact class, with no conversion or base class lookup. Callers rule out null first.
template <class T>
bool IsBoxed(ScriptObject* value)
{
    return ScriptRuntime::ObjectGetClass(value) == ScriptClassOf<T>();
}

// Does no check of its own, so the class must have been matched before the memory is read as a T.
template <class T>
T Unboxed(ScriptObject* value)
{
    return *static_cast<T*>(ScriptRuntime::ObjectUnbox(value));
}
}

SE::Vector3 WorldPosition(SE::Transform* transform)
{
    return transform->get_position();
}

SE::Vector3 LocalPosition(SE::Transform* transform)
{
    return transform->get_localPosition();
}

SE::Vector3 WorldAngles(SE::Transform* transform)
{
    return transform->get_eulerAngles();
}

SE::Vector3 LocalAngles(SE::Transform* transform)
{
    return transform->get_localEulerAngles();
}

SE::Vector3 LocalScale(SE::Transform* transform)
{
    return transform->get_localScale();
}

// "xz" gives 1 | 4 = 5. Other characters add nothing, upper case included, so "X" gives 0 and
// restricts nothing.
int32_t AxisMask(ScriptString* axis)
{
    int32_t mask = 0;
    for (int32_t i = 0; axis != nullptr && i < axis->GetLength(); ++i)
    {
        const char16_t unit = axis->GetChars()[i];
        mask |= unit == u'x' ? 1 : unit == u'y' ? 2 : unit == u'z' ? 4 : 0;
    }
    return mask;
}

ScriptObject* ArgumentReader::Get(Key key) const
{
    return m_Table != nullptr ? m_Table->get_Item(KeyString(key)) : nullptr;
}

float ArgumentReader::Number(Key key, float fallback) const
{
    ScriptObject* value = Get(key);
    if (value == nullptr)
        return fallback;
    if (IsBoxed<float>(value))
        return Unboxed<float>(value);
    if (IsBoxed<double>(value))
        return static_cast<float>(Unboxed<double>(value));
    if (IsBoxed<int32_t>(value))
        return static_cast<float>(Unboxed<int32_t>(value));
    return fallback;
}

bool ArgumentReader::Flag(Key key, bool fallback) const
{
    ScriptObject* value = Get(key);
    return value != nullptr && IsBoxed<bool>(value) ? Unboxed<bool>(value) : fallback;
}

ScriptString* ArgumentReader::Text(Key key) const
{
    ScriptObject* value = Get(key);
    return value != nullptr && IsBoxed<ScriptString>(value) ? static_cast<ScriptString*>(value) : nullptr;
}

int32_t ArgumentReader::EnumValue(Key key, ScriptClass* enumClass, int32_t fallback) const
{
    ScriptObject* value = Get(key);
    if (value == nullptr)
        return fallback;
    // Both boxes are read as a 32-bit integer. The number is not checked against the enumeration's
    // members, so a caller that needs a valid one must test it, as Configure does for the loop
    // type.
    if (ScriptRuntime::ObjectGetClass(value) == enumClass || IsBoxed<int32_t>(value))
        return Unboxed<int32_t>(value);
    return fallback;
}

bool ArgumentReader::Vector(Key key, SE::Vector3& value) const
{
    ScriptObject* boxed = Get(key);
    // On failure value is left untouched, so a caller can put its default there beforehand.
    if (boxed == nullptr || !IsBoxed<SE::Vector3>(boxed))
        return false;
    value = Unboxed<SE::Vector3>(boxed);
    return true;
}

SE::Transform* ArgumentReader::TransformValue(Key key) const
{
    SE::ObjectRef<SE::Transform> transform = ScriptViewAs<SE::Transform>(Get(key));
    return transform ? transform.Get() : nullptr;
}

bool ArgumentReader::Target(Key key, SE::Vector3 (*valueOf)(SE::Transform*), SE::Vector3& value) const
{
    // A Vector3 is taken as it is; valueOf matters only for a Transform, where it picks position,
    // angles or scale in the space the caller works in.
    if (Vector(key, value))
        return true;
    SE::Transform* transform = TransformValue(key);
    if (transform != nullptr)
        value = valueOf(transform);
    return transform != nullptr;
}

SE::GameObject* ArgumentReader::GameObjectValue(Key key) const
{
    return ScriptViewAs<SE::GameObject>(Get(key));
}

ScriptArrayOf<SE::Vector3>* ArgumentReader::Points(Key key) const
{
    ScriptObject* value = Get(key);
    if (value == nullptr || ScriptRuntime::ObjectGetClass(value) != ScriptClassOf<ScriptArrayOf<SE::Vector3>>())
        return nullptr;
    return ScriptArrayOf<SE::Vector3>::View(static_cast<ScriptArray*>(value));
}

float ArgumentReader::FrameTime() const
{
    return Flag(Key::ignoretimescale, false) ? SE::Time::get_unscaledDeltaTime() : SE::Time::get_deltaTime();
}

SE::Vector3 NearestAngles(SE::Vector3 a, SE::Vector3 b)
{
    // From a = 350 to b = 10 the difference is 20, giving 370, so blending turns 20 degrees
    // forward instead of 340 back.
    return SE::Vector3(a.x + SE::Mathf::DeltaAngle(a.x, b.x), a.y + SE::Mathf::DeltaAngle(a.y, b.y),
                       a.z + SE::Mathf::DeltaAngle(a.z, b.z));
}

SE::Vector3 FacingAngles(SE::Vector3 direction, SE::Vector3 current, int32_t axisMask)
{
    SE::Vector3 facing = SE::Quaternion::LookRotation(direction, SE::Vector3::get_up()).get_eulerAngles();
    if (axisMask == 0)
        return facing;
    return SE::Vector3((axisMask & 1) != 0 ? facing.x : current.x, (axisMask & 2) != 0 ? facing.y : current.y,
                       (axisMask & 4) != 0 ? facing.z : current.z);
}

bool HasDirection(SE::Vector3 direction)
{
    // The limit is on the squared length: 1e-10 stands for a length of 0.00001.
    return direction.get_sqrMagnitude() >= kShortestFacing;
}

void TurnToward(SE::Transform* transform, SE::Vector3 direction, int32_t axisMask, float fraction)
{
    if (!HasDirection(direction))
        return;
    const SE::Vector3 facing = FacingAngles(direction, transform->get_eulerAngles(), axisMask);
    if (fraction >= 1.0f)
        transform->set_eulerAngles(facing);
    else
        transform->set_rotation(SE::Quaternion::Slerp(transform->get_rotation(), SE::Quaternion::Euler(facing), fraction));
}

float StepFraction(float frameTime, float time)
{
    // A frame of 0.02 with a time of 0.1 gives 0.2. A time of zero or less gives the whole way at
    // once and avoids the division.
    return time > 0.0f ? std::min(1.0f, frameTime / time) : 1.0f;
}
}
