// The adapters over the toolkit's buttons and sliders: pointer messages sent
// to the objects as the toolkit's input camera sends them, the button's enabled state and label
// tint, the bars.
#include <gtest/gtest.h>

#include <limits>

#include "Game/Framework/Anim/CvUITweenerTransition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRIBtn.h"
#include "Game/Framework/RIRI/CvRIRIBtnSound.h"
#include "Game/Framework/RIRI/CvRIRICheckbx.h"
#include "Game/Framework/RIRI/CvRIRIPanelView.h"
#include "Game/Framework/RIRI/CvRIRIPnl.h"
#include "Game/Framework/RIRI/CvRIRIProgBar.h"
#include "Game/Framework/RIRI/CvRIRIRadialBar.h"
#include "Game/Framework/RIRI/CvRIRITexture.h"
#include "Game/Framework/RIRI/RIRIButtonTrigger.h"
#include "Game/Framework/RIRI/RIRITxt.h"
#include "Game/Framework/UI/CvDarevTxt.h"
#include "Game/Framework/UI/DarevTxt.h"
#include "Kits/InterfaceToolkit/Controls/UISlider.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
namespace
{
using Corvane::UI::UIClickableControlState;

// The click callbacks are lambdas without captures and cannot reach the fixture, so they log here;
// SetUp empties it for each test.
std::vector<std::string> g_AdapterClicks;

// The value is boxed because a message carries its argument as an object. A receiver is required,
// so a message that nothing on the object takes does not go by in silence.
void SendPointer(RevazErevav::GameObject* object, const char* message, bool value)
{
    object->SendMessage(Framework::Text(message), Framework::BoxBool(value),
                        RevazErevav::SendMessageOptions::RequireReceiver);
}

// For messages that carry no argument, such as OnClick.
void SendPointer(RevazErevav::GameObject* object, const char* message)
{
    object->SendMessage(Framework::Text(message), nullptr, RevazErevav::SendMessageOptions::RequireReceiver);
}

class AdapterTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        g_AdapterClicks.clear();
    }

    // "Button": a white sprite, a box collider, the toolkit's button, a label child "Label" and a
    // CvRIRIBtn of the trigger, listened to for both click events.
    CvRIRIBtn* MakeButton(RIRIButtonTrigger trigger)
    {
        m_Object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Button"));
        m_Object->AddComponent<UISprite>();
        m_Collider = m_Object->AddComponent<RevazErevav::BoxCollider>();
        m_Button = m_Object->AddComponent<UIButton>();
        auto* labelObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("Label"));
        labelObject->get_transform()->set_parent(m_Object->get_transform());
        m_Label = labelObject->AddComponent<UILabel>();
        // Added last, when the sprite, the collider, the toolkit's button and the label are all in
        // place for it to work with.
        auto* button = m_Object->AddComponent<CvRIRIBtn>();
        button->trigger = trigger;
        // Logs the type of the sender, which shows that the toolkit's UIButton is passed on and
        // not the adapter. One click therefore leaves two entries, this one first and "clicked"
        // second.
        button->add_GotClicked(CvCallback::Make(
            +[](const CvCallback&, ScriptObject* sender, ScriptObject*) {
                g_AdapterClicks.push_back("got " + Framework::TypeNameOf(sender));
            }));
        button->add_Clicked(CvCallback::Make(+[](const CvCallback&) { g_AdapterClicks.push_back("clicked"); }));
        return button;
    }

    RevazErevav::GameObject* m_Object = nullptr;
    RevazErevav::BoxCollider* m_Collider = nullptr;
    UIButton* m_Button = nullptr;
    UILabel* m_Label = nullptr;
};

TEST_F(AdapterTest, AReleaseTriggeredButtonClicksOnReleaseAndIsActiveWhilePressed)
{
    CvRIRIBtn* button = MakeButton(RIRIButtonTrigger::OnRelease);
    // The press alone must not click, only make the control active; the click comes with the
    // release, which also brings the state back to normal.
    SendPointer(m_Object, "OnPress", true);
    EXPECT_TRUE(g_AdapterClicks.empty());
    EXPECT_EQ(button->get_controlState(), UIClickableControlState::ACTIVE);
    SendPointer(m_Object, "OnPress", false);
    EXPECT_EQ(g_AdapterClicks, (std::vector<std::string>{"got UIButton", "clicked"}));
    EXPECT_EQ(button->get_controlState(), UIClickableControlState::NORMAL);

    // A click sends the press messages: the component's release click is the call's one click.
    g_AdapterClicks.clear();
    // Had Click also raised the events itself, on top of the release it sends, the log would hold
    // four entries.
    button->Click();
    EXPECT_EQ(g_AdapterClicks, (std::vector<std::string>{"got UIButton", "clicked"}));
}

TEST_F(AdapterTest, ADisabledButtonIgnoresPressesButShowsTheHover)
{
    CvRIRIBtn* button = MakeButton(RIRIButtonTrigger::OnClick);
    // This switches the component off, not the control: set_controlEnabled, used in the next test,
    // is what leads to the DISABLED state. The messages still arrive, so the hover shows while the
    // click is dropped.
    button->set_enabled(false);
    SendPointer(m_Object, "OnHover", true);
    SendPointer(m_Object, "OnClick");
    EXPECT_EQ(button->get_controlState(), UIClickableControlState::OVER);
    EXPECT_TRUE(g_AdapterClicks.empty());
    // Click() still clicks once: the component's trigger is not a press.
    button->Click();
    EXPECT_EQ(g_AdapterClicks, (std::vector<std::string>{"got UIButton", "clicked"}));
}

TEST_F(AdapterTest, DisablingAControlTintsItsLabelAndEnablingRestoresIt)
{
    CvRIRIBtn* button = MakeButton(RIRIButtonTrigger::OnClick);
    button->set_controlEnabled(false);
    EXPECT_EQ(button->get_controlState(), UIClickableControlState::DISABLED);
    // The white label turns half grey while the control is disabled; enabling it brings back full
    // white.
    EXPECT_EQ(m_Label->get_color(), RevazErevav::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(button->get_controlEnabled());
    EXPECT_FALSE(m_Collider->get_enabled()) << "the toolkit button switches its collider";
    button->set_controlEnabled(true);
    EXPECT_EQ(button->get_controlState(), UIClickableControlState::NORMAL);
    EXPECT_TRUE(m_Collider->get_enabled());
    EXPECT_EQ(m_Label->get_color(), RevazErevav::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The tint is the toolkit button's normal colour.
    button->set_tintColor(RevazErevav::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_Button->get_defaultColor(), RevazErevav::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The label is recoloured while the control is enabled. Enabling it once more must change
    // nothing: writing back the white from before the last disabling would lose the blue.
    m_Label->set_color(RevazErevav::Color(0.0f, 0.0f, 1.0f, 1.0f));
    button->set_controlEnabled(true);
    EXPECT_EQ(m_Label->get_color(), RevazErevav::Color(0.0f, 0.0f, 1.0f, 1.0f));
    button->set_text(Framework::Text("Play"));
    EXPECT_EQ(Framework::Utf8(m_Label->get_text()), "Play");
    // RaisedMessage gives the exception's type and its message as one text.
    EXPECT_EQ(RaisedMessage([&] { button->Unclip(); }), "NotSupportedException: Implement me if you want me");
}

TEST_F(AdapterTest, AToolkitPanelViewIsThePanelOnItsObject)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Menu"));
    auto* panel = object->AddComponent<CvRIRIPnl>();
    auto* view = object->AddComponent<CvRIRIPanelView>();
    // Nobody hands the panel to the view; it has to find the one on its own object. The cast
    // compares the two as the base type.
    EXPECT_EQ(view->get_panel(), static_cast<Corvane::UI::UIPnl*>(panel));
}

// Text over the engine's text mesh: text and colour reach the mesh; the members a text mesh lacks
// log their error at every call and answer 0.
TEST_F(AdapterTest, TextMeshTextReachesItsMeshAndLogsWhatItLacks)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Title"));
    auto* mesh = object->AddComponent<RevazErevav::TextMesh>();
    ASSERT_NE(mesh, nullptr);
    auto* text = object->AddComponent<CvDarevTxt>();
    text->set_text(Framework::Text("Hello"));
    EXPECT_EQ(Framework::Utf8(mesh->get_text()), "Hello");
    text->set_tintColor(RevazErevav::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Red has no green in it, so a mesh left white would fail here.
    EXPECT_EQ(mesh->get_color().g, 0.0f);
    // Opened only after the text and the colour are set, so that what it captures comes from the
    // reads below.
    ConsoleCapture console;
    // The adapter holds its text through the UIText interface; this goes from there to the object
    // behind it and views that as a DarevTxt, to ask it directly for a member it lacks.
    auto* inner = FrameworkViewAs<DarevTxt>(FrameworkObjectOf(static_cast<Corvane::UI::UIText*>(text->m_text)));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->get_maxWidth(), 0.0f);
    // The width is read from the text's size, so the error logged names "size" and not the width.
    EXPECT_EQ(text->get_textWidth(), 0.0f);
    EXPECT_NE(console.Text().find(" maxWidth has not been implemented."), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find(" size has not been implemented."), std::string::npos);
    text->Hide(true);
    EXPECT_TRUE(text->get_isHidden());
}

// The label's width is the width given truncated toward zero; one that no int holds is refused
// and the label keeps its width.
TEST_F(AdapterTest, ALabelAdapterTruncatesItsWidthAndRefusesOneNoIntHolds)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Caption"));
    auto* label = object->AddComponent<UILabel>();
    // This adapter is no component: it is built around the label it is given.
    auto* text = ScriptNew<Corvane::UI::RIRI::RIRITxt>(label);
    // Truncated, not rounded: 120.9 becomes 120, where rounding would give 121.
    text->set_maxWidth(120.9f);
    EXPECT_EQ(label->get_width(), 120);
    const float infinity = std::numeric_limits<float>::infinity();
    // An int ends at 2147483647, so 3e9 does not fit, nor do the infinities or NaN. C++ leaves the
    // conversion of such a float undefined, so they have to be refused before it.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 3e9f, -3e9f})
    {
        // A new capture for each value, so that each has to log its own error and none passes on
        // the message of the one before.
        ConsoleCapture console;
        text->set_maxWidth(bad);
        EXPECT_EQ(label->get_width(), 120) << bad;
        EXPECT_NE(console.Text().find("RIRITxt.maxWidth cannot be"), std::string::npos) << bad;
    }
}

// A tween transition completes when its tweener reports the tween finished, and listens no longer;
// completed early it shows the tween's end.
TEST_F(AdapterTest, ATweenTransitionCompletesWhenItsTweenFinishes)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Slide"));
    auto* tweener = object->AddComponent<TweenScale>();
    tweener->to = RevazErevav::Vector3(2.0f, 2.0f, 2.0f);
    auto* transition = object->AddComponent<CvUITweenerTransition>();
    EXPECT_EQ(Framework::Utf8(transition->get_transitionName()), "Slide-tween-f");
    // The transition was given no tweener, yet it must drive the one on its own object: forward,
    // enabled and with one listener on its finish.
    transition->StartTransition(0.0f, false);
    EXPECT_EQ(tweener->get_direction(), AnimationOrTween::Direction::Forward);
    EXPECT_TRUE(tweener->get_enabled());
    ASSERT_EQ(tweener->onFinished->Count(), 1);
    // With no duration a single update takes the tween to its end, so the test calls Update by
    // hand and runs no frames.
    tweener->duration = 0.0f;
    tweener->Update();
    EXPECT_TRUE(transition->get_isTransitionComplete());
    EXPECT_EQ(tweener->onFinished->Count(), 0) << "it listens no longer";

    auto* backward = object->AddComponent<CvUITweenerTransition>();
    // The second transition is given the same tweener, to run it in reverse. The first has stopped
    // listening, so the count of listeners below is this one's alone.
    backward->m_forward = false;
    backward->m_tweener = tweener;
    // A duration above zero keeps the reverse run unfinished, so it is CompleteEarly that ends it.
    tweener->duration = 1.0f;
    backward->StartTransition(0.0f, false);
    backward->CompleteEarly();
    // The first run left the scale at 2. A reverse run ends where the tween begins, at 1, so the
    // early completion has to show that value and not just stop the tweener.
    EXPECT_EQ(object->get_transform()->get_localScale().x, 1.0f) << "the reverse run's end";
    EXPECT_FALSE(tweener->get_enabled());
    EXPECT_EQ(tweener->onFinished->Count(), 0);
    RevazErevav::Object::DestroyImmediate(object);
}

TEST_F(AdapterTest, BarsSnapToTheSlidersStepsAndFillBetweenTheirValues)
{
    auto* sliderObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("Slider"));
    UISlider* slider = sliderObject->AddComponent<UISlider>();
    auto* bar = sliderObject->AddComponent<CvRIRIProgBar>();
    // 0.504 is 50.4 hundredths, and the nearest step is 50.
    bar->set_pctFull(0.504f);
    EXPECT_FLOAT_EQ(bar->get_pctFull(), 0.5f) << "positions in hundredths";
    // From 0 to 100 hundredths there are 101 positions, both ends counted.
    EXPECT_EQ(slider->numberOfSteps, 101);
    // Stepping down from full by fifths, as the keys do, stores each fifth itself.
    bar->set_pctFull(1.0f);
    // Subtracting 0.2 again and again in floats leaves small errors that would add up. Each result
    // snaps to its step before it is stored, so the comparison can be exact.
    for (const float fifth : {0.8f, 0.6f, 0.4f, 0.2f, 0.0f})
    {
        bar->set_pctFull(bar->get_pctFull() - 0.2f);
        EXPECT_EQ(bar->get_pctFull(), fifth);
    }

    auto* radialObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("Radial"));
    auto* sprite = radialObject->AddComponent<UISprite>();
    auto* radial = radialObject->AddComponent<CvRIRIRadialBar>();
    radial->m_radialBarSprite = sprite;
    radial->m_emptyValue = 0.25f;
    radial->m_fullValue = 0.75f;
    // The sprite's fill runs from the empty to the full value: 0.25 + 0.5 * (0.75 - 0.25) = 0.5.
    radial->set_pctFull(0.5f);
    EXPECT_FLOAT_EQ(sprite->get_fillAmount(), 0.5f);
    // A fraction above 1 is held at 1, and the fill stops at 0.75, the full value, not at a full
    // circle.
    radial->set_pctFull(2.0f);
    EXPECT_FLOAT_EQ(radial->get_pctFull(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->get_fillAmount(), 0.75f);
    EXPECT_EQ(RaisedMessage([&] { radial->get_tintColor(); }),
              "NotImplementedException: tintColor not yet implemented for CvRIRIRadialBar");
}

TEST_F(AdapterTest, ATextureAdapterShowsItsTextureOnTheToolkitTexture)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Picture"));
    auto* widget = object->AddComponent<UITexture>();
    auto* adapter = object->AddComponent<CvRIRITexture>();
    auto* texture = ScriptNew<RevazErevav::Texture2D>(4, 4, RevazErevav::TextureFormat::ARGB32, false);
    // The adapter is not told of the widget; it has to find the UITexture on its own object.
    adapter->UpdateTexture(texture);
    EXPECT_EQ(widget->get_mainTexture(), texture);
    // The texture is an object of its own, not a part of "Picture", so it is destroyed separately.
    RevazErevav::Object::DestroyImmediate(texture);
}

TEST_F(AdapterTest, ACheckboxReadsTheToolkitToggleAndReportsItsClicks)
{
    auto* toggleObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("Check"));
    auto* toggle = toggleObject->AddComponent<UIToggle>();
    toggle->startsActive = true;
    auto* checkbox = toggleObject->AddComponent<CvRIRICheckbx>();
    checkbox->add_GotClicked(CvCallback::Make(+[](const CvCallback&, ScriptObject* sender, ScriptObject*) {
        g_AdapterClicks.push_back("got " + Framework::TypeNameOf(sender));
    }));
    // Read before the toggle's Start has run, when startsActive is all there is to go by.
    EXPECT_TRUE(checkbox->get_isChecked());
    toggle->Start();
    // Called on the toggle alone, so the adapter hears nothing and logs nothing. The message sent
    // below goes to the whole object and gives the one entry expected.
    toggle->OnClick();
    EXPECT_FALSE(checkbox->get_isChecked());
    SendPointer(toggleObject, "OnClick");
    EXPECT_EQ(g_AdapterClicks, (std::vector<std::string>{"got UIToggle"}));
    RevazErevav::Object::DestroyImmediate(toggleObject);
    // Both are static and outlive the object just destroyed, so they are reset for the tests that
    // follow.
    UIToggle::list = nullptr;
    UIToggle::current = nullptr;
}
}

TEST_F(AdapterTest, AButtonSoundPlaysOnItsTriggerOnlyAndNotWhileTheGamesAudioIsOff)
{
    static bool s_AudioOff = false;
    // The variable is static so that the lambda below can read it without a capture; it is set
    // again here because its value would survive a repeated run of the test.
    s_AudioOff = false;
    // Setting a finder returns the one before it, which is kept to be put back at the end.
    const FrameworkGameFunctions::Finder previous = FrameworkGameFunctions::set_finder(+[] {
        // Static because the finder returns its address, which has to stay valid after the call.
        static FrameworkGameFunctions functions;
        functions.audioDisabled = +[] { return s_AudioOff; };
        // Makes the lambda return a pointer to const, as the finder's function type has it; the
        // plain address would give a lambda of another type.
        return const_cast<const FrameworkGameFunctions*>(&functions);
    });
    auto* cameraObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("Camera"));
    cameraObject->AddComponent<RevazErevav::Camera>();
    // A clip made straight in the engine, then wrapped for the script side below. The test owns it
    // and destroys it last, after the sound that refers to it.
    auto* engineClip = static_cast<::AudioClip*>(
        CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Button"));
    auto* sound = object->AddComponent<CvRIRIBtnSound>();
    sound->audioClip = ScriptViewAs<RevazErevav::AudioClip>(GetScriptingWrapper(engineClip));
    sound->trigger = UIPlaySound::Trigger::OnPress;
    // Differs from the 1 that the check below resets the source to, so a pitch of 1.5 can only
    // come from a new play.
    sound->pitch = 1.5f;
    // Each play sets the listener's source to the sound's pitch.
    const auto plays = [&](bool pressed) {
        RevazErevav::AudioSource* source =
            RIRITools::mListener ? RIRITools::mListener->GetComponent<RevazErevav::AudioSource>() : nullptr;
        // There may be no listener or source before the first play, so the reset is skipped then.
        if (RevazErevav::Object::op_Implicit(source))
            source->set_pitch(1.0f);
        sound->OnPress(pressed);
        // Looked up again because the press itself may have brought the listener and its source
        // into being.
        source = RIRITools::mListener ? RIRITools::mListener->GetComponent<RevazErevav::AudioSource>() : nullptr;
        return RevazErevav::Object::op_Implicit(source) && source->get_pitch() == 1.5f;
    };
    EXPECT_TRUE(plays(true));
    EXPECT_FALSE(plays(false)) << "the release is another trigger";
    EXPECT_TRUE(plays(true)) << "every press plays";
    // The same press that has just played must now be silent, so the switch is asked at each play
    // and not once at the start.
    s_AudioOff = true;
    EXPECT_FALSE(plays(true)) << "the game's audio is off";

    FrameworkGameFunctions::set_finder(previous);
    // The toolkit's statics outlive this test: the listener would refer to an object about to be
    // destroyed, and the volume state would carry over into later tests.
    RIRITools::mListener = nullptr;
    RIRITools::mLoaded = false;
    RIRITools::mGlobalVolume = 1.0f;
    RevazErevav::Object::DestroyImmediate(object);
    RevazErevav::Object::DestroyImmediate(cameraObject);
    DestroySingleObject(engineClip);
}
}
