// The animation bindings of renderers: material slots swapped by object curves, shader
// properties of a renderer's materials written into its property block by float curves, the
// blend-shape weights of skinned mesh renderers and the sprite of sprite renderers. Stateless
// objects registered with the animation binding registry. Uses the renderers, meshes, materials
// and shader property names.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Runtime/core/modules/IAnimationBinding.h"

// Custom binding types of the renderers' bindings.
constexpr int kBlendshapePropertyBindingType = 20;
constexpr int kRendererAnimationBindingType = 21;
constexpr int kRendererMaterialAnimationBindingType = 22;
constexpr int kSpriteRendererAnimationBindingType = 23;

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
    float ReadFloat(const BoundValue&) const override { return 0.0f; }
    void WriteFloat(const BoundValue&, float) const override {}
    void WriteReference(const BoundValue& bound, InstanceID value) const override;
    InstanceID ReadReference(const BoundValue& bound) const override;
    bool ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                         GenericBinding& outBinding) const override;
    int Bind(Object& target, const GenericBinding& binding, BoundValue& outBound) const override;
    std::string PropertyPathToAttribute(Object&, const char*) const override { return ""; }
    std::string AttributeToPropertyPath(const BoundValue&) const override { return ""; }
};

// "material.<property>" or "material.<property>.<component letter>" on float curves.
class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    float ReadFloat(const BoundValue& bound) const override;
    void WriteFloat(const BoundValue& bound, float value) const override;
    void WriteReference(const BoundValue&, InstanceID) const override {}
    InstanceID ReadReference(const BoundValue&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                         GenericBinding& outBinding) const override;
    int Bind(Object& target, const GenericBinding& binding, BoundValue& outBound) const override;
    std::string PropertyPathToAttribute(Object&, const char*) const override { return ""; }
    std::string AttributeToPropertyPath(const BoundValue&) const override { return ""; }
};

// "blendShape.<channel name>" on float curves of skinned mesh renderers.
class BlendshapePropertyBinding : public IAnimationBinding
{
public:
    float ReadFloat(const BoundValue& bound) const override;
    void WriteFloat(const BoundValue& bound, float value) const override;
    void WriteReference(const BoundValue&, InstanceID) const override {}
    InstanceID ReadReference(const BoundValue&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                         GenericBinding& outBinding) const override;
    int Bind(Object& target, const GenericBinding& binding, BoundValue& outBound) const override;
    std::string PropertyPathToAttribute(Object& target, const char* propertyPath) const override;
    std::string AttributeToPropertyPath(const BoundValue& bound) const override;
};

// "m_Sprite" on object curves of sprite renderers: the curve swaps the sprite drawn.
class SpriteRendererAnimationBinding : public IAnimationBinding
{
public:
    float ReadFloat(const BoundValue&) const override { return 0.0f; }
    void WriteFloat(const BoundValue&, float) const override {}
    void WriteReference(const BoundValue& bound, InstanceID value) const override;
    InstanceID ReadReference(const BoundValue& bound) const override;
    bool ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                         GenericBinding& outBinding) const override;
    int Bind(Object& target, const GenericBinding& binding, BoundValue& outBound) const override;
    std::string PropertyPathToAttribute(Object&, const char*) const override { return ""; }
    std::string AttributeToPropertyPath(const BoundValue&) const override { return ""; }
};

// The standard CRC-32 (zlib's) of a text's bytes: the name hash of blend-shape channels.
uint32_t ComputeBlendShapeNameHash(const char* name);

// The four bindings (types 20-23) with the classes they bind: the player registers them with the
// animation's binding registry, which sits above the renderers.
struct RendererAnimationBindingEntry
{
    ClassID classID;
    int customType;
    const IAnimationBinding* binding;
};
std::span<const RendererAnimationBindingEntry> GetRendererAnimationBindings();
