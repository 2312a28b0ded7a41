/*
 * Types text into a label under a clock the test controls and checks what the label shows frame by
 * frame. NewEffect builds the label, the effect and a listener that counts completions; Run then
 * alternates one effect update with one clock step and records each change of text with its frame
 * number. The time source and the completion count are static, so SetUp sets them for each test
 * and TearDown takes the time source out again.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/UI/TypewriterEffect.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Counts the typewriter's completions.
class TypewriterTestListener : public ScriptObject
{
    SCRIPT_CLASS(TypewriterTestListener, ScriptObject, kGameAssemblyName, "", "TypewriterTestListener")
public:
    void Finished() { ++s_Finished; }
    // Shared by every listener, so a test that builds two effects sees the sum of their
    // completions unless it zeroes the count in between.
    static inline int32_t s_Finished = 0;
};

SCRIPT_MEMBERS(TypewriterTestListener)
{
    // NewEffect looks this method up by its name among the class's methods, so the name here and
    // the string there must stay the same.
    SCRIPT_METHOD(Finished);
}

namespace
{
class TypewriterEffectTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        s_Now = 100.0;
        // s_Now is static, which lets the lambda read it without a capture. The source goes in
        // before the reset below, so that the engine clock starts from the test's 100 seconds and
        // not from real time.
        SetTimeSinceStartupFunction([] { return s_Now; });
        GetTimeManager().ResetTime();
        GetTimeManager().Update();
        GetTimeManager().Update();
        TypewriterTestListener::s_Finished = 0;
    }
    void TearDown() override
    {
        // The test's source is taken out before the reset, so the clock does not start again from
        // s_Now.
        SetTimeSinceStartupFunction(nullptr);
        GetTimeManager().ResetTime();
        for (SE::GameObject* go : m_Objects)
            SE::Object::DestroyImmediate(go);
        // These lists are static and outlive the fixture; clearing them keeps this test's
        // destroyed components out of the next test.
        UILabel::mList = nullptr;
        UIPanel::list = nullptr;
        UIScrollView::list = nullptr;
        TextTest::TearDown();
    }
    // Each call replaces m_Label, so Run and the text checks follow the newest effect's label. The
    // new object is left last in m_Objects, which the scroll view test relies on.
    TypewriterEffect* NewEffect(const char* text)
    {
        m_Objects.push_back(ScriptNew<SE::GameObject>(Text("Typed")));
        m_Label = m_Objects.back()->AddComponent<UILabel>();
        m_Label->set_bitmapFont(m_Font);
        m_Label->SetDimensions(1000, 100);
        m_Label->set_text(Text(text));
        TypewriterEffect* effect = m_Objects.back()->AddComponent<TypewriterEffect>();
        auto* listener = ScriptNew<TypewriterTestListener>();
        ScriptClass* klass = ScriptClassOf<TypewriterTestListener>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        {
            const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
            // The loop does not stop at a match, and it adds nothing if no method has this name;
            // the count would then stay at 0.
            if (std::string(ScriptRuntime::MethodGetName(method)) == "Finished")
                EventDelegate::Add(effect->onFinished, ScriptDelegateCreate<EventDelegate::Callback>(listener, method));
        }
        return effect;
    }
    // Frames of step seconds until `until` seconds from the start; the label's text after each change.
    std::vector<std::pair<int, std::string>> Run(TypewriterEffect* effect, double step, double until)
    {
        std::vector<std::pair<int, std::string>> seen;
        // Starting from the text already shown means that a second Run on the same effect records
        // only new changes, with frame numbers counted from 0 again.
        std::string last = UTF8(m_Label->get_text());
        const double start = s_Now;
        // The small tolerance keeps the frame that falls on `until` when repeated additions of
        // step land slightly above it. An `until` of 0 therefore runs exactly one frame.
        for (int frame = 0; s_Now - start <= until + 1e-9; ++frame)
        {
            // The effect updates before the clock moves, so frame 0 sees no time passed, and on
            // return the clock stands one step beyond the last frame.
            effect->Update();
            const std::string text = UTF8(m_Label->get_text());
            if (text != last)
                seen.emplace_back(frame, text);
            last = text;
            s_Now += step;
            GetTimeManager().Update();
        }
        return seen;
    }

    static inline double s_Now = 0.0;
    std::vector<SE::GameObject*> m_Objects;
    UILabel* m_Label = nullptr;
};
}

TEST_F(TypewriterEffectTest, TypesAtTheRateAndFinishesOnce)
{
    TypewriterEffect* effect = NewEffect("abc");
    ASSERT_TRUE(effect->get_isActive());
    // Letters are due 0.05 s apart, at 0, 0.05 and 0.1, which are frames 0, 2 and 4 at 0.025 s
    // each. The run goes on to 0.3 s to show that completion is not reported again.
    const auto seen = Run(effect, 0.025, 0.3);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{0, "a"}, {2, "ab"}, {4, "abc"}}));
    EXPECT_EQ(TypewriterTestListener::s_Finished, 1);
    EXPECT_FALSE(effect->get_isActive());
}

TEST_F(TypewriterEffectTest, ASentenceEndPausesLonger)
{
    TypewriterEffect* effect = NewEffect("Hi. there 3.14");
    effect->delayOnPeriod = 0.5f;
    // Frames every 0.03 s: the period shows at 0.12, the space at 0.1 + 0.55 (frame 22, 0.66).
    const auto seen = Run(effect, 0.03, 0.8);
    // Stops the test here if too few changes were seen, since the checks below index up to
    // seen[4].
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[2], (std::pair<int, std::string>{4, "Hi."}));
    // The pause counts from the moment the period was due, 0.1, not from the frame that showed it:
    // 0.12 + 0.55 would be 0.67 and so frame 23.
    EXPECT_EQ(seen[3], (std::pair<int, std::string>{22, "Hi. "}));
    // The next letter is due 0.05 s after the space, at 0.70, and the first frame past that is 24,
    // at 0.72.
    EXPECT_EQ(seen[4].first, 24);
}

TEST_F(TypewriterEffectTest, MarkupComesWithTheNextCharacterAndHiddenTextKeepsItsPlace)
{
    TypewriterEffect* effect = NewEffect("[ff0000]abcde");
    effect->keepFullDimensions = true;
    // Three frames run, at 0, 0.03 and 0.06. The second letter is due at 0.05 and the third at
    // 0.1, so the text changes twice.
    const auto seen = Run(effect, 0.03, 0.07);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, "[ff0000]a[00]bcde");
    EXPECT_EQ(seen[1].second, "[ff0000]ab[00]cde");

    // Text that ends in markup still completes.
    TypewriterEffect* tail = NewEffect("ab[b]");
    Run(tail, 0.05, 0.2);
    // The first effect was left with letters still hidden and Run updates just the effect it is
    // given, so this one completion belongs to the second.
    EXPECT_EQ(TypewriterTestListener::s_Finished, 1);
    EXPECT_FALSE(tail->get_isActive());
}

TEST_F(TypewriterEffectTest, FadedPiecesCarryAnAlphaCodeUntilTheyAreOpaque)
{
    TypewriterEffect* effect = NewEffect("ab");
    effect->fadeInTime = 0.5f;
    effect->charsPerSecond = 1;
    // Frames at 0, 0.05 and 0.1 each raise the alpha of the same letter, so all three change the
    // text although no second letter is due before 1 s.
    const auto seen = Run(effect, 0.05, 0.1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, "[00]a");
    // That is 25.5, which comes out as 26, or 1A in hexadecimal.
    EXPECT_EQ(seen[1].second, "[1A]a"); // 0.05 / 0.5 of 255
    // This run starts at 0.15 s and reaches 1.65 s. The second letter is due at 1 s and needs 0.5
    // s to become opaque, so by the end no alpha code is left.
    Run(effect, 0.05, 1.5);
    EXPECT_EQ(UTF8(m_Label->get_text()), "ab");
    EXPECT_EQ(TypewriterTestListener::s_Finished, 1);
}

TEST_F(TypewriterEffectTest, AFadeOfNegativeLengthRevealsAtOnceAndFinishes)
{
    TypewriterEffect* effect = NewEffect("ab");
    effect->fadeInTime = -0.5f;
    Run(effect, 0.05, 0.3);
    EXPECT_EQ(UTF8(m_Label->get_text()), "ab");
    EXPECT_EQ(TypewriterTestListener::s_Finished, 1);
    EXPECT_FALSE(effect->get_isActive());
}

TEST_F(TypewriterEffectTest, APauseThatIsNoFiniteNumberAddsNoneAndTheRunFinishes)
{
    struct Case
    {
        float period, newLine;
    };
    for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Case{0.0f, INFINITY}})
    {
        // Both cases run inside one test, so the count from the first must not leak into the
        // second.
        TypewriterTestListener::s_Finished = 0;
        TypewriterEffect* effect = NewEffect("a. b\nc");
        effect->delayOnPeriod = c.period;
        effect->delayOnNewLine = c.newLine;
        ScopedLogCapture log;
        // Six characters at 0.05 s each are all due by 0.25 s, so one second is ample unless a
        // pause is added; an infinite one would keep the run from finishing.
        Run(effect, 0.05, 1.0);
        EXPECT_EQ(UTF8(m_Label->get_text()), "a. b\nc") << c.period << " " << c.newLine;
        EXPECT_EQ(TypewriterTestListener::s_Finished, 1);
        EXPECT_FALSE(effect->get_isActive());
        ASSERT_EQ(log.Lines().size(), 1u) << "said once, at the start of the run";
        EXPECT_NE(log.Lines()[0].find("has a pause that is not a finite number"), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(TypewriterEffectTest, AScrollViewIsMovedToFollowTheText)
{
    // A window 50 high over a label 100 high, its vertical bar at the bottom end.
    m_Objects.push_back(ScriptNew<SE::GameObject>(Text("View")));
    SE::GameObject* view = m_Objects.back();
    auto* panel = view->AddComponent<UIPanel>();
    panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    panel->set_baseClipRegion(SE::Vector4(0.0f, 0.0f, 300.0f, 50.0f));
    panel->set_clipSoftness(SE::Vector2(0.0f, 0.0f));
    auto* sv = view->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    m_Objects.push_back(ScriptNew<SE::GameObject>(Text("Bar")));
    auto* bar = m_Objects.back()->AddComponent<UIScrollBar>();
    sv->verticalScrollBar = bar;
    bar->set_value(1.0f);

    for (bool keepFullDimensions : {true, false})
    {
        // The previous pass moved the view, so position and clip offset go back to zero before the
        // next measurement.
        view->get_transform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
        panel->set_clipOffset(SE::Vector2(0.0f, 0.0f));
        TypewriterEffect* effect = NewEffect("abc");
        m_Objects.back()->get_transform()->set_parent(view->get_transform());
        effect->scrollView = sv;
        effect->keepFullDimensions = keepFullDimensions;
        effect->Update();
        // The centred label reaches down to -50 and the window to -25, so the view has to rise by
        // 25 to show the label's bottom.
        EXPECT_FLOAT_EQ(view->get_transform()->get_localPosition().y, 25.0f) << keepFullDimensions;
        // The label goes before the next pass adds its own under the same view, and it leaves the
        // list so that TearDown does not destroy it a second time.
        SE::Object::DestroyImmediate(m_Objects.back());
        m_Objects.pop_back();
    }
}

TEST_F(TypewriterEffectTest, FinishShowsTheWholeTextAndResetTypesAgain)
{
    TypewriterEffect* effect = NewEffect("abc");
    effect->Finish();
    EXPECT_EQ(UTF8(m_Label->get_text()), "abc"); // no frame yet: the text is not touched
    EXPECT_EQ(TypewriterTestListener::s_Finished, 1);

    effect->OnEnable();
    Run(effect, 0.025, 0.0);
    EXPECT_EQ(UTF8(m_Label->get_text()), "a");
    // Resetting first completes the pass in progress, which restores the whole text and raises the
    // count to 2. Typing starts again on the next update.
    effect->ResetToBeginning();
    EXPECT_EQ(UTF8(m_Label->get_text()), "abc");
    EXPECT_EQ(TypewriterTestListener::s_Finished, 2);
    Run(effect, 0.025, 0.0);
    EXPECT_EQ(UTF8(m_Label->get_text()), "a");
}
