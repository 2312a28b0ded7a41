// The keyboard of each scene as a player meets it: the key lists of the bundle's own keyboard
// sources, fed by SDL key events through the host's event handlers and the engine's key states,
// read back as the game's buttons.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "Game/Input/KeyboardInputSource.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEvents.h"
#include "Platform/HostInput/HostInput.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Game/Input/HeldButtons.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"
#include "Tests/Support/TestPaths.h"

namespace scene_keys_tests
{
using namespace Corvane::Speck;
using Json = nlohmann::json;

// The fields of the keyboard source in one of the bundle's scene files.
Json KeyboardFieldsOfScene(const char* file)
{
    std::ifstream in(ProjectSourceDirectory() / "Assets/Demos/Game" / file);
    // Parsing with exceptions off turns a missing or malformed file into a discarded value. That
    // is not an object, so it ends in the failure below instead of a throw.
    const Json scene = Json::parse(in, nullptr, false);
    if (scene.is_object())
    {
        for (const Json& object : scene.value("objects", Json::array()))
        {
            const Json& script = object.value("script", Json::object());
            if (script.value("class", std::string()) == "KeyboardInputSource")
                return object["fields"];
        }
    }
    // ADD_FAILURE records the failure and carries on, which a function returning a value needs.
    // The empty object returned next gives the caller empty key lists.
    ADD_FAILURE() << file << " holds no keyboard source";
    return Json::object();
}

KeyboardInputSource::KeyList* Keys(const Json& fields, const char* name)
{
    // A field absent from the scene becomes an array of length zero, so the source never receives
    // a null list from here.
    const Json& codes = fields.value(name, Json::array());
    auto* list = ScriptNewArray<RevazErevav::KeyCode>(static_cast<int32_t>(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i)
        (*list)[static_cast<int32_t>(i)] = static_cast<RevazErevav::KeyCode>(codes[i].get<int>());
    return list;
}

// Builds the source without loading the scene, so each key list the test relies on must be copied
// here by name. A list left out would keep its default and its button would not answer to the
// scene's keys.
KeyboardInputSource* SceneKeyboard(const char* file)
{
    const Json fields = KeyboardFieldsOfScene(file);
    auto* keyboard = ScriptNew<KeyboardInputSource>();
    keyboard->m_leftKey = Keys(fields, "m_leftKey");
    keyboard->m_rightKey = Keys(fields, "m_rightKey");
    keyboard->m_upKey = Keys(fields, "m_upKey");
    keyboard->m_downKey = Keys(fields, "m_downKey");
    keyboard->m_devoKey = Keys(fields, "m_devoKey");
    keyboard->m_evoKeys = Keys(fields, "m_evoKeys");
    keyboard->m_runKey = Keys(fields, "m_runKey");
    keyboard->m_actionKey = Keys(fields, "m_actionKey");
    keyboard->m_jumpKey = Keys(fields, "m_jumpKey");
    keyboard->m_startKey = Keys(fields, "m_startKey");
    keyboard->m_okKey = Keys(fields, "m_okKey");
    keyboard->m_cancelKey = Keys(fields, "m_cancelKey");
    keyboard->m_optionKey = Keys(fields, "m_optionKey");
    return keyboard;
}

void PushKey(SDL_Keycode key, bool down)
{
    // Zeroed first, since only the type and the key symbol are filled in. SDL copies the event
    // into its queue, and nothing reacts until the application runs a turn.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

TEST(SceneKeys, EachKeyOfAScenePressesTheButtonsItNames)
{
    HeadlessSDL sdl;
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    // Called by hand because this is a plain TEST with no fixture to start the engine.
    StartGameTestEngine();
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<InputManager> input{kInputManagerSlot};
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);
    // The program's own wiring: SDL's key events reach the engine's key states by code.
    ScopedHostEventHandler keys(HandleHostKeyEvent);
    // The handler refers to the local input manager, so it must be removed before that goes out of
    // scope. The last statement of the test does so.
    SetKeyStateHandler([&input](int code, bool down) { input->SetKeyState(code, down); });
    input_tests::ScopedHeldButtons buttons;

    struct Case
    {
        const char* scene;
        SDL_Keycode key;
        // The complete set of buttons the key must hold, not just one of them. A key that stands
        // in two lists gives both flags: the left arrow moves and runs in level2.
        ButtonCode held;
    };
    using B = ButtonCode;
    // level0 is the title, level2 the gameplay scene, level4 the world map.
    const Case cases[] = {
        // In gameplay Return confirms (a dialogue line) without pausing: escape pauses.
        {"level2.json", SDLK_RETURN, B::Ok},
        {"level2.json", SDLK_ESCAPE, B::Start | B::Cancel},
        {"level2.json", SDLK_SPACE, B::Jump},
        {"level2.json", SDLK_x, B::Action},
        {"level2.json", SDLK_LEFT, B::Left | B::Run},
        {"level2.json", SDLK_RIGHT, B::Right | B::Run},
        {"level2.json", SDLK_UP, B::Up},
        {"level2.json", SDLK_DOWN, B::Down},
        {"level2.json", SDLK_z, B::Devo},
        {"level2.json", SDLK_c, B::Evo},
        {"level2.json", SDLK_TAB, B::Option},
        {"level0.json", SDLK_RETURN, B::Ok},
        {"level0.json", SDLK_ESCAPE, B::Cancel},
        {"level0.json", SDLK_DOWN, B::Down},
        {"level4.json", SDLK_RETURN, B::Ok},
        {"level4.json", SDLK_ESCAPE, B::Start | B::Cancel},
    };
    for (const Case& c : cases)
    {
        KeyboardInputSource* keyboard = SceneKeyboard(c.scene);
        ButtonInput::RegisterInputSource(keyboard);
        PushKey(c.key, true);
        // The order matters: the turn delivers the queued event to the key states, then the time
        // update begins a new frame, so that the query below reads the sources again.
        application.RunOneTurn();
        time->Update();
        const std::string name = std::string(c.scene) + " " + SDL_GetKeyName(c.key);
        // The first query of the frame merges the sources.
        EXPECT_TRUE(ButtonInput::GetButtonDown(c.held)) << name;
        // Exact equality also catches extra buttons. If Return in level2 were to set Start besides
        // Ok, this would fail even though Ok is down.
        EXPECT_EQ(static_cast<int32_t>(ButtonInput::m_currentButtonCodes), static_cast<int32_t>(c.held))
            << name;
        PushKey(c.key, false);
        application.RunOneTurn();
        // Drops the press mark left from the key going down, so it does not carry over into the
        // frame in which the release is read.
        input->ClearFrameState();
        time->Update();
        EXPECT_TRUE(ButtonInput::GetButtonUp(c.held)) << name;
        // Registered sources are merged, so one left behind would add its keys to the next case.
        // With level2's keyboard still registered, Escape in level0 would give Start and Cancel
        // where only Cancel is expected.
        ButtonInput::UnregisterInputSource(keyboard);
    }
    SetKeyStateHandler(nullptr);
}
}
