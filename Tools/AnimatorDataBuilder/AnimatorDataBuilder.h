// Builds the animator's constants from readable JSON: a controller constant (parameters,
// layers, state machines with states, transitions, conditions and 1D/2D blend trees), an
// avatar constant (a skeleton of named nodes with their default pose, an optional human bone
// table, a root-motion bone) and a muscle clip (keyed curves compiled to streamed cubics,
// dense frames, constants; with its clip-muscle curves and loop settings). Each goes into the
// owner or allocator given and is written by the engine's binary write transfer. Errors name the offending entry and build nothing.
// Uses the animator runtime records and nlohmann-json.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/modules/IAnimationBinding.h"
#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"
#include "Runtime/dozidad/runtime/ConstantOwner.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"

namespace animator_data
{
using ControllerOwner = dozidad::ConstantOwner<dozidad::ControllerConstant>;
using AvatarOwner = dozidad::ConstantOwner<dozidad::AvatarConstant>;

// The owner must be empty. The constant's ids and their strings go into its m_TOS; clip names
// of the leaves, in leaf order, go to clipNames (the controller's flat clip list).
bool BuildControllerConstant(const std::string& jsonText, ControllerOwner& owner, std::vector<std::string>& clipNames,
                             std::string& error);
bool BuildAvatarConstant(const std::string& jsonText, AvatarOwner& owner, std::string& error);
// The clip in the allocator; null with an error on bad input.
dozidad::animation::Clip* BuildClip(const std::string& jsonText, dozidad::memory::Allocator& allocator,
                                    std::string& error);
// A muscle clip: "clip" (as BuildClip takes it), "curves" (clip-muscle curve name to the clip's
// curve index), "muscleCurves" ([muscle index, curve] pairs for the index table) and the time
// range and loop settings ("startTime", "stopTime", "cycleOffset", "level",
// "orientationOffsetY", "loopTime", "loopBlend", "loopBlendOrientation", ...). The start and stop
// transforms and each curve's start and stop values are sampled from the clip. Null with an
// error on bad input.
dozidad::animation::ClipMuscleConstant* BuildMuscleClip(const std::string& jsonText,
                                                        dozidad::memory::Allocator& allocator, std::string& error);
// The same with the clip's generic bindings, one per entry of "bindings" in curve order:
// {"path": "hip/leg" (hashed; "" the root), "classID" (default 4), "attribute": "position" |
// "rotation" | "scale" for transforms, else a field path (hashed) or a number, "script",
// "customType", "reference"}. A position or scale takes 3 curves, a rotation 4, anything else 1.
dozidad::animation::ClipMuscleConstant* BuildMuscleClip(const std::string& jsonText,
                                                        dozidad::memory::Allocator& allocator,
                                                        std::vector<GenericBinding>& bindings, std::string& error);

// The binary form of an owner's size field, constant and m_TOS, as the asset writes them.
std::vector<uint8_t> WriteControllerConstant(ControllerOwner& owner);
std::vector<uint8_t> WriteAvatarConstant(AvatarOwner& owner);
// The owner read from that form; false when the read failed.
bool ReadControllerConstant(const uint8_t* bytes, size_t size, ControllerOwner& owner);
bool ReadAvatarConstant(const uint8_t* bytes, size_t size, AvatarOwner& owner);
}
