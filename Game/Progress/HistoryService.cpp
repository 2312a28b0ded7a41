#include "Game/Progress/HistoryService.h"

namespace Corvane::Speck
{
HistoryService* HistoryService::Find()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<HistoryService>() : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::HistoryService)
{
}

SCRIPT_MEMBERS(Corvane::Speck::HistoryServiceRegistration)
{
}
