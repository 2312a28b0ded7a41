// What an animator's layer pass reads of its bindings: the avatar and controller constants,
// the controller's animation set, the animated values (their description and their defaults,
// the bound objects' values when bound), a root-motion flag per layer and, per avatar skeleton
// node, the animated values its translation, rotation and scale take. Filled by the generic
// binding builder per animator; read-only during evaluation. Uses the constants, the value
// arrays and the root-motion bone's binding record.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"
#include "Runtime/dozidad/runtime/GenericRootMotion.h"
#include "Runtime/dozidad/runtime/ValueArray.h"

namespace dozidad
{
namespace animation
{
struct AnimationSet;
}

struct ControllerBindingConstant
{
    const AvatarConstant* m_Avatar = nullptr;
    const ControllerConstant* m_Controller = nullptr;
    const animation::AnimationSet* m_AnimationSet = nullptr;
    // Every animated value at its default; what no layer writes ends as this.
    const ValueArray* m_DefaultValues = nullptr;
    const ValueArrayConstant* m_AnimatedValues = nullptr;
    // One per controller layer: the layer moves the root for this avatar. Null: no layer does.
    const bool* m_LayerRootMotion = nullptr;
    // One per avatar skeleton node (m_Avatar's m_AvatarSkeleton), or none.
    uint32_t m_SkeletonValueBindingCount = 0;
    const animation::SkeletonValueIndex* m_SkeletonValueBindings = nullptr;
};
}
