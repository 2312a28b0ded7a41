/*
 * Starts SDL's subsystems on the dummy video driver, chosen before initialisation, and lets
 * m_Flags record what the destructor must undo.
 */
#include "Tests/Support/HeadlessSDL.h"

#include <SDL2/SDL.h>

HeadlessSDL::HeadlessSDL(bool withControllers)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    uint32_t flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (withControllers)
        flags |= SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
    // On failure m_Flags stays 0, so the destructor does nothing.
    if (SDL_InitSubSystem(flags) == 0)
    {
        m_Flags = flags;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

HeadlessSDL::~HeadlessSDL()
{
    if (m_Flags == 0)
        return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(m_Flags);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
