/*
 * Formats the three counts and their derived total as one bracketed line and registers the counts
 * as script fields. Counts of 2, 5 and 1 end in "total=8".
 */
#include "Game/Framework/Network/NetworkRequestStatusSummary.h"

#include <string>

namespace Corvane
{
std::string NetworkRequestStatusSummary::Text() const
{
    return "[NetworkRequestStatusSummary inProgress=" + std::to_string(countInProgress) +
           ", success=" + std::to_string(countSuccess) + ", failed=" + std::to_string(countFailed) +
           ", total=" + std::to_string(get_countTotal()) + "]";
}
}

SCRIPT_MEMBERS(Corvane::NetworkRequestStatusSummary)
{
    SCRIPT_FIELD(countInProgress);
    SCRIPT_FIELD(countFailed);
    SCRIPT_FIELD(countSuccess);
}
