// IAnimation: what the skinned mesh renderers ask of the animator module without depending on
// it: a mapping of a mesh's bones (by name hash) into an animator's skeleton, the skeleton's
// bone world matrices, its pose, and the job that turns a pose into skin matrices. The
// animator module registers one instance (SetIAnimation); GetIAnimation() is null without it.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"

class Component;

// One bone-matrix job of an animator-driven renderer: destination[i] = rootMatrix x (world
// matrix of skeleton bone mapping[i]) x bindPoses[i] for i below boneCount.
struct AnimatorBonesJobData
{
    const void* skeletonPose = nullptr;
    const uint16_t* boneMapping = nullptr;
    Matrix4x4f rootMatrix = kIdentityMatrix4x4f;
    int32_t boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* destination = nullptr;
};

class IAnimation
{
public:
    // animator: an Animator component. mapping receives count skeleton bone indices; false when
    // the skeleton cannot serve these bones.
    virtual bool BuildBoneMapping(Component& animator, const uint32_t* boneNameHashes, int count,
                                  uint16_t* mapping) = 0;
    // World matrices of the mapped skeleton bones; false when the animator has none.
    virtual bool GetBoneWorldMatrices(Component& animator, const uint16_t* mapping, int count, Matrix4x4f* out) = 0;
    // The animator's current skeleton pose for bone jobs, null when it has none.
    virtual const void* GetSkeletonPose(Component& animator) = 0;
    // The job (user data: an AnimatorBonesJobData) filling a destination from a pose; null
    // when the module computes no bones on workers.
    using BonesJobFunction = void* (*)(void* jobData);
    virtual BonesJobFunction GetBonesJobFunction() = 0;

protected:
    ~IAnimation() = default;
};
