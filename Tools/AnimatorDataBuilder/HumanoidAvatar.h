// A generated humanoid avatar for tests and benchmarks: a root node with the 24 human bones and the
// 30 finger bones under "Hips" (nodes named as the bones, the finger bones as "Left Thumb Proximal"
// and so on), standing along y with its right side towards +x, so that its body rotation is the
// identity. Every bone but the hips has Axes with identity pre- and post-rotations, positive signs,
// limits of -1 and +1 rad and the length of the bone it leads to; optional bones can be left out,
// their children then hang from the bone above. Uses the avatar builder.
#pragma once

#include <string>
#include <vector>

#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_data
{
struct HumanoidOptions
{
    // Human bones the avatar lacks; only optional bones (chest, neck, shoulders, toes, eyes, jaw).
    std::vector<int> omittedBones;
    uint32_t axesType = 1;
    bool fingers = true;
};

// The avatar description BuildAvatarConstant takes.
std::string HumanoidAvatarJson(const HumanoidOptions& options = {});
bool BuildHumanoidAvatar(AvatarOwner& owner, const HumanoidOptions& options, std::string& error);
}
