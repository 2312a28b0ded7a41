/*
 * Registers the fixed-size life model with its two interfaces and its maximum.
 */
#include "Game/Interface/MapHudLifeModel.h"

#include "Game/Interface/HudFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::MapHudLifeModel)
{
    builder.Interface<Corvane::Speck::ILifeModel>();
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
    SCRIPT_FIELD(m_maxHealth).NotSerialized();
}
