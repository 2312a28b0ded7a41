/*
 * Lets animation curves read and write four parts of a renderer: material slots, shader
 * properties, blend-shape weights and the sprite. ParseAttribute turns a curve's text into a
 * 32-bit attribute, and Bind turns that into a target code kept in the BoundValue, so later reads
 * and writes handle no text. Those cast the bound object again each time and give zero, or do
 * nothing, when it is null or of another class. The binding objects hold no state, so one of each
 * serves all targets.
 */
#include "Runtime/camera/animationbindings/RendererAnimationBindings.h"

#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

namespace
{
constexpr char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr char kMaterialPropertyPrefix[] = "material.";
constexpr char kBlendShapePrefix[] = "blendShape.";
constexpr char kBlendShapeWeightPathPrefix[] = "m_BlendShapeWeights.Array.data[";
constexpr char kSpriteAttribute[] = "m_Sprite";
// The class of the objects a sprite curve holds (Sprite).
constexpr int kSpriteClassID = 213;
// A bound property word whose name matched no known property.
constexpr uint32_t kUnknownProperty = kMaterialPropertyMask;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The decimal number at text, as a signed 32-bit value; false when there is none.
bool ReadDecimal(const char* text, long& out)
{
    // strtol leaves errno alone on success, so an older error would otherwise make a good number
    // fail the check below.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    // Text after the digits is ignored, so "12]" gives 12. The INT_MIN and INT_MAX checks matter
    // where long has 64 bits: strtol accepts values there that the callers' casts to 32 bits would
    // change.
    return end != text && errno == 0 && out >= INT_MIN && out <= INT_MAX;
}

// The class check is what makes the static_cast valid; null and objects of another class both come
// back as null.
Renderer* AsRenderer(Object* object)
{
    return object != nullptr && object->IsDerivedFromClass(Renderer::kClassID) ? static_cast<Renderer*>(object)
                                                                                : nullptr;
}

SpriteRenderer* AsSpriteRenderer(Object* object)
{
    return object != nullptr && object->IsDerivedFromClass(SpriteRenderer::kClassID)
               ? static_cast<SpriteRenderer*>(object)
               : nullptr;
}

SkinnedMeshRenderer* AsSkinnedMeshRenderer(Object* object)
{
    return object != nullptr && object->IsDerivedFromClass(SkinnedMeshRenderer::kClassID)
               ? static_cast<SkinnedMeshRenderer*>(object)
               : nullptr;
}

// A slot the renderer has: the stored number, read as signed, from 0 to below the count.
bool IsMaterialSlot(const Renderer& renderer, uint32_t attribute)
{
    const int slot = static_cast<int32_t>(attribute);
    return slot >= 0 && slot < renderer.GetMaterialCount();
}

// The bound target code taken apart. property is -1 when the name matched nothing, which must be
// tested before it is used as an id; component runs from 0 to 3.
struct MaterialPropertyWord
{
    int32_t property;
    int component;
    MaterialPropertyKind kind;
};

// Reverses PackMaterialPropertyAttribute: 0x60000005 gives property 5, component 2 and kind 1, a
// colour, so the blue of property 5.
MaterialPropertyWord Unpack(uint32_t word)
{
    const uint32_t property = word & kMaterialPropertyMask;
    return {property == kUnknownProperty ? -1 : static_cast<int32_t>(property), static_cast<int>((word >> 28) & 3u),
            static_cast<MaterialPropertyKind>(word >> 30)};
}

float ColorComponent(const ColorRGBAf& color, int component)
{
    const float values[4] = {color.r, color.g, color.b, color.a};
    return values[component];
}

const RendererAnimationBinding gRendererBinding;
const RendererMaterialAnimationBinding gMaterialBinding;
const BlendshapePropertyBinding gBlendShapeBinding;
const SpriteRendererAnimationBinding gSpriteBinding;
}

// The terminating zero is not hashed, and name must not be null. Bind looks channels up by this
// value, so the hash here and the one the mesh data uses have to stay the same.
uint32_t ComputeBlendShapeNameHash(const char* name)
{
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name))));
}

// ---- Material slots ----

bool RendererAnimationBinding::ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                                               GenericBinding& outBinding) const
{
    // The prefix ends in the attribute's first '[', so the number starts right after it:
    // "m_Materials.Array.data[2]" on an object curve gives attribute 2.
    if (!isPPtrCurve || attribute.find('[') == std::string::npos || attribute.find(']') == std::string::npos ||
        !StartsWith(attribute, kMaterialSlotPrefix))
        return false;
    long slot = 0;
    // -1 is refused at once. Other negative numbers parse, and IsMaterialSlot turns them down when
    // the curve is read or written.
    if (!ReadDecimal(attribute.c_str() + attribute.find('[') + 1, slot) || slot == -1)
        return false;
    outBinding.attribute = static_cast<uint32_t>(static_cast<int32_t>(slot));
    return true;
}

// Takes the slot over without looking at the renderer and returns the class of the objects the
// curve holds. The slot is compared with the material count on each read and write instead, so the
// count may change after binding.
int RendererAnimationBinding::Bind(Object&, const GenericBinding& binding,
                                        BoundValue& outBound) const
{
    outBound.SetTargetCode(binding.attribute);
    return Darev::Material::kClassID;
}

void RendererAnimationBinding::WriteReference(const BoundValue& bound, InstanceID value) const
{
    Renderer* renderer = AsRenderer(bound.targetObject);
    if (renderer != nullptr && IsMaterialSlot(*renderer, bound.GetTargetCode()))
        renderer->SetMaterial(static_cast<int>(bound.GetTargetCode()), value);
}

InstanceID RendererAnimationBinding::ReadReference(const BoundValue& bound) const
{
    Renderer* renderer = AsRenderer(bound.targetObject);
    if (renderer == nullptr || !IsMaterialSlot(*renderer, bound.GetTargetCode()))
        return 0;
    return renderer->GetMaterial(static_cast<int>(bound.GetTargetCode()));
}

// ---- Shader properties ----

bool RendererMaterialAnimationBinding::ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                                                       GenericBinding& outBinding) const
{
    // The dot tells a whole float from one component: "material._Glow" becomes a float,
    // "material._Tint.g" component 1 of a colour and "material._Tint.y" component 1 of a vector.
    // The name is stored as its hash until Bind puts the property id in its place.
    if (isPPtrCurve || !StartsWith(attribute, kMaterialPropertyPrefix))
        return false;
    const std::string rest = attribute.substr(std::strlen(kMaterialPropertyPrefix));
    const size_t dot = rest.find('.');
    if (dot == std::string::npos)
    {
        outBinding.attribute =
            PackMaterialPropertyAttribute(ComputePropertyNameHash(rest.c_str()), 0, kMaterialPropertyFloat);
        return true;
    }
    // Exactly one character must follow the first dot: "_Tint.g" has its dot at 5 and size 7,
    // while "_Tint." and "_Tint.rg" fail.
    if (rest.size() != dot + 2)
        return false;
    static constexpr char kColorLetters[] = "rgba";
    static constexpr char kVectorLetters[] = "xyzw";
    const char letter = rest[dot + 1];
    const char* colour = std::strchr(kColorLetters, letter);
    const char* vector = std::strchr(kVectorLetters, letter);
    // strchr also finds the zero that ends its string, so a zero letter has to be refused
    // separately.
    if (letter == '\0' || (colour == nullptr && vector == nullptr))
        return false;
    // The two sets share no letter, so one pointer at most is set, and its offset is the
    // component: b and z both give 2.
    const uint32_t component = static_cast<uint32_t>(colour != nullptr ? colour - kColorLetters : vector - kVectorLetters);
    const uint32_t property = ComputePropertyNameHash(rest.substr(0, dot).c_str());
    outBinding.attribute = PackMaterialPropertyAttribute(
        property, component, colour != nullptr ? kMaterialPropertyColor : kMaterialPropertyVector);
    return true;
}

// Replaces the hash in the low 28 bits by the property id and keeps component and kind. An id of
// -1 is masked to 0x0FFFFFFF, the unknown marker; the curve still binds as a float, but reads give
// 0 and writes do nothing.
int RendererMaterialAnimationBinding::Bind(Object&, const GenericBinding& binding,
                                                BoundValue& outBound) const
{
    const int32_t id = FindPropertyIDByNameHash(binding.attribute & kMaterialPropertyMask);
    outBound.SetTargetCode((binding.attribute & ~kMaterialPropertyMask) |
                           (static_cast<uint32_t>(id) & kMaterialPropertyMask));
    return kAnimationBindingFloatValue;
}

float RendererMaterialAnimationBinding::ReadFloat(const BoundValue& bound) const
{
    // The property block is asked before the materials, so a value set by WriteFloat is the one
    // read back. If the block lacks the property, the first material that has it answers and later
    // slots are not looked at.
    Renderer* renderer = AsRenderer(bound.targetObject);
    const MaterialPropertyWord word = Unpack(bound.GetTargetCode());
    if (renderer == nullptr || word.property < 0)
        return 0.0f;
    if (const RendererPropertyBlock* block = renderer->GetCustomProperties())
    {
        if (word.kind == kMaterialPropertyVector)
        {
            if (const float* values = block->GetVector(word.property))
                return values[word.component];
        }
        else if (word.kind == kMaterialPropertyColor)
        {
            // Undone as SetColorComponent did it, for the alpha as well: the block's colour
            // read would leave an animated alpha in linear space.
            if (const float* values = block->GetVector(word.property))
            {
                const float value = values[word.component];
                return GetActiveColorSpace() == kLinearColorSpace ? LinearToGammaSpace(value) : value;
            }
        }
        else if (const float* value = block->GetFloat(word.property))
            return *value;
    }
    for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
    {
        auto* material = DereferencePPtr<Darev::Material>(renderer->GetMaterial(slot));
        if (material == nullptr || !material->HasProperty(word.property))
            continue;
        if (word.kind == kMaterialPropertyFloat)
            return material->GetFloat(word.property);
        // Vectors are read through GetColor as well, so component 0 is r of a colour and x of a
        // vector.
        return ColorComponent(material->GetColor(word.property), word.component);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::WriteFloat(const BoundValue& bound, float value) const
{
    Renderer* renderer = AsRenderer(bound.targetObject);
    const MaterialPropertyWord word = Unpack(bound.GetTargetCode());
    // A name no shader property has stays unbound rather than writing a made-up id.
    if (renderer == nullptr || word.property < 0)
        return;
    // Fetched after the checks above, so a curve with an unknown name does not give the renderer a
    // new block.
    RendererPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    if (word.kind == kMaterialPropertyVector)
        block.SetFloatComponent(word.property, 4, word.component, value);
    else if (word.kind == kMaterialPropertyColor)
        block.SetColorComponent(word.property, 4, word.component, value);
    else
        block.SetFloat(word.property, value);
    // Has to follow the write, so that the hash is brought up to date with the changed block.
    renderer->UpdateCustomPropertiesHash();
}

// ---- Blend-shape weights ----

bool BlendshapePropertyBinding::ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                                                GenericBinding& outBinding) const
{
    if (isPPtrCurve || !StartsWith(attribute, kBlendShapePrefix))
        return false;
    outBinding.attribute = ComputeBlendShapeNameHash(attribute.c_str() + std::strlen(kBlendShapePrefix));
    return true;
}

// Turns the name hash into a channel index of the mesh the renderer has now, so reads and writes
// need no search. The index belongs to that mesh, so a mesh with other channels needs a new
// binding. Without a mesh or a matching channel the curve stays unbound.
int BlendshapePropertyBinding::Bind(Object& target, const GenericBinding& binding,
                                         BoundValue& outBound) const
{
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(&target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return kAnimationBindingUnbound;
    const int channel = mesh->GetBlendShapeData().GetChannelIndexByHash(binding.attribute);
    if (channel < 0)
        return kAnimationBindingUnbound;
    outBound.SetTargetCode(static_cast<uint32_t>(channel));
    return kAnimationBindingFloatValue;
}

float BlendshapePropertyBinding::ReadFloat(const BoundValue& bound) const
{
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(bound.targetObject);
    return renderer != nullptr ? renderer->GetBlendShapeWeight(bound.GetTargetCode()) : 0.0f;
}

void BlendshapePropertyBinding::WriteFloat(const BoundValue& bound, float value) const
{
    if (SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(bound.targetObject))
        renderer->SetBlendShapeWeight(bound.GetTargetCode(), value);
}

// Turns a weight's array index into a name: "m_BlendShapeWeights.Array.data[2]" becomes
// "blendShape." and the name of channel 2. An empty result means no conversion: a null or
// different path, no number or a negative one, no mesh, or an index past the last channel.
std::string BlendshapePropertyBinding::PropertyPathToAttribute(Object& target,
                                                                            const char* propertyPath) const
{
    const std::string path = propertyPath != nullptr ? propertyPath : "";
    if (!StartsWith(path, kBlendShapeWeightPathPrefix))
        return "";
    long index = 0;
    if (!ReadDecimal(path.c_str() + std::strlen(kBlendShapeWeightPathPrefix), index) || index < 0)
        return "";
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(&target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr || static_cast<size_t>(index) >= mesh->GetBlendShapeData().channels.size())
        return "";
    return std::string(kBlendShapePrefix) + mesh->GetBlendShapeData().GetChannelName(static_cast<int>(index));
}

// The way back for a bound curve. The target code already is the channel index, so no mesh is
// needed.
std::string BlendshapePropertyBinding::AttributeToPropertyPath(const BoundValue& bound) const
{
    return std::string(kBlendShapeWeightPathPrefix) + std::to_string(static_cast<int32_t>(bound.GetTargetCode())) +
           "]";
}

// ---- Sprites ----

bool SpriteRendererAnimationBinding::ParseAttribute(const std::string& attribute, bool isPPtrCurve,
                                                     GenericBinding& outBinding) const
{
    // The whole text must match, not just a prefix. A renderer is given one sprite, so the
    // attribute has nothing to tell apart and stays 0.
    if (!isPPtrCurve || attribute != kSpriteAttribute)
        return false;
    outBinding.attribute = 0;
    return true;
}

int SpriteRendererAnimationBinding::Bind(Object&, const GenericBinding&, BoundValue& outBound) const
{
    outBound.SetTargetCode(0);
    return kSpriteClassID;
}

void SpriteRendererAnimationBinding::WriteReference(const BoundValue& bound, InstanceID value) const
{
    if (SpriteRenderer* renderer = AsSpriteRenderer(bound.targetObject))
        renderer->SetSprite(value);
}

InstanceID SpriteRendererAnimationBinding::ReadReference(const BoundValue& bound) const
{
    SpriteRenderer* renderer = AsSpriteRenderer(bound.targetObject);
    return renderer != nullptr ? renderer->GetSpriteInstanceID() : 0;
}

std::span<const RendererAnimationBindingEntry> GetRendererAnimationBindings()
{
    // Static storage keeps the returned span valid after the call. Two entries share the class
    // Renderer, so the custom type is needed to tell them apart.
    static const RendererAnimationBindingEntry kEntries[] = {
        {SkinnedMeshRenderer::kClassID, kBlendshapePropertyBindingType, &gBlendShapeBinding},
        {Renderer::kClassID, kRendererAnimationBindingType, &gRendererBinding},
        {Renderer::kClassID, kRendererMaterialAnimationBindingType, &gMaterialBinding},
        {SpriteRenderer::kClassID, kSpriteRendererAnimationBindingType, &gSpriteBinding},
    };
    return kEntries;
}
