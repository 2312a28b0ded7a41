#include "Game/FrontEnd/TitleSceneModel.h"

#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/SaveService.h"

namespace Corvane::Speck
{
void TitleSceneModel::Delete(int32_t index)
{
    if (index < 0 || index >= SaveService::kSlotCount)
    {
        Framework::LogWarning("TitleSceneModel ignores deleting save slot " + std::to_string(index));
        return;
    }
    if (ServiceLocator::get_isEnabled())
        Framework::Required(ServiceLocator::get_Get()->GetService<SaveService>())->Delete(index);
}
}

namespace Corvane::Speck
{
void TitleSceneModel::Copy(int32_t sourceIndex, int32_t destinationIndex)
{
    if (sourceIndex < 0 || sourceIndex >= SaveService::kSlotCount || destinationIndex < 0 ||
        destinationIndex >= SaveService::kSlotCount)
    {
        Framework::LogWarning("TitleSceneModel ignores copying save slot " + std::to_string(sourceIndex) + " to " +
                              std::to_string(destinationIndex));
        return;
    }
    if (ServiceLocator::get_isEnabled())
        Framework::Required(ServiceLocator::get_Get()->GetService<SaveService>())->Copy(sourceIndex, destinationIndex);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TitleSceneModel)
{
    builder.Interface<Corvane::Speck::ICreditsModel>();
    builder.Interface<Corvane::Speck::IFileConfirmModel>();
    builder.Interface<Corvane::Speck::IFileSelectModel>();
    builder.Interface<Corvane::Speck::IOptionModel>();
    builder.Interface<Model>();
}
