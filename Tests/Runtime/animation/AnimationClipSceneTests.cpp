// A clip stored in a scene file, end to end: the serialized-file writer lays out root, hip and
// leg with an Animation that plays automatically and the leg clip; the persistent manager loads
// it and the player loop animates the leg. AddClip's copies carry the stored clip whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace AnimationTests
{
namespace
{
using SceneFileDescription::ComponentEntry;
using SceneFileDescription::Json;
using SceneFileDescription::Reference;
using SceneFileDescription::Vector3Value;

// Ids local to the scene file, by which the stored objects refer to one another. They start at 1
// because the scene uses 0 for "no object": the root's missing parent and the event's empty
// reference.
enum : LocalIdentifierInFile
{
    kRoot = 1,
    kRootTransform,
    kHip,
    kHipTransform,
    kLeg,
    kLegTransform,
    kAnimation,
    kClip,
};

// A key with flat slopes on both sides. Between two such keys the curve eases in and out and
// passes the mean of both values at half time.
Json Key(float time, float x)
{
    return Json{{"time", time},
                {"value", Vector3Value(x, 0, 0)},
                {"inSlope", Vector3Value(0, 0, 0)},
                {"outSlope", Vector3Value(0, 0, 0)}};
}

// Describes the scene as the writer's input. The hierarchy is stored from both ends: a transform
// lists its children's ids and also names its parent, so a changed link must be changed in two
// places.
Json LegScene()
{
    Json description;
    description["types"] = Json::array();
    // The reference points into description, so the objects pushed below end up in the returned
    // value.
    Json& objects = description["objects"] = Json::array();
    objects.push_back(SceneFileDescription::GameObjectObject(
        kRoot, "root", Json::array({ComponentEntry(4, kRootTransform), ComponentEntry(111, kAnimation)})));
    objects.push_back(SceneFileDescription::TransformObject(kRootTransform, kRoot, {kHipTransform}, 0));
    objects.push_back(SceneFileDescription::GameObjectObject(kHip, "hip", Json::array({ComponentEntry(4, kHipTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kHipTransform, kHip, {kLegTransform}, kRootTransform));
    objects.push_back(SceneFileDescription::GameObjectObject(kLeg, "leg", Json::array({ComponentEntry(4, kLegTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kLegTransform, kLeg, {}, kHipTransform));
    // The clip is named both as the default clip and in the clip list. With automatic play on, the
    // test needs no call to Play.
    objects.push_back(Json{{"localID", kAnimation},
                           {"class", "Animation"},
                           {"fields",
                            {{"m_GameObject", Reference(kRoot)},
                             {"m_Enabled", 1},
                             {"m_Animation", Reference(kClip)},
                             {"m_Animations", Json::array({Reference(kClip)})},
                             {"m_PlayAutomatically", true}}}});
    // The leg's x from 0 to 10 over a second, sampled at 30 frames a second, with one event.
    Json curve = {{"curve", {{"m_Curve", Json::array({Key(0, 0), Key(1, 10)})}, {"m_PreInfinity", 2}, {"m_PostInfinity", 2}}},
                  {"path", "hip/leg"}};
    // The event lies at 0.25 s, inside the first 15 frames (0.5 s at 30 a second) that the test
    // later cuts out, so the cut clip must keep it.
    Json event = {{"time", 0.25f},      {"functionName", "Hit"}, {"data", ""}, {"objectReferenceParameter", Reference(0)},
                  {"floatParameter", 0}, {"intParameter", 0},     {"messageOptions", 0}};
    // The rate of 30 differs from the 60 a new clip has, so reading back 30 shows that the stored
    // value was loaded.
    objects.push_back(Json{{"localID", kClip},
                           {"class", "AnimationClip"},
                           {"fields",
                            {{"m_Name", "walk"},
                             {"m_AnimationType", 1},
                             {"m_PositionCurves", Json::array({curve})},
                             {"m_SampleRate", 30},
                             {"m_Events", Json::array({event})}}}});
    return description;
}

class AnimationClipSceneTest : public AnimationTest
{
protected:
    // Runs after a failed assertion too. The copies made by AddClip are not part of the file, so
    // they are destroyed by pointer next to the loaded objects.
    void TearDown() override
    {
        // The hip and the leg go with the root.
        std::vector<Object*> objects{Loaded(kRoot), Loaded(kClip)};
        for (AnimationClip* copy : m_Copies)
            objects.push_back(copy);
        SceneFileDescription::DestroySceneObjects(objects);
        // The file is closed once its objects are gone and while the folder still exists, as the
        // fixture's members outlive TearDown.
        SceneFileDescription::CloseSceneFile(m_Path);
        AnimationTest::TearDown();
    }

    // Turns a file-local id into the loaded object, counting from m_FirstID, so it is of use only
    // after the test has set that.
    Object* Loaded(LocalIdentifierInFile localID) { return SceneFileDescription::SceneObject(m_FirstID, localID); }

    TemporaryFolder m_Folder;
    // Built from m_Folder, which must therefore stay declared before it: members are initialized
    // in declaration order.
    std::string m_Path = m_Folder / "level0";
    // Zero until the scene is loaded; the test also takes zero from the loader as a failure.
    InstanceID m_FirstID = 0;
    // Clips that TearDown has to destroy besides the loaded ones.
    std::vector<AnimationClip*> m_Copies;
};

TEST_F(AnimationClipSceneTest, AStoredClipPlaysOnTheLoadedHierarchy)
{
    Json description = LegScene();
    std::string error;
    // Expansion works on the same description that the writer takes, so it has to come before the
    // write.
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
    m_FirstID = SceneFileDescription::LoadSceneFile(m_Path);
    ASSERT_NE(m_FirstID, 0);
    // The cast gives null both for an object that was not found and for one of another class, so
    // one assertion covers both cases.
    auto* leg = dynamic_cast<Transform*>(Loaded(kLegTransform));
    auto* animation = dynamic_cast<Animation*>(Loaded(kAnimation));
    auto* clip = dynamic_cast<AnimationClip*>(Loaded(kClip));
    ASSERT_TRUE(leg != nullptr && animation != nullptr && clip != nullptr);
    EXPECT_STREQ(clip->GetName(), "walk");
    EXPECT_EQ(clip->GetSampleRate(), 30.0f);

    RunFrames(0.5);
    // Halfway between the keys (0, 0) and (1, 10) with flat slopes x is 5. This also shows that
    // "hip/leg" was resolved from the object that holds the Animation.
    EXPECT_NEAR(leg->GetLocalPosition().x, 5.0f, 1e-4f);

    // A frame range of the stored clip keeps its events and sample rate.
    animation->AddClip(clip, "part", 0, 15, false);
    // The copy is looked up by name in the component's clip list, where a reference may resolve to
    // null.
    AnimationClip* part = nullptr;
    for (const PPtr<AnimationClip>& reference : animation->GetClipList())
        if (reference.Get() != nullptr && std::string(reference->GetName()) == "part")
            part = reference.Get();
    ASSERT_NE(part, nullptr);
    // Registered before the next assertions, because a failing ASSERT leaves the test at once and
    // TearDown must still find the copy.
    m_Copies.push_back(part);
    EXPECT_EQ(part->GetSampleRate(), 30.0f);
    ASSERT_EQ(part->GetEvents().size(), 1u);
    EXPECT_EQ(part->GetEvents()[0].functionName, "Hit");
    ASSERT_EQ(part->GetPositionCurves().size(), 1u);
    // The cut at frame 15 is 0.5 s, between the two stored keys, so the copy's last key is a new
    // one with the interpolated value 5.
    EXPECT_FLOAT_EQ(part->GetPositionCurves()[0].curve.m_Curve.back().value.x, 5.0f);
}
}
}
