// The records through which animator clips reach what they animate: the generic binding a
// clip stores per curve, the bound value a binding resolves to, and the interface of custom
// bindings (renderer materials, blend-shape weights, a behaviour's enabled flag ...) that
// modules register with the animation binding registry. Records only; uses the object model.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/Object.h"

// Value-type codes a bind answers: a class id for reference curves, or one of these.
constexpr int kAnimationBindingBoolValue = 100001;
constexpr int kAnimationBindingFloatValue = 100002;
constexpr int kAnimationBindingUnbound = -1;

// One curve's target as a clip stores it (16 bytes in memory and in the stream).
struct GenericBinding
{
    uint32_t path = 0;      // CRC-32 of the '/'-joined transform path; 0 is the animated root
    uint32_t attribute = 0; // CRC-32 of the '.'-joined field path, or a custom binding's code
    InstanceID script = 0;  // the script asset for class 114, else 0
    uint16_t classID = 0;
    uint8_t customType = 0; // custom binding index, 0 for none
    uint8_t isPPtrCurve = 0;
};
static_assert(sizeof(GenericBinding) == 16, "the stored layout");

class IAnimationBinding;

// Kinds of a bound value; 20-24 are the custom binding of that index.
enum BoundValueKind : int32_t
{
    kBoundNothing = 0,
    kBoundFloatField = 5,
    kBoundBoolField = 6,
    kBoundGameObjectActive = 7,
    kBoundReferenceField = 9,
};

// What binding one GenericBinding gives. Callers clear it before a bind; a failed bind leaves
// kind 0.
struct BoundValue
{
    // The field's storage (kinds 5, 6, 9), or a code the custom binding chose (index, property).
    void* targetPtr = nullptr;
    int32_t kind = kBoundNothing;
    const IAnimationBinding* customBinding = nullptr;
    // The component, script behaviour or game object owning the value.
    Object* targetObject = nullptr;
    // The class id a reference field accepts (kind 9).
    int32_t referenceClassID = -1;

    uint32_t GetTargetCode() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(targetPtr)); }
    void SetTargetCode(uint32_t code) { targetPtr = reinterpret_cast<void*>(static_cast<uintptr_t>(code)); }
    void Clear() { *this = BoundValue{}; }
};

// A custom binding; stateless objects owned by their module, never deleted by the registry.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float ReadFloat(const BoundValue& bound) const = 0;
    virtual void WriteFloat(const BoundValue& bound, float value) const = 0;
    virtual void WriteReference(const BoundValue& bound, InstanceID value) const = 0;
    // 0 when none.
    virtual InstanceID ReadReference(const BoundValue& bound) const = 0;
    // Recognises an attribute text of this binding and fills the binding's attribute.
    virtual bool ParseAttribute(const std::string& attribute, bool isPPtrCurve, GenericBinding& outBinding) const = 0;
    // Writes the bound value's target code; returns a value-type code, or -1 when nothing binds.
    virtual int Bind(Object& target, const GenericBinding& binding, BoundValue& outBound) const = 0;
    // "" when the path or attribute is not this binding's.
    virtual std::string PropertyPathToAttribute(Object& target, const char* propertyPath) const = 0;
    virtual std::string AttributeToPropertyPath(const BoundValue& bound) const = 0;
};
