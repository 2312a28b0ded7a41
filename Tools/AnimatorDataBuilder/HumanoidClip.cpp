/*
 * Extends BuildMuscleClip's result with a delta pose. The start and stop values of the clip's
 * curves are read into two human poses, and their difference is stored in the constant, which is
 * returned to the caller.
 */
#include "Tools/AnimatorDataBuilder/HumanoidClip.h"

#include <vector>

#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/HumanPoseAlgebra.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"

namespace animator_data
{
using namespace dozidad;

animation::ClipMuscleConstant* BuildHumanoidClip(const std::string& jsonText, memory::Allocator& allocator,
                                                 std::string& error)
{
    animation::ClipMuscleConstant* constant = BuildMuscleClip(jsonText, allocator, error);
    if (constant == nullptr)
        return nullptr;
    const uint32_t count = constant->m_ValueArrayDeltaCount;
    human::HumanPose start, stop;
    human::ResetHumanPose(start);
    human::ResetHumanPose(stop);
    // Reset before the early return, so that a clip without curves still leaves here with a reset
    // delta pose.
    human::ResetHumanPose(constant->m_DeltaPose);
    if (count == 0)
        return constant;
    // The stop values read as start values, so one reader gives both poses.
    std::vector<animation::ValueDelta> stops(count);
    for (uint32_t i = 0; i < count; ++i)
        stops[i] = animation::ValueDelta{constant->m_ValueArrayDelta[i].m_Stop, constant->m_ValueArrayDelta[i].m_Stop};
    animation::HumanPoseFromStartValues(*constant, constant->m_ValueArrayDelta.Get(), count, start);
    animation::HumanPoseFromStartValues(*constant, stops.data(), count, stop);
    // The order of the arguments matters: start comes first, since the result is the start seen
    // from the stop.
    human::SubHumanPose(constant->m_DeltaPose, start, stop);
    return constant;
}
}
