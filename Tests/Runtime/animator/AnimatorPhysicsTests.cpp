// Root motion taken by a Rigidbody on the animator's game object: the body moves by the
// evaluated delta and the animator leaves the transform to it.
#include <gtest/gtest.h>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/Avatar.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_physics_tests
{
uint32_t Hash(const char* text)
{
    return AnimatorStringToHash(text, std::strlen(text));
}

// Tracks the clips, controllers and avatars a test creates, so that they do not outlive it.
class AnimatorPhysicsTest : public PhysicsSceneTests::PhysicsSceneTest
{
protected:
    void TearDown() override
    {
        // Assets go in reverse order of creation: avatar, then controller, then the clip that the
        // controller lists. Looking each one up by its id skips an asset that is already gone. All
        // this happens before the base class tears its scene down.
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            if (Object* asset = FindObjectInMap(*it))
                DestroySingleObject(asset);
        PhysicsSceneTest::TearDown();
    }

    // hip's z and MotionT.z go from 0 to 1 in a second, looping.
    AnimationClip& ForwardClip()
    {
        // Each key reads as time, value and two slopes: ramp rises from 0 to 1 with slope 1, so it
        // is straight and half a second gives 0.5.
        const std::string ramp = R"({"keys": [[0,0,1,1],[1,1,1,1]]})";
        const std::string zero = R"({"keys": [[0,0,0,0],[1,0,0,0]]})";
        const std::string one = R"({"keys": [[0,1,0,0],[1,1,0,0]]})";
        std::string muscles = "{";
        const char* names[] = {"MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x", "MotionQ.y", "MotionQ.z", "MotionQ.w"};
        // Maps the seven root motion channels to curves 3 to 9, since the hip position binding
        // takes curves 0 to 2.
        for (int i = 0; i < 7; ++i)
            muscles += std::string(i == 0 ? "\"" : ", \"") + names[i] + "\": " + std::to_string(3 + i);
        muscles += "}";
        // The order of this list is what the indices refer to: hip x, y, z (0 to 2), MotionT x, y,
        // z (3 to 5), MotionQ x, y, z, w (6 to 9). The ramps therefore sit at 2 and 5, and the
        // constant one at 9 makes the rotation the identity. A curve added or moved here shifts
        // the indices written above.
        const std::string json = "{\"clip\": {\"streamed\": [" + zero + "," + zero + "," + ramp + "," + zero + "," + zero +
                                 "," + ramp + "," + zero + "," + zero + "," + zero + "," + one +
                                 R"(]}, "bindings": [{"path": "hip", "attribute": "position"}], "loopTime": true, "curves": )" +
                                 muscles + "}";
        AnimationClip* clip = CreateObjectOfType<AnimationClip>();
        clip->SetName("walk");
        m_Assets.push_back(clip->GetInstanceID());
        std::vector<GenericBinding> generic;
        std::string error;
        dozidad::animation::ClipMuscleConstant* muscle =
            animator_data::BuildMuscleClip(json, clip->GetClipAllocator(), generic, error);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_NE(muscle, nullptr) << error;
        clip->SetAnimationType(2);
        clip->GetBindingConstant().genericBindings = generic;
        clip->SetMuscleClip(muscle, 1);
        return *clip;
    }

    Animator& AddWalkingAnimator(GameObject& mover)
    {
        AnimationClip& clip = ForwardClip();
        AnimatorController* controller = CreateObjectOfType<AnimatorController>();
        Avatar* avatar = CreateObjectOfType<Avatar>();
        m_Assets.push_back(controller->GetInstanceID());
        m_Assets.push_back(avatar->GetInstanceID());
        std::vector<std::string> names;
        std::string error;
        EXPECT_TRUE(animator_data::BuildControllerConstant(R"({
  "layers": [{"name": "Base", "stateMachine": 0, "skeletonMask": [{"path": "hip", "weight": 1}]}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk", "states": [{"name": "Walk", "motion": {"clip": "walk"}}]}]
})", controller->GetConstantOwner(), names, error)) << error;
        // The state's motion refers to the clip by name in the JSON; the list holds the one clip
        // object behind it, and is filled before AwakeFromLoad runs.
        controller->GetClipList().push_back(PPtr<AnimationClip>(&clip));
        controller->AwakeFromLoad(kAwakeDefault);
        // The nodes mirror the objects the test makes, Mover with a child hip, so the names have
        // to agree with those given to MakeObject.
        EXPECT_TRUE(animator_data::BuildAvatarConstant(
            R"({"nodes": [{"name": "Mover"}, {"name": "hip", "parent": 0}], "rootMotionBone": "hip"})",
            avatar->GetConstantOwner(), error)) << error;
        auto* animator = static_cast<Animator*>(AddComponent(mover, Animator::kClassID, nullptr, &error));
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(controller);
        return *animator;
    }

    std::vector<InstanceID> m_Assets;
};

TEST_F(AnimatorPhysicsTest, AKinematicRigidbodyTakesTheRootMotionAndMoves)
{
    GameObject& mover = MakeObject("Mover", Vector3f(0, 0, 0));
    // The hip exists before the animator is added, so the avatar's second node has a transform to
    // match.
    MakeObject("hip", Vector3f(0, 0, 0), &TransformOf(mover));
    Rigidbody& body = Add<Rigidbody>(mover);
    // Kinematic and without gravity, the body gets its movement from the root motion alone.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    AddWalkingAnimator(mover);
    RunFrames(10, 0.05);
    // Ten frames of 0.05 s make 0.5 s; at one unit per second z reaches 0.5, still inside the
    // first loop of the clip.
    EXPECT_NEAR(body.GetPosition().z, 0.5f, 1e-3f);
}
}
