// Custom animation bindings: the interface through which animation curves reach properties
// that are not plain serialized fields (renderer materials, shader properties, blend-shape
// weights), and the registry of those bindings by binding type index, each for one class and
// its subclasses. Modules register their bindings at start; the animation system finds them
// here. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/Object.h"

// Value types a binding answers: a class id for object curves, this for float curves.
constexpr int kAnimationBindingFloatValue = 100002;
constexpr int kAnimationBindingUnbound = -1;

// What GenerateBinding writes: the curve's attribute word.
struct GenericAnimationBinding
{
    uint32_t attribute = 0;
};

// What BindValue writes and every later call reads: the bound attribute and its target.
struct BoundAnimationCurve
{
    uint32_t targetAttribute = 0;
    Object* targetObject = nullptr;
};

class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(const BoundAnimationCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundAnimationCurve& bound, float value) const = 0;
    virtual void SetPPtrValue(const BoundAnimationCurve& bound, InstanceID value) const = 0;
    virtual InstanceID GetPPtrValue(const BoundAnimationCurve& bound) const = 0;
    virtual bool GenerateBinding(const std::string& attribute, bool isObjectCurve,
                                 GenericAnimationBinding& outBinding) const = 0;
    virtual int BindValue(Object& target, const GenericAnimationBinding& binding,
                          BoundAnimationCurve& outBound) const = 0;
    // "" when the binding does not handle the path or attribute.
    virtual std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* propertyPath) const = 0;
    virtual std::string CurveAttributeToSerializedPath(const BoundAnimationCurve& bound) const = 0;
};

// Binding type indices run below this.
constexpr int kAnimationBindingTypeCount = 32;

namespace AnimationBindingRegistry
{
// A binding is not owned; registering a taken index replaces its binding.
void Register(ClassID classID, int bindingTypeIndex, const IAnimationBinding* binding);
void Unregister(int bindingTypeIndex);
// Null for a free or out-of-range index.
const IAnimationBinding* GetBinding(int bindingTypeIndex);
ClassID GetClassID(int bindingTypeIndex);
}
