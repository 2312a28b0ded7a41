// libFuzzer entry over the animator's constants: the first byte picks the controller or the
// avatar constant, the rest is read as that asset's size field, constant and id table. A read
// that succeeds must write back and read again to the same bytes (every record then exists and
// every link resolves inside the owner's blocks). A controller then gets the index checks a
// loaded controller asset makes, for as many clips as the first byte's upper bits say, and
// its animation set is built over what the checks left.
// Seeds: constants the animator data builder wrote.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/animator/AnimatorControllerChecks.h"
#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace
{
template <class Owner, class Read, class Write>
bool CheckRoundTrip(const uint8_t* data, size_t size, Owner& owner, Read read, Write write)
{
    if (!read(data, size, owner) || owner.GetConstant() == nullptr)
        return false;
    const std::vector<uint8_t> written = write(owner);
    Owner again;
    if (!read(written.data(), written.size(), again))
        std::abort();
    if (write(again) != written)
        std::abort();
    return true;
}

void CheckAndBuildAnimationSet(dozidad::ControllerConstant& controller, uint32_t clipCount)
{
    CheckControllerConstantIndices(controller, clipCount, 0);
    dozidad::memory::ChainedAllocator allocator(4096);
    dozidad::animation::DestroyAnimationSet(dozidad::animation::CreateAnimationSet(controller, clipCount, allocator),
                                            allocator);
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartEngineForFuzzing();
    animator_data::ControllerOwner controller;
    std::vector<std::string> clips;
    std::string error;
    if (!animator_data::BuildControllerConstant(
            R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "trigger"}],
                "layers": [{"name": "Base"}],
                "stateMachines": [{"states": [
                  {"name": "Idle", "motion": {"clip": "idle"},
                   "transitions": [{"to": "Move", "conditions": [{"mode": "greater", "parameter": "Speed"}]}]},
                  {"name": "Move", "motion": {"blend1d": {"parameter": "Speed", "children": [
                    {"threshold": 0, "motion": {"clip": "walk"}}, {"threshold": 1, "motion": {"clip": "run"}}]}}}],
                  "anyStateTransitions": [{"to": "Idle", "conditions": [{"mode": "if", "parameter": "Jump"}]}]}]})",
            controller, clips, error))
        seeds.Fail("controller: " + error);
    std::vector<uint8_t> bytes = animator_data::WriteControllerConstant(controller);
    // The controller's three clips in the upper bits.
    bytes.insert(bytes.begin(), static_cast<uint8_t>(clips.size() << 1));
    seeds.Add("controller.bin", bytes);

    animator_data::AvatarOwner avatar;
    if (!animator_data::BuildAvatarConstant(
            R"({"nodes": [{"name": "Root"}, {"name": "Hips", "parent": 0}, {"name": "Spine", "parent": 1}],
                "rootMotionBone": "Hips", "human": {"Hips": "Hips", "Spine": "Spine"}})",
            avatar, error))
        seeds.Fail("avatar: " + error);
    bytes = animator_data::WriteAvatarConstant(avatar);
    bytes.insert(bytes.begin(), 1);
    seeds.Add("avatar.bin", bytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartEngineForFuzzing();
    if (size == 0)
        return 0;
    if ((data[0] & 1) == 0)
    {
        animator_data::ControllerOwner controller;
        if (CheckRoundTrip(data + 1, size - 1, controller, animator_data::ReadControllerConstant,
                           animator_data::WriteControllerConstant))
            CheckAndBuildAnimationSet(*controller.GetConstant(), data[0] >> 1);
    }
    else
    {
        animator_data::AvatarOwner avatar;
        CheckRoundTrip(data + 1, size - 1, avatar, animator_data::ReadAvatarConstant, animator_data::WriteAvatarConstant);
    }
    return 0;
}
