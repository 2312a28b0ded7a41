// The state-machine animator's script side: the Animator component (parameters by name and by
// hash, the current state of a layer, jumping to a state, speed, a manual update, its
// controller), the name hash Animator.StringToHash, the controller asset type and the records
// that report the animator's state. Every Animator member is an internal call
// (Platform/ScriptRuntime/InternalCalls/AnimatorCalls.h); the records' members are plain logic.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class AnimationClip;

// A controller asset as scripts hold it; scripts only pass it around.
class RuntimeAnimatorController : public Object
{
    SCRIPT_CLASS(RuntimeAnimatorController, Object, kEngineAssemblyName, "RevazErevav", "RuntimeAnimatorController")
};

struct AnimatorStateInfo
{
    SCRIPT_STRUCT(AnimatorStateInfo, kEngineAssemblyName, "RevazErevav", "AnimatorStateInfo")
public:
    int32_t m_Name;
    int32_t m_Path;
    float m_NormalizedTime;
    float m_Length;
    int32_t m_Tag;
    int32_t m_Loop;

    // The name hash first, then the path hash, so either recognises the state.
    bool IsName(ScriptString* name) const;
    int32_t get_nameHash() const { return m_Name; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    int32_t get_tagHash() const { return m_Tag; }
    bool IsTag(ScriptString* tag) const;
    bool get_loop() const { return m_Loop != 0; }
};

struct AnimatorTransitionInfo
{
    SCRIPT_STRUCT(AnimatorTransitionInfo, kEngineAssemblyName, "RevazErevav", "AnimatorTransitionInfo")
public:
    int32_t m_Name;
    int32_t m_UserName;
    float m_NormalizedTime;

    bool IsName(ScriptString* name) const;
    bool IsUserName(ScriptString* name) const;
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
};

struct AnimationInfo
{
    SCRIPT_STRUCT(AnimationInfo, kEngineAssemblyName, "RevazErevav", "AnimationInfo")
public:
    int32_t m_ClipInstanceID;
    float m_Weight;

    // Null for instance id 0, without asking the engine.
    AnimationClip* get_clip() const;
    float get_weight() const { return m_Weight; }

    static AnimationClip* ClipInstanceToScriptingObject(int32_t instanceID);
};

struct HumanLimit
{
    SCRIPT_STRUCT(HumanLimit, kEngineAssemblyName, "RevazErevav", "HumanLimit")
public:
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;
};

struct HumanBone
{
    SCRIPT_STRUCT(HumanBone, kEngineAssemblyName, "RevazErevav", "HumanBone")
public:
    ScriptString* m_BoneName;
    ScriptString* m_HumanName;
    HumanLimit limit;

    ScriptString* get_boneName() const { return m_BoneName; }
    void set_boneName(ScriptString* value) { m_BoneName = value; }
    ScriptString* get_humanName() const { return m_HumanName; }
    void set_humanName(ScriptString* value) { m_HumanName = value; }
};

// One bone of a skeleton's pose in a humanoid description: the bone's name and its local
// position, rotation and scale. Plain data; the engine's class table finds it by name.
struct SkeletonBone
{
    SCRIPT_STRUCT(SkeletonBone, kEngineAssemblyName, "RevazErevav", "SkeletonBone")
public:
    ScriptString* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

class Animator : public Behaviour
{
    SCRIPT_CLASS(Animator, Behaviour, kEngineAssemblyName, "RevazErevav", "Animator")
public:
    // The CRC-32 of the name's UTF-8 bytes as a signed integer; 0 for null or "".
    static int32_t StringToHash(ScriptString* name);

    bool GetBool(ScriptString* name);
    void SetBool(ScriptString* name, bool value);
    void SetInteger(ScriptString* name, int32_t value);
    void SetTrigger(ScriptString* name);
    void SetTrigger(int32_t id);
    void ResetTrigger(ScriptString* name);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    void set_speed(float value);
    // The name form hashes the state name first.
    void Play(ScriptString* stateName, int32_t layer, float normalizedTime);
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    RuntimeAnimatorController* get_runtimeAnimatorController();
    void Update(float deltaTime);

private:
    bool GetBoolString(ScriptString* name);
    void SetBoolString(ScriptString* name, bool value);
    void SetIntegerString(ScriptString* name, int32_t value);
    void SetTriggerString(ScriptString* name);
    void SetTriggerID(int32_t id);
    void ResetTriggerString(ScriptString* name);
};

SCRIPT_VALUE_RECORD(AnimatorStateInfo, ScriptRecords::AnimatorStateInfo);
SCRIPT_VALUE_RECORD(AnimatorTransitionInfo, ScriptRecords::AnimatorTransitionInfo);
SCRIPT_VALUE_RECORD(AnimationInfo, ScriptRecords::AnimationInfo);
SCRIPT_VALUE_RECORD(HumanBone, ScriptRecords::HumanBone);
}
