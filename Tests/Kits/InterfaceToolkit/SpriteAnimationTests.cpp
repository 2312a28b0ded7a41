/*
 * Checks two sprite animators by moving the engine clock in fixed steps and comparing what is
 * shown after each one. UISpriteAnimation picks its frames from an atlas by name and writes a
 * sprite name, while UI2DSpriteAnimation walks an array of engine sprites and hands them to a
 * renderer or a widget. The tests call Update on the animator themselves, so a step takes two
 * calls in this order: Frames to move the clock, then Update to let the animator react to it.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/UI/UI2DSpriteAnimation.h"
#include "Kits/InterfaceToolkit/UI/UISpriteAnimation.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// Frames of an exact length of unscaled time, the engine clock put back at the end.
class SpriteAnimationTest : public SpriteTest
{
protected:
    void TearDown() override
    {
        // The time manager outlives the test, so its step goes back to 0 here, or a later test
        // would start with the last value set by this one.
        GetTimeManager().SetFrameTimeStep(0.0f);
        GetTimeManager().Update();
        SpriteTest::TearDown();
    }
    void Frames(float seconds)
    {
        // The step has to be set before Update, the call that advances the clock by it.
        GetTimeManager().SetFrameTimeStep(seconds);
        GetTimeManager().Update();
    }
    // Puts the animator on the same object as a fresh sprite, whose atlas is set first so that
    // there are names for the prefix to match. m_Sprite moves to the new sprite, so after a second
    // call Shown reports on that one and no longer on the first.
    UISpriteAnimation* Animate(UIAtlas* atlas, const char* prefix, int32_t fps, bool loop)
    {
        ToolkitTestSprite* sprite = NewWidget<ToolkitTestSprite>("Animated");
        sprite->set_atlas(atlas);
        UISpriteAnimation* anim = sprite->get_gameObject()->AddComponent<UISpriteAnimation>();
        anim->set_framesPerSecond(fps);
        anim->set_loop(loop);
        anim->set_namePrefix(Text(prefix));
        m_Sprite = sprite;
        return anim;
    }
    std::string Shown() const { return UTF8(m_Sprite->get_spriteName()); }

    // Null until Animate has run, so Shown must not be called before it.
    UISprite* m_Sprite = nullptr;
};

TEST_F(SpriteAnimationTest, FramesRunInNameOrderOneAtATime)
{
    // Sorted as text the matches are run1, run10, run2, because "run10" and "run2" already differ
    // at the digit after "run". The order of the entries in the atlas plays no part, and the
    // prefix leaves walk out.
    UIAtlas* atlas = NewAtlas(64, 64, {{"walk", 0, 0, 4, 4}, {"run2", 0, 0, 4, 4}, {"run10", 0, 0, 4, 4},
                                       {"run1", 0, 0, 4, 4}});
    UISpriteAnimation* anim = Animate(atlas, "run", 10, true);
    EXPECT_EQ(anim->get_frames(), 3);

    std::vector<std::string> shown;
    // No anim->Update follows this frame, so nothing is recorded for it.
    Frames(0.25f);
    for (int i = 0; i < 4; ++i)
    {
        // At 10 frames a second a name lasts 0.1 s, so 0.25 s would cover two of them, yet each
        // Update moves on by one. Four updates from index 0 give 1, 2, 0, 1.
        Frames(0.25f);
        anim->Update();
        shown.push_back(Shown());
    }
    // Index 0 is where it starts: the first step shows the second name.
    EXPECT_EQ(shown, (std::vector<std::string>{"run10", "run2", "run1", "run10"}));

    // An empty prefix matches every name, so walk joins the three run names.
    anim->set_namePrefix(Text(""));
    EXPECT_EQ(anim->get_frames(), 4);
}

TEST_F(SpriteAnimationTest, ANonLoopingRunStopsOnItsLastFrame)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Coin1", 0, 0, 8, 8}, {"Coin2", 8, 0, 8, 8}, {"Coin3", 16, 0, 8, 8}});
    UISpriteAnimation* anim = Animate(atlas, "Coin", 10, false);
    Frames(0.25f);
    // Two updates are enough to get from Coin1 to Coin3; the others find no next name and leave
    // the run stopped there.
    for (int i = 0; i < 5; ++i)
    {
        Frames(0.25f);
        anim->Update();
    }
    EXPECT_FALSE(anim->get_isPlaying());
    EXPECT_EQ(Shown(), "Coin3");

    // Play resumes from index 0, which the next step leaves: the second name shows first.
    anim->Play();
    Frames(0.25f);
    anim->Update();
    EXPECT_EQ(Shown(), "Coin2");

    // The first name shows at once here, with no update in between, and the animator is playing
    // again.
    anim->ResetToBeginning();
    EXPECT_TRUE(anim->get_isPlaying());
    EXPECT_EQ(Shown(), "Coin1");

    // A single matching name never steps.
    UISpriteAnimation* single = Animate(atlas, "Coin3", 10, true);
    Frames(0.25f);
    single->Update();
    // The prefix "Coin3" does not match Coin1, so this name cannot come from the animator. It is
    // the one the new sprite already had, and a run of one name leaves it alone even when looping.
    EXPECT_EQ(Shown(), "Coin1");
}

TEST_F(SpriteAnimationTest, EngineSpriteFramesWrapBackwards)
{
    SE::Texture2D* texture = NewTexture(32, 8);
    auto* frames = ScriptNewArray<SE::Sprite*>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*frames)[i] = NewEngineSprite(texture, 8.0f, 8.0f, SE::Rect(8.0f * static_cast<float>(i), 0.0f, 8.0f, 8.0f),
                                       SE::Vector2(0.0f, 0.0f));
    ToolkitTest2DSprite* widget = NewWidget<ToolkitTest2DSprite>("Widget");
    UI2DSpriteAnimation* anim = widget->get_gameObject()->AddComponent<UI2DSpriteAnimation>();
    anim->frames = frames;
    // The sign gives the direction and the size gives the rate: 20 a second is 0.05 s a frame,
    // less than the 0.1 s steps below, so every Update is due for a change.
    anim->framerate = -20;

    std::vector<SE::Sprite*> shown;
    anim->Play();
    shown.push_back(widget->nextSprite.Get());
    for (int i = 0; i < 3; ++i)
    {
        Frames(0.1f);
        anim->Update();
        shown.push_back(widget->nextSprite.Get());
    }
    // The first entry is what Play shows before time moves. The updates then wrap from index 0 to
    // 2 and go on down to 1 and 0.
    EXPECT_EQ(shown, (std::vector<SE::Sprite*>{(*frames)[0], (*frames)[2], (*frames)[1], (*frames)[0]}));
    // At a negative rate the beginning is the far end of the array, index 2 of 3.
    anim->ResetToBeginning();
    EXPECT_EQ(widget->nextSprite.Get(), (*frames)[2]);

    // A frame outside the array is refused, the widget keeps what it had.
    anim->frames = ScriptNewArray<SE::Sprite*>(0);
    EXPECT_EQ(Raised([&] { anim->ResetToBeginning(); }), "IndexOutOfRangeException: Array index is out of range.");
    // The local frames still points to the array of three, so this compares with the sprite shown
    // before the failed reset.
    EXPECT_EQ(widget->nextSprite.Get(), (*frames)[2]);
}

TEST_F(SpriteAnimationTest, ARunThatDoesNotLoopSwitchesItselfOff)
{
    SE::Texture2D* texture = NewTexture(16, 8);
    auto* frames = ScriptNewArray<SE::Sprite*>(2);
    for (int32_t i = 0; i < 2; ++i)
        (*frames)[i] = NewEngineSprite(texture, 8.0f, 8.0f, SE::Rect(8.0f * static_cast<float>(i), 0.0f, 8.0f, 8.0f),
                                       SE::Vector2(0.0f, 0.0f));
    ToolkitTest2DSprite* widget = NewWidget<ToolkitTest2DSprite>("Widget");
    UI2DSpriteAnimation* anim = widget->get_gameObject()->AddComponent<UI2DSpriteAnimation>();
    anim->frames = frames;
    anim->loop = false;
    anim->framerate = 20;
    anim->Play();
    // One update reaches index 1, the last; the next has nowhere to go and ends the run.
    for (int i = 0; i < 3; ++i)
    {
        Frames(0.1f);
        anim->Update();
    }
    EXPECT_FALSE(anim->get_isPlaying());
    EXPECT_EQ(widget->nextSprite.Get(), (*frames)[1]);
    // Play on a finished run goes back to frame 0 and shows it straight away, without an update.
    anim->Play();
    EXPECT_TRUE(anim->get_isPlaying());
    EXPECT_EQ(widget->nextSprite.Get(), (*frames)[0]);
}

TEST_F(SpriteAnimationTest, AnEngineSpriteRendererIsDrivenBeforeTheWidget)
{
    SE::Texture2D* texture = NewTexture(16, 8);
    auto* frames = ScriptNewArray<SE::Sprite*>(2);
    for (int32_t i = 0; i < 2; ++i)
        (*frames)[i] = NewEngineSprite(texture, 8.0f, 8.0f, SE::Rect(8.0f * static_cast<float>(i), 0.0f, 8.0f, 8.0f),
                                       SE::Vector2(0.0f, 0.0f));
    // Widget and renderer sit on one object, so the animator has two possible targets and has to
    // choose.
    ToolkitTest2DSprite* widget = NewWidget<ToolkitTest2DSprite>("Both");
    SE::SpriteRenderer* renderer = widget->get_gameObject()->AddComponent<SE::SpriteRenderer>();
    UI2DSpriteAnimation* anim = widget->get_gameObject()->AddComponent<UI2DSpriteAnimation>();
    anim->frames = frames;
    anim->framerate = 0;
    anim->Play();
    // Both sides are turned into engine pointers, so the comparison is between engine sprites and
    // not their script wrappers.
    const auto rendered = [&] { return ScriptingObjectToObjectOrThrow<::SpriteRenderer>(renderer).GetSprite(); };
    EXPECT_EQ(rendered(), &ScriptingObjectToObjectOrThrow<::Sprite>((*frames)[0]));
    EXPECT_FALSE(static_cast<bool>(widget->nextSprite)) << "the widget is left alone";
    Frames(1.0f);
    anim->Update();
    EXPECT_EQ(rendered(), &ScriptingObjectToObjectOrThrow<::Sprite>((*frames)[0])) << "a rate of 0 holds the frame";
    EXPECT_TRUE(anim->get_isPlaying());

    // With nothing to drive, it switches itself off.
    UI2DSpriteAnimation* lone = NewObject("Lone")->AddComponent<UI2DSpriteAnimation>();
    lone->frames = frames;
    // This object has neither a renderer nor a widget, and Play itself leaves the animator off,
    // before any Update.
    lone->Play();
    EXPECT_FALSE(lone->get_isPlaying());
}
}
