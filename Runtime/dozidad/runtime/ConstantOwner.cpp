/*
 * Looks up the string behind an id, and registers and unregisters field renames from one shared
 * table, so that set-up and clean-up cover the same entries.
 */
#include "Runtime/dozidad/runtime/ConstantOwner.h"

#include "Runtime/serialize/RenamedFields.h"

namespace dozidad
{
const std::string& StringFromID(const IdStringMap& table, uint32_t id)
{
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string empty;
    const auto found = table.find(id);
    return found != table.end() ? found->second : empty;
}

namespace
{
// Class, former name, current name.
const char* const kRenames[][3] = {
    {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
    {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
    {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
    {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
    {"StateConstant", "m_ID", "m_PathID"},
};
}

void RegisterConstantFieldRenames()
{
    for (const auto& rename : kRenames)
        RegisterRenamedField(rename[0], rename[1], rename[2]);
}

void UnregisterConstantFieldRenames()
{
    for (const auto& rename : kRenames)
        UnregisterRenamedField(rename[0], rename[1], rename[2]);
}
}
