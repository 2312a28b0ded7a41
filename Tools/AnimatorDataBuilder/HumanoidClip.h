// A humanoid muscle clip: what BuildMuscleClip makes (curves, settings, start transforms and
// each curve's start and stop values) with the clip's delta pose, its pose at the start
// relative to its pose at the stop (root and goals as transforms, muscles as differences),
// which the loop pose spreads over the cycle. Uses the muscle clip builder and the pose algebra.
#pragma once

#include <string>

#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_data
{
dozidad::animation::ClipMuscleConstant* BuildHumanoidClip(const std::string& jsonText,
                                                          dozidad::memory::Allocator& allocator, std::string& error);
}
