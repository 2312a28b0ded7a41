// The game's side of FrameworkGameFunctions: the framework's controls sit below the game and reach
// its audio facade (one-shot sounds, the audio switch) and its menu navigation (CvUIButtonKeys)
// through that table, which the game's start-up tells how it is found (Game/FrontEnd/GameFaces.cpp).
#pragma once

#include "Game/Framework/FrameworkGameFunctions.h"

namespace Corvane::Speck
{
// FrameworkGameFunctions' finder: AudioManager.PlayOneShot, AudioManager.audioDisabled, the
// object's CvUIButtonKeys and CvUIButtonKeys.Select.
const FrameworkGameFunctions* GameFrameworkFunctions();
}
