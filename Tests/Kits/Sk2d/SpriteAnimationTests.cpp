/*
 * Drives sk2dSpriteAnimator and the older sk2dAnimatedSprite through player-loop frames and checks
 * the sprite shown, the callbacks raised and whether playback goes on. The fixture puts a sprite,
 * a clip library and an animator on one game object. AddClip builds clips whose frame number
 * equals the sprite id, so get_spriteId tells which frame was reached. Listen connects the
 * animator to AnimationRecorder, whose static list collects callbacks as text. A typical test sets
 * the frame time, plays a clip and then calls RunFrame or Shown; with 0.1 s frames and 10 fps, one
 * step is one clip frame.
 */
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Kits/Sk2d/AnimatedSprite.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;
using WrapMode = sk2dSpriteAnimationClip::WrapMode;

namespace Sk2dTests
{
// Records the animator's callbacks as text: "event n" and "completed <clip>".
class AnimationRecorder : public ScriptObject
{
    SCRIPT_CLASS(AnimationRecorder, ScriptObject, kSk2dAssemblyName, "Sk2dTests", "AnimationRecorder")
public:
    void OnEvent(sk2dSpriteAnimator*, sk2dSpriteAnimationClip*, int32_t frame)
    {
        s_Heard.push_back("event " + std::to_string(frame));
    }
    void OnCompleted(sk2dSpriteAnimator*, sk2dSpriteAnimationClip* clip)
    {
        s_Heard.push_back("completed " + (clip != nullptr ? UTF8(clip->name) : std::string("none")));
    }
    void OnSpriteCompleted(sk2dAnimatedSprite*, int32_t clipId)
    {
        s_Heard.push_back("sprite completed " + std::to_string(clipId));
    }
    // Static, so a test can read it without holding the recorder. It outlives a test for the same
    // reason, so the fixture clears it in SetUp and TearDown.
    static inline std::vector<std::string> s_Heard;
};

// RecorderMethod finds callbacks by name among the script class's methods, so a new callback has
// to be registered here as well as written in the class.
SCRIPT_MEMBERS(AnimationRecorder)
{
    SCRIPT_METHOD(OnEvent);
    SCRIPT_METHOD(OnCompleted);
    SCRIPT_METHOD(OnSpriteCompleted);
}
}

namespace
{
// Returns the first method whose name matches exactly, or null if there is none. Overloads are not
// told apart, so callback names must stay unique.
const ScriptMethod* RecorderMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<AnimationRecorder>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

class SpriteAnimationTest : public Sk2dTest
{
protected:
    void SetUp() override
    {
        // The base runs first because it lists the meshes that exist before the test; any mesh the
        // sprite makes afterwards then counts as new and is destroyed at tear-down.
        Sk2dTest::SetUp();
        AnimationRecorder::s_Heard.clear();
        m_Collection = NewCollection(8);
        m_Sprite = NewSprite(m_Collection, "Animated");
        m_Library = m_Sprite->get_gameObject()->AddComponent<sk2dSpriteAnimation>();
        m_Animator = m_Sprite->get_gameObject()->AddComponent<sk2dSpriteAnimator>();
        m_Animator->library = m_Library;
    }
    void TearDown() override
    {
        AnimationRecorder::s_Heard.clear();
        Sk2dTest::TearDown();
    }

    // A clip of frames showing sprites 0, 1, ...; the listed frames are triggers.
    sk2dSpriteAnimationClip* AddClip(const char* name, int32_t frames, float fps, WrapMode mode,
                                     std::vector<int32_t> triggers = {})
    {
        auto* clip = ScriptNew<sk2dSpriteAnimationClip>();
        clip->name = Text(name);
        clip->fps = fps;
        clip->wrapMode = mode;
        clip->frames = ScriptNewArray<sk2dSpriteAnimationFrame*>(frames);
        for (int32_t i = 0; i < frames; ++i)
        {
            auto* frame = ScriptNew<sk2dSpriteAnimationFrame>();
            frame->spriteCollection = m_Collection;
            // The collection has 8 sprites, so a clip of more than 8 frames would refer to sprites
            // that do not exist.
            frame->spriteId = i;
            (*clip->frames)[i] = frame;
        }
        // A trigger is an index into the frames just made, so it must be below the frame count.
        for (int32_t trigger : triggers)
            (*clip->frames)[trigger]->triggerEvent = true;
        const int32_t count = m_Library->clips != nullptr ? m_Library->clips->GetLength() : 0;
        // A script array has a fixed length, so the old clips are copied into an array longer by
        // one. The new clip lands at index count: the first one added has id 0 and the second id
        // 1, which the tests that pass clip ids rely on.
        auto* clips = ScriptNewArray<sk2dSpriteAnimationClip*>(count + 1);
        for (int32_t i = 0; i < count; ++i)
            (*clips)[i] = (*m_Library->clips)[i];
        (*clips)[count] = clip;
        m_Library->clips = clips;
        return clip;
    }

    // Play already raises the first frame's trigger, so a test that wants to hear it must call
    // this before playing.
    void Listen()
    {
        auto* recorder = ScriptNew<AnimationRecorder>();
        m_Animator->AnimationEventTriggered =
            ScriptDelegateCreate<AnimationEventTriggeredEvent>(recorder, RecorderMethod("OnEvent"));
        m_Animator->AnimationCompleted =
            ScriptDelegateCreate<AnimationCompletedEvent>(recorder, RecorderMethod("OnCompleted"));
    }

    // The sprite shown after each of the frames.
    std::vector<int32_t> Shown(int frames)
    {
        // The sprite shown by Play itself is not in the result: a loop played from the start at
        // one clip frame a step gives 1, 2 and so on.
        std::vector<int32_t> shown;
        for (int i = 0; i < frames; ++i)
        {
            RunFrame();
            shown.push_back(m_Sprite->get_spriteId());
        }
        return shown;
    }

    sk2dSpriteCollectionData* m_Collection = nullptr;
    sk2dSprite* m_Sprite = nullptr;
    sk2dSpriteAnimation* m_Library = nullptr;
    sk2dSpriteAnimator* m_Animator = nullptr;
};

TEST_F(SpriteAnimationTest, WrapModesShowTheirFramesFrameByFrame)
{
    struct Case
    {
        WrapMode mode;
        int32_t frames;
        int32_t loopStart;
        std::vector<int32_t> shown; // at play, then after each frame
    };
    // LoopSection goes from frame 4 back to loopStart 2. PingPong with 4 frames repeats after 2 *
    // (4 - 1) = 6 steps and shows each end once per turn; for a single frame the same sum gives 0,
    // the edge case in the fourth row. Once stays on its last frame.
    const std::vector<Case> cases = {
        {WrapMode::Loop, 4, 0, {0, 1, 2, 3, 0, 1}},
        {WrapMode::LoopSection, 5, 2, {0, 1, 2, 3, 4, 2, 3, 4}},
        {WrapMode::PingPong, 4, 0, {0, 1, 2, 3, 2, 1, 0, 1}},
        {WrapMode::PingPong, 1, 0, {0, 0, 0}},
        {WrapMode::Once, 3, 0, {0, 1, 2, 2, 2}},
    };
    SetFrameTime(0.1f);
    for (const Case& c : cases)
    {
        // The clips of all cases share one name, so Play is given the clip itself and not its
        // name.
        sk2dSpriteAnimationClip* clip = AddClip("clip", c.frames, 10.0f, c.mode);
        clip->loopStart = c.loopStart;
        m_Animator->Play(clip);
        std::vector<int32_t> shown = {m_Sprite->get_spriteId()};
        for (int32_t id : Shown(static_cast<int>(c.shown.size()) - 1))
            shown.push_back(id);
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.mode) << " of " << c.frames;
        m_Animator->Stop();
    }
}

TEST_F(SpriteAnimationTest, AStepOverTheLoopsEndRaisesEverySkippedTriggerInOrder)
{
    sk2dSpriteAnimationClip* clip = AddClip("loop", 4, 10.0f, WrapMode::Loop, {0, 1, 3});
    Listen();
    SetFrameTime(0.1f);
    m_Animator->PlayFromFrame(clip, 2);
    RunFrame(); // frame 3
    AnimationRecorder::s_Heard.clear();
    // From frame 3, 0.2 s at 10 fps leads to 5, and 5 % 4 = 1. The step passes over frame 0, whose
    // trigger is still due, and before that of frame 1.
    SetFrameTime(0.2f);
    RunFrame(); // 3 -> 1: frames 0 and 1
    EXPECT_EQ(AnimationRecorder::s_Heard, (std::vector<std::string>{"event 0", "event 1"}));

    m_Animator->PlayFromFrame(clip, 2);
    // Clearing after PlayFromFrame keeps only what the next step raises: 2 + 3 = 5 wraps to frame
    // 1, passing frames 3 and 0 on the way.
    AnimationRecorder::s_Heard.clear();
    SetFrameTime(0.3f);
    RunFrame(); // 2 -> 1 in one step
    EXPECT_EQ(m_Sprite->get_spriteId(), 1);
    EXPECT_EQ(AnimationRecorder::s_Heard, (std::vector<std::string>{"event 3", "event 0", "event 1"}));
}

TEST_F(SpriteAnimationTest, ALoopedSectionRaisesItsFirstFramesTriggerOnEveryPass)
{
    sk2dSpriteAnimationClip* clip = AddClip("section", 5, 10.0f, WrapMode::LoopSection, {2});
    clip->loopStart = 2;
    Listen();
    SetFrameTime(0.1f);
    m_Animator->Play(clip);
    // Frame 2 is shown after steps 2, 5 and 8, which accounts for the three events: coming back to
    // loopStart counts as entering the frame again.
    EXPECT_EQ(Shown(8), (std::vector<int32_t>{1, 2, 3, 4, 2, 3, 4, 2}));
    EXPECT_EQ(AnimationRecorder::s_Heard, (std::vector<std::string>{"event 2", "event 2", "event 2"}));
}

TEST_F(SpriteAnimationTest, AOnceClipRaisesItsLastTriggerThenCompletes)
{
    sk2dSpriteAnimationClip* clip = AddClip("wave", 4, 20.0f, WrapMode::Once, {0, 1, 2, 3});
    Listen();
    // At 20 fps a step of 0.05 s is one clip frame. Play raises event 0 and three steps raise
    // events 1 to 3; the other two steps cover the completion, which must be reported just once.
    SetFrameTime(0.05f);
    m_Animator->Play(clip);
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(AnimationRecorder::s_Heard, (std::vector<std::string>{"event 0", "event 1", "event 2", "event 3",
                                                                     "completed wave"}));
    EXPECT_FALSE(m_Animator->get_Playing());
    EXPECT_EQ(m_Animator->get_CurrentFrame(), 3);
    EXPECT_EQ(m_Sprite->get_spriteId(), 3);
}

TEST_F(SpriteAnimationTest, AOnceClipStartedBeyondItsEndShowsTheLastFrameWithoutCompleting)
{
    sk2dSpriteAnimationClip* clip = AddClip("once", 4, 10.0f, WrapMode::Once, {3});
    Listen();
    // 0.4 s is the clip's length; 1 s is past it, not a wrap onto frame 2.
    for (float start : {0.4f, 1.0f})
    {
        AnimationRecorder::s_Heard.clear();
        // Set back to 0 so that the second start time cannot pass on the sprite left by the first.
        m_Sprite->set_spriteId(0);
        m_Animator->PlayFrom(clip, start);
        EXPECT_EQ(m_Sprite->get_spriteId(), 3) << start;
        EXPECT_FALSE(m_Animator->get_Playing()) << start;
        EXPECT_EQ(AnimationRecorder::s_Heard, std::vector<std::string>{"event 3"}) << start;
    }
}

TEST_F(SpriteAnimationTest, PlayingTheRunningClipAgainOnlyChangesItsFps)
{
    sk2dSpriteAnimationClip* clip = AddClip("loop", 4, 10.0f, WrapMode::Loop, {0});
    Listen();
    SetFrameTime(0.1f);
    m_Animator->Play(clip);
    RunFrame();
    AnimationRecorder::s_Heard.clear();
    // The clip is already running, so it must not start over: sprite 1 stays, and the trigger of
    // frame 0 is not raised a second time.
    m_Animator->Play(clip, 0.0f, 20.0f);
    EXPECT_EQ(m_Sprite->get_spriteId(), 1);
    EXPECT_EQ(m_Animator->get_ClipFps(), 20.0f);
    EXPECT_TRUE(AnimationRecorder::s_Heard.empty());
}

TEST_F(SpriteAnimationTest, PausesHoldTheFrameUntilResumed)
{
    sk2dSpriteAnimationClip* clip = AddClip("loop", 4, 10.0f, WrapMode::Loop);
    SetFrameTime(0.1f);
    // Pausing first shows that Play does not lift a pause: frame 0 appears and is held.
    m_Animator->Pause();
    m_Animator->Play(clip);
    EXPECT_EQ(Shown(2), (std::vector<int32_t>{0, 0}));
    m_Animator->Resume();
    // The animator's own pause is lifted by now, so the global one alone holds the frame. Paused
    // time is not made up later: after three held frames the next step shows frame 1.
    sk2dSpriteAnimator::set_g_Paused(true);
    EXPECT_EQ(Shown(1), std::vector<int32_t>{0});
    sk2dSpriteAnimator::set_g_Paused(false);
    EXPECT_EQ(Shown(2), (std::vector<int32_t>{1, 2}));
}

TEST_F(SpriteAnimationTest, SetFrameShowsTheFrameAndRaisesOnlyItsTrigger)
{
    AddClip("loop", 4, 10.0f, WrapMode::Loop, {0, 1});
    Listen();
    // Frame 5 wraps to 5 % 4 = 1. Frame 0 has a trigger too, but a jump does not pass through
    // other frames. Nothing was played before, so the animator has to take the clip from its
    // library.
    m_Animator->SetFrame(5);
    EXPECT_EQ(m_Sprite->get_spriteId(), 1);
    EXPECT_EQ(AnimationRecorder::s_Heard, std::vector<std::string>{"event 1"});
    EXPECT_FALSE(m_Animator->get_Playing());
}

TEST_F(SpriteAnimationTest, AMissingClipLogsAndCompletesWithThePreviousClip)
{
    sk2dSpriteAnimationClip* clip = AddClip("idle", 2, 10.0f, WrapMode::Loop);
    Listen();
    m_Animator->Play(clip);
    // The failed lookup logs first, then the null clip is reported as well, so two errors are
    // expected in this order. The completion callback gets the clip that was running, even though
    // a loop does not end by itself.
    m_Animator->Play(Text("run"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Unable to find clip 'run' in library",
                                                  "Calling clip.Play() with a null clip"}));
    EXPECT_EQ(AnimationRecorder::s_Heard, std::vector<std::string>{"completed idle"});
    EXPECT_FALSE(m_Animator->get_Playing());
}

TEST_F(SpriteAnimationTest, AClipWithoutFramesShowsNothingAndStops)
{
    sk2dSpriteAnimationClip* clip = AddClip("empty", 0, 10.0f, WrapMode::Loop);
    // Sprite 5 serves as a marker: if it is still shown afterwards, the empty clip has not touched
    // the sprite.
    m_Sprite->set_spriteId(5);
    m_Animator->Play(clip);
    RunFrame();
    EXPECT_FALSE(m_Animator->get_Playing());
    EXPECT_EQ(m_Sprite->get_spriteId(), 5);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Clip 'empty' has no frames to play"});
}

TEST_F(SpriteAnimationTest, AClipTimeThatIsNoNumberStopsTheClipWithAnError)
{
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        float fps;
        int32_t startFrame; // -1: Play from the start
    };
    // A clip time is seconds times fps, and 0 times infinity is NaN, so the infinite rate fails
    // even at the very start of the clip.
    const std::vector<Case> cases = {
        {"nan", std::numeric_limits<float>::quiet_NaN(), -1},
        {"infinite", infinity, -1},
        {"still", 0.0f, 2}, // (2 + 0.001) / 0 seconds, times 0 frames a second
    };
    for (const Case& c : cases)
    {
        ClearConsole();
        sk2dSpriteAnimationClip* clip = AddClip(c.name, 4, c.fps, WrapMode::Loop);
        // The clip's frames show sprites 0 to 3, so a frame picked from the bad time would replace
        // sprite 7 and be noticed.
        m_Sprite->set_spriteId(7);
        if (c.startFrame < 0)
            m_Animator->Play(clip);
        else
            m_Animator->PlayFromFrame(clip, c.startFrame);
        EXPECT_FALSE(m_Animator->get_Playing()) << c.name;
        EXPECT_EQ(m_Sprite->get_spriteId(), 7) << c.name;
        EXPECT_EQ(Errors(), std::vector<std::string>{"Clip '" + std::string(c.name) +
                                                     "' has a clip time that is not a finite number"})
            << c.name;
    }
}

TEST_F(SpriteAnimationTest, FrameNumbersBeyondThe32BitRangeStayInsideTheClip)
{
    // A start of 10^13 frames saturates to 2^31 - 1, frame 1 of 3, instead of an undefined cast.
    sk2dSpriteAnimationClip* loop = AddClip("loop", 3, 10.0f, WrapMode::Loop);
    // The remainder follows from 2147483647 = 3 * 715827882 + 1.
    m_Animator->PlayFrom(loop, 1e12f);
    EXPECT_EQ(m_Sprite->get_spriteId(), 1);
    EXPECT_TRUE(m_Animator->get_Playing());

    // A stored loopStart far below zero: t - loopStart no longer fits 32 bits.
    sk2dSpriteAnimationClip* section = AddClip("section", 3, 10.0f, WrapMode::LoopSection);
    // At t = 1 the difference is 1 + 2147483647 = 2^31, one more than an int32_t can hold. The
    // section ends at frame 2, so the two steps show frames 1 and 2 without wrapping.
    section->loopStart = -2147483647;
    SetFrameTime(0.1f);
    m_Animator->Play(section);
    EXPECT_EQ(Shown(2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(m_Animator->get_CurrentFrame(), 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SpriteAnimationTest, SingleAndRandomFrameClipsShowOneFrameAndStop)
{
    sk2dSpriteAnimationClip* single = AddClip("single", 1, 10.0f, WrapMode::Single, {0});
    Listen();
    m_Animator->Play(single);
    // The clip has stopped by the time Play returns. It raises its frame's trigger but no
    // completion.
    EXPECT_FALSE(m_Animator->get_Playing());
    EXPECT_EQ(AnimationRecorder::s_Heard, std::vector<std::string>{"event 0"});

    sk2dSpriteAnimationClip* random = AddClip("random", 3, 10.0f, WrapMode::RandomFrame);
    m_Animator->Play(random);
    EXPECT_FALSE(m_Animator->get_Playing());
    EXPECT_EQ(m_Animator->previousFrame, -1);
    // The draw may give any of the three frames, so only the range 0 to 2 can be checked.
    EXPECT_GE(m_Sprite->get_spriteId(), 0);
    EXPECT_LE(m_Sprite->get_spriteId(), 2);
}

TEST_F(SpriteAnimationTest, RandomClipsDrawEveryFrameTheLastOneToo)
{
    for (const WrapMode mode : {WrapMode::RandomFrame, WrapMode::RandomLoop})
    {
        sk2dSpriteAnimationClip* clip = AddClip(mode == WrapMode::RandomFrame ? "frame" : "loop", 2, 10.0f, mode);
        std::set<int32_t> shown;
        // A fair draw between two frames misses one of them in 200 plays with a chance of 2 *
        // 0.5^200, so a failure means that a frame cannot be drawn. The loop ends as soon as both
        // have been seen.
        for (int32_t play = 0; play < 200 && shown.size() < 2; ++play)
        {
            // Playing a running clip again only changes its fps, so a RandomLoop clip has to be
            // stopped before Play draws a new frame.
            m_Animator->Stop();
            m_Animator->Play(clip);
            shown.insert(m_Sprite->get_spriteId());
        }
        EXPECT_EQ(shown, (std::set<int32_t>{0, 1})) << static_cast<int32_t>(mode);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SpriteAnimationTest, AddingAnAnimatorForAClipWithoutFramesRaisesAndAddsNothing)
{
    AddClip("empty", 0, 10.0f, WrapMode::Loop);
    SE::GameObject* gameObject = NewGameObject("Bare");
    // Id 0 is the clip without frames and id 1 is one past the end of the one-clip library. Both
    // must raise without leaving an animator on the game object.
    for (int32_t clipId : {0, 1})
    {
        // The class name IndexOutOfRangeException has 24 characters, so the message after it is
        // not compared.
        EXPECT_EQ(Raised([&] { sk2dSpriteAnimator::AddComponent(gameObject, m_Library, clipId); }).substr(0, 24),
                  "IndexOutOfRangeException")
            << clipId;
        EXPECT_FALSE(SE::Object::op_Implicit(gameObject->GetComponent<sk2dSpriteAnimator>())) << clipId;
    }
}

TEST_F(SpriteAnimationTest, TheOlderAnimatedSpriteForwardsToTheAnimatorItAdds)
{
    AddClip("idle", 2, 10.0f, WrapMode::Loop);
    // Added second, so its id is 1, the id passed to AddComponent below and expected in the
    // callback. Its first frame is changed to sprite 5 to tell it from idle, which starts with
    // sprite 0.
    sk2dSpriteAnimationClip* jump = AddClip("jump", 3, 10.0f, WrapMode::Once);
    (*jump->frames)[0]->spriteId = 5;
    SE::GameObject* gameObject = NewGameObject("Old");
    gameObject->AddComponent<SE::MeshFilter>();
    gameObject->AddComponent<SE::MeshRenderer>();
    sk2dAnimatedSprite* sprite = sk2dAnimatedSprite::AddComponent(gameObject, m_Library, 1);
    EXPECT_EQ(sprite->get_spriteId(), 5) << "the first frame of the clip";
    sk2dSpriteAnimator* animator = sprite->get_Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->get_gameObject(), gameObject);
    auto* recorder = ScriptNew<AnimationRecorder>();
    sprite->animationCompleteDelegate =
        ScriptDelegateCreate<AnimationCompleteDelegate>(recorder, RecorderMethod("OnSpriteCompleted"));
    SetFrameTime(0.1f);
    sprite->Play(Text("jump"));
    // No clip in the library has this name and the answer is still true, so this call does not
    // tell which clip is running.
    EXPECT_TRUE(sprite->IsPlaying(Text("anything")));
    // The clip lasts 3 / 10 = 0.3 s, so four steps of 0.1 s go past its end, and the callback must
    // still come only once.
    for (int i = 0; i < 4; ++i)
        RunFrame();
    EXPECT_FALSE(sprite->get_Playing());
    EXPECT_EQ(AnimationRecorder::s_Heard, std::vector<std::string>{"sprite completed 1"});
}
}
