// An animator's link to its scene: which transform stands for each avatar skeleton node
// (SkeletonTransformBindings), every value of the controller's clip set bound to its transform,
// field or reference with the evaluation's binding constant and the defaults read from the scene
// (AnimatorBoundValues), and the write-back of evaluated values and poses. Bound objects that
// die are cleared through their destruction events, so a binding set never points at a dead
// object. Main thread only; the evaluation reads the binding constant without locks.
// Uses the clip-set bindings, the generic binding registry, transforms and the animator runtime.
#pragma once

#include <cstdint>

#include "Runtime/core/modules/IAnimationBinding.h"
#include "Runtime/dozidad/runtime/ControllerBindingConstant.h"
#include "Runtime/dozidad/runtime/GenericRootMotion.h"

class Transform;
struct ClipSetBindings;

struct ExposedTransform
{
    Transform* m_Transform = nullptr;
    int32_t m_NodeIndex = -1;
    // The node whose pose the transform takes: its own, or its skinned mesh's root bone.
    int32_t m_PoseNodeIndex = -1;
};

struct SkeletonTransformBindings
{
    uint32_t m_NodeCount = 0;
    // Per avatar skeleton node, null where the node is not needed or not found.
    Transform** m_NodeTransforms = nullptr;
    // 3 when some node transform is bound.
    int32_t m_ChangeMask = 0;
    // For an animator without a transform hierarchy.
    uint64_t m_ExposedCount = 0;
    ExposedTransform* m_ExposedTransforms = nullptr;

    // The human bones' transforms: the first listed bone with its ancestors and every other
    // listed bone, found below the root by path hash.
    static SkeletonTransformBindings* BuildForHierarchy(Transform& root, const dozidad::AvatarConstant& avatar,
                                                        dozidad::memory::Allocator& allocator);
    // The root's direct children that stand for a skeleton node (themselves or their skinned
    // mesh's root bone).
    static SkeletonTransformBindings* BuildForExposed(Transform& root, const dozidad::AvatarConstant& avatar,
                                                      dozidad::memory::Allocator& allocator);
    // Null does nothing.
    static void Destroy(SkeletonTransformBindings* bindings, dozidad::memory::Allocator& allocator);
    // The destruction event each bound transform carries once per set (userData the set).
    static void OnTargetDestroyed(void* userData, Object* object, int eventKind);
};

// Kinds of the transform values of AnimatorBoundValues.
enum AnimatorTransformValueKind : int32_t
{
    kAnimatorTransformPosition = 1,
    kAnimatorTransformRotation = 2,
    kAnimatorTransformScale = 3,
};

struct AnimatorBoundValues
{
    // The transform bindings written each frame: kind 1 position, 2 rotation, 3 scale, target
    // object the transform (null when not found).
    uint64_t m_TransformValueCount = 0;
    BoundValue* m_TransformValues = nullptr;
    // One per float / reference binding of the clip set; kind 0 where nothing bound.
    uint64_t m_FloatValueCount = 0;
    BoundValue* m_FloatValues = nullptr;
    uint64_t m_ReferenceValueCount = 0;
    BoundValue* m_ReferenceValues = nullptr;
    // 3 for a bound position or rotation, 11 for a bound scale, together.
    int32_t m_ChangeMask = 0;
    // Some bound transform is a RectTransform: every transform is written through its setters.
    bool m_UsesSetters = false;
    // Every constant transform binding already held by the scene was dropped.
    bool m_ConstantsDropped = false;
    // The written position / rotation / scale of the animator's own transform; -1 when none.
    int32_t m_RootPositionIndex = -1;
    int32_t m_RootRotationIndex = -1;
    int32_t m_RootScaleIndex = -1;
    // How WriteTransformValues walks the transform values (PlanTransformWrites): when they lie
    // as one run per kind, where each kind's run starts and how long it is.
    bool m_TransformRunsPlanned = false;
    uint64_t m_TransformRunBegin[3] = {0, 0, 0};
    uint64_t m_TransformRunCount[3] = {0, 0, 0};
    // The evaluation's view of this animator: its animated values (the set's, less the
    // constant transforms not written), their defaults, the per-node value indices and the
    // root-motion flag of each layer. The arrays below are what it points at, owned here.
    dozidad::ControllerBindingConstant m_BindingConstant;
    dozidad::ValueArrayConstant* m_AnimatedValues = nullptr;
    dozidad::ValueArray* m_DefaultValues = nullptr;
    dozidad::animation::SkeletonValueIndex* m_SkeletonValueBindings = nullptr;
    bool* m_LayerRootMotion = nullptr;

    // avatar may be null (no skeleton). With dropConstants, the trailing constant transform
    // bindings the scene already holds (within 1e-5) are neither bound nor evaluated.
    static AnimatorBoundValues* BuildForHierarchy(const ClipSetBindings& bindings, Transform& root,
                                                  const dozidad::AvatarConstant* avatar,
                                                  const dozidad::ControllerConstant& controller, bool dropConstants,
                                                  dozidad::memory::Allocator& allocator);
    // Without a transform hierarchy: no transform is bound, generic values bind by skeleton
    // node, and the avatar's skeleton pose stands in for the scene's transforms.
    static AnimatorBoundValues* BuildForExposed(const ClipSetBindings& bindings, Transform& root,
                                                const dozidad::AvatarConstant* avatar,
                                                const dozidad::ControllerConstant& controller, bool dropConstants,
                                                dozidad::memory::Allocator& allocator);
    // Null does nothing.
    static void Destroy(AnimatorBoundValues* values, dozidad::memory::Allocator& allocator);
    // The destruction event each bound object carries once per set (userData the set): the
    // object's transform values lose their target (keeping their kind), its other entries are
    // cleared.
    static void OnTargetDestroyed(void* userData, Object* object, int eventKind);
};

// Records whether the transform values lie as one run per kind (the build's layout: positions,
// rotations, scales). The build calls it once the values have their kinds, which never change
// afterwards (a destroyed target only loses its pointer).
void PlanTransformWrites(AnimatorBoundValues& bound);
// Positions, normalised rotations and scales of the bound transforms except `skip` (the root,
// written by WriteRootValues). Without setters the values are stored with the transform's
// pending change flags for NotifyTransformChanges; planned runs are walked side by side, which
// touches each transform once and ends as the walk in order would.
void WriteTransformValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, const Object* skip);
bool IsRootBound(const AnimatorBoundValues& bound);
// The root's own values, then its pending changes sent.
void WriteRootValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values, Transform& root);
// Each target whose value changed is told once (AwakeFromLoad with the animation mode, 16).
void WriteFloatValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values);
void WriteReferenceValues(const AnimatorBoundValues& bound, const dozidad::ValueArray& values);
// Local position and normalised rotation of every bound node after the root, marked changed.
void WriteSkeletonPose(const SkeletonTransformBindings& bindings, const dozidad::SkeletonPose& pose);
// World position and rotation of each exposed transform from its node of the global pose.
void WriteExposedTransforms(const SkeletonTransformBindings& bindings, const dozidad::SkeletonPose& globalPose);
// Sends the pending changes from the root down when either set binds a transform; either may
// be null.
void NotifyTransformChanges(Transform& root, const AnimatorBoundValues* bound,
                            const SkeletonTransformBindings* skeleton);

// The mode of the AwakeFromLoad an animated object receives after its values changed.
constexpr AwakeFromLoadMode kAwakeFromAnimation = static_cast<AwakeFromLoadMode>(16);
