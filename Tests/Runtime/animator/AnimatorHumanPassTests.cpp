// The evaluate pass on the generated humanoid through the player loop: a clip's muscles reach the
// bones' transforms, the body stands at the pose's centre of mass, and "OnAnimatorIK" arrives
// once per layer that runs an IK pass, after the animated pose was written.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/HumanSkeleton.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Tests/Runtime/animator/AnimatorTestSupport.h"
#include "Tools/AnimatorDataBuilder/HumanoidAvatar.h"

namespace animator_test
{
// Logs the layer indices it is called with and the left forearm's local rotation z at each call.
class AnimatorIKProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatorIKProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimatorTests", "AnimatorIKProbe")
public:
    // The callback's results go to statics, so a test can read them without holding the script
    // instance, and they outlast a single test until SetUp clears them.
    static inline std::vector<int> s_Layers;
    static inline std::vector<float> s_ForearmZ;
    static inline Transform* s_Forearm = nullptr;
    void OnAnimatorIK(int32_t layer)
    {
        s_Layers.push_back(layer);
        // A missing forearm is logged as 0, which keeps this list the same length as s_Layers;
        // entry i of both belongs to the same call.
        s_ForearmZ.push_back(s_Forearm != nullptr ? s_Forearm->GetLocalRotation().z : 0.0f);
    }
};

SCRIPT_MEMBERS(AnimatorIKProbe)
{
    SCRIPT_METHOD(OnAnimatorIK);
}

namespace
{
// A one-second clip holding each named clip-muscle curve at its value.
std::string HeldCurves(const std::vector<std::pair<const char*, float>>& curves, std::vector<std::string>& streamed)
{
    // Builds a JSON object from curve name to its index in streamed. {"RootT.x", 0.1} and
    // {"RootT.y", 0.9} give {"RootT.x": 0, "RootT.y": 1} and two flat curves. The index counts
    // from zero, so streamed has to arrive empty or the names would point at the wrong curves.
    std::string names = "{";
    for (size_t i = 0; i < curves.size(); ++i)
    {
        streamed.push_back(Flat(curves[i].second));
        names += std::string(i == 0 ? "\"" : ", \"") + curves[i].first + "\": " + std::to_string(i);
    }
    return names + "}";
}

// One layer (with its IK pass) playing "hold"; no foot IK, which would pull the feet to the goals
// the clips do not have.
std::string OneLayer()
{
    // The motion names its clip "hold", the name the tests give to MakeAnimatorClip; the two must
    // stay equal.
    return R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "Hold",
                         "states": [{"name": "Hold", "loop": true, "ikOnFeet": false, "motion": {"clip": "hold"}}]}]})";
}

// Two layers playing the same clip; only the upper one runs an IK pass.
std::string TwoLayersIKOnTop()
{
    // The layers have separate state machines, so both play on their own, and the IK layer sits at
    // index 1, which tells its callback apart from one for the base layer.
    return R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0, "ikPass": false},
                                           {"name": "Top", "stateMachine": 1, "weight": 1, "ikPass": true}],
      "stateMachines": [
        {"name": "Base", "defaultState": "Hold", "states": [{"name": "Hold", "loop": true, "motion": {"clip": "hold"}}]},
        {"name": "Top", "defaultState": "Hold", "states": [{"name": "Hold", "loop": true, "motion": {"clip": "hold"}}]}]})";
}

// Rebuilds the generated avatar as real game objects, then lets Play put an Animator on the root.
// The transforms and the avatar come from the same JSON, so a node index of the avatar is also an
// index into m_Nodes.
class AnimatorHumanPassTest : public AnimatorTest
{
protected:
    void SetUp() override
    {
        AnimatorTest::SetUp();
        AnimatorIKProbe::s_Layers.clear();
        AnimatorIKProbe::s_ForearmZ.clear();
        AnimatorIKProbe::s_Forearm = nullptr;
        dozidad::animation::InitializeClipMuscleCurves();
        // The humanoid's transforms, named and placed as the generated avatar's nodes.
        const nlohmann::json avatar = nlohmann::json::parse(animator_data::HumanoidAvatarJson());
        const nlohmann::json& nodes = avatar.at("nodes");
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            const nlohmann::json& node = nodes[i];
            // The root object is called "Humanoid" whatever its node is called; m_Bones still
            // files it under the node's own name.
            GameObject& object = MakeGameObject(i == 0 ? "Humanoid" : node.at("name").get<std::string>().c_str());
            Transform* transform = static_cast<Transform*>(object.GetTransformComponent());
            if (i == 0)
                m_Humanoid = &object;
            else
            {
                // The parent is looked up by index among the transforms made so far, without a
                // bounds check, so the JSON has to list a parent before its children.
                transform->SetParent(m_Nodes[node.at("parent").get<size_t>()]);
                const nlohmann::json& p = node.at("position");
                transform->SetLocalPosition(Vector3f(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
            }
            m_Nodes.push_back(transform);
            m_Bones[node.at("name").get<std::string>()] = transform;
        }
        m_Avatar = &MakeAvatar(avatar.dump(), "Humanoid");
        // A fatal failure here keeps the test body from running, so the tests may take a human
        // avatar for granted.
        ASSERT_TRUE(m_Avatar->IsHuman());
    }

    void TearDown() override
    {
        // The static would otherwise go on pointing at a transform of a test that has ended.
        AnimatorIKProbe::s_Forearm = nullptr;
        AnimatorTest::TearDown();
    }

    // Makes a looping pose out of constant curves: the values become the clip "hold", the
    // controller plays it, and the Animator goes on the humanoid's root with the fixture's avatar.
    Animator& Play(const std::string& controller, const std::vector<std::pair<const char*, float>>& curves)
    {
        std::vector<std::string> streamed;
        const std::string names = HeldCurves(curves, streamed);
        AnimationClip& clip = MakeAnimatorClip("hold", streamed, "[]", names);
        return AddAnimator(&MakeController(controller, {&clip}), m_Avatar, true, m_Humanoid);
    }

    GameObject* m_Humanoid = nullptr;
    Avatar* m_Avatar = nullptr;
    // By avatar node, and by node name.
    std::vector<Transform*> m_Nodes;
    std::map<std::string, Transform*> m_Bones;
};
}

TEST_F(AnimatorHumanPassTest, AForearmStretchMuscleTurnsTheLowerArm)
{
    Play(OneLayer(), {{"Left Forearm Stretch", 0.5f}});
    RunFrames(0.3);
    // Half of the one-radian limit about the bone's z.
    const Quaternionf q = m_Bones.at("LeftLowerArm")->GetLocalRotation();
    // q and -q are the same rotation. The sign brings w to the positive side, so the components
    // can be compared one by one.
    const float sign = q.w < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(sign * q.x, 0.0f, 1e-5f);
    EXPECT_NEAR(sign * q.y, 0.0f, 1e-5f);
    // Muscle 0.5 of a one-radian limit is a turn of 0.5 rad, and a quaternion holds half the
    // angle: sin(0.25) = 0.247404 here and cos(0.25) = 0.968912 for w.
    EXPECT_NEAR(sign * q.z, 0.247404f, 1e-5f);
    EXPECT_NEAR(sign * q.w, 0.968912f, 1e-5f);
    const Quaternionf other = m_Bones.at("RightLowerArm")->GetLocalRotation();
    EXPECT_NEAR(std::fabs(other.w), 1.0f, 1e-5f) << "the other arm keeps its default rotation";
}

TEST_F(AnimatorHumanPassTest, AZeroMusclePoseStandsItsCentreOfMassAtTheBodyRoot)
{
    // All muscles are left out, so they stay at zero; the clip gives a body position and an
    // identity body rotation through RootQ.w.
    Animator& animator = Play(OneLayer(), {{"RootT.x", 0.1f}, {"RootT.y", 0.9f}, {"RootT.z", 0.2f}, {"RootQ.w", 1.0f}});
    RunFrames(0.3);
    const AnimatorRuntimeData& data = animator.GetRuntimeData();
    const dozidad::AvatarConstant& constant = *data.avatarConstant;
    const dozidad::Human& human = *constant.m_Human;
    // The human bones' world placements as the transforms now hold them.
    dozidad::memory::ChainedAllocator allocator{1 << 14};
    dozidad::SkeletonPose* global = dozidad::CreateSkeletonPose(*human.m_Skeleton, allocator);
    ASSERT_NE(global, nullptr);
    // The loop below uses avatar node indices on m_Nodes, which holds only while both have the
    // same length and order.
    ASSERT_EQ(constant.m_AvatarSkeleton->m_Count, m_Nodes.size());
    for (uint32_t i = 0; i < human.m_Skeleton->m_Count; ++i)
    {
        // The human skeleton numbers its bones in its own way; this array leads from a human bone
        // to its avatar node, and so to the transform.
        const int32_t node = constant.m_HumanSkeletonIndexArray[i];
        ASSERT_GE(node, 0);
        ASSERT_LT(static_cast<size_t>(node), m_Nodes.size());
        Transform* transform = m_Nodes[static_cast<size_t>(node)];
        const Vector3f p = transform->GetPosition();
        const Quaternionf q = transform->GetRotation();
        // World position and rotation are copied with a scale of one, so the centre of mass below
        // is worked out from what the transforms hold, not from the animator's own buffers.
        global->m_X[i] = dozidad::xform{dozidad::float4{p.x, p.y, p.z, 0.0f}, dozidad::float4{q.x, q.y, q.z, q.w},
                                        dozidad::float4{1.0f, 1.0f, 1.0f, 1.0f}};
    }
    const dozidad::human::HumanPose& pose = *data.avatarOutput->m_BaseHumanPose;
    dozidad::xform root = pose.m_RootX;
    // The pose keeps the body position in units of the human's scale. Multiplying gives world
    // lengths: a height of 0.9 becomes 0.9 * m_Scale.
    root.t = dozidad::float4{root.t.x * human.m_Scale, root.t.y * human.m_Scale, root.t.z * human.m_Scale, 0.0f};
    // The body root is relative to the avatar, so it is placed by the avatar's own transform
    // before it is compared with a world-space centre.
    const dozidad::xform expected = dozidad::Compose(data.avatarMemory->m_AvatarX, root);
    const dozidad::float4 centre = dozidad::human::ComputeCenterOfMass(human, *global);
    EXPECT_NEAR(centre.x, expected.t.x, 1e-4f);
    EXPECT_NEAR(centre.y, expected.t.y, 1e-4f);
    EXPECT_NEAR(centre.z, expected.t.z, 1e-4f);
    EXPECT_NEAR(root.t.y, 0.9f * human.m_Scale, 1e-4f) << "the clip's body height reached the pose";
}

TEST_F(AnimatorHumanPassTest, OnAnimatorIKComesOncePerIKLayerAfterThePoseWasWritten)
{
    Play(TwoLayersIKOnTop(), {{"Left Forearm Stretch", 0.5f}});
    ASSERT_NE(AddScript(*m_Humanoid, ScriptClassOf<AnimatorIKProbe>()), nullptr);
    // Has to be set before the frames run, or the probe would log zeros in place of the forearm's
    // rotation.
    AnimatorIKProbe::s_Forearm = m_Bones.at("LeftLowerArm");
    RunFrames(0.3);
    // 0.3 seconds run as three frames of 0.1, each giving one call for layer 1. Layer 0 has its IK
    // pass off and must not appear.
    ASSERT_EQ(AnimatorIKProbe::s_Layers, (std::vector<int>{1, 1, 1}));
    for (float z : AnimatorIKProbe::s_ForearmZ)
        EXPECT_NEAR(std::fabs(z), 0.247404f, 1e-5f) << "the animated pose is on the transforms at the callback";
}
}

namespace animator_test
{
TEST_F(AnimatorHumanPassTest, HumanoidRootMotionMovesTheObjectByTheScaledMotion)
{
    // The motion curves carry the object forward at one unit a second, turned to face +x.
    std::vector<std::string> streamed = {Flat(0.0f), Flat(0.0f), Ramp(1.0f), Flat(0.0f), Flat(0.0f), Flat(0.0f),
                                         Flat(1.0f), Flat(0.9f), Flat(1.0f)};
    // The numbers are positions in streamed: MotionT.z is the ramp at 2, MotionQ.w the constant 1
    // at 6, and RootT.y the body height at 8 minus 1, that is 7.
    const std::string names = R"({"MotionT.x": 0, "MotionT.y": 1, "MotionT.z": 2, "MotionQ.x": 3, "MotionQ.y": 4,
                                  "MotionQ.z": 5, "MotionQ.w": 6, "RootT.y": 7, "RootQ.w": 8})";
    AnimationClip& clip = MakeAnimatorClip("hold", streamed, "[]", names);
    Transform* object = m_Nodes[0];
    // A quarter turn about y: the half angle is 45 degrees, so y and w are both about 0.7071, and
    // local +z points along world +x.
    object->SetRotation(Quaternionf(0.0f, std::sin(0.25f * 3.14159265f), 0.0f, std::cos(0.25f * 3.14159265f)));
    // A human twice the generated one's size covers twice the distance.
    nlohmann::json description = nlohmann::json::parse(animator_data::HumanoidAvatarJson());
    description["humanSettings"] = {{"scale", 2.0f}};
    Avatar& tall = MakeAvatar(description.dump(), "Tall");
    Animator& animator = AddAnimator(&MakeController(OneLayer(), {&clip}), &tall, true, m_Humanoid);
    animator.SetApplyRootMotion(true);
    // Builds the runtime data now, so that the scale can be read from the avatar constant before a
    // frame has run.
    ASSERT_TRUE(animator.PrepareForUpdate());
    const float scale = animator.GetRuntimeData().avatarConstant->m_Human->m_Scale;
    ASSERT_EQ(scale, 2.0f);
    RunFrames(0.5);
    const Vector3f position = object->GetPosition();
    // One unit a second for 0.5 seconds is 0.5, times the scale of 2 gives 1.0 along x. Motion
    // without the scale would stop at 0.5, and without the object's rotation it would show up in
    // z.
    EXPECT_NEAR(position.x, 0.5f * scale, 1e-3f);
    // The body height of 0.9 belongs to the pose; it must not lift the object.
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(animator.GetDeltaPosition().x, 0.1f * scale, 1e-3f) << "one frame's world delta";
}
}
