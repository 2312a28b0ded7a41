/*
 * Gives the registration class an empty script member list.
 */
#include "Game/Presentation/Audio/MusicServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Audio::MusicServiceRegistration) {}
