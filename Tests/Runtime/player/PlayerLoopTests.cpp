#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/InputCalls.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/InputBindings.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/text/Font.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasManager.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/RectTransform.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingAudio.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace player_loop_tests
{
// Shared by the audio and delayed-call recorders, so that the order between the two can be seen.
std::vector<std::string> gFrameRecord;
// Off unless a test asks for it, so that the other tests compare shorter lists without the masks.
bool gRecordDelayedPasses = false;

void RecordStep(const std::string& step)
{
    gFrameRecord.push_back(step);
}

// Records each delayed-call pass with its mask instead of running calls.
class MaskRecordingDelayedCallManager : public DelayedCallManager
{
public:
    MaskRecordingDelayedCallManager() : DelayedCallManager(kMemManager, kCreateObjectDefault) {}
    // The base is not called, so no delayed call runs in these tests.
    void Update(int modeMask) override
    {
        if (gRecordDelayedPasses)
            RecordStep("delayed " + std::to_string(modeMask));
    }
};

// A device whose validity the test decides.
class LosableGfxDevice : public RecordingGfxDevice
{
public:
    bool IsValidState() override { return valid; }
    // Reports the outcome the test chose but never touches valid. With recovers set and valid
    // false, the device claims a recovery and is still lost at the next check, which the
    // lost-device tests rely on. The recorded call lets them count the attempts.
    bool HandleInvalidState() override
    {
        calls.push_back("HandleInvalidState");
        return recovers;
    }
    // The base records the call first, so the hook already finds it in the list.
    void BeginFrame() override
    {
        RecordingGfxDevice::BeginFrame();
        if (onBeginFrame != nullptr)
            onBeginFrame();
    }
    void PresentFrame() override
    {
        RecordingGfxDevice::PresentFrame();
        if (onPresent != nullptr)
            onPresent();
    }
    // Starts valid, so that tests not concerned with a lost device render normally.
    bool valid = true;
    bool recovers = false;
    // The rendering's start, after every step before the cameras.
    void (*onBeginFrame)() = nullptr;
    // Runs after the present is recorded, still inside the frame, before the steps that follow the
    // present.
    void (*onPresent)() = nullptr;
};

class PlayerLoopFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousDelayedCalls = GetManagerFromContext(kDelayedCallManagerSlot);
        SetManagerInContext(kDelayedCallManagerSlot, &m_DelayedCalls);
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        gFrameRecord.clear();
        gRecordDelayedPasses = false;
        // The step is set before the reset, so that the first frame already uses 0.02 s.
        m_Time->SetFixedTimestep(0.02f);
        m_Time->ResetTime();
    }

    void TearDown() override
    {
        // The global pointers refer to members of this fixture, which are destroyed after
        // TearDown; they must be replaced before that.
        SetGfxDevice(m_PreviousDevice);
        SetManagerInContext(kDelayedCallManagerSlot, m_PreviousDelayedCalls);
    }

    // The two frames after a time reset move by fixed amounts; later ones follow the clock.
    void RunFramesAfterReset()
    {
        // A failed assertion ends only this helper. The calling test carries on, marked as failed.
        ASSERT_TRUE(PlayerLoop());
        ASSERT_TRUE(PlayerLoop());
        // Drops what the two frames recorded, so that a test sees only its own frame.
        gFrameRecord.clear();
    }

    // Declared ahead of m_Time, so the clock is in place when the time manager is made and goes
    // after it.
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    MaskRecordingDelayedCallManager m_DelayedCalls;
    LosableGfxDevice m_Device;

private:
    Object* m_PreviousDelayedCalls = nullptr;
    GfxDevice* m_PreviousDevice = nullptr;
};

TEST_F(PlayerLoopFrameTest, RecordedFrameRunsEveryStepInOrderWithTheDelayedCallMasks)
{
    ScopedRecordingAudio audio(RecordStep);
    RunFramesAfterReset();
    // Switched on after the two warm-up frames, whose passes are of no interest.
    gRecordDelayedPasses = true;
    m_Clock.Advance(0.025);
    const uint32_t fontFrame = GetFontFrame();
    ASSERT_TRUE(PlayerLoop());
    // Glyphs of dynamic fonts are stamped with the frame, which moves on once.
    EXPECT_EQ(GetFontFrame(), fontFrame + 1);

    // The masks are compared as plain numbers: 4 before the fixed step, 1 after the audio's fixed
    // update, 2 twice before the audio update and 32 once the updates are done.
    const std::vector<std::string> expected = {
        "delayed 4",
        // The one fixed step of 0.02 s within 0.025 s.
        "audio fixed update", "delayed 1", "delayed 2", "delayed 2", "audio update", "video textures update",
        "delayed 32",
    };
    EXPECT_EQ(gFrameRecord, expected);

    // The present came between the end-of-frame calls and the frame's end, and zeroed the timings
    // but for the rendering time added after it.
    const auto present = std::count(m_Device.calls.begin(), m_Device.calls.end(), "PresentFrame");
    // Two presents come from the warm-up frames and one from the recorded frame, as the device's
    // list was not cleared in between.
    EXPECT_EQ(present, 3);
    EXPECT_EQ(GetPlayerLoopFrameTimings()->fixedStepCount, 0u);
    EXPECT_EQ(GetPlayerLoopFrameTimings()->behaviourTime, 0u);
    EXPECT_GT(GetPlayerLoopFrameTimings()->renderTime, 0u);
    EXPECT_FALSE(IsFramePendingPresent());
}

TEST_F(PlayerLoopFrameTest, FixedStepsFollowTheTime)
{
    // Read by the hook during the audio update, because the present zeroes the count before
    // PlayerLoop returns.
    static uint32_t stepsSeen;
    // A count none of these frames reaches, so a hook that did not run would show.
    stepsSeen = 99;

    RunFramesAfterReset();
    ScopedRecordingAudio audio(RecordStep);
    audio.onUpdate = [] { stepsSeen = GetPlayerLoopFrameTimings()->fixedStepCount; };
    // 0.065 s holds three whole steps of 0.02 s, which is 0.06 s, and leaves 0.005 s over.
    m_Clock.Advance(0.065);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(stepsSeen, 3u);
    EXPECT_EQ(gFrameRecord, (std::vector<std::string>{"audio fixed update", "audio fixed update",
                                                      "audio fixed update", "audio update", "video textures update"}));

    // Less than a fixed step: no step and no call of one.
    gFrameRecord.clear();
    // Even together with the 0.005 s left over this makes 0.01 s, half a step.
    m_Clock.Advance(0.005);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(stepsSeen, 0u);
    EXPECT_EQ(gFrameRecord, (std::vector<std::string>{"audio update", "video textures update"}));

    gFrameRecord.clear();
    // The clock moves by 0.05 s, enough for two steps, but scaled time stands still. The per-frame
    // updates run all the same.
    m_Time->SetTimeScale(0.0f);
    m_Clock.Advance(0.05);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(stepsSeen, 0u);
    EXPECT_EQ(gFrameRecord, (std::vector<std::string>{"audio update", "video textures update"}));
}

TEST_F(PlayerLoopFrameTest, NestedCallIsRefusedAndTheOuterFrameCarriesOn)
{
    static bool nestedResult;
    // Starts false, so that true proves the nested call was made and returned.
    nestedResult = false;
    ScopedRecordingAudio audio(RecordStep);
    audio.onUpdate = [] { nestedResult = PlayerLoop(); };

    ConsoleCapture console;
    const uint32_t fontFrame = GetFontFrame();
    ASSERT_TRUE(PlayerLoop());
    // A refused call still returns true, so its result alone cannot tell it from a frame that ran.
    EXPECT_TRUE(nestedResult);
    EXPECT_NE(console.Text().find("PlayerLoop called recursively!"), std::string::npos);
    EXPECT_EQ(std::count(gFrameRecord.begin(), gFrameRecord.end(), "audio update"), 1);
    // The refused call ran nothing of its own: one frame went by.
    EXPECT_EQ(GetFontFrame(), fontFrame + 1);

    // The guard was cleared: the next frame runs whole, and nests no deeper than once.
    console.Clear();
    gFrameRecord.clear();
    // Left in place, the hook would nest again and report the recursion once more.
    audio.onUpdate = nullptr;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(console.Text().find("recursively"), std::string::npos);
    EXPECT_EQ(std::count(gFrameRecord.begin(), gFrameRecord.end(), "audio update"), 1);
}

TEST_F(PlayerLoopFrameTest, AnExceptionThroughTheFrameClearsTheGuard)
{
    ScopedRecordingAudio audio(RecordStep);
    audio.onUpdate = [] { throw std::runtime_error("script side"); };
    // The exception passes through PlayerLoop unchanged, and the guard has to be cleared on the
    // way out.
    EXPECT_THROW(PlayerLoop(), std::runtime_error);

    audio.onUpdate = nullptr;
    gFrameRecord.clear();
    ConsoleCapture console;
    // True is no proof here, since a guard left set would also give true. The silent console and
    // the single audio update show that the frame ran.
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(console.Text().find("recursively"), std::string::npos);
    EXPECT_EQ(std::count(gFrameRecord.begin(), gFrameRecord.end(), "audio update"), 1);
}

TEST_F(PlayerLoopFrameTest, ALostDeviceSkipsTheFrameOrOnlyItsRendering)
{
    ScopedRecordingAudio audio(RecordStep);
    // One normal frame first, to have a frame count to compare with.
    ASSERT_TRUE(PlayerLoop());
    const int framesBefore = m_Time->GetFrameCount();
    gFrameRecord.clear();

    // Not recoverable at the frame start: nothing runs, time stays.
    m_Device.valid = false;
    // With recovers still false the frame gives up at its first check, before time moves, so the
    // 0.1 s advance must not change the frame count.
    ConsoleCapture console;
    m_Clock.Advance(0.1);
    EXPECT_FALSE(PlayerLoop());
    EXPECT_NE(console.Text().find("Skipped frame because GfxDevice is in invalid state (device lost)"),
              std::string::npos);
    EXPECT_TRUE(gFrameRecord.empty());
    EXPECT_EQ(m_Time->GetFrameCount(), framesBefore);

    // Recovered at the frame start but lost again for rendering: the frame runs, the cameras do
    // not, the end of the frame and the present still follow.
    console.Clear();
    m_Device.recovers = true;
    // Removes the failed recovery of the skipped frame, so that the last entry belongs to the next
    // one.
    m_Device.ClearCalls();
    static LosableGfxDevice* device;
    device = &m_Device;
    // The audio update lies between the check at the frame start and the one before rendering, so
    // the first recovery succeeds and the next one fails.
    audio.onUpdate = [] { device->recovers = false; };
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(std::count(gFrameRecord.begin(), gFrameRecord.end(), "audio update"), 1);
    EXPECT_NE(console.Text().find("Skipped rendering frame because GfxDevice is in invalid state (device lost)"),
              std::string::npos);
    EXPECT_EQ(m_Device.calls.back(), "PresentFrame");
    EXPECT_GT(m_Time->GetFrameCount(), framesBefore);
}

TEST_F(PlayerLoopFrameTest, ADeviceThatStaysLostAfterEachRecoverySkipsOnlyTheRendering)
{
    ASSERT_TRUE(PlayerLoop());
    const int framesBefore = m_Time->GetFrameCount();
    m_Device.valid = false;
    // Each recovery reports success while the device stays invalid, so the rendering's retries
    // have to end by their own limit.
    m_Device.recovers = true;
    m_Device.ClearCalls();
    ConsoleCapture console;
    m_Clock.Advance(0.1);
    EXPECT_TRUE(PlayerLoop());
    EXPECT_NE(console.Text().find("Skipped rendering frame because GfxDevice is in invalid state (device lost)"),
              std::string::npos);
    // One recovery at the frame start, a few before the rendering gives up.
    const auto recoveries = std::count(m_Device.calls.begin(), m_Device.calls.end(), "HandleInvalidState");
    // One attempt belongs to the frame start, which leaves one to four for the rendering. The
    // range holds the retries to a limit without fixing their exact number.
    EXPECT_GE(recoveries, 2);
    EXPECT_LE(recoveries, 5);
    EXPECT_EQ(m_Device.calls.back(), "PresentFrame");
    EXPECT_GT(m_Time->GetFrameCount(), framesBefore);
}

// The canvas manager's frame steps, seen from the renderer sync between the scripts and the
// cameras: the screen-space canvases have followed the screen by then, and the overlay canvases
// are prepared and drawn after the cameras.
struct CanvasSteps
{
    // Filled by the test before the frame and read by the hook in the middle of it.
    UI::Canvas* canvas = nullptr;
    UI::CanvasRenderer* renderer = nullptr;
    Vector2f sizeBeforeRendering;
    // Starts at 0 while the test expects -1, so a hook that never ran cannot pass.
    int depthBeforeRendering = 0;
};
CanvasSteps gCanvasSteps;

TEST_F(PlayerLoopFrameTest, TheCanvasStepsRunInTheirPlacesOfTheFrame)
{
    // The test makes and releases its own screen manager, so none may be there already.
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    const ScreenState previousState = GetScreenState();
    CreateScreenManager();
    GetScreenState().currentWidth = 300;
    GetScreenState().currentHeight = 200;
    // The null pointer ends the list of component names.
    GameObject* overlay = CreateGameObjectWithComponents("Overlay", "Canvas", nullptr);
    GameObject* element = CreateGameObjectWithComponents("Element", "RectTransform", "CanvasRenderer", nullptr);
    UI::RectTransform& rect = *UI::RectTransformOf(*element);
    rect.SetParent(UI::RectTransformOf(*overlay), 0);
    gCanvasSteps = CanvasSteps();
    gCanvasSteps.canvas = UI::CanvasOf(*overlay);
    // The canvas is off while its mode changes, so that enabling it meets the final mode.
    gCanvasSteps.canvas->SetEnabled(false);
    gCanvasSteps.canvas->SetRenderMode(UI::kScreenSpaceOverlay);
    gCanvasSteps.canvas->SetEnabled(true);
    gCanvasSteps.renderer = static_cast<UI::CanvasRenderer*>(element->QueryComponentExactClassID(UI::CanvasRenderer::kClassID));

    // Looks at both canvas results at the rendering's start: the size must already be 300 by 200,
    // while the depth is still -1 and becomes 0 only with the overlay drawing.
    m_Device.onBeginFrame = [] {
        gCanvasSteps.sizeBeforeRendering = UI::RectTransformOf(*gCanvasSteps.canvas->GetGameObject())->GetSizeDelta();
        gCanvasSteps.depthBeforeRendering = gCanvasSteps.renderer->GetAbsoluteDepth();
    };
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(gCanvasSteps.sizeBeforeRendering, (Vector2f{300, 200}));
    EXPECT_EQ(gCanvasSteps.depthBeforeRendering, -1);
    EXPECT_EQ(gCanvasSteps.renderer->GetAbsoluteDepth(), 0) << "drawn with the overlay canvases";

    DestroyObjectImmediate(overlay, true); // and the element below it
    ReleaseScreenManager();
    // Put back after the manager is released, so that the 300 by 200 size does not reach later
    // tests.
    GetScreenState() = previousState;
}

// What a script reads of the held keys; recorded around the reset.
struct HeldInput
{
    bool space = false;
    float horizontal = 0.0f;
    float joystick = 0.0f;
};
HeldInput gHeldAtPresent;

// Reads the same key, axis and joystick axis that the tests set, so one call shows whether any of
// them was let go.
HeldInput ReadHeldInput()
{
    const InputManager& input = GetInputManager();
    return {input.GetKey(StringToKey("space")), input.GetAxis("Horizontal"), input.GetJoystickAxis(1, 0)};
}

// Sets the request on the manager directly, unlike the script's call below, which ends at the
// host's hook.
void RequestInputReset()
{
    GetInputManager().RequestInputReset();
}

void ResetInputAxesFromScript()
{
    InternalCalls::Input::ResetInputAxes::Call();
}

TEST_F(PlayerLoopFrameTest, AScriptsInputAxesResetGoesToTheHostsHookAndLeavesHeldInputAlone)
{
    // Scripting and the bindings come first, because the hooks below go through the script's
    // internal call.
    BridgeTests::SetUpScripting();
    RegisterInputBindings();
    ScopedManager<InputManager> input{kInputManagerSlot};
    RunFramesAfterReset();
    ScopedRecordingAudio audio(RecordStep);
    input->SetKeyState(StringToKey("space"), true);
    input->SetKeyState(StringToKey("right"), true);
    input->SetJoystickAxis(1, 0, 0.5f);
    // One frame with the keys held moves the axis away from 0, which gives the value to compare
    // with.
    m_Clock.Advance(0.025);
    ASSERT_TRUE(PlayerLoop());
    const float horizontal = ReadHeldInput().horizontal;
    ASSERT_GT(horizontal, 0.0f);

    audio.onUpdate = ResetInputAxesFromScript;
    // 0.025 s brings a fixed step, so the reset is asked for both in that step and in the update
    // of the same frame.
    audio.onFixedUpdate = ResetInputAxesFromScript;
    m_Clock.Advance(0.025);
    ASSERT_TRUE(PlayerLoop());
    audio.onUpdate = nullptr;
    audio.onFixedUpdate = nullptr;
    // The script's call must not leave a request on the manager, which would let go of the input
    // at the end of a frame.
    EXPECT_FALSE(input->IsInputResetRequested());
    const HeldInput after = ReadHeldInput();
    EXPECT_TRUE(after.space);
    // Not strictly greater, as the axis may already have reached its end.
    EXPECT_GE(after.horizontal, horizontal) << "the axis keeps moving towards the held key";
    EXPECT_EQ(after.joystick, 0.5f);
}

TEST_F(PlayerLoopFrameTest, InputResetRequestedDuringAFrameLetsGoOfAllInputAfterThePresent)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    RunFramesAfterReset();
    // The present is the frame's last look at the input before the reset.
    m_Device.onPresent = [] { gHeldAtPresent = ReadHeldInput(); };

    // Asked for after the behaviours' Update (after the frame start) and in a fixed step (before it); the
    // second case also shows the first request did not stay standing.
    ScopedRecordingAudio audio(RecordStep);
    // The two cases differ in which hook asks, and they share one input manager on purpose.
    const struct
    {
        const char* when;
        bool inFixedStep;
    } cases[] = {{"update", false}, {"fixed step", true}};
    for (const auto& c : cases)
    {
        // Pressed anew for each case, since the reset of the previous one let go of everything.
        input->SetKeyState(StringToKey("space"), true);
        input->SetKeyState(StringToKey("right"), true);
        input->SetJoystickAxis(1, 0, 0.5f);
        m_Clock.Advance(0.025);
        ASSERT_TRUE(PlayerLoop());
        // A request left over from the first case would have cleared the input in this frame, and
        // the second case would stop here.
        ASSERT_TRUE(ReadHeldInput().space) << c.when;
        ASSERT_GT(ReadHeldInput().horizontal, 0.0f) << c.when;

        if (c.inFixedStep)
            audio.onFixedUpdate = RequestInputReset;
        else
            audio.onUpdate = RequestInputReset;
        // Set by hand, so that the zero expected afterwards can only come from the frame.
        input->m_MouseDelta[0] = 3.0f;
        m_Clock.Advance(0.025);
        ASSERT_TRUE(PlayerLoop());
        audio.onUpdate = nullptr;
        audio.onFixedUpdate = nullptr;

        // The frame that asked still read its input to the end, the present included.
        EXPECT_TRUE(gHeldAtPresent.space) << c.when;
        EXPECT_GT(gHeldAtPresent.horizontal, 0.0f) << c.when;
        EXPECT_EQ(gHeldAtPresent.joystick, 0.5f) << c.when;
        // From the next frame on every key, axis and joystick value reads at rest.
        const HeldInput after = ReadHeldInput();
        EXPECT_FALSE(after.space) << c.when;
        EXPECT_EQ(after.horizontal, 0.0f) << c.when;
        EXPECT_EQ(after.joystick, 0.0f) << c.when;
        EXPECT_EQ(input->m_MouseDelta[0], 0.0f) << c.when;
        EXPECT_FALSE(input->IsInputResetRequested()) << c.when;
        // One more frame with nothing pressed, to show that the released keys do not come back.
        m_Clock.Advance(0.025);
        ASSERT_TRUE(PlayerLoop());
        EXPECT_FALSE(input->GetKey(StringToKey("space"))) << c.when;
        EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f) << c.when;
    }
}

TEST(PlayerLoopTest, ThePointerIsOnTheScreenWithinItsEdgesInclusive)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    const ScreenState previousState = GetScreenState();
    CreateScreenManager();
    SetCurrentRenderingSize(100, 50);
    ScopedManager<InputManager> input{kInputManagerSlot};
    struct Case
    {
        float x;
        float y;
        bool inside;
    };
    // On a screen of 100 by 50 both corners (0, 0) and (100, 50) count as inside, while half a
    // unit beyond an edge is outside.
    const Case cases[] = {{0, 0, true},     {100, 50, true},  {50, 25, true},   {-0.5f, 10, false},
                          {100.5f, 10, false}, {10, -1, false}, {10, 50.5f, false}};
    for (const auto& c : cases)
    {
        // Set to the opposite of the expected answer, so that an update that writes nothing fails.
        GetScreenManager().SetCursorInsideWindow(!c.inside);
        input->m_MousePosition[0] = c.x;
        input->m_MousePosition[1] = c.y;
        UpdatePointerInsideScreen();
        EXPECT_EQ(GetScreenManager().GetCursorInsideWindow(), c.inside) << c.x << ", " << c.y;
    }
    ReleaseScreenManager();
    GetScreenState() = previousState;
}

TEST(PlayerLoopTest, TargetFrameRateStartsUnsetAndSettingItTellsTheHost)
{
    static int notified;
    notified = 0;
    const DarevHostCallbacks previousCallbacks = GetDarevHostCallbacks();
    const int previousRate = GetTargetFrameRate();
    // Holds only while no earlier test leaves a rate behind, which is why this one puts the rate
    // back.
    EXPECT_EQ(previousRate, -1);

    // Starts from the callbacks in place and replaces one, so the others keep working.
    DarevHostCallbacks callbacks = previousCallbacks;
    callbacks.DarevFramerateChangeCallback = [](int rate) { notified = rate; };
    SetDarevHostCallbacks(callbacks);
    SetTargetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    EXPECT_EQ(notified, 45);

    // The rate goes back first, while the test's callback is still set, so the previous host
    // callbacks hear nothing of the change.
    SetTargetFrameRate(previousRate);
    SetDarevHostCallbacks(previousCallbacks);
}
} // namespace player_loop_tests
