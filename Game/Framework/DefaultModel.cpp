#include "Game/Framework/DefaultModel.h"

SCRIPT_MEMBERS(DefaultModel)
{
    builder.Interface<Model>();
}
