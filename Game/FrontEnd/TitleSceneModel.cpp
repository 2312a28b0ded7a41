/*
 * Hands deletion and copying of save slots to the save service and registers the model's
 * interfaces. While the service locator is disabled both requests are dropped without a message;
 * once it is enabled, the save service is required to exist.
 */
#include "Game/FrontEnd/TitleSceneModel.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/SaveService.h"

namespace Corvane::Speck
{
void TitleSceneModel::Delete(int32_t index)
{
    if (ServiceLocator::get_isEnabled())
        Framework::Required(ServiceLocator::get_Get()->GetService<SaveService>())->Delete(index);
}
}

namespace Corvane::Speck
{
void TitleSceneModel::Copy(int32_t sourceIndex, int32_t destinationIndex)
{
    if (ServiceLocator::get_isEnabled())
        Framework::Required(ServiceLocator::get_Get()->GetService<SaveService>())->Copy(sourceIndex, destinationIndex);
}
}

// Model is listed beside the contracts that already extend it.
SCRIPT_MEMBERS(Corvane::Speck::TitleSceneModel)
{
    builder.Interface<Corvane::Speck::ICreditsModel>();
    builder.Interface<Corvane::Speck::IFileConfirmModel>();
    builder.Interface<Corvane::Speck::IFileSelectModel>();
    builder.Interface<Corvane::Speck::IOptionModel>();
    builder.Interface<Model>();
}
