/*
 * Turns the C strings of kAllAbilities into a new script array, in table order, and registers the
 * getter with the script runtime.
 */
#include "Game/Characters/TobbinAbilities.h"

#include "Game/Characters/TobbinAbilitySupport.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
ScriptArrayOf<ScriptString*>* TobbinAbilities::get_allAbilities()
{
    auto* all = ScriptNewArray<ScriptString*>(25);
    for (int32_t i = 0; i < 25; ++i)
        (*all)[i] = Framework::Text(kAllAbilities[i]);
    return all;
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinAbilities)
{
    SCRIPT_METHOD(get_allAbilities);
}
