// The fixture of the Animator tests: a loaded scene "Mover" with "hip" and "hip/leg" (all at the
// origin), frames through the player loop on a manual clock, animator controllers built from
// JSON by the animator data builder with clips compiled from keyed curves, and an Animator added
// to the Mover.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/Avatar.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace animator_test
{
using SceneFileDescription::ComponentEntry;
using SceneFileDescription::Json;

// The ids run on from 1, so the Mover is 1 and the leg's transform is 6. MoverScene uses them both
// to name each object and to refer to it, and Loaded looks the objects up by the same numbers. An
// object added by a test needs an id outside this range, such as the 7 used in
// ALoadedAnimatorReadsItsSettings.
enum : LocalIdentifierInFile
{
    kMover = 1,
    kMoverTransform,
    kHip,
    kHipTransform,
    kLeg,
    kLegTransform,
};

inline Json MoverScene()
{
    Json description;
    description["types"] = Json::array();
    Json& objects = description["objects"] = Json::array();
    objects.push_back(
        SceneFileDescription::GameObjectObject(kMover, "Mover", Json::array({ComponentEntry(4, kMoverTransform)})));
    // The hierarchy is written from both ends and the two must agree: this line lists the hip's
    // transform as a child, and the hip's own entry names kMoverTransform as its parent. The
    // Mover's parent is 0, which makes it the root.
    objects.push_back(SceneFileDescription::TransformObject(kMoverTransform, kMover, {kHipTransform}, 0));
    objects.push_back(SceneFileDescription::GameObjectObject(kHip, "hip", Json::array({ComponentEntry(4, kHipTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kHipTransform, kHip, {kLegTransform}, kMoverTransform));
    objects.push_back(SceneFileDescription::GameObjectObject(kLeg, "leg", Json::array({ComponentEntry(4, kLegTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kLegTransform, kLeg, {}, kHipTransform));
    return description;
}

// One streamed curve of [time, value, in slope, out slope] keys.
inline std::string Curve(std::initializer_list<std::array<float, 4>> keys)
{
    std::string text = "{\"keys\": [";
    bool first = true;
    for (const auto& key : keys)
    {
        // std::to_string writes six decimals, so a value as small as 0.0000001 arrives as zero.
        // The flag puts the comma before every key but the first.
        text += (first ? "[" : ",[") + std::to_string(key[0]) + "," + std::to_string(key[1]) + "," +
                std::to_string(key[2]) + "," + std::to_string(key[3]) + "]";
        first = false;
    }
    return text + "]}";
}

// A curve from 0 to `to` over one second, linear.
inline std::string Ramp(float to)
{
    // The rise takes one second, so the slope equals the end value. Ramp(1) has the keys (0, 0)
    // and (1, 1), both with slope 1, and reads 0.5 at half a second.
    return Curve({{0.0f, 0.0f, to, to}, {1.0f, to, to, to}});
}

// Holds one value for the whole second with zero slopes. The tests use it for the y and z of a
// position, because a position binding takes three curves.
inline std::string Flat(float value)
{
    return Curve({{0.0f, value, 0.0f, 0.0f}, {1.0f, value, 0.0f, 0.0f}});
}

// Each test starts from a scene written and loaded afresh. The Make functions create the assets,
// and AddAnimator joins them to an object of the scene.
class AnimatorTest : public AnimationTests::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        Json description = Scene();
        std::string error;
        // Expansion has to come before writing: it fills in the type descriptions and the fields
        // the scene left out. A failed ASSERT here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
        m_FirstID = SceneFileDescription::LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
        m_Mover = dynamic_cast<Transform*>(Loaded(kMoverTransform));
        m_HipTransform = dynamic_cast<Transform*>(Loaded(kHipTransform));
        m_LegTransform = dynamic_cast<Transform*>(Loaded(kLegTransform));
        ASSERT_TRUE(m_Mover != nullptr && m_HipTransform != nullptr && m_LegTransform != nullptr);
    }

    void TearDown() override
    {
        // The Mover normally carries the Animator, so it is destroyed before the controllers and
        // avatars that the Animator uses.
        if (Object* mover = Loaded(kMover))
            SceneFileDescription::DestroySceneObjects({mover});
        SceneFileDescription::CloseSceneFile(m_Path);
        // The assets go in reverse order of creation. They are looked up by id, so one that a test
        // has already destroyed is passed over.
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        {
            if (Object* asset = FindObjectInMap(*it))
                DestroySingleObject(asset);
        }
        AnimationTest::TearDown();
    }

    // The scene the test loads: the Mover, hip and leg; a test of damaged data changes it.
    virtual Json Scene() const { return MoverScene(); }
    // Finds objects of the scene loaded by SetUp only, since it searches from m_FirstID. A test
    // that loads a second file has to keep that file's own first id.
    Object* Loaded(LocalIdentifierInFile localID) { return SceneFileDescription::SceneObject(m_FirstID, localID); }
    GameObject& MoverObject() { return *m_Mover->GetGameObject(); }

    // An animator clip of streamed curves with their bindings, looping over one second; curves
    // names clip-muscle curves by their clip curve index ({"MotionT.z": 3}).
    AnimationClip& MakeAnimatorClip(const char* name, const std::vector<std::string>& curves, const std::string& bindings,
                                    const std::string& muscleCurves = "{}", bool loop = true)
    {
        std::string streamed;
        for (size_t i = 0; i < curves.size(); ++i)
            streamed += (i == 0 ? "" : ",") + curves[i];
        const std::string json = "{\"clip\": {\"streamed\": [" + streamed + "]}, \"bindings\": " + bindings +
                                 ", \"curves\": " + muscleCurves + ", \"startTime\": 0, \"stopTime\": 1, \"loopTime\": " +
                                 (loop ? "true" : "false") + "}";
        AnimationClip& clip = MakeClip(name);
        std::vector<GenericBinding> generic;
        std::string error;
        // The constant is built in the clip's own allocator, and the same clip receives it below
        // through SetMuscleClip.
        dozidad::animation::ClipMuscleConstant* muscle =
            animator_data::BuildMuscleClip(json, clip.GetClipAllocator(), generic, error);
        // An ASSERT can't be used in a function that returns a value. The failure is recorded
        // here, and the check below returns the clip without muscle data.
        EXPECT_NE(muscle, nullptr) << error;
        if (muscle == nullptr)
            return clip;
        clip.SetAnimationType(2);
        clip.GetBindingConstant().genericBindings = generic;
        clip.SetMuscleClip(muscle, 1);
        return clip;
    }

    // The controller of the text; its leaves' clips are found by name among the clips given.
    AnimatorController& MakeController(const std::string& json, const std::vector<AnimationClip*>& clips)
    {
        AnimatorController* controller = CreateObjectOfType<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        std::vector<std::string> names;
        std::string error;
        EXPECT_TRUE(animator_data::BuildControllerConstant(json, controller->GetConstantOwner(), names, error)) << error;
        for (const std::string& name : names)
        {
            // The clip list follows the order of the names the builder gave. A name without a clip
            // still adds an empty entry, which keeps later clips in their places. If two clips
            // share a name, the last one given is taken.
            AnimationClip* found = nullptr;
            for (AnimationClip* clip : clips)
                found = std::string(clip->GetName()) == name ? clip : found;
            controller->GetClipList().push_back(PPtr<AnimationClip>(found));
        }
        // Runs last, when both the constant and the clip list are in place.
        controller->AwakeFromLoad(kAwakeDefault);
        return *controller;
    }

    // The default name matters to tests that compare console messages, since the avatar's name
    // appears in them as "Avatar(Rig)".
    Avatar& MakeAvatar(const std::string& json, const char* name = "Rig")
    {
        Avatar* avatar = CreateObjectOfType<Avatar>();
        m_Assets.push_back(avatar->GetInstanceID());
        avatar->SetName(name);
        std::string error;
        EXPECT_TRUE(animator_data::BuildAvatarConstant(json, avatar->GetConstantOwner(), error)) << error;
        return *avatar;
    }

    // An Animator on the Mover playing the controller (and the avatar, when given).
    Animator& AddAnimator(AnimatorController* controller, Avatar* avatar = nullptr, bool hasTransformHierarchy = true,
                          GameObject* on = nullptr)
    {
        std::string error;
        Component* component = AddComponent(on != nullptr ? *on : MoverObject(), Animator::kClassID, nullptr, &error);
        EXPECT_EQ(error, "");
        Animator& animator = *static_cast<Animator*>(component);
        // The hierarchy flag and the avatar are set before the controller, so they are already in
        // place when the controller arrives. A null controller is allowed and leaves the Animator
        // unregistered.
        animator.SetHasTransformHierarchy(hasTransformHierarchy);
        if (avatar != nullptr)
            animator.SetAvatar(avatar);
        animator.SetRuntimeAnimatorController(controller);
        return animator;
    }

    TemporaryFolder m_Folder;
    // Built from m_Folder. Members are initialised in the order of their declaration, so m_Folder
    // must stay declared above this one.
    std::string m_Path = m_Folder / "level0";
    InstanceID m_FirstID = 0;
    Transform* m_Mover = nullptr;
    Transform* m_HipTransform = nullptr;
    Transform* m_LegTransform = nullptr;
    std::vector<InstanceID> m_Assets;
};

// "Walk" loops a clip moving hip/leg's local x from 0 to 1 in a second.
inline const char* WalkController()
{
    // Both states name the clip "walk", so a test has to give MakeController a clip of exactly
    // that name. The layer refers to its state machine by index, here 0.
    return R"({
  "parameters": [{"name": "Flag", "type": "bool"}, {"name": "Count", "type": "int"}, {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk",
                     "states": [{"name": "Walk", "loop": true, "motion": {"clip": "walk"}},
                                {"name": "Idle", "motion": {"clip": "walk"}}]}]
})";
}

// Hashes the whole path without its terminator. A bone is known by its path below the root, so the
// leg is "hip/leg" and not "leg".
inline uint32_t Hash(const char* text)
{
    return AnimatorStringToHash(text, std::strlen(text));
}

// One binding for three curves, taken as x, y and z. The path starts below the object that carries
// the Animator.
inline const char* LegPositionBinding()
{
    return R"([{"path": "hip/leg", "attribute": "position"}])";
}
}
