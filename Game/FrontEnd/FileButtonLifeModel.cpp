/*
 * Registers the life model's two interfaces and its one field, which is not serialized.
 */
#include "Game/FrontEnd/FileButtonLifeModel.h"

#include "Game/Interface/HudFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::FileButtonLifeModel)
{
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
    builder.Interface<Corvane::Speck::ILifeModel>();
    SCRIPT_FIELD(maxHealth).NotSerialized();
}
