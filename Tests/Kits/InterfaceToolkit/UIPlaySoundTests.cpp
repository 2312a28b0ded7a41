/*
 * Checks when an interface sound is heard, and how the volume slider and the stored volume follow
 * each other. A play shows itself by writing the component's pitch to the audio source on the
 * shared listener, and the fixture reads it back from there. The listener, the global volume and
 * the preferences folder outlive a test, so the fixture resets them both before and after it. The
 * sound tests build a component, send it an event and ask whether its pitch arrived; the volume
 * tests move a slider and read the stored preference.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// Sounds on the event camera's screen, whose camera takes the listener; the preferences in a
// temporary folder and the interface volume's class-wide state put back as the engine started.
class UIPlaySoundTest : public EventCameraTest
{
protected:
    UIPlaySoundTest()
    {
        s_Prefs = m_Prefs.Path();
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        // The lambda captures nothing, so the path has to sit in a static that is filled before
        // the function is installed.
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
        ResetSound();
        m_Clip = static_cast<::AudioClip*>(
            CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(m_Clip));
    }
    // The preferences are deleted while the folder function still points at the temporary folder;
    // in the other order the deletion would reach the previous folder.
    ~UIPlaySoundTest() override
    {
        ::PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        ResetSound();
        DestroySingleObject(m_Clip);
    }
    static void ResetSound()
    {
        RIRITools::mLoaded = false;
        RIRITools::mGlobalVolume = 1.0f;
        RIRITools::mListener = nullptr;
    }

    // Whether the event played: each play sets the listener's source to the component's pitch.
    template <class Event>
    bool Plays(UIPlaySound* sound, Event&& event)
    {
        // The pitch goes to 1 first, since a 1.5 left by an earlier play would pass for a new one.
        // This needs a component whose own pitch is not 1, which is why NewSound sets 1.5.
        SE::AudioSource* source = ListenerSource();
        if (source != nullptr)
            source->set_pitch(1.0f);
        event();
        // Looked up again, because the listener may come into being with the first play, and the
        // source seen before the event was then null.
        source = ListenerSource();
        return source != nullptr && source->get_pitch() == sound->pitch;
    }
    static SE::AudioSource* ListenerSource()
    {
        if (!RIRITools::mListener)
            return nullptr;
        SE::AudioSource* source = RIRITools::mListener->GetComponent<SE::AudioSource>();
        return SE::Object::op_Implicit(source) ? source : nullptr;
    }

    UIPlaySound* NewSound(UIPlaySound::Trigger trigger)
    {
        SE::GameObject* go = NewTarget("Button", 0.0f, 0.0f, 100.0f, 40.0f);
        UIPlaySound* sound = go->AddComponent<UIPlaySound>();
        sound->audioClip = clip;
        sound->trigger = trigger;
        sound->pitch = 1.5f;
        return sound;
    }

    SE::AudioClip* clip = nullptr;

private:
    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Prefs;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    ::AudioClip* m_Clip = nullptr;
};

TEST_F(UIPlaySoundTest, ASwitchedOffButtonsSoundIsSilentOnClickHoverAndPressButNotOnItsEnableTriggers)
{
    using T = UIPlaySound::Trigger;
    struct Case
    {
        T trigger;
        const char* message;
        bool argument;
    };
    for (const Case& c : {Case{T::OnClick, "OnClick", false}, Case{T::OnMouseOver, "OnHover", true},
                          Case{T::OnMouseOut, "OnHover", false}, Case{T::OnPress, "OnPress", true},
                          Case{T::OnRelease, "OnPress", false}})
    {
        UIPlaySound* sound = NewSound(c.trigger);
        const auto send = [&] {
            if (std::string(c.message) == "OnClick")
                sound->OnClick();
            else if (std::string(c.message) == "OnHover")
                sound->OnHover(c.argument);
            else
                sound->OnPress(c.argument);
        };
        EXPECT_TRUE(Plays(sound, send)) << c.message << " " << c.argument;
        UIButton* button = sound->get_gameObject()->AddComponent<UIButton>();
        button->set_isEnabled(false);
        // The first send left a hover or press in force. Ending it here keeps a repeated hover
        // from being the reason for the silence, so the switched-off button alone explains it.
        if (c.trigger == T::OnMouseOver || c.trigger == T::OnPress)
            sound->OnHover(false), sound->OnPress(false);
        EXPECT_FALSE(Plays(sound, send)) << c.message << " with its button off";
        sound->get_gameObject()->SetActive(false);
    }

    UIPlaySound* hover = NewSound(T::OnMouseOver);
    EXPECT_TRUE(Plays(hover, [&] { hover->OnHover(true); }));
    EXPECT_FALSE(Plays(hover, [&] { hover->OnHover(true); })) << "one sound until the pointer left";

    UIPlaySound* enabling = NewSound(T::OnEnable);
    enabling->get_gameObject()->AddComponent<UIButton>()->set_isEnabled(false);
    EXPECT_TRUE(Plays(enabling, [&] { enabling->set_enabled(false), enabling->set_enabled(true); }))
        << "enabling plays whatever the button";

    UIPlaySound* quiet = NewSound(T::OnClick);
    quiet->volume = 0.0f;
    EXPECT_FALSE(Plays(quiet, [&] { quiet->OnClick(); })) << "no volume, no sound";
}

TEST_F(UIPlaySoundTest, AVolumeControlBringsItsSliderAlongAndTiesItAtOnce)
{
    ScopedScriptAsset sliderScript(ScriptClassOf<UISlider>());
    SE::GameObject* go = NewObject("Volume");
    // Stored before the volume component is added, because no frame runs between adding it and
    // reading the slider.
    SE::PlayerPrefs::SetFloat(Text("Sound"), 0.5f);
    go->AddComponent<UISoundVolume>();
    UISlider* slider = go->GetComponent<UISlider>();
    ASSERT_TRUE(SE::Object::op_Implicit(slider));
    EXPECT_FLOAT_EQ(slider->get_value(), 0.5f) << "the slider it added shows the stored volume";
    slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(SE::PlayerPrefs::GetFloat(Text("Sound"), -1.0f), 0.25f);
}

TEST_F(UIPlaySoundTest, AVolumeSliderShowsTheStoredVolumeAndStoresItsSteps)
{
    SE::GameObject* go = NewObject("Volume");
    // The object stays inactive until the step count and a value of 0 are in place, so the 1
    // expected below can come only from the volume component being enabled.
    go->SetActive(false);
    UISlider* slider = go->AddComponent<UISlider>();
    slider->numberOfSteps = 5;
    slider->set_value(0.0f);
    go->AddComponent<UISoundVolume>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(slider->get_value(), 1.0f) << "no stored key: full volume";

    for (float raw : {0.1f, 0.3f, 0.62f, 0.9f})
    {
        // Five steps lie a quarter apart: 0.1 is stored as 0, 0.3 as 0.25, 0.62 as 0.5 and 0.9 as
        // 1. The check multiplies by 4 and expects a whole number.
        slider->set_value(raw);
        const float stored = SE::PlayerPrefs::GetFloat(Text("Sound"), -1.0f);
        EXPECT_FLOAT_EQ(stored, slider->get_value()) << raw;
        EXPECT_FLOAT_EQ(stored * 4.0f, static_cast<float>(static_cast<int>(stored * 4.0f + 0.5f))) << "a quarter step";
        EXPECT_FLOAT_EQ(RIRITools::get_soundVolume(), stored);
    }
}
}
