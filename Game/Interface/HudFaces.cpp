/*
 * Registers the four HUD model contracts with the script type system, each as an interface that
 * extends Model.
 */
#include "Game/Interface/HudFaces.h"

#include "Game/Framework/Model.h"

SCRIPT_MEMBERS(Corvane::Speck::IAlwaysDisplay)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Speck::ICurrencyHudModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Speck::IVillagerHudModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Speck::ILifeModel)
{
    builder.Interface<Model>();
}
