/*
 * Registers both placement records as serializable, along with BombeePlacementData's two stored
 * fields.
 */
#include "Game/Doodads/PlacementDataTypes.h"

SCRIPT_MEMBERS(Corvane::Speck::PlacementDataBase)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(Corvane::Speck::BombeePlacementData)
{
    builder.Serializable();
    SCRIPT_FIELD(testString);
    SCRIPT_FIELD(pingPongOffset);
}
