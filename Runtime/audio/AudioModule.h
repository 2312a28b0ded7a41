// The audio as an engine module: the registration of its classes and its IAudio.
#pragma once

// Registers the audio manager, the listener, the source, the clip, the audio behaviours' base and
// the filters, the reverb zone and the web-camera texture with the class registry (once per process), and the module as the engine's IAudio.
void RegisterAudioModule();
