// The audio as an engine module: the registration of its classes.
#pragma once

// Registers the audio manager and the audio clip with the class registry (once per process).
void RegisterAudioModule();
