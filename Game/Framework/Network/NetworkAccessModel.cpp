/*
 * Declares to the script runtime that NetworkAccessModel extends Model.
 */
#include "Game/Framework/Network/NetworkAccessModel.h"

SCRIPT_MEMBERS(NetworkAccessModel)
{
    builder.Interface<Model>();
}
