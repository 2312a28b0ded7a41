// DozidadAnimation: the animator module's IAnimation, through which skinned mesh renderers under
// an optimized rig (no bone transforms in the scene) map their bones onto the avatar's skeleton
// and take their skin matrices from the animator's evaluated global skeleton pose, directly or
// through a job. It holds no state; one instance lives from the Animator class set-up to its
// clean-up. Uses the Animator, the avatar constant's skeleton and the pose math.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/modules/IAnimation.h"

class Animator;

// One bone-matrix job: the renderer's record, shared with the skinning pass.
using SkinningJobRecord = AnimatorBonesJobData;

class DozidadAnimation final : public IAnimation
{
public:
    // Makes the instance and registers it as the engine's IAnimation; Destroy undoes both.
    static void Create();
    static void Destroy();

    // The evaluated global skeleton pose, null before the evaluate pass built one.
    static const void* GetSkeletonPoseForSkinning(Animator& animator);
    // output[i] = TRS of pose entry index[i]; before any evaluation the avatar's default pose
    // placed at the game object. False without an avatar skeleton.
    static bool ComputeBoneMatrices(Animator& animator, const uint16_t* index, int count, Matrix4x4f* output);
    // output[i] = the skeleton index of the bone whose path hash is hashes[i]. False (and logged
    // once) at the first unknown hash; false without logging for a rig with transforms.
    static bool MapBoneHashes(Animator& animator, const uint32_t* hashes, int count, uint16_t* output);
    // destination[i] = rootMatrix x TRS(pose[index[i]]) x bindPoses[i].
    static void* BoneMatrixJob(void* record);

    bool BuildBoneMapping(Component& animator, const uint32_t* boneNameHashes, int count, uint16_t* mapping) override;
    bool GetBoneWorldMatrices(Component& animator, const uint16_t* mapping, int count, Matrix4x4f* out) override;
    const void* GetSkeletonPose(Component& animator) override;
    BonesJobFunction GetBonesJobFunction() override { return &BoneMatrixJob; }

};
