// The platform's system sounds: short alert sounds played by id. Linux has neither the sounds
// nor a vibration motor, so playing one only counts it, by id, for whoever asks (the device's
// vibration plays kSystemSoundID_Vibrate). Main thread.
#pragma once

#include <cstdint>

using SystemSoundID = uint32_t;

inline constexpr SystemSoundID kSystemSoundID_Vibrate = 4095;

void AudioServicesPlaySystemSound(SystemSoundID sound);
// How often a sound was played since the process started.
int GetSystemSoundPlayCount(SystemSoundID sound);
