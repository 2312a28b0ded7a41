/*
 * Registers the pause contract by its four parent interfaces; Model comes in through them and is
 * not listed.
 */
#include "Game/Interface/IPauseModel.h"

#include "Game/Interface/HudFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::IPauseModel)
{
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
    builder.Interface<Corvane::Speck::ICurrencyHudModel>();
    builder.Interface<Corvane::Speck::IVillagerHudModel>();
    builder.Interface<Corvane::Speck::ILifeModel>();
}
