// The HUD tests' frame: the level's frame fixture with the engine's screen, which the interface
// widgets' start asks for, made when the engine has none. The widgets in these tests stay disabled,
// so no interface camera is made for them and the frames render nothing.
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "Game/Interface/LifeHeart.h"
#include "Game/Presentation/CvRIRISprite.h"
#include "Game/Presentation/CvSprite.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Runtime/handheld/ScreenManager.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Interface/HudAnimators.h"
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

// A heart with its three pictures, each a disabled toolkit sprite behind the facade, and an
// animator with "lowHealth".
inline Corvane::Speck::LifeHeart* MakeHeartPrefab(hud_animators::BoolAnimators& animators)
{
    namespace SE = RevazErevav;
    auto object = [](const char* name) { return ScriptNew<SE::GameObject>(Framework::Text(name)); };
    SE::GameObject* prefab = object("Heart");
    animators.Add(prefab, {}, {"lowHealth"});
    auto* heart = prefab->AddComponent<Corvane::Speck::LifeHeart>();
    auto picture = [&](const char* name) {
        SE::GameObject* part = object(name);
        part->AddComponent<UISprite>()->set_enabled(false);
        part->get_transform()->SetParent(prefab->get_transform(), false);
        return static_cast<Corvane::Speck::CvSprite*>(part->AddComponent<Corvane::Speck::CvRIRISprite>());
    };
    heart->m_filledHeartSprite = picture("Full");
    heart->m_halfHeartSprite = picture("Half");
    heart->m_emptyHeartSprite = picture("Empty");
    return heart;
}

class HudFramesTest : public level_frames::LevelFramesTest
{
protected:
    ScopedScreen m_Screen;
};
}
