// The ids of the game's shared sound effects, the rows of the audio table.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
enum class AudioSingletonEnum : int32_t
{
    Death = 7,
    GhostAppear = 11,
    TreasureOpen = 15,
    ButtonClick = 21,
    TypewriterBeep = 22,
    HiddenAreaReveal = 31,
    WarpOut = 37,
    SlimeBossGetHit = 46,
    TobbinBatProjectile = 47,
    WaterSplash = 48
};
}

SCRIPT_ENUM(Corvane::Speck::AudioSingletonEnum, kGameAssemblyName, "Corvane.Speck", "AudioSingletonEnum");
