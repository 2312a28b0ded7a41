// The kit's internals shared by its tweens and its damped steps: reading argument tables (the
// keys it knows, made into script strings once; numbers boxed as float, double or int;
// enumerations boxed as themselves or as their integer; a Transform where a target may be one),
// and turning to face a direction.
#pragma once

#include "Kits/Tween/iTween.h"

namespace TweenKit
{
enum class Key : int32_t
{
    name,
    time,
    speed,
    delay,
    easetype,
    looptype,
    onstart,
    onstartparams,
    oncomplete,
    oncompleteparams,
    oncompletetarget,
    ignoretimescale,
    islocal,
    space,
    axis,
    amount,
    position,
    rotation,
    scale,
    looktarget,
    looktime,
    orienttopath,
    path,
    movetopath,
    lookahead,
    kCount
};

// The values a Transform target stands for.
RevazErevav::Vector3 WorldPosition(RevazErevav::Transform* transform);
RevazErevav::Vector3 LocalPosition(RevazErevav::Transform* transform);
RevazErevav::Vector3 WorldAngles(RevazErevav::Transform* transform);
RevazErevav::Vector3 LocalAngles(RevazErevav::Transform* transform);
RevazErevav::Vector3 LocalScale(RevazErevav::Transform* transform);

// Bit per axis of an "axis" text: x 1, y 2, z 4; 0 (no restriction) for none or "".
int32_t AxisMask(ScriptString* axis);

class ArgumentReader
{
public:
    explicit ArgumentReader(System::Collections::Hashtable* table) : m_Table(table) {}

    // The boxed value, or null when the key is absent (or the table is none).
    ScriptObject* Get(Key key) const;
    bool Has(Key key) const { return Get(key) != nullptr; }
    float Number(Key key, float fallback) const;
    bool Flag(Key key, bool fallback) const;
    ScriptString* Text(Key key) const;
    // A boxed member of the enumeration, or its integer.
    int32_t EnumValue(Key key, ScriptClass* enumClass, int32_t fallback) const;
    bool Vector(Key key, RevazErevav::Vector3& value) const;
    // A Transform that still exists, else null.
    RevazErevav::Transform* TransformValue(Key key) const;
    // A Vector3 under the key, else the value of a Transform under it; false when neither.
    bool Target(Key key, RevazErevav::Vector3 (*valueOf)(RevazErevav::Transform*), RevazErevav::Vector3& value) const;
    RevazErevav::GameObject* GameObjectValue(Key key) const;
    ScriptArrayOf<RevazErevav::Vector3>* Points(Key key) const;
    // The frame time this table's tween runs on ("ignoretimescale").
    float FrameTime() const;

private:
    System::Collections::Hashtable* m_Table;
};

// Euler angles b, each moved by whole turns to lie within half a turn of a.
RevazErevav::Vector3 NearestAngles(RevazErevav::Vector3 a, RevazErevav::Vector3 b);
// The Euler angles that face the direction, keeping the current angle of each axis the mask
// leaves out.
RevazErevav::Vector3 FacingAngles(RevazErevav::Vector3 direction, RevazErevav::Vector3 current, int32_t axisMask);
// Whether a direction is long enough to face along.
bool HasDirection(RevazErevav::Vector3 direction);
// Turns the transform that fraction of the way (all of it at 1) toward facing the world
// direction; a direction of no length turns nothing.
void TurnToward(RevazErevav::Transform* transform, RevazErevav::Vector3 direction, int32_t axisMask, float fraction);
// The fraction of the way a step of frameTime covers when the whole way takes `time`.
float StepFraction(float frameTime, float time);
}
