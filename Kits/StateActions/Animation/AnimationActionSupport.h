// What the legacy animation actions share: the target's Animation component and the stored
// values of the engine's PlayMode and WrapMode. They read their target straight from an owner
// default's option (OwnerOptionTarget).
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "ScriptEngine/AnimationTypes.h"

namespace StateWorks::StateKit::Actions
{
inline constexpr int32_t kPlayModeStopAll = static_cast<int32_t>(RevazErevav::PlayMode::StopAll);
inline constexpr int32_t kWrapModeLoop = static_cast<int32_t>(RevazErevav::WrapMode::Loop);
inline constexpr int32_t kBlendModeBlend = static_cast<int32_t>(RevazErevav::AnimationBlendMode::Blend);

// The object's Animation; null for no object or no component.
RevazErevav::Animation* AnimationOf(RevazErevav::GameObject* gameObject);

// A state handle kept across calls compares as none once its state is gone with its component or
// clip, as the script side's equality has it; reading it then would raise a null reference.
inline bool IsLiveState(RevazErevav::AnimationState* state)
{
    return RevazErevav::TrackedReference::op_Implicit(state);
}
}
