// The HUD tests' frame: the level's frame fixture with the engine's screen, which the interface
// widgets' start asks for, made when the engine has none. The widgets in these tests stay disabled,
// so no interface camera is made for them and the frames render nothing.
#pragma once

#include "Runtime/iphone/ScreenManager.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace hud_frames
{
struct ScopedScreen
{
    ScopedScreen() : made(GetScreenManagerPtr() == nullptr)
    {
        if (made)
            CreateScreenManager();
    }
    ~ScopedScreen()
    {
        if (made)
            ReleaseScreenManager();
    }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;
    bool made;
};

class HudFramesTest : public level_frames::LevelFramesTest
{
protected:
    ScopedScreen m_Screen;
};
}
