// The audio as an engine module: the registration of its classes.
#pragma once

// Registers the audio manager, the listener, the source, the clip, the audio behaviours' base and
// the filters with the class registry (once per process); the reverb zones join them later.
void RegisterAudioModule();
