/*
 * Registers a wave's three numbers with the script runtime as serializable data.
 */
#include "Game/Doodads/LiquidSineWave.h"

#include <numbers>

SCRIPT_MEMBERS(Corvane::Speck::LiquidSineWave)
{
    builder.Serializable();
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(amplitude);
    SCRIPT_FIELD(period);
}
