// The game's button input over sources made by the tests and the keyboard source over the
// engine's key states, frame by frame on the time manager's frame count.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "Game/Input/KeyboardInputSource.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "ScriptEngine/Input.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

namespace button_input_tests
{
using namespace Corvane::Speck;

// Checks how buttons held by input sources turn into per-frame answers of held, down and up. The
// fixture gives the static state of ButtonInput a known start; a test then registers sources by
// address, changes what they hold and calls NextFrame before it asks again. Since the merge is
// tied to the frame count, a change in a source shows in the answers once the count has moved on.
// Further tests send loading states over the event bus, run the collector over registered sources
// and ask a keyboard source directly. The controller-name test at the end needs none of that
// state.
struct HeldButtons : IInputSource
{
    ButtonCode held = ButtonCode::None;
    ButtonCode GetButtons() override { return held; }
};

class ButtonInputTest : public testing::Test
{
protected:
    // gtest calls this before it builds the first fixture object, so the engine is up before the
    // manager members of a test are made.
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        // Read before ListenForLoadingState, which can itself change the state when a display
        // answers on the bus. Idle is set after listening for the same reason: it has to win, or
        // the merges would stand still.
        m_PreviousLoadingState = ButtonInput::get_loadingState();
        ButtonInput::ListenForLoadingState();
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
        // Both words are cleared, because down and up come from comparing them: a bit left by an
        // earlier test would read as an edge here.
        ButtonInput::m_currentButtonCodes = ButtonCode::None;
        ButtonInput::m_previousButtonCodes = ButtonCode::None;
        ButtonInput::m_lastFrameUpdated = 0;
        m_Time->SetFrameTimeStep(0.02f);
        NextFrame();
    }

    void TearDown() override
    {
        // The sources are members of the fixture, so their addresses must leave the button input
        // before the object dies. Both are taken out even when the test registered one or neither.
        for (HeldButtons* source : {&m_Left, &m_Jump})
            ButtonInput::UnregisterInputSource(source);
        ButtonInput::SetLoadingState(m_PreviousLoadingState);
        // The stored merge frame was counted by this fixture's time manager and means nothing
        // under the next one.
        ButtonInput::m_lastFrameUpdated = 0;
    }

    void NextFrame() { m_Time->Update(); }

    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    HeldButtons m_Left;
    HeldButtons m_Jump;

private:
    ButtonInput::LoadingState m_PreviousLoadingState = ButtonInput::LoadingState::NoDisplay;
};

// Takes the merged word through Left|Jump, Left and Left|Jump again. From None to Left|Jump both
// bits are new, so the pair reads as down; from Left to Left|Jump just Jump is new, so it does
// not.
TEST_F(ButtonInputTest, ACombinationGoesDownOnlyOnTheMergeThatCompletesIt)
{
    ButtonInput::RegisterInputSource(&m_Left);
    ButtonInput::RegisterInputSource(&m_Jump);
    const ButtonCode both = ButtonCode::Left | ButtonCode::Jump;

    m_Left.held = ButtonCode::Left;
    m_Jump.held = ButtonCode::Jump;
    NextFrame();
    // The first question after NextFrame brings about the merge, so it has to come before m_Jump
    // lets go below. Asked later, the merge would see Left alone.
    EXPECT_TRUE(ButtonInput::GetButton(both));
    EXPECT_TRUE(ButtonInput::GetButtonDown(both));
    // The frame's answers stand whatever the sources do meanwhile.
    m_Jump.held = ButtonCode::None;
    EXPECT_TRUE(ButtonInput::GetButton(both));
    NextFrame();
    EXPECT_FALSE(ButtonInput::GetButton(both));
    EXPECT_TRUE(ButtonInput::GetButtonUp(ButtonCode::Jump));

    // Left already held when Jump goes down: the pair never reads as down.
    m_Jump.held = ButtonCode::Jump;
    NextFrame();
    EXPECT_TRUE(ButtonInput::GetButton(both));
    EXPECT_FALSE(ButtonInput::GetButtonDown(both));
    // Here one new bit is enough: Jump went down in this merge, though the pair did not.
    EXPECT_TRUE(ButtonInput::get_anyButtonDown());

    // None is held, down and up on every frame.
    EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::None));
    EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::None));
    EXPECT_TRUE(ButtonInput::GetButtonUp(ButtonCode::None));
}

// A script that registers an empty source leaves the merge to the live ones.
TEST_F(ButtonInputTest, AnEmptySourceIsNotRegistered)
{
    ButtonInput::RegisterInputSource(nullptr);
    ButtonInput::RegisterInputSource(&m_Jump);
    m_Jump.held = ButtonCode::Jump;
    NextFrame();
    EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::Jump));
    // Has no check after it: the call just has to return without touching the null.
    ButtonInput::UnregisterInputSource(nullptr);
}

// Jump's down edge is merged first, then the pad lets go in each of the two states that stop
// merging. The edge must survive both, although the frame count moves on.
TEST_F(ButtonInputTest, TheStateStandsStillWithoutALoadingDisplayOrWhileItLoads)
{
    ButtonInput::RegisterInputSource(&m_Jump);
    m_Jump.held = ButtonCode::Jump;
    NextFrame();
    EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::Jump));

    // The loading display says what it does on the event bus.
    const auto raise = [](ButtonInput::LoadingState state) {
        // Reaches the button input because SetUp made it listen on this bus.
        EventBus::get_instance()->Raise(ScriptNew<LoadingStateEvent>(state));
    };
    for (ButtonInput::LoadingState state : {ButtonInput::LoadingState::Loading, ButtonInput::LoadingState::NoDisplay})
    {
        raise(state);
        EXPECT_EQ(ButtonInput::get_loadingState(), state);
        m_Jump.held = ButtonCode::None;
        NextFrame();
        EXPECT_TRUE(ButtonInput::GetButtonDown(ButtonCode::Jump)) << "the last merge's edge keeps reading";
    }
    // With merging allowed again, the next frame takes in the pad's present None, and Jump is let
    // go at last.
    raise(ButtonInput::LoadingState::Idle);
    NextFrame();
    EXPECT_FALSE(ButtonInput::GetButton(ButtonCode::Jump));
}

// The keys no source maps read the engine's key state of the frame: a loading display that holds
// the buttons still does not hold them.
TEST_F(ButtonInputTest, KeysReadTheFramesKeyStateWhileTheButtonsStandStill)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    EventBus::get_instance()->Raise(ScriptNew<LoadingStateEvent>(ButtonInput::LoadingState::Loading));
    const auto escape = RevazErevav::KeyCode::Escape;
    EXPECT_FALSE(ButtonInput::GetKey(escape));
    // No NextFrame follows: a key question goes to the key state itself, so the answer changes
    // within the frame.
    input->SetKeyState(static_cast<int>(escape), true);
    EXPECT_TRUE(ButtonInput::GetKey(escape));
    EXPECT_TRUE(ButtonInput::GetKeyDown(escape));
    EXPECT_FALSE(ButtonInput::GetKeyDown(RevazErevav::KeyCode::Space));
    EXPECT_TRUE(ButtonInput::get_anyKeyDown());
    input->SetKeyState(static_cast<int>(escape), false);
}

namespace
{
ButtonInput::LoadingState gAnswer = ButtonInput::LoadingState::NoDisplay;
int gRequests = 0;

// Answers from inside the request, so the asker has its state by the time ListenForLoadingState
// returns. The handler is a plain function without captures, which is why the answer and the count
// are globals.
void AnswerRequest(ScriptObject*, ScriptObject*)
{
    ++gRequests;
    EventBus::get_instance()->Raise(ScriptNew<LoadingStateEvent>(gAnswer));
}
}

TEST_F(ButtonInputTest, InputThatListensAfterTheDisplayAwokeAsksItsStateOnce)
{
    // With the pointer null, get_instance has to supply another bus, one the button input does not
    // listen on yet. The handler goes on that bus before ListenForLoadingState, or the request
    // would find no one to answer it.
    EventBus* saved = EventBus::m_instance;
    EventBus::m_instance = nullptr;
    gRequests = 0;
    gAnswer = ButtonInput::LoadingState::Loading;
    EventBus::get_instance()->AddListener<LoadingStateRequestEvent>(EventBusHandler::Make(&AnswerRequest, nullptr));
    ButtonInput::ListenForLoadingState();
    EXPECT_EQ(ButtonInput::get_loadingState(), ButtonInput::LoadingState::Loading);
    // Merges and sources on the same bus do not ask again.
    ButtonInput::RegisterInputSource(&m_Jump);
    NextFrame();
    ButtonInput::get_anyButton();
    EXPECT_EQ(gRequests, 1);

    EventBus::m_instance = saved;
    // Listens on the restored bus again, so that loading events raised there by later tests reach
    // the button input.
    ButtonInput::ListenForLoadingState();
}

namespace
{
// Sources made here and held by nothing else than the button input; their addresses are kept in
// memory the collector does not scan, where it clears them if it frees the sources.
struct UnheldSource
{
    void* link = nullptr;
    // Unlike link, this copy is not cleared by the collector; it serves to unregister the source
    // at the end.
    IInputSource* source = nullptr;
};

// Kept out of line so that the pointers it handles stay in a stack frame that is gone when the
// collector runs. Inlined, leftover copies in the test's own frame could keep the sources alive
// and hide a missing reference.
[[gnu::noinline]] void RegisterUnheldSources(std::vector<UnheldSource>& made)
{
    for (UnheldSource& entry : made)
    {
        auto* source = ScriptNew<KeyboardInputSource>();
        source->m_leftKey = ScriptNewArray<RevazErevav::KeyCode>(1);
        (*source->m_leftKey)[0] = static_cast<RevazErevav::KeyCode>(StringToKey("a"));
        ButtonInput::RegisterInputSource(source);
        entry.source = source;
        // The collector wants the start of the allocated block, which need not be the address of
        // the source.
        entry.link = GC_base(source);
        // The collector remembers the address of entry.link, so the vector must not grow or move
        // while links are registered; the caller sizes it beforehand.
        GC_general_register_disappearing_link(&entry.link, entry.link);
    }
}
}

TEST_F(ButtonInputTest, TheCollectorKeepsARegisteredSourceAlive)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    // With 32 sources, a stray stack word that keeps one of them alive cannot hide the loss of the
    // others.
    std::vector<UnheldSource> made(32);
    RegisterUnheldSources(made);
    GC_gcollect();
    GC_gcollect();
    for (const UnheldSource& entry : made)
        EXPECT_NE(entry.link, nullptr) << "a registered source was collected";

    // And they answer, with the keys they hold.
    input->SetKeyState(StringToKey("a"), true);
    NextFrame();
    EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::Left));
    for (UnheldSource& entry : made)
    {
        // Must happen before the vector is freed, or a later collection could write into memory
        // that is no longer its own.
        GC_unregister_disappearing_link(&entry.link);
        ButtonInput::UnregisterInputSource(entry.source);
    }
    // The key is still down here, so Left can go away just because the sources are no longer
    // registered.
    NextFrame();
    EXPECT_FALSE(ButtonInput::GetButton(ButtonCode::Left));
    input->SetKeyState(StringToKey("a"), false);
}

TEST_F(ButtonInputTest, TheKeyboardRunsUnlessTheRunKeyIsHeld)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    auto* keyboard = ScriptNew<KeyboardInputSource>();
    const auto keys = [](std::initializer_list<const char*> names) {
        auto* list = ScriptNewArray<RevazErevav::KeyCode>(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        for (const char* name : names)
            (*list)[i++] = static_cast<RevazErevav::KeyCode>(StringToKey(name));
        return list;
    };
    keyboard->m_leftKey = keys({"left", "a"});
    keyboard->m_runKey = keys({"left shift"});
    keyboard->m_jumpKey = keys({"space", "z"});
    struct Case
    {
        std::vector<const char*> held;
        ButtonCode buttons;
    };
    // Run comes along with a direction and is dropped while the run key is held: "a" gives Left
    // and Run, "left" with "left shift" gives Left. With no direction there is no Run, as "left
    // shift" and "z" show. One key of a list is enough to set its button.
    const Case cases[] = {
        {{"a"}, ButtonCode::Left | ButtonCode::Run},
        {{"left", "left shift"}, ButtonCode::Left},
        {{"left shift"}, ButtonCode::None},
        {{"z"}, ButtonCode::Jump},
    };
    for (const Case& c : cases)
    {
        for (const char* name : c.held)
            input->SetKeyState(StringToKey(name), true);
        NextFrame();
        EXPECT_EQ(keyboard->GetButtons(), c.buttons) << c.held.front();
        for (const char* name : c.held)
            input->SetKeyState(StringToKey(name), false);
        // A key let go reads as held to the end of its frame.
        input->ClearFrameState();
    }
}

TEST(ButtonInputSourceKind, ControllerNamesTellTheDeviceKind)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        Names names;
        InputType kind;
    };
    // No names, or just a webcam, count as no controller and give Touch. Upper and lower case
    // matter: "Wireless Controller" is Playstation, while "wireless controller" falls to Xbox like
    // a name that is not known. An XBOX name listed ahead of "Wireless Controller" decides for
    // Xbox.
    const Case cases[] = {
        {{}, InputType::Touch},
        {{"Webcam HD"}, InputType::Touch},
        {{"XBOX pad", "Wireless Controller"}, InputType::Xbox},
        {{"Wireless Controller"}, InputType::Playstation},
        {{"wireless controller"}, InputType::Xbox},
        {{"MotionJoy Virtual Game Pad"}, InputType::Playstation},
        {{"Some Pad"}, InputType::Xbox},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputTypeOfControllers(c.names), c.kind) << testing::PrintToString(c.names);
}
}
