/*
 * Checks what the individual kinds of tween write to their targets: alpha, colour, scale, size,
 * position, rotation, camera settings, volume and whole transforms. A test starts a tween with the
 * static Begin, which takes the start from the target's present value, then drives it by whole
 * frames through Frame or straight to a factor through Sample. A duration of zero is the recurring
 * special case: most kinds write their end inside Begin, while volume waits for its first update.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "Kits/InterfaceToolkit/Tweens/TweenColor.h"
#include "Kits/InterfaceToolkit/Tweens/TweenFOV.h"
#include "Kits/InterfaceToolkit/Tweens/TweenHeight.h"
#include "Kits/InterfaceToolkit/Tweens/TweenOrthoSize.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/InterfaceToolkit/Tweens/TweenRotation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/InterfaceToolkit/Tweens/TweenTransform.h"
#include "Kits/InterfaceToolkit/Tweens/TweenVolume.h"
#include "Kits/InterfaceToolkit/Tweens/TweenWidth.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A plain widget for the tweens to drive; it stands alone: no panel is looked for or made.
class ToolkitTweenWidget : public UIWidget
{
    SCRIPT_CLASS(ToolkitTweenWidget, UIWidget, kGameAssemblyName, "", "ToolkitTweenWidget")
protected:
    // NewWidget calls Start, and this empty override leaves out the base widget's own start work.
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(ToolkitTweenWidget)
{
}

// Counts completion reports.
class ToolkitKindListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitKindListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitKindListener")
public:
    void Done() { ++s_Done; }
    // Shared by the listeners of the whole program, so the fixture zeroes it both before and after
    // a test.
    static inline int s_Done = 0;
};

SCRIPT_MEMBERS(ToolkitKindListener)
{
    // Registered under its name, which is how CallbackOf finds it.
    SCRIPT_METHOD(Done);
}

namespace
{
using SE::Color;
using SE::Vector3;

class TweenKindsTest : public TweenTest
{
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        ToolkitKindListener::s_Done = 0;
    }
    void TearDown() override
    {
        ToolkitKindListener::s_Done = 0;
        TweenTest::TearDown();
    }
    // Starts the widget at once instead of waiting for a frame, so that a tween can drive it
    // straight away.
    ToolkitTweenWidget* NewWidget(const char* name, SE::GameObject* parent = nullptr)
    {
        ToolkitTweenWidget* widget = NewObject(name, parent)->AddComponent<ToolkitTweenWidget>();
        widget->Start();
        return widget;
    }
    static void ExpectColor(Color actual, Color expected, const char* what)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
        EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
    }
};

TEST_F(TweenKindsTest, AlphaBegunWithNoDurationIsWrittenInsideTheCallWithoutAReport)
{
    ToolkitTweenWidget* widget = NewWidget("Faded");
    TweenAlpha* existing = widget->get_gameObject()->AddComponent<TweenAlpha>();
    ToolkitKindListener* listener = widget->get_gameObject()->AddComponent<ToolkitKindListener>();
    existing->AddOnFinished(CallbackOf(listener, "Done"));

    // Begin reuses the tween already on the object, so the listener added above is still attached
    // and would count a report if one were made. The start is read before the end is written: from
    // is 1 although the widget is already at 0.
    TweenAlpha* tween = TweenAlpha::Begin(widget->get_gameObject(), 0.0f, 0.0f);
    EXPECT_EQ(tween, existing);
    EXPECT_EQ(widget->get_alpha(), 0.0f);
    EXPECT_EQ(tween->from, 1.0f) << "the start is the alpha the widget had";
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(ToolkitKindListener::s_Done, 0);
}

TEST_F(TweenKindsTest, AlphaOfASpriteRendererChangesOnlyItsAlphaChannel)
{
    SE::GameObject* go = NewObject("Sprite");
    SE::SpriteRenderer* sprite = go->AddComponent<SE::SpriteRenderer>();
    sprite->set_color(Color(0.2f, 0.4f, 0.6f, 1.0f));
    TweenAlpha* tween = TweenAlpha::Begin(go, 1.0f, 0.0f);
    Frame(tween);
    Frame(tween);
    // Half way from 1 to 0 the alpha is 0.5, while red, green and blue keep the sprite's own
    // values.
    ExpectColor(sprite->get_color(), Color(0.2f, 0.4f, 0.6f, 0.5f), "half way");
}

// Covers two steps of the search for a target: a panel on the object itself, then, when the object
// has neither panel nor widget, the first widget among its children.
TEST_F(TweenKindsTest, AlphaDrivesAPanelAloneOrElseTheFirstWidgetBelow)
{
    SE::GameObject* menu = NewObject("Menu");
    UIPanel* panel = menu->AddComponent<UIPanel>();
    TweenAlpha::Begin(menu, 0.0f, 0.25f);
    EXPECT_EQ(panel->get_alpha(), 0.25f) << "a panel and no widget: the panel fades";

    SE::GameObject* holder = NewObject("Holder");
    ToolkitTweenWidget* below = NewWidget("Below", holder);
    TweenAlpha::Begin(holder, 0.0f, 0.5f);
    EXPECT_EQ(below->get_alpha(), 0.5f) << "nothing of its own: the first widget below";
}

TEST_F(TweenKindsTest, ColorDimsALightAndSwitchesItOffAtBlack)
{
    SE::GameObject* go = NewObject("Lamp");
    SE::Light* light = go->AddComponent<SE::Light>();
    light->set_color(Color::get_white());
    TweenColor* tween = TweenColor::Begin(go, 1.0f, Color::get_black());
    Frame(tween);
    Frame(tween);
    ExpectColor(light->get_color(), Color(0.5f, 0.5f, 0.5f, 1.0f), "half way");
    // The light stays on while some colour is left; the switch depends on the colour, not on the
    // tween having ended.
    EXPECT_TRUE(light->get_enabled());
    // Two frames brought the run of 1 to its half; three more take it past the end, where it stops
    // at black.
    Frame(tween);
    Frame(tween);
    Frame(tween);
    ExpectColor(light->get_color(), Color::get_black(), "at the end");
    EXPECT_FALSE(light->get_enabled()) << "no light left in the colour";
}

TEST_F(TweenKindsTest, AnOvershootingCurveCarriesScalePastItsEndButNotAlpha)
{
    ToolkitTweenWidget* widget = NewWidget("Popping");
    // Set before Begin, which takes it as the start, so the alpha has the full way from 0 to 1 to
    // go.
    widget->set_alpha(0.0f);
    SE::GameObject* go = widget->get_gameObject();
    TweenScale* scale = TweenScale::Begin(go, 1.0f, Vector3(2.0f, 2.0f, 2.0f));
    TweenAlpha* alpha = TweenAlpha::Begin(go, 1.0f, 1.0f);
    for (UITweener* tween : std::vector<UITweener*>{scale, alpha})
    {
        // This curve turns factor 1 into 1.2. The scale follows it past the end, 1 + (2 - 1) x 1.2
        // = 2.2, but the alpha is held to its range and 1.2 becomes 1.
        tween->animationCurve = SE::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.2f);
        tween->Sample(1.0f, true);
    }
    EXPECT_NEAR(go->get_transform()->get_localScale().x, 2.2f, 1e-5f);
    EXPECT_EQ(widget->get_alpha(), 1.0f);
}

// The widget starts 100 high, so the run covers a single unit and shows the rounding: 100.49 gives
// 100 and 100.5 gives 101. Rounding halves to the even number would give 100 for the second.
TEST_F(TweenKindsTest, HeightRoundsHalvesUpAndAsksTheTableAboveToLayOut)
{
    ToolkitTweenWidget* widget = NewWidget("Tall");
    TweenHeight* tween = TweenHeight::Begin(widget, 1.0f, 101);
    struct HeightCase
    {
        float factor;
        int32_t height;
    };
    for (const HeightCase& c : {HeightCase{0.49f, 100}, HeightCase{0.5f, 101}, HeightCase{0.0f, 100}})
    {
        tween->Sample(c.factor, false);
        EXPECT_EQ(widget->get_height(), c.height) << c.factor;
    }

    tween->updateTable = true;
    tween->Sample(0.5f, false);
    // The flag clears itself when the search finds no table.
    EXPECT_FALSE(tween->updateTable) << "no table on the object or above it";

    SE::GameObject* tableObject = NewObject("Table");
    UITable* table = tableObject->AddComponent<UITable>();
    // Switched off first, so that its being on later can only come from the tween's request.
    table->set_enabled(false);
    ToolkitTweenWidget* cell = NewWidget("Cell", tableObject);
    TweenWidth* width = TweenWidth::Begin(cell, 1.0f, 50);
    width->updateTable = true;
    width->Sample(1.0f, false);
    EXPECT_EQ(cell->get_width(), 50);
    EXPECT_TRUE(table->get_enabled()) << "the layout request switches the table on";
    // With a table found the flag stays set, so later samples can ask for a layout again.
    EXPECT_TRUE(width->updateTable);
    table->LateUpdate();
    // The cell is now 50 wide and still 100 high. Its middle therefore lies half of that from the
    // table's corner, at 25 across and 50 down.
    EXPECT_EQ(cell->get_transform()->get_localPosition(), Vector3(25.0f, -50.0f, 0.0f))
        << "its late update lays the narrower cell out";
    // A layout is done once per request: the table switches itself off again until the next one.
    EXPECT_FALSE(table->get_enabled());
}

TEST_F(TweenKindsTest, PositionMovesAnAnchoredWidgetWithItsAnchorsInWholeUnits)
{
    SE::GameObject* frame = NewWidget("Frame")->get_gameObject();
    ToolkitTweenWidget* anchored = NewWidget("Anchored", frame);
    // The offsets are left, bottom, right and top, from the frame's matching sides. Moving the
    // widget has to shift them too, or the anchors would pull it back.
    anchored->SetAnchor(frame, -50, -50, 50, 50);
    ToolkitTweenWidget* loose = NewWidget("Loose", frame);
    for (ToolkitTweenWidget* widget : {anchored, loose})
        TweenPosition::Begin(widget->get_gameObject(), 0.0f, Vector3(10.4f, -5.0f, 0.0f));
    EXPECT_EQ(anchored->get_transform()->get_localPosition().x, 10.0f) << "moved by whole units";
    // The move of (10.4, -5) becomes whole units, 10 and -5: left goes from -50 to -40 and top
    // from 50 to 45.
    EXPECT_EQ(anchored->leftAnchor->absolute, -40);
    EXPECT_EQ(anchored->topAnchor->absolute, 45);
    EXPECT_NEAR(loose->get_transform()->get_localPosition().x, 10.4f, 1e-5f) << "set directly";

    SE::GameObject* go = NewObject("World", frame);
    // Moving the parent makes local and world positions differ: writing 1 as a local x would put
    // the object at 101 in the world.
    frame->get_transform()->set_position(Vector3(100.0f, 0.0f, 0.0f));
    TweenPosition::Begin(go, 0.0f, Vector3(1.0f, 2.0f, 3.0f), true);
    EXPECT_NEAR(go->get_transform()->get_position().x, 1.0f, 1e-4f) << "in world space";
}

TEST_F(TweenKindsTest, BeginWithNoDurationWritesEachKindsEndAtOnce)
{
    SE::GameObject* go = NewObject("Everything");
    SE::Camera* camera = go->AddComponent<SE::Camera>();
    ToolkitTweenWidget* widget = NewWidget("Sized");

    TweenFOV::Begin(go, 0.0f, 30.0f);
    TweenOrthoSize::Begin(go, 0.0f, 3.0f);
    TweenRotation::Begin(go, 0.0f, SE::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    TweenScale::Begin(go, 0.0f, Vector3(3.0f, 3.0f, 1.0f));
    TweenWidth::Begin(widget, 0.0f, 64);
    EXPECT_NEAR(camera->get_fieldOfView(), 30.0f, 1e-4f);
    EXPECT_NEAR(camera->get_orthographicSize(), 3.0f, 1e-4f);
    EXPECT_NEAR(go->get_transform()->get_localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(go->get_transform()->get_localScale().x, 3.0f);
    EXPECT_EQ(widget->get_width(), 64);
    // With the end already written there is nothing left to run, so the tweens must be off without
    // a frame having passed.
    for (UITweener* tween : std::vector<UITweener*>{go->GetComponent<TweenFOV>(), go->GetComponent<TweenOrthoSize>(),
                                                    go->GetComponent<TweenRotation>(), go->GetComponent<TweenScale>(),
                                                    widget->get_gameObject()->GetComponent<TweenWidth>()})
        EXPECT_FALSE(tween->get_enabled());
}

TEST_F(TweenKindsTest, VolumeBegunWithNoDurationChangesInItsFirstUpdate)
{
    SE::GameObject* go = NewObject("Speaker");
    SE::AudioSource* source = go->AddComponent<SE::AudioSource>();
    source->set_volume(1.0f);
    ToolkitKindListener* listener = go->AddComponent<ToolkitKindListener>();
    TweenVolume* tween = TweenVolume::Begin(go, 0.0f, 0.5f);
    // The listener can still be added after Begin, because the run only finishes, and reports, in
    // the first frame.
    tween->AddOnFinished(CallbackOf(listener, "Done"));
    EXPECT_EQ(source->get_volume(), 1.0f) << "nothing inside the call";
    Frame(tween);
    EXPECT_EQ(source->get_volume(), 0.5f);
    EXPECT_TRUE(source->get_enabled());
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(ToolkitKindListener::s_Done, 1) << "it finishes like any other run";

    TweenVolume::Begin(go, 0.0f, 0.0f);
    // The earlier pointer still serves, as Begin reuses the tween on the object. At volume 0 the
    // source is switched off as well.
    Frame(tween);
    EXPECT_FALSE(source->get_enabled()) << "silent";

    SE::GameObject* mute = NewObject("Mute");
    // Capturing starts before Begin, because the message is logged inside that call. With no
    // source to drive, the tween starts from 0 and is switched off.
    ScopedLogCapture log;
    TweenVolume* lonely = TweenVolume::Begin(mute, 1.0f, 0.5f);
    EXPECT_EQ(lonely->from, 0.0f);
    EXPECT_FALSE(lonely->get_enabled());
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0], "TweenVolume needs an AudioSource to work with");
}

TEST_F(TweenKindsTest, TransformWithoutAStartKeepsThePoseOfItsFirstRun)
{
    SE::GameObject* go = NewObject("Mover");
    SE::GameObject* first = NewObject("First");
    first->get_transform()->set_position(Vector3(10.0f, 0.0f, 0.0f));
    SE::GameObject* second = NewObject("Second");
    second->get_transform()->set_position(Vector3(0.0f, 20.0f, 0.0f));
    second->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));

    // Without a start given, the first run remembers the object's pose, here the origin at scale
    // 1, and then moves it to First.
    TweenTransform::Begin(go, 0.0f, first->get_transform());
    EXPECT_EQ(go->get_transform()->get_position().x, 10.0f);
    TweenTransform* tween = TweenTransform::Begin(go, 1.0f, second->get_transform());
    // Half way from the remembered origin to (0, 20, 0) is (0, 10, 0); starting from First would
    // give x = 5. The scale goes from 1 to 3 and stands at 2.
    tween->Sample(0.5f, false);
    Vector3 pos = go->get_transform()->get_position();
    EXPECT_NEAR(pos.x, 0.0f, 1e-4f) << "from the pose remembered at the first run, not from First";
    EXPECT_NEAR(pos.y, 10.0f, 1e-4f);
    EXPECT_NEAR(go->get_transform()->get_localScale().x, 2.0f, 1e-4f);

    tween->parentWhenFinished = true;
    // The second argument marks the run as finished, and that is what makes the object a child of
    // its target.
    tween->Sample(1.0f, true);
    EXPECT_EQ(go->get_transform()->get_parent(), second->get_transform());
}
}
