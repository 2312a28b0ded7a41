/*
 * Registers the title scene's four contracts with the script runtime, each naming Model as its
 * base interface.
 */
#include "Game/FrontEnd/TitleSceneFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::IFileSelectModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Speck::IOptionModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Speck::ICreditsModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Speck::IFileConfirmModel)
{
    builder.Interface<Model>();
}
