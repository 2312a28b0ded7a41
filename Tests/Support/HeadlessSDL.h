// SDL set up for a test without a display: the dummy video driver, events, and (when asked)
// joysticks and game controllers, so input can be pushed through SDL_PushEvent or a virtual
// joystick. Shuts the subsystems it started down again; events still queued are dropped.
#pragma once

#include <cstdint>

class HeadlessSDL
{
public:
    explicit HeadlessSDL(bool withControllers = false);
    ~HeadlessSDL();
    HeadlessSDL(const HeadlessSDL&) = delete;
    HeadlessSDL& operator=(const HeadlessSDL&) = delete;

    bool IsReady() const { return m_Flags != 0; }

private:
    uint32_t m_Flags = 0;
};
