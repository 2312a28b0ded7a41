/*
 * Checks progress bars, sliders and scroll bars: how a raw value is limited and snapped, what is
 * drawn for it, when it is reported, and how presses, drags, keys and older stored data change it.
 * Each test builds a 200 by 20 bar centred on the origin, changes it, then compares its value, the
 * drawn part of its foreground and the reports a listener gathered. Those reports go into one
 * class-wide list, so tests empty it after the first frame, in which a bar reports its start.
 * Input comes either from simulated touches, each followed by a frame, or from direct calls to the
 * event methods.
 */
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"
#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"
#include "Kits/InterfaceToolkit/Controls/UISlider.h"
#include "Kits/InterfaceToolkit/Events/UIEventListener.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A bar's widget standing alone: no panel is looked for or made.
class ToolkitBarWidget : public UIWidget
{
    SCRIPT_CLASS(ToolkitBarWidget, UIWidget, kGameAssemblyName, "", "ToolkitBarWidget")
protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(ToolkitBarWidget)
{
}

// Records each report as "<bar> <value>"; `relay`, when set, is written from inside the report.
class ToolkitBarListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitBarListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitBarListener")
public:
    void Changed()
    {
        UIProgressBar* bar = UIProgressBar::current.Get();
        // The bar is taken from the class-wide current bar, set while a report runs.
        // std::to_string writes six decimals, which is why the tests expect texts such as "Bar
        // 0.500000".
        s_Heard.push_back(bar == nullptr ? std::string("none")
                                         : UTF8(bar->get_name()) + " " + std::to_string(bar->get_value()));
        // Writing to another bar at this point happens while the first one is still current, which
        // is how a nested report is provoked.
        if (relay != nullptr)
            relay->set_value(0.0f);
    }
    void Finished() { s_Heard.push_back("finished"); }

    UIProgressBar* relay = nullptr;
    static inline std::vector<std::string> s_Heard;
};

SCRIPT_MEMBERS(ToolkitBarListener)
{
    SCRIPT_METHOD(Changed);
    SCRIPT_METHOD(Finished);
    SCRIPT_FIELD(relay).NotSerialized();
}

namespace
{
using SE::Vector3;
using SE::Vector4;

// A stored field of the older layout, set as scene data sets it.
template <class T>
void SetStored(ScriptObject* object, ScriptClass* klass, const char* name, T value)
{
    *reinterpret_cast<T*>(reinterpret_cast<char*>(object) +
                          ScriptRuntime::FieldGetOffset(ScriptRuntime::ClassGetFieldFromName(klass, name))) = value;
}

// Bars on the event camera's screen (pixel (160 + x, 120 + y) is world (x, y)).
class UIProgressBarTest : public EventCameraTest
{
protected:
    UIProgressBarTest()
    {
        ToolkitBarListener::s_Heard.clear();
        panel = NewObject("Panel");
        panel->AddComponent<UIPanel>();
    }
    ~UIProgressBarTest() override
    {
        UIProgressBar::current = nullptr;
        ToolkitBarListener::s_Heard.clear();
    }

    // A widget of that size at (x, y), with a box collider of its size when asked.
    ToolkitBarWidget* NewBarWidget(const char* name, SE::GameObject* parent, float x, float y, int32_t width,
                                   int32_t height, bool collider)
    {
        // Without a parent the widget goes below the panel, so a position given for it is also its
        // world position, the panel standing at the origin.
        SE::GameObject* go = NewObject(name, parent != nullptr ? parent : panel);
        go->get_transform()->set_localPosition(Vector3(x, y, 0.0f));
        if (collider)
            go->AddComponent<SE::BoxCollider>()->set_size(Vector3(static_cast<float>(width), static_cast<float>(height), 1.0f));
        auto* w = go->AddComponent<ToolkitBarWidget>();
        w->SetDimensions(width, height);
        return w;
    }

    // A 200x20 bar of kind T at the origin: its own widget the collidered background, a child
    // the foreground; onChange heard by a listener.
    template <class T>
    T* NewBar(const char* name)
    {
        // The bar spans world x from -100 to 100, so a left-to-right bar reaches value v at x =
        // -100 + 200 * v; the presses and thumb positions in the tests follow from this.
        ToolkitBarWidget* bg = NewBarWidget(name, nullptr, 0.0f, 0.0f, 200, 20, true);
        // The foreground gets no collider, so that presses are taken by the background; the alpha
        // test, which checks all colliders, adds one itself.
        ToolkitBarWidget* fg = NewBarWidget("Foreground", bg->get_gameObject(), 0.0f, 0.0f, 200, 20, false);
        T* bar = bg->get_gameObject()->template AddComponent<T>();
        bar->set_backgroundWidget(bg);
        bar->set_foregroundWidget(fg);
        // This member holds the listener of the bar made last. A test with two bars has to keep
        // the first listener before it makes the second.
        listener = bg->get_gameObject()->template AddComponent<ToolkitBarListener>();
        EventDelegate::Add(bar->onChange, CallbackOf(listener, "Changed"));
        return bar;
    }

    // The region holds left, bottom, right and top as fractions of the widget, so z is the right
    // edge: 0.25 for a left-to-right bar a quarter full.
    static Vector4 Region(UIProgressBar* bar) { return bar->get_foregroundWidget()->get_drawRegion(); }

    // Presses world point (x, 0), optionally drags to (toX, 0), and releases there.
    void PressAndDrag(float x, float toX)
    {
        // Each touch step gets a frame of its own, because the camera turns the touch state into
        // press, drag and release events as frames run; steps without a frame between them could
        // merge.
        TouchDown(160 + static_cast<int>(x), 120);
        Frame();
        if (toX != x)
        {
            TouchMove(160 + static_cast<int>(toX), 120);
            Frame();
        }
        TouchUp(160 + static_cast<int>(toX), 120);
        Frame();
    }

    std::vector<std::string> Reports() const { return ToolkitBarListener::s_Heard; }

    SE::GameObject* panel = nullptr;
    ToolkitBarListener* listener = nullptr;
};

TEST_F(UIProgressBarTest, SteppedValuesSnapHalvesAwayFromZeroAndRedrawOnlyWhenTheShownValueChanges)
{
    UIProgressBar* bar = NewBar<UIProgressBar>("Bar");
    Frame();
    EXPECT_EQ(Reports(), std::vector<std::string>{"Bar 1.000000"}) << "the start reports once";
    ToolkitBarListener::s_Heard.clear();

    bar->numberOfSteps = 3;
    struct Case
    {
        float raw, shown;
    };
    // Three steps allow 0, 0.5 and 1. The value is multiplied by 2 and rounded: 0.25 gives 0.5,
    // which goes up to 1 and shows 0.5, while 0.24 gives 0.48 and falls to 0. Values outside 0 to
    // 1 are held at the nearer end.
    for (const Case& c : {Case{0.25f, 0.5f}, Case{0.24f, 0.0f}, Case{1.7f, 1.0f}, Case{-3.0f, 0.0f}})
    {
        bar->set_value(c.raw);
        EXPECT_FLOAT_EQ(bar->get_value(), c.shown) << c.raw;
    }

    bar->numberOfSteps = 5;
    // Five steps multiply by 4: 0.26 gives 1.04 and 0.3 gives 1.2, both rounding to 1 and showing
    // 0.25. 0.4 gives 1.6, rounds to 2 and shows 0.5, so only that change is reported.
    bar->set_value(0.26f);
    ToolkitBarListener::s_Heard.clear();
    EXPECT_FLOAT_EQ(Region(bar).z, 0.25f);
    bar->set_value(0.3f);
    EXPECT_TRUE(Reports().empty()) << "0.26 and 0.3 both show 0.25";
    EXPECT_FLOAT_EQ(Region(bar).z, 0.25f);
    bar->set_value(0.4f);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Bar 0.500000"});
    EXPECT_FLOAT_EQ(Region(bar).z, 0.5f);

    bar->set_value(0.0f);
    // A plain foreground is switched off at 0 and has to come back with the next value above it.
    // Filled sprites behave differently, as a later test shows.
    EXPECT_FALSE(bar->get_foregroundWidget()->get_enabled()) << "nothing to show";
    bar->set_fillDirection(UIProgressBar::FillDirection::TopToBottom);
    bar->set_value(1.0f);
    EXPECT_TRUE(bar->get_foregroundWidget()->get_enabled());
    EXPECT_EQ(Region(bar), Vector4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(UIProgressBarTest, AReportFromInsideAnotherReportIsDrawnButNotMade)
{
    UIProgressBar* first = NewBar<UIProgressBar>("First");
    // Kept before the second bar is made, because NewBar overwrites the member.
    ToolkitBarListener* firstListener = listener;
    UIProgressBar* second = NewBar<UIProgressBar>("Second");
    Frame();
    ToolkitBarListener::s_Heard.clear();
    firstListener->relay = second;
    // The report of the first bar writes 0 to the second while the first is current. The second
    // takes the value and redraws, but adds no report, so two bars that write to each other cannot
    // report in a circle.
    first->set_value(0.5f);
    EXPECT_EQ(Reports(), std::vector<std::string>{"First 0.500000"});
    EXPECT_FLOAT_EQ(second->get_value(), 0.0f);
    EXPECT_FLOAT_EQ(Region(second).z, 0.0f) << "redrawn";
    // The current bar is cleared once its report is over; if it stayed set, later changes would
    // look nested and go unreported.
    EXPECT_FALSE(UIProgressBar::current);

    second->get_gameObject()->SetActive(false);
    second->set_value(0.7f);
    EXPECT_EQ(Reports().size(), 1u) << "an inactive bar redraws without reporting";
    EXPECT_FLOAT_EQ(Region(second).z, 0.7f);
}

TEST_F(UIProgressBarTest, AlphaSwitchesTheCollidersOfEveryWidgetAndFilledSpritesKeepRadialFills)
{
    UIProgressBar* bar = NewBar<UIProgressBar>("Bar");
    ToolkitBarWidget* thumbWidget = NewBarWidget("Thumb", bar->get_gameObject(), 0.0f, 0.0f, 10, 10, true);
    bar->thumb = thumbWidget->get_transform();
    // The lambda below reads a collider on each of the three widgets without a null check, and
    // NewBar leaves the foreground without one.
    bar->get_foregroundWidget()->get_gameObject()->AddComponent<SE::BoxCollider>();
    Frame();
    const auto colliders = [&] {
        std::vector<bool> on;
        for (UIWidget* w : {bar->get_foregroundWidget(), bar->get_backgroundWidget(), static_cast<UIWidget*>(thumbWidget)})
            on.push_back(w->GetComponent<SE::Collider>()->get_enabled());
        return on;
    };
    // At alpha 0 the colliders go off, so an invisible bar takes no input; any visible alpha, here
    // 0.5, switches them on again.
    bar->set_alpha(0.0f);
    EXPECT_EQ(colliders(), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(bar->get_alpha(), 0.0f);
    bar->set_alpha(0.5f);
    EXPECT_EQ(colliders(), (std::vector<bool>{true, true, true}));

    bar->set_value(0.25f);
    // A quarter of the 200 units from the left edge at -100 is x = -50.
    EXPECT_EQ(thumbWidget->get_transform()->get_localPosition(), Vector3(-50.0f, 0.0f, 0.0f))
        << "on the value's point, in whole units";

    SE::GameObject* radialObject = NewObject("Radial", panel);
    UISprite* radial = radialObject->AddComponent<UISprite>();
    radial->set_type(UIBasicSprite::Type::Filled);
    radial->set_fillDirection(UIBasicSprite::FillDirection::Radial360);
    radial->set_invert(true);
    bar->set_foregroundWidget(radial);
    // A radial fill keeps its own direction and inversion, and the bar sets just the amount.
    bar->set_value(0.6f);
    EXPECT_EQ(radial->get_fillDirection(), UIBasicSprite::FillDirection::Radial360);
    EXPECT_TRUE(radial->get_invert());
    EXPECT_FLOAT_EQ(radial->get_fillAmount(), 0.6f);
    // A straight fill takes its direction from the bar instead: the bar runs from left to right,
    // so Vertical becomes Horizontal and the inversion is dropped.
    radial->set_fillDirection(UIBasicSprite::FillDirection::Vertical);
    bar->set_value(0.0f);
    EXPECT_EQ(radial->get_fillDirection(), UIBasicSprite::FillDirection::Horizontal) << "straight fills follow the bar";
    EXPECT_FALSE(radial->get_invert());
    EXPECT_TRUE(radial->get_enabled()) << "an empty fill stays enabled";
}

TEST_F(UIProgressBarTest, ASliderTakesPressesOnItsBackgroundAndKeepsTheGrabOffsetOnItsThumb)
{
    UISlider* slider = NewBar<UISlider>("Slider");
    ToolkitBarWidget* thumb = NewBarWidget("Thumb", nullptr, 0.0f, 40.0f, 20, 20, true);
    // The thumb has to be set before the first frame, because the bar's start is what puts the
    // event listener on the thumb's collider.
    slider->thumb = thumb->get_transform();
    slider->onDragFinished = ScriptDelegateCreate<UIProgressBar::OnDragFinished>(
        listener, ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<ToolkitBarListener>(), "Finished", {}, true));
    Frame();
    ToolkitBarListener::s_Heard.clear();

    // x = -50 lies 50 of 200 units from the left edge, which is 0.25. Nothing moves between press
    // and release, so there is one report and then the finishing call.
    PressAndDrag(-50.0f, -50.0f);
    EXPECT_FLOAT_EQ(slider->get_value(), 0.25f);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Slider 0.250000", "finished"})) << "the release finishes";

    UIEventListener* thumbListener = thumb->GetComponent<UIEventListener>();
    ASSERT_TRUE(SE::Object::op_Implicit(thumbListener));
    EXPECT_NE(thumbListener->onDrag, nullptr) << "the thumb's collider hears presses and drags";
    ToolkitBarListener::s_Heard.clear();
    // The thumb's events are called directly, without a touch passing through the camera, so the
    // camera and pointer position they read are set by hand.
    UICamera::currentCamera = camera;
    UICamera::lastTouchPosition = SE::Vector2(160.0f, 160.0f);
    thumbListener->OnPress(true);
    EXPECT_FLOAT_EQ(slider->get_value(), 0.25f) << "a thumb press leaves the value";
    // The pointer moves 60 pixels, or 60 of the bar's 200 units, which adds 0.3 to 0.25 and gives
    // 0.55. Without the kept offset the value would jump to the pointer's own place. The thumb
    // then stands at -100 + 0.55 * 200 = 10.
    UICamera::lastTouchPosition = SE::Vector2(220.0f, 160.0f);
    thumbListener->OnDrag(SE::Vector2(60.0f, 0.0f));
    EXPECT_NEAR(slider->get_value(), 0.55f, 1e-4f) << "the offset from the grab point is kept";
    EXPECT_EQ(thumb->get_transform()->get_localPosition(), Vector3(10.0f, 0.0f, 0.0f)) << "on the value's point";
    thumbListener->OnPress(false);
    EXPECT_EQ(Reports().back(), "finished");

    // The scheme is class-wide, so it is put back to Touch after the check.
    UICamera::currentScheme = UICamera::ControlScheme::Controller;
    slider->OnPressBackground(slider->get_gameObject(), true);
    EXPECT_NEAR(slider->get_value(), 0.55f, 1e-4f) << "the controller scheme is ignored";
    UICamera::currentScheme = UICamera::ControlScheme::Touch;
}

TEST_F(UIProgressBarTest, ArrowKeysOfTheBarsAxisStepTheRawValue)
{
    UISlider* slider = NewBar<UISlider>("Slider");
    struct Case
    {
        UIProgressBar::FillDirection fill;
        int32_t steps;
        SE::KeyCode key;
        float from, to;
    };
    using F = UIProgressBar::FillDirection;
    // With 5 steps a key moves the value by one step, 1 / 4; with 0 steps it moves by 0.125, so
    // 0.5 goes to 0.375. Keys across the bar's axis change nothing. The direction of the fill
    // decides the sign: on a right-to-left bar the left key raises the value, and on a
    // top-to-bottom bar the up key lowers it.
    for (const Case& c : {Case{F::LeftToRight, 5, SE::KeyCode::RightArrow, 0.5f, 0.75f},
                          Case{F::LeftToRight, 0, SE::KeyCode::LeftArrow, 0.5f, 0.375f},
                          Case{F::LeftToRight, 1, SE::KeyCode::UpArrow, 0.5f, 0.5f},
                          Case{F::RightToLeft, 0, SE::KeyCode::LeftArrow, 0.5f, 0.625f},
                          Case{F::BottomToTop, 5, SE::KeyCode::UpArrow, 0.25f, 0.5f},
                          Case{F::TopToBottom, 5, SE::KeyCode::UpArrow, 0.25f, 0.0f}})
    {
        slider->set_fillDirection(c.fill);
        slider->numberOfSteps = c.steps;
        slider->set_value(c.from);
        slider->OnKey(c.key);
        EXPECT_FLOAT_EQ(slider->get_value(), c.to) << static_cast<int>(c.fill) << " " << static_cast<int>(c.key);
    }
}

TEST_F(UIProgressBarTest, AScrollBarDrawsItsBarAlongTheTrackAndPutsItsMiddleUnderAPress)
{
    UIScrollBar* bar = NewBar<UIScrollBar>("Scroll");
    bar->set_value(0.0f);
    Frame();
    ToolkitBarListener::s_Heard.clear();
    // Setting the size to what it already is must not report again, so the two calls leave a
    // single entry.
    bar->set_barSize(0.25f);
    bar->set_barSize(0.25f);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Scroll 0.000000"}) << "one report for the new size";
    // The left edge is the value times the free track, 1 - 0.25 = 0.75. Value 0 therefore draws 0
    // to 0.25, and value 1 draws 0.75 to 1.
    EXPECT_EQ(Region(bar), Vector4(0.0f, 0.0f, 0.25f, 1.0f));
    bar->set_value(1.0f);
    EXPECT_EQ(Region(bar), Vector4(0.75f, 0.0f, 1.0f, 1.0f));

    // The bar's middle can travel from 0.125 to 0.875 of the track. A press at x = 0 is at 0.5,
    // giving (0.5 - 0.125) / 0.75 = 0.5; one at -75 is at 0.125, the start of travel, giving 0.
    PressAndDrag(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.5f) << "the middle of the bar under the pointer";
    PressAndDrag(-75.0f, -75.0f);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.0f) << "half a bar inside the track is the end of travel";

    // A bar as long as the track has no free track left to divide by, so the press must leave the
    // value alone.
    bar->set_barSize(1.0f);
    bar->set_value(0.5f);
    PressAndDrag(90.0f, 90.0f);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.5f) << "a full bar ignores background presses";

    bar->get_gameObject()->SetActive(false);
    ToolkitBarListener::s_Heard.clear();
    bar->set_barSize(0.5f);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Region(bar), Vector4(0.0f, 0.0f, 1.0f, 1.0f)) << "the redraw waits for the update";
    // Called by hand because the object is inactive. With value 0.5 and size 0.5 the left edge is
    // 0.5 * 0.5 = 0.25, and the bar ends at 0.75.
    bar->Update();
    EXPECT_EQ(Region(bar), Vector4(0.25f, 0.0f, 0.75f, 1.0f));
}

TEST_F(UIProgressBarTest, OlderDataIsConvertedAtStartAnUprightScrollBarFillingFromTheTop)
{
    using F = UIProgressBar::FillDirection;
    struct Case
    {
        bool scrollBar;
        int32_t direction;
        bool inverted;
        F fill;
    };
    // Direction 0 is horizontal and 1 upright, and the inverted flag reverses the fill. An upright
    // slider fills from the bottom, but an upright scroll bar from the top, so the same stored
    // pair gives opposite fills for the two kinds.
    for (const Case& c : {Case{false, 1, false, F::BottomToTop}, Case{false, 1, true, F::TopToBottom},
                          Case{false, 0, true, F::RightToLeft}, Case{true, 1, false, F::TopToBottom},
                          Case{true, 1, true, F::BottomToTop}, Case{true, 0, false, F::LeftToRight}})
    {
        UISlider* bar = c.scrollBar ? NewBar<UIScrollBar>("Old") : NewBar<UISlider>("Old");
        // The inversion flag is looked up on UISlider for both kinds, while the direction and
        // value have different field names in each class; the lookup needs the class that declares
        // the field.
        SetStored<bool>(bar, ScriptClassOf<UISlider>(), "mInverted", c.inverted);
        if (c.scrollBar)
        {
            SetStored<int32_t>(bar, ScriptClassOf<UIScrollBar>(), "mDir", c.direction);
            SetStored<float>(bar, ScriptClassOf<UIScrollBar>(), "mScroll", 0.25f);
        }
        else
        {
            SetStored<int32_t>(bar, ScriptClassOf<UISlider>(), "direction", c.direction);
            SetStored<float>(bar, ScriptClassOf<UISlider>(), "rawValue", 0.25f);
        }
        // Start is called directly and before any frame, so it finds the stored older fields still
        // unconverted.
        bar->Start();
        EXPECT_EQ(bar->get_fillDirection(), c.fill) << c.scrollBar << " " << c.direction << " " << c.inverted;
        EXPECT_FLOAT_EQ(bar->get_value(), 0.25f);
        bar->get_gameObject()->SetActive(false);
    }
}
}

namespace
{
TEST_F(UIProgressBarTest, AnOlderValueOutsideTheBarIsConvertedIntoIt)
{
    struct Case
    {
        bool scrollBar;
        float stored;
        float value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1.7 is held at 1 and -0.5 at 0. Not-a-number fails every comparison, so limiting it needs
    // care; it has to end at 0 for both kinds of bar.
    for (const Case& c : {Case{false, 1.7f, 1.0f}, Case{false, -0.5f, 0.0f}, Case{false, nan, 0.0f},
                          Case{true, 1.7f, 1.0f}, Case{true, nan, 0.0f}})
    {
        UISlider* bar = c.scrollBar ? NewBar<UIScrollBar>("Old") : NewBar<UISlider>("Old");
        if (c.scrollBar)
        {
            SetStored<int32_t>(bar, ScriptClassOf<UIScrollBar>(), "mDir", 0);
            SetStored<float>(bar, ScriptClassOf<UIScrollBar>(), "mScroll", c.stored);
        }
        else
        {
            SetStored<int32_t>(bar, ScriptClassOf<UISlider>(), "direction", 0);
            SetStored<float>(bar, ScriptClassOf<UISlider>(), "rawValue", c.stored);
        }
        bar->Start();
        EXPECT_EQ(bar->get_value(), c.value) << c.scrollBar << " " << c.stored;
        const Vector4 region = Region(bar);
        // The comparisons are written so that a not-a-number edge makes them false, which means
        // the check also fails if such a value reaches the drawing.
        EXPECT_TRUE(region.x >= 0.0f && region.z <= 1.0f) << c.scrollBar << " " << c.stored << ": drawn inside the widget";
        bar->get_gameObject()->SetActive(false);
    }
}
}
