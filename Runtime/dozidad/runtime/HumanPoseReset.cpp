/*
 * Overwrites an existing pose record field by field with neutral values, so whatever it held
 * before is gone. The whole-body reset passes both hands to the hand reset, which keeps a hand's
 * neutral values defined in one place.
 */
#include "Runtime/dozidad/runtime/HumanPoseReset.h"

namespace dozidad
{
namespace hand
{
void ResetHandPose(human::HandPose& pose)
{
    pose.m_GrabX = xform();
    for (float& muscle : pose.m_DoFArray.data)
        muscle = 0.0f;
    pose.m_Override = 0.0f;
    pose.m_CloseOpen = 0.0f;
    pose.m_InOut = 0.0f;
    pose.m_Grab = 0.0f;
}
}

namespace human
{
void ResetHumanPose(HumanPose& pose)
{
    pose.m_RootX = xform();
    pose.m_LookAtPosition = float4{0, 0, 0, 0};
    pose.m_LookAtWeight = float4{0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray.data)
    {
        goal.m_X = xform();
        goal.m_WeightT = 0.0f;
        goal.m_WeightR = 0.0f;
    }
    hand::ResetHandPose(pose.m_LeftHandPose);
    hand::ResetHandPose(pose.m_RightHandPose);
    for (float& muscle : pose.m_DoFArray.data)
        muscle = 0.0f;
}
}
}
