// The clip-set bindings of a controller: the generic bindings of all its clips joined once into
// one layout of animated values (transforms, floats, object references), with transform curves
// that every clip holds at the same constant set aside, per-clip remap tables from value to
// curve, per-layer value masks and the curve-driven parameters, all kept in the controller's
// animation set. Uses the legacy animation's clips and the animator's runtime records.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/modules/IAnimationBinding.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"

class AnimationClip;

// Transform binding attributes.
enum ClipSetTransformAttribute : uint32_t
{
    kClipSetPosition = 1,
    kClipSetRotation = 2,
    kClipSetScale = 3,
};

struct ClipSetTransformBinding
{
    uint32_t m_Path = 0;
    uint32_t m_Attribute = 0; // ClipSetTransformAttribute
};

// Everything comes from the controller's allocator and goes back with Destroy.
struct ClipSetBindings
{
    // Numeric non-transform bindings (muscle curves left out), in binding order.
    uint64_t m_FloatBindingCount = 0;
    GenericBinding* m_FloatBindings = nullptr;
    uint64_t m_ReferenceBindingCount = 0;
    GenericBinding* m_ReferenceBindings = nullptr;
    // Transform bindings animated in some clip come first, then the constant ones.
    uint64_t m_AnimatedTransformCount = 0;
    uint64_t m_TransformBindingCount = 0;
    ClipSetTransformBinding* m_TransformBindings = nullptr;
    // The constant bindings' values in transform-binding order: 3 floats for a position or a
    // scale, 4 for a rotation.
    uint64_t m_ConstantValueCount = 0;
    float* m_ConstantValues = nullptr;
    // Clip records with their remap tables, layer masks, parameters and the value constant:
    // floats, then references, then transforms.
    dozidad::animation::AnimationSet* m_AnimationSet = nullptr;

    // Null for a null constant or when the allocator gives nothing. A clip that does not
    // resolve, or has no muscle clip, leaves its record empty.
    static ClipSetBindings* Build(const dozidad::ControllerConstant* controller,
                                  const std::vector<PPtr<AnimationClip>>& clips, dozidad::memory::Allocator& allocator);
    static ClipSetBindings* Build(const dozidad::ControllerConstant* controller, AnimationClip* const* clips,
                                  uint32_t clipCount, dozidad::memory::Allocator& allocator);
    // Null does nothing.
    static void Destroy(ClipSetBindings* bindings, dozidad::memory::Allocator& allocator);
};

// Binding order: transforms (class 4) first, by attribute then path; the others by class id,
// reference flag, custom type, path, script and attribute.
bool ClipSetBindingLess(const GenericBinding& a, const GenericBinding& b);
// Floats a binding's curves take: 4 for a rotation, 3 for a position or scale, else 1.
uint32_t ClipSetBindingFloatCount(const GenericBinding& binding);
