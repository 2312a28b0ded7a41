// Animator clips for the binding tests: muscle clips with generic bindings built by the animator
// data builder into the clip's own allocator, and the text of such a clip whose curves are
// one-key streamed curves (animated) followed by constants.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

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
}
