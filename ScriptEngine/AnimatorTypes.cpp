// Members of Animator, RuntimeAnimatorController and the animator's records.
#include "ScriptEngine/AnimatorTypes.h"

#include <cstddef>

#include "Platform/ScriptRuntime/InternalCalls/AnimationInfoCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimatorCalls.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
static_assert(sizeof(AnimatorStateInfo) == sizeof(ScriptRecords::AnimatorStateInfo) &&
                  offsetof(AnimatorStateInfo, m_Tag) == offsetof(ScriptRecords::AnimatorStateInfo, m_Tag),
              "the engine writes state infos through the shared record");
static_assert(sizeof(AnimatorTransitionInfo) == sizeof(ScriptRecords::AnimatorTransitionInfo));
static_assert(sizeof(AnimationInfo) == sizeof(ScriptRecords::AnimationInfo));
static_assert(sizeof(HumanLimit) == sizeof(ScriptRecords::HumanLimit));
static_assert(sizeof(HumanBone) == sizeof(ScriptRecords::HumanBone) &&
                  offsetof(HumanBone, limit) == offsetof(ScriptRecords::HumanBone, limit),
              "human bones cross as the shared record");

// ---------------------------------------------------------------------------------------------
// Records

bool AnimatorStateInfo::IsName(ScriptString* name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}

bool AnimatorStateInfo::IsTag(ScriptString* tag) const
{
    return Animator::StringToHash(tag) == m_Tag;
}

bool AnimatorTransitionInfo::IsName(ScriptString* name) const
{
    return Animator::StringToHash(name) == m_Name;
}

bool AnimatorTransitionInfo::IsUserName(ScriptString* name) const
{
    return Animator::StringToHash(name) == m_UserName;
}

AnimationClip* AnimationInfo::get_clip() const
{
    return m_ClipInstanceID != 0 ? ClipInstanceToScriptingObject(m_ClipInstanceID) : nullptr;
}

AnimationClip* AnimationInfo::ClipInstanceToScriptingObject(int32_t instanceID)
{
    return CallEngine<InternalCalls::AnimationInfo::ClipInstanceToScriptingObject, AnimationClip*>(instanceID);
}

// ---------------------------------------------------------------------------------------------
// Animator

int32_t Animator::StringToHash(ScriptString* name)
{
    return CallEngine<InternalCalls::Animator::StringToHash>(name);
}

bool Animator::GetBool(ScriptString* name)
{
    return GetBoolString(name);
}

void Animator::SetBool(ScriptString* name, bool value)
{
    SetBoolString(name, value);
}

void Animator::SetInteger(ScriptString* name, int32_t value)
{
    SetIntegerString(name, value);
}

void Animator::SetTrigger(ScriptString* name)
{
    SetTriggerString(name);
}

void Animator::SetTrigger(int32_t id)
{
    SetTriggerID(id);
}

void Animator::ResetTrigger(ScriptString* name)
{
    ResetTriggerString(name);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex)
{
    return CallEngine<InternalCalls::Animator::GetCurrentAnimatorStateInfo, AnimatorStateInfo>(this, layerIndex);
}

void Animator::set_speed(float value)
{
    CallEngine<InternalCalls::Animator::set_speed>(this, value);
}

void Animator::Play(ScriptString* stateName, int32_t layer, float normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    CallEngine<InternalCalls::Animator::Play>(this, stateNameHash, layer, normalizedTime);
}

RuntimeAnimatorController* Animator::get_runtimeAnimatorController()
{
    return CallEngine<InternalCalls::Animator::get_runtimeAnimatorController, RuntimeAnimatorController*>(this);
}

void Animator::Update(float deltaTime)
{
    CallEngine<InternalCalls::Animator::Update>(this, deltaTime);
}

bool Animator::GetBoolString(ScriptString* name)
{
    return CallEngine<InternalCalls::Animator::GetBoolString>(this, name);
}

void Animator::SetBoolString(ScriptString* name, bool value)
{
    CallEngine<InternalCalls::Animator::SetBoolString>(this, name, value);
}

void Animator::SetIntegerString(ScriptString* name, int32_t value)
{
    CallEngine<InternalCalls::Animator::SetIntegerString>(this, name, value);
}

void Animator::SetTriggerString(ScriptString* name)
{
    CallEngine<InternalCalls::Animator::SetTriggerString>(this, name);
}

void Animator::SetTriggerID(int32_t id)
{
    CallEngine<InternalCalls::Animator::SetTriggerID>(this, id);
}

void Animator::ResetTriggerString(ScriptString* name)
{
    CallEngine<InternalCalls::Animator::ResetTriggerString>(this, name);
}

// ---------------------------------------------------------------------------------------------
// Members

SCRIPT_MEMBERS(RuntimeAnimatorController) {}

SCRIPT_MEMBERS(AnimatorStateInfo)
{
    SCRIPT_FIELD(m_Name).Private();
    SCRIPT_FIELD(m_Path).Private();
    SCRIPT_FIELD(m_NormalizedTime).Private();
    SCRIPT_FIELD(m_Length).Private();
    SCRIPT_FIELD(m_Tag).Private();
    SCRIPT_FIELD(m_Loop).Private();
    SCRIPT_METHOD(IsName);
    SCRIPT_METHOD(get_nameHash);
    SCRIPT_METHOD(get_normalizedTime);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_tagHash);
    SCRIPT_METHOD(IsTag);
    SCRIPT_METHOD(get_loop);
}

SCRIPT_MEMBERS(AnimatorTransitionInfo)
{
    SCRIPT_FIELD(m_Name).Private();
    SCRIPT_FIELD(m_UserName).Private();
    SCRIPT_FIELD(m_NormalizedTime).Private();
    SCRIPT_METHOD(IsName);
    SCRIPT_METHOD(IsUserName);
    SCRIPT_METHOD(get_nameHash);
    SCRIPT_METHOD(get_userNameHash);
    SCRIPT_METHOD(get_normalizedTime);
}

SCRIPT_MEMBERS(AnimationInfo)
{
    SCRIPT_FIELD(m_ClipInstanceID).Private();
    SCRIPT_FIELD(m_Weight).Private();
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(get_weight);
    SCRIPT_METHOD(ClipInstanceToScriptingObject).Private();
}

SCRIPT_MEMBERS(HumanLimit)
{
    SCRIPT_FIELD(m_Min).Private();
    SCRIPT_FIELD(m_Max).Private();
    SCRIPT_FIELD(m_Center).Private();
    SCRIPT_FIELD(m_AxisLength).Private();
    SCRIPT_FIELD(m_UseDefaultValues).Private();
}

SCRIPT_MEMBERS(HumanBone)
{
    SCRIPT_FIELD(m_BoneName).Private();
    SCRIPT_FIELD(m_HumanName).Private();
    SCRIPT_FIELD(limit);
    SCRIPT_METHOD(get_boneName);
    SCRIPT_METHOD(set_boneName);
    SCRIPT_METHOD(get_humanName);
    SCRIPT_METHOD(set_humanName);
}

SCRIPT_MEMBERS(SkeletonBone)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(scale);
}

SCRIPT_MEMBERS(Animator)
{
    using TriggerByName = void (Animator::*)(ScriptString*);
    using TriggerByID = void (Animator::*)(int32_t);
    using PlayByName = void (Animator::*)(ScriptString*, int32_t, float);
    using PlayByHash = void (Animator::*)(int32_t, int32_t, float);
    SCRIPT_METHOD(StringToHash);
    SCRIPT_METHOD(GetBool);
    SCRIPT_METHOD(SetBool);
    SCRIPT_METHOD(SetInteger);
    builder.Method<static_cast<TriggerByName>(&Animator::SetTrigger)>("SetTrigger");
    builder.Method<static_cast<TriggerByID>(&Animator::SetTrigger)>("SetTrigger");
    SCRIPT_METHOD(ResetTrigger);
    SCRIPT_METHOD(GetCurrentAnimatorStateInfo);
    SCRIPT_METHOD(set_speed);
    builder.Method<static_cast<PlayByName>(&Animator::Play)>("Play");
    builder.Method<static_cast<PlayByHash>(&Animator::Play)>("Play");
    SCRIPT_METHOD(get_runtimeAnimatorController);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetBoolString).Private();
    SCRIPT_METHOD(SetBoolString).Private();
    SCRIPT_METHOD(SetIntegerString).Private();
    SCRIPT_METHOD(SetTriggerString).Private();
    SCRIPT_METHOD(SetTriggerID).Private();
    SCRIPT_METHOD(ResetTriggerString).Private();
}
}
