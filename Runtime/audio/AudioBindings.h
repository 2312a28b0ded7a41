// The engine side of the audio script types' internal calls (AudioClip, AudioListener,
// AudioSource): thin bindings that convert their arguments and call the clip, the manager and
// the source.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetAudioBindingGroups();
