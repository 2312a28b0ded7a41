// The game's side of FrameworkGameFunctions: the framework's controls sit below the game and reach
// its audio facade (one-shot sounds, the audio switch) and its menu navigation (CvUIButtonKeys)
// through that table. The game installs this table when the program loads.
#pragma once

#include "Game/Framework/FrameworkGameFunctions.h"

namespace Corvane::Speck
{
// AudioManager.PlayOneShot, AudioManager.audioDisabled, the object's CvUIButtonKeys and
// CvUIButtonKeys.Select.
const FrameworkGameFunctions& GameFrameworkFunctions();
}
