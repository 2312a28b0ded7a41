// The animation bindings of renderers: material slots swapped by object curves, shader
// properties of a renderer's materials written into its property block by float curves, and
// the blend-shape weights of skinned mesh renderers. Stateless objects registered with the
// animation binding registry. Uses the renderers, meshes, materials and shader property names.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/modules/AnimationBindingRegistry.h"

// Binding type indices of the renderers' bindings.
constexpr int kBlendshapePropertyBindingType = 20;
constexpr int kRendererAnimationBindingType = 21;
constexpr int kRendererMaterialAnimationBindingType = 22;

// The material-property attribute word: bits 0-27 the property (the name's 28-bit CRC-32 until
// bound, then the property id), bits 28-29 the component, bits 30-31 the kind.
enum MaterialPropertyKind : uint32_t
{
    kMaterialPropertyVector = 0,
    kMaterialPropertyColor = 1,
    kMaterialPropertyFloat = 2,
};
constexpr uint32_t kMaterialPropertyMask = 0x0FFFFFFFu;
inline uint32_t PackMaterialPropertyAttribute(uint32_t property, uint32_t component, MaterialPropertyKind kind)
{
    return (property & kMaterialPropertyMask) | ((component & 3u) << 28) | (static_cast<uint32_t>(kind) << 30);
}

// "m_Materials.Array.data[N]" on object curves.
class RendererAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundAnimationCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundAnimationCurve&, float) const override {}
    void SetPPtrValue(const BoundAnimationCurve& bound, InstanceID value) const override;
    InstanceID GetPPtrValue(const BoundAnimationCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isObjectCurve,
                         GenericAnimationBinding& outBinding) const override;
    int BindValue(Object& target, const GenericAnimationBinding& binding, BoundAnimationCurve& outBound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object&, const char*) const override { return ""; }
    std::string CurveAttributeToSerializedPath(const BoundAnimationCurve&) const override { return ""; }
};

// "material.<property>" or "material.<property>.<component letter>" on float curves.
class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundAnimationCurve& bound) const override;
    void SetFloatValue(const BoundAnimationCurve& bound, float value) const override;
    void SetPPtrValue(const BoundAnimationCurve&, InstanceID) const override {}
    InstanceID GetPPtrValue(const BoundAnimationCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isObjectCurve,
                         GenericAnimationBinding& outBinding) const override;
    int BindValue(Object& target, const GenericAnimationBinding& binding, BoundAnimationCurve& outBound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object&, const char*) const override { return ""; }
    std::string CurveAttributeToSerializedPath(const BoundAnimationCurve&) const override { return ""; }
};

// "blendShape.<channel name>" on float curves of skinned mesh renderers.
class BlendshapePropertyBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundAnimationCurve& bound) const override;
    void SetFloatValue(const BoundAnimationCurve& bound, float value) const override;
    void SetPPtrValue(const BoundAnimationCurve&, InstanceID) const override {}
    InstanceID GetPPtrValue(const BoundAnimationCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isObjectCurve,
                         GenericAnimationBinding& outBinding) const override;
    int BindValue(Object& target, const GenericAnimationBinding& binding, BoundAnimationCurve& outBound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* propertyPath) const override;
    std::string CurveAttributeToSerializedPath(const BoundAnimationCurve& bound) const override;
};

// The standard CRC-32 (zlib's) of a text's bytes: the name hash of blend-shape channels.
uint32_t ComputeBlendShapeNameHash(const char* name);

// Registers the three bindings (types 20-22) for their classes; unregistering takes them out.
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();
