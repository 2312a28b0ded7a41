// Animator clips for the binding tests: muscle clips with generic bindings built by the animator
// data builder into the clip's own allocator, and the text of such a clip whose curves are
// one-key streamed curves (animated) followed by constants; the scene they animate, "Mover"
// with "hip" at (1, 2, 3) and "hip/leg" at (0, 1, 0).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace dozidad_test
{
// bindings: the JSON array text of the clip's bindings, in curve order.
inline std::string AnimatorClipJson(const std::string& bindings, const std::vector<float>& animated,
                                    const std::vector<float>& constants = {}, const std::string& muscleCurves = "[]")
{
    std::string streamed;
    for (size_t i = 0; i < animated.size(); ++i)
        streamed += (i == 0 ? "" : ",") + std::string("{\"keys\": [[0,") + std::to_string(animated[i]) + ",0,0]]}";
    std::string constantText;
    for (size_t i = 0; i < constants.size(); ++i)
        constantText += (i == 0 ? "" : ",") + std::to_string(constants[i]);
    return "{\"clip\": {\"streamed\": [" + streamed + "], \"constants\": [" + constantText +
           "]}, \"bindings\": " + bindings + ", \"muscleCurves\": " + muscleCurves + "}";
}

// Gives the clip the muscle clip and bindings of the text, as an animator clip.
inline void SetAnimatorClip(AnimationClip& clip, const std::string& json)
{
    std::vector<GenericBinding> bindings;
    std::string error;
    dozidad::animation::ClipMuscleConstant* muscle =
        animator_data::BuildMuscleClip(json, clip.GetClipAllocator(), bindings, error);
    ASSERT_NE(muscle, nullptr) << error;
    clip.SetAnimationType(2);
    clip.GetBindingConstant().genericBindings = bindings;
    clip.SetMuscleClip(muscle, 1);
}

// The local identifiers of the scene's objects.
enum : LocalIdentifierInFile
{
    kMover = 1,
    kMoverTransform,
    kHip,
    kHipTransform,
    kLeg,
    kLegTransform,
};

inline SceneFileDescription::Json MoverScene()
{
    using SceneFileDescription::ComponentEntry;
    using SceneFileDescription::Json;
    using SceneFileDescription::Vector3Value;
    Json description;
    description["types"] = Json::array();
    Json& objects = description["objects"] = Json::array();
    objects.push_back(
        SceneFileDescription::GameObjectObject(kMover, "Mover", Json::array({ComponentEntry(4, kMoverTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kMoverTransform, kMover, {kHipTransform}, 0));
    objects.push_back(SceneFileDescription::GameObjectObject(kHip, "hip", Json::array({ComponentEntry(4, kHipTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kHipTransform, kHip, {kLegTransform}, kMoverTransform,
                                                            SceneFileDescription::IdentityRotation(),
                                                            Vector3Value(1, 2, 3)));
    objects.push_back(SceneFileDescription::GameObjectObject(kLeg, "leg", Json::array({ComponentEntry(4, kLegTransform)})));
    objects.push_back(SceneFileDescription::TransformObject(kLegTransform, kLeg, {}, kHipTransform,
                                                            SceneFileDescription::IdentityRotation(),
                                                            Vector3Value(0, 1, 0)));
    return description;
}

// Writes the Mover scene to path and loads it; firstID is its first object's instance id.
inline void LoadMoverScene(const std::string& path, InstanceID& firstID)
{
    SceneFileDescription::Json description = MoverScene();
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    firstID = SceneFileDescription::LoadSceneFile(path);
    ASSERT_NE(firstID, 0);
}
}
