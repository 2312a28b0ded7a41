/*
 * Makes the shared NoModel on the first get_INSTANCE call and reuses it afterwards.
 */
#include "Game/Framework/NoModel.h"

NoModel* NoModel::get_INSTANCE()
{
    if (INSTANCE == nullptr)
        INSTANCE = ScriptNew<NoModel>();
    return INSTANCE;
}

SCRIPT_MEMBERS(NoModel)
{
    builder.Interface<Model>();
    SCRIPT_STATIC_FIELD(INSTANCE);
}
