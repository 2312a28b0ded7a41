/*
 * Lets animation curves drive a behaviour's enabled flag as a number. ParseAttribute accepts the
 * one attribute name, and reads and writes then share a checked cast, so a target that is null or
 * no Behaviour reads as 0.0 and ignores writes.
 */
#include "Runtime/scripting/ScriptBehaviourPropertyBinding.h"

#include <zlib.h>

#include "Runtime/core/behaviours/Behaviour.h"

namespace
{
// The array includes the terminating zero, so the hash in ParseAttribute covers sizeof - 1 = 10 -
// 1 = 9 bytes.
constexpr char kBehaviourEnabledAttribute[] = "m_Enabled";

Behaviour* AsEnabledBindingBehaviour(Object* object)
{
    return object != nullptr && object->IsDerivedFromClass(Behaviour::kClassID) ? static_cast<Behaviour*>(object)
                                                                                 : nullptr;
}
}

float ScriptBehaviourPropertyBinding::ReadFloat(const BoundValue& bound) const
{
    const Behaviour* behaviour = AsEnabledBindingBehaviour(bound.targetObject);
    return behaviour != nullptr && behaviour->GetEnabled() ? 1.0f : 0.0f;
}

void ScriptBehaviourPropertyBinding::WriteFloat(const BoundValue& bound, float value) const
{
    // Values near zero count as off: 0.0005 disables, while 0.5 and -1 both enable.
    if (Behaviour* behaviour = AsEnabledBindingBehaviour(bound.targetObject))
        behaviour->SetEnabled(value > 0.001f || value < -0.001f);
}

bool ScriptBehaviourPropertyBinding::ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                                                    GenericBinding& outBinding) const
{
    if (isPPtrCurve || attribute != kBehaviourEnabledAttribute)
        return false;
    // The field's path hash, as every field binding stores it.
    outBinding.attribute = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(kBehaviourEnabledAttribute), sizeof(kBehaviourEnabledAttribute) - 1));
    return true;
}
