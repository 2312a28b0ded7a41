// The animation binding of a behaviour's enabled flag ("m_Enabled" on class 114, custom type
// 24): animator curves switch script components on and off through it. Stateless; the
// animation binding registry holds it. Uses Behaviour and the binding interface.
#pragma once

#include "Runtime/core/modules/IAnimationBinding.h"

constexpr int kScriptBehaviourPropertyBindingType = 24;

class ScriptBehaviourPropertyBinding : public IAnimationBinding
{
public:
    // 1.0 when the behaviour is enabled, else 0.0.
    float ReadFloat(const BoundValue& bound) const override;
    // Enables the behaviour for a value above 0.001 or below -0.001, disables it otherwise.
    void WriteFloat(const BoundValue& bound, float value) const override;
    void WriteReference(const BoundValue&, InstanceID) const override {}
    InstanceID ReadReference(const BoundValue&) const override { return 0; }
    // Exactly "m_Enabled", on number curves only.
    bool ParseAttribute(const std::string& attribute, bool isPPtrCurve, GenericBinding& outBinding) const override;
    int Bind(Object&, const GenericBinding&, BoundValue&) const override { return kAnimationBindingBoolValue; }
    std::string PropertyPathToAttribute(Object&, const char*) const override { return ""; }
    std::string AttributeToPropertyPath(const BoundValue&) const override { return ""; }
};
