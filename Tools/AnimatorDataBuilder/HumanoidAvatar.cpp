/*
 * Generates a standing humanoid skeleton as JSON text and passes it to BuildAvatarConstant.
 * BodyBones and AddFingers fill one flat list of bones, in which a bone knows its parent by name
 * and its offset from that parent. HumanoidAvatarJson then folds omitted bones into their
 * children, erases them, sorts the rest by depth and only at the end turns parent names into node
 * indices. Because names are the only link until that step, they must stay unique, and a rename
 * has to reach both the bone and its children.
 */
#include "Tools/AnimatorDataBuilder/HumanoidAvatar.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Runtime/dozidad/runtime/HumanNames.h"

namespace animator_data
{
namespace
{
using Json = nlohmann::json;

struct BoneSource
{
    std::string name;
    std::string parent;
    float x, y, z;
    // Length of the bone it leads to, carried in its Axes.
    float length;
};

// The left side; the right side mirrors it in x.
std::vector<BoneSource> BodyBones()
{
    // Offsets are relative to the parent, so heights add up along the chain: Hips at 1.0, Spine at
    // 1.1, Chest at 1.25, Neck at 1.5 and Head at 1.6.
    std::vector<BoneSource> bones = {
        {"Hips", "Root", 0.0f, 1.0f, 0.0f, 0.0f},     {"Spine", "Hips", 0.0f, 0.1f, 0.0f, 0.15f},
        {"Chest", "Spine", 0.0f, 0.15f, 0.0f, 0.25f}, {"Neck", "Chest", 0.0f, 0.25f, 0.0f, 0.1f},
        {"Head", "Neck", 0.0f, 0.1f, 0.0f, 0.1f},     {"Jaw", "Head", 0.0f, 0.02f, 0.05f, 0.05f},
    };
    const std::vector<BoneSource> left = {
        {"LeftUpperLeg", "Hips", -0.1f, -0.05f, 0.0f, 0.45f},
        {"LeftLowerLeg", "LeftUpperLeg", 0.0f, -0.45f, 0.0f, 0.42f},
        {"LeftFoot", "LeftLowerLeg", 0.0f, -0.42f, 0.0f, 0.1f},
        {"LeftToes", "LeftFoot", 0.0f, -0.05f, 0.0866025f, 0.05f},
        {"LeftShoulder", "Chest", -0.05f, 0.2f, 0.0f, 0.1f},
        {"LeftUpperArm", "LeftShoulder", -0.1f, 0.0f, 0.0f, 0.28f},
        {"LeftLowerArm", "LeftUpperArm", -0.28f, 0.0f, 0.0f, 0.25f},
        {"LeftHand", "LeftLowerArm", -0.25f, 0.0f, 0.0f, 0.1f},
        {"LeftEye", "Head", -0.03f, 0.08f, 0.08f, 0.02f},
    };
    for (const BoneSource& bone : left)
    {
        bones.push_back(bone);
        BoneSource right = bone;
        // Only a leading "Left" is swapped: "LeftFoot" becomes "RightFoot", while "Hips", "Chest"
        // and "Head" stay as they are, so both sides hang from the same central bone.
        auto toRight = [](std::string text) { return text.rfind("Left", 0) == 0 ? "Right" + text.substr(4) : text; };
        right.name = toRight(bone.name);
        right.parent = toRight(bone.parent);
        right.x = -bone.x;
        bones.push_back(right);
    }
    return bones;
}

void AddFingers(std::vector<BoneSource>& bones)
{
    const float proximal[dozidad::human::kFingerCount][3] = {{-0.02f, -0.01f, 0.03f},
                                                             {-0.08f, 0.0f, 0.03f},
                                                             {-0.085f, 0.0f, 0.01f},
                                                             {-0.08f, 0.0f, -0.01f},
                                                             {-0.075f, 0.0f, -0.03f}};
    for (int side = 0; side < 2; ++side)
    {
        // The space after the side matters: HumanoidAvatarJson tells finger bones from body bones
        // by a space in the name.
        const std::string prefix = side == 0 ? "Left " : "Right ";
        const float mirror = side == 0 ? 1.0f : -1.0f;
        for (int f = 0; f < dozidad::human::kFingerCount; ++f)
        {
            std::string parent = side == 0 ? "LeftHand" : "RightHand";
            for (int p = 0; p < dozidad::human::kPhalanxCount; ++p)
            {
                const std::string name = prefix + dozidad::hand::FingerName(f) + " " + dozidad::hand::PhalanxName(p);
                const float x = p == 0 ? proximal[f][0] : (p == 1 ? -0.03f : -0.02f);
                const float y = p == 0 ? proximal[f][1] : 0.0f;
                const float z = p == 0 ? proximal[f][2] : 0.0f;
                bones.push_back(BoneSource{name, parent, x * mirror, y, z, p == 0 ? 0.03f : 0.02f});
                parent = name;
            }
        }
    }
}
}

std::string HumanoidAvatarJson(const HumanoidOptions& options)
{
    std::vector<BoneSource> bones = BodyBones();
    if (options.fingers)
        AddFingers(bones);
    auto omitted = [&](const std::string& name) {
        return std::any_of(options.omittedBones.begin(), options.omittedBones.end(),
                           [&](int bone) { return name == dozidad::human::HumanBoneName(bone); });
    };
    // An omitted bone's children hang from its parent, with its offset added to theirs.
    for (size_t g = 0; g < bones.size(); ++g)
    {
        // Working through the list in order also handles omitted neighbours. With Chest and
        // LeftShoulder both omitted, Chest first moves the shoulder to Spine at y 0.2 + 0.15 =
        // 0.35; the shoulder then passes that on, and LeftUpperArm ends under Spine at (-0.15,
        // 0.35, 0).
        const BoneSource gone = bones[g]; // as it is now: its own parent may have been moved already
        if (!omitted(gone.name))
            continue;
        for (BoneSource& bone : bones)
        {
            if (bone.parent != gone.name)
                continue;
            bone.parent = gone.parent;
            bone.x += gone.x;
            bone.y += gone.y;
            bone.z += gone.z;
        }
    }
    bones.erase(std::remove_if(bones.begin(), bones.end(), [&](const BoneSource& bone) { return omitted(bone.name); }),
                bones.end());
    // Parents before children: a stable order by depth, measured before anything moves.
    std::vector<std::pair<int, BoneSource>> ordered;
    for (const BoneSource& bone : bones)
    {
        int depth = 0;
        // Counts the bones above this one: 0 for Hips, 1 for Spine. A parent that is not in the
        // list ends the walk as if it were the root.
        for (std::string parent = bone.parent; parent != "Root"; ++depth)
        {
            const auto above =
                std::find_if(bones.begin(), bones.end(), [&](const BoneSource& b) { return b.name == parent; });
            parent = above == bones.end() ? std::string("Root") : above->parent;
        }
        ordered.emplace_back(depth, bone);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    bones.clear();
    for (const auto& entry : ordered)
        bones.push_back(entry.second);

    Json nodes = Json::array();
    nodes.push_back(Json{{"name", "Root"}});
    Json human = Json::object();
    Json fingers = Json::object();
    for (const BoneSource& bone : bones)
    {
        const auto parent =
            std::find_if(nodes.begin(), nodes.end(), [&](const Json& node) { return node["name"] == bone.parent; });
        // The sort guarantees that the parent is already in the node list, so its position there
        // is its final index. Root is node 0, which makes Hips' parent 0.
        Json node{{"name", bone.name},
                  {"parent", static_cast<int>(parent - nodes.begin())},
                  {"position", {bone.x, bone.y, bone.z}}};
        if (bone.name != "Hips")
            node["axes"] = Json{{"length", bone.length}, {"type", options.axesType}};
        nodes.push_back(node);
        if (bone.name.find(' ') == std::string::npos)
            human[bone.name] = bone.name;
        else
            fingers[bone.name] = bone.name;
    }
    Json avatar{{"nodes", nodes}, {"human", human}};
    // Without finger bones the key is left out altogether, not written as an empty object.
    if (!fingers.empty())
        avatar["fingers"] = fingers;
    return avatar.dump();
}

bool BuildHumanoidAvatar(AvatarOwner& owner, const HumanoidOptions& options, std::string& error)
{
    return BuildAvatarConstant(HumanoidAvatarJson(options), owner, error);
}
}
