/*
 * Checks a popup list from opening to selection and closing, along with its keys, sounds,
 * localization, saved choice and the conversion of older data. A selection runs the list's
 * callbacks, where a listener on the same object copies the value of the list then current into a
 * shared log; the tests compare that log with the expected order of reports. The drop-down is
 * found by name beside the list, and its labels are driven through their event listeners instead
 * of real touches. Much of the state is class-wide, so the fixture clears it when a test ends. A
 * test that needs the list's own start runs a frame or calls Start itself.
 */
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"
#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"
#include "Kits/InterfaceToolkit/Controls/UISavedOption.h"
#include "Kits/InterfaceToolkit/Events/UIEventListener.h"
#include "Kits/InterfaceToolkit/Events/UIKeyNavigation.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Logs the value of the list reporting a selection.
class ToolkitPopupListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitPopupListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitPopupListener")
public:
    void Changed()
    {
        // The value is read from the class-wide current list, so the log also shows that the list
        // set it before running its callbacks; "none" would mean it had not.
        s_Log.push_back(UIPopupList::current ? UTF8(UIPopupList::current->get_value()) : std::string("none"));
    }
    void OnSelectionChange(ScriptString* item) { s_Log.push_back("message " + UTF8(item)); }
    static inline std::vector<std::string> s_Log;
};

SCRIPT_MEMBERS(ToolkitPopupListener)
{
    SCRIPT_METHOD(Changed);
    SCRIPT_METHOD(OnSelectionChange);
}

namespace
{
// A list of "Easy", "Normal", "Hard" on an 80x20 sprite below a panel of the event camera's
// screen; the atlas holds a plain background and highlight.
class UIPopupListTest : public EventCameraTest
{
protected:
    UIPopupListTest()
    {
        s_Prefs = m_Prefs.Path();
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
        ToolkitPopupListener::s_Log.clear();
        m_Font = MakeTestFont(NewObject("Font"));
        m_Atlas = NewObject("Atlas")->AddComponent<UIAtlas>();
        for (const char* name : {"Back", "Light"})
        {
            auto* sd = ScriptNew<UISpriteData>();
            sd->name = Text(name);
            sd->SetRect(0, 0, 4, 4);
            m_Atlas->get_spriteList()->Add(sd);
        }
        m_Panel = NewObject("Panel");
        m_Panel->AddComponent<UIPanel>();
    }
    // The class-wide pointers are cleared because they would otherwise lead the next test to
    // objects of this one. The preferences are deleted before the folder function changes back, so
    // the deletion stays in the temporary folder.
    ~UIPopupListTest() override
    {
        UIPopupList::current = nullptr;
        UIKeyNavigation::list = nullptr;
        ToolkitPopupListener::s_Log.clear();
        Localization::localizationHasBeenSet = false;
        Localization::mLanguages = nullptr;
        Localization::mOldDictionary = nullptr;
        Localization::mDictionary = nullptr;
        Localization::mLanguageIndex = -1;
        Localization::mLanguage = nullptr;
        ::PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        for (int32_t i = 0; UIRoot::list != nullptr && i < UIRoot::list->size; ++i)
            if (SE::Object::op_Implicit((*UIRoot::list->buffer)[i]))
                SE::Object::DestroyImmediate((*UIRoot::list->buffer)[i]->get_gameObject());
        UIRoot::list = nullptr;
        UIPanel::list = nullptr;
        UILabel::mList = nullptr;
        UILabel::mFontUsage = nullptr;
    }
    UIPopupList* NewList(float y)
    {
        // The object's name matters: the saved option test stores its choice under a key that ends
        // in "Difficulty".
        SE::GameObject* go = NewObject("Difficulty", m_Panel);
        go->get_transform()->set_localPosition(SE::Vector3(0.0f, y, 0.0f));
        UISprite* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(m_Atlas);
        sprite->set_spriteName(Text("Back"));
        sprite->SetDimensions(80, 20);
        UIPopupList* list = go->AddComponent<UIPopupList>();
        list->atlas = m_Atlas;
        list->bitmapFont = m_Font;
        list->fontSize = 20;
        list->backgroundSprite = Text("Back");
        list->highlightSprite = Text("Light");
        // Without animation a closed drop-down does not linger to fade, and positions can be
        // checked without running frames. The animated test switches this on itself.
        list->isAnimated = false;
        for (const char* item : {"Easy", "Normal", "Hard"})
            list->AddItem(Text(item));
        // The listener shares the list's object, so that object can also serve as the event
        // receiver for the older message.
        auto* listener = go->AddComponent<ToolkitPopupListener>();
        EventDelegate::Add(list->onChange, ScriptNew<EventDelegate>(listener, Text("Changed")));
        return list;
    }
    // The drop-down is a sibling of the list, not its child, so the search runs over the parent's
    // children. It returns the first match, or null when none is there; with two lists on one
    // panel it cannot tell whose drop-down it found.
    static SE::Transform* DropDown(UIPopupList* list)
    {
        SE::Transform* parent = list->get_transform()->get_parent();
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            if (UTF8(parent->GetChild(i)->get_name()) == "Drop-down List")
                return parent->GetChild(i);
        return nullptr;
    }
    // Labels are named by their index, so "0" is "Easy". The drop-down is used without a null
    // check, hence the list must be open when this is called.
    static UILabel* Item(UIPopupList* list, const char* name)
    {
        SE::Transform* child = DropDown(list)->Find(Text(name));
        return child != nullptr ? child->GetComponent<UILabel>() : nullptr;
    }
    std::vector<std::string> Log() const { return ToolkitPopupListener::s_Log; }

    UIFont* m_Font = nullptr;
    UIAtlas* m_Atlas = nullptr;
    SE::GameObject* m_Panel = nullptr;

private:
    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Prefs;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
};

TEST_F(UIPopupListTest, AClickOpensTheDropDownAndASelectionNotAmongTheItemsIsCleared)
{
    UIPopupList* list = NewList(60.0f);
    // Setting a value that is not an item still reports it, so the log is emptied before the
    // click; whatever it holds later comes from opening.
    list->set_value(Text("Missing"));
    ToolkitPopupListener::s_Log.clear();
    list->OnClick();
    ASSERT_TRUE(list->get_isOpen());
    SE::Transform* dropDown = DropDown(list);
    ASSERT_NE(dropDown, nullptr);
    std::vector<std::string> texts;
    for (const char* name : {"0", "1", "2"})
    {
        UILabel* label = Item(list, name);
        ASSERT_NE(label, nullptr) << name;
        texts.push_back(UTF8(label->get_text()));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Easy", "Normal", "Hard"}));
    EXPECT_EQ(list->get_value(), nullptr);
    EXPECT_TRUE(Log().empty()) << "cleared without callbacks";

    // The highlight sits behind the first label.
    SE::Transform* highlight = nullptr;
    for (int32_t i = 0; i < dropDown->get_childCount(); ++i)
        if (UISprite* s = dropDown->GetChild(i)->GetComponent<UISprite>();
            SE::Object::op_Implicit(s) && UTF8(s->get_spriteName()) == "Light")
            highlight = dropDown->GetChild(i);
    ASSERT_NE(highlight, nullptr);
    const SE::Vector3 first = Item(list, "0")->get_transform()->get_localPosition();
    EXPECT_EQ(highlight->get_localPosition(), first + SE::Vector3(0.0f, 0.0f, 1.0f));

    // Pressing an item selects it; its click closes the list.
    UIEventListener* listener = Item(list, "2")->GetComponent<UIEventListener>();
    // The press alone already reports "Hard", while the list is still open; the click that follows
    // only has to close it.
    listener->onPress->Invoke(listener->get_gameObject(), true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Hard"}));
    listener->onClick->Invoke(listener->get_gameObject());
    EXPECT_FALSE(list->get_isOpen());
}

TEST_F(UIPopupListTest, KeysMoveTheSelectionWhileOpenAndKeyNavigationWaits)
{
    UIPopupList* list = NewList(60.0f);
    UIKeyNavigation* nav = list->get_gameObject()->AddComponent<UIKeyNavigation>();
    list->Show();
    EXPECT_FALSE(nav->get_enabled());
    // No frame has run, so Start has not selected an item and the value is still empty. The down
    // key nevertheless lands on "Normal", the second item, as if it moved on from the first.
    list->OnKey(SE::KeyCode::DownArrow);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Normal"})) << "onChange reads UIPopupList.current";
    list->OnKey(SE::KeyCode::UpArrow);
    // The second up key finds the first item already selected and stays there without another
    // report, so the log ends with a single "Easy".
    list->OnKey(SE::KeyCode::UpArrow);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Normal", "Easy"}));
    list->OnKey(SE::KeyCode::Escape);
    EXPECT_FALSE(list->get_isOpen());
    EXPECT_TRUE(nav->get_enabled());
}

TEST_F(UIPopupListTest, AChoicePlaysTheListsClickSoundsAtPitchOne)
{
    // The interface sound's class-wide state and a clip, both put back as the engine started.
    struct SoundState
    {
        SoundState() { Reset(); }
        ~SoundState()
        {
            Reset();
            DestroySingleObject(clip);
        }
        static void Reset()
        {
            RIRITools::mLoaded = false;
            RIRITools::mGlobalVolume = 1.0f;
            RIRITools::mListener = nullptr;
        }
        ::AudioClip* clip =
            static_cast<::AudioClip*>(CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    } state;
    // Null until a sound has been played, since the reset leaves no listener behind; that is how
    // the test tells that opening was silent.
    const auto listenerSource = []() -> SE::AudioSource* {
        if (!RIRITools::mListener)
            return nullptr;
        SE::AudioSource* source = RIRITools::mListener->GetComponent<SE::AudioSource>();
        return SE::Object::op_Implicit(source) ? source : nullptr;
    };

    UIPopupList* list = NewList(60.0f);
    // The two sounds get pitches of 1.5 and 2, neither of them 1. A source at pitch 1 therefore
    // shows that the choice used its own pitch and not that of either component.
    for (const auto& [trigger, pitch] : {std::pair{UIPlaySound::Trigger::OnClick, 1.5f},
                                         std::pair{UIPlaySound::Trigger::OnMouseOver, 2.0f}})
    {
        UIPlaySound* sound = list->get_gameObject()->AddComponent<UIPlaySound>();
        sound->audioClip = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(state.clip));
        sound->trigger = trigger;
        sound->pitch = pitch;
    }
    list->Show();
    EXPECT_EQ(listenerSource(), nullptr) << "opening plays nothing";
    list->OnKey(SE::KeyCode::DownArrow);
    SE::AudioSource* source = listenerSource();
    ASSERT_NE(source, nullptr) << "the choice played the click sound";
    EXPECT_EQ(source->get_pitch(), 1.0f) << "at pitch 1, and the hover sound stayed quiet";
}

TEST_F(UIPopupListTest, TheSameValueTwiceRunsTheCallbacksTwiceAndNoneRunsNothing)
{
    UIPopupList* list = NewList(60.0f);
    list->set_value(Text("Hard"));
    list->set_value(Text("Hard"));
    // An empty value is taken without running the callbacks, so the log still holds just the two
    // "Hard" entries.
    list->set_value(nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Hard", "Hard"}));

    // Without a valid onChange the older message goes to the receiver.
    list->onChange->Clear();
    // The receiver is used here because onChange has been emptied; the log tells the two routes
    // apart by the "message " prefix that the listener's OnSelectionChange adds.
    list->eventReceiver = list->get_gameObject();
    list->set_value(Text("Easy"));
    EXPECT_EQ(Log().back(), "message Easy");
}

TEST_F(UIPopupListTest, ARightClickListIgnoresTapsAndAutoOpensUpwardsInTheLowerHalf)
{
    UIPopupList* upper = NewList(60.0f);
    upper->openOn = UIPopupList::OpenOn::RightClick;
    // The touch ID decides whether the click counts: 0, a tap, leaves this list closed, while -2,
    // the right button, opens it. The ID is class-wide, so it is moved off -2 once the list is
    // open.
    UICamera::currentTouchID = 0;
    upper->OnClick();
    EXPECT_FALSE(upper->get_isOpen());
    UICamera::currentTouchID = -2;
    upper->OnClick();
    ASSERT_TRUE(upper->get_isOpen());
    UICamera::currentTouchID = -1;
    EXPECT_LT(DropDown(upper)->get_localPosition().y, 60.0f) << "the upper half opens downwards";
    upper->Close();
    // Both lists hang below the same panel and DropDown takes the first match, so the closed
    // drop-down has to be gone before the second list opens; otherwise the check below could
    // measure the old one.
    Frame();

    UIPopupList* lower = NewList(-60.0f);
    lower->Show();
    // The sprite is 20 high and centred at -60, so its upper edge lies at -60 + 10 = -50. An
    // upward drop-down has to start above that edge.
    EXPECT_GT(DropDown(lower)->get_localPosition().y, -60.0f + 10.0f) << "the lower half opens upwards";
}

TEST_F(UIPopupListTest, ALocalizedItemShowsItsTextAndReportsItsKey)
{
    // Set has to come first: the translation is then written into mOldDictionary, which is null
    // until a language has been set.
    Localization::Set(Text("English"), ScriptNew<Localization::TextTable>());
    Localization::mOldDictionary->set_Item(Text("Easy"), Text("Simple"));
    UIPopupList* list = NewList(60.0f);
    list->isLocalized = true;
    list->Show();
    UILabel* first = Item(list, "0");
    EXPECT_EQ(UTF8(first->get_text()), "Simple");
    UIEventListener* listener = first->GetComponent<UIEventListener>();
    // The label shows "Simple", but the report must carry "Easy", so that stored choices and
    // comparisons do not depend on the language.
    listener->onPress->Invoke(listener->get_gameObject(), true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Easy"}));
}
}

namespace
{
TEST_F(UIPopupListTest, AnimatedTheHighlightFollowsTheHoverAndAClosedListFadesForAMoment)
{
    UIPopupList* list = NewList(60.0f);
    list->isAnimated = true;
    // The frame lets Start run, which selects and reports "Easy". Taking that report out of the
    // log here lets the later empty log speak for the hover alone.
    Frame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Easy"})) << "Start selects the first item";
    ToolkitPopupListener::s_Log.clear();
    list->Show();
    Frames(3);
    UILabel* last = Item(list, "2");
    UIEventListener* listener = last->GetComponent<UIEventListener>();
    listener->onHover->Invoke(listener->get_gameObject(), true);
    // With animation the highlight travels to the hovered label instead of jumping, so a few
    // frames pass before its place is compared, and then with a small tolerance.
    Frames(3);
    SE::Transform* dropDown = DropDown(list);
    SE::Transform* highlight = nullptr;
    for (int32_t i = 0; i < dropDown->get_childCount(); ++i)
        if (UISprite* s = dropDown->GetChild(i)->GetComponent<UISprite>();
            SE::Object::op_Implicit(s) && UTF8(s->get_spriteName()) == "Light")
            highlight = dropDown->GetChild(i);
    ASSERT_NE(highlight, nullptr);
    const SE::Vector3 target = last->get_transform()->get_localPosition() + SE::Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(highlight->get_localPosition().y, target.y, 1e-3f);
    EXPECT_TRUE(Log().empty()) << "hovering highlights without selecting";

    list->Close();
    // Closing takes effect at once for the list's state, while the drop-down object lives on until
    // its fade ends. Code that looks for the object can therefore still find it after get_isOpen
    // has turned false.
    EXPECT_FALSE(list->get_isOpen());
    EXPECT_NE(DropDown(list), nullptr) << "still fading";
    Frames(3);
    EXPECT_EQ(DropDown(list), nullptr);
}
}

namespace
{
TEST_F(UIPopupListTest, ASavedOptionRestoresAndStoresTheSelection)
{
    // Stored before the component exists, because adding it restores the choice immediately,
    // without a frame. The restored value goes through the callbacks like any other and is logged
    // once.
    SE::PlayerPrefs::SetString(Text("RIRI State: Difficulty"), Text("Normal"));
    UIPopupList* list = NewList(60.0f);
    list->get_gameObject()->AddComponent<UISavedOption>();
    EXPECT_EQ(UTF8(list->get_value()), "Normal");
    EXPECT_EQ(Log(), (std::vector<std::string>{"Normal"}));
    list->set_value(Text("Hard"));
    EXPECT_EQ(UTF8(SE::PlayerPrefs::GetString(Text("RIRI State: Difficulty"))), "Hard");
}
}

namespace
{
TEST_F(UIPopupListTest, OlderDataIsConvertedAndAnOlderSelectionLabelShowsTheSelection)
{
    UIPopupList* list = NewList(60.0f);
    // Rebuilds the older layout: the font sits in the older field, the newer one is empty, and the
    // size is a scale of the font's own size.
    list->bitmapFont = nullptr;
    list->font = m_Font;
    list->textScale = 0.5f;
    UILabel* shown = NewObject("Shown", m_Panel)->AddComponent<UILabel>();
    shown->set_bitmapFont(m_Font);
    list->textLabel = shown;
    // Called directly, since the older fields were filled in after the component had been added.
    // It moves the font across, turns 0.5 of 20 into a size of 10 and leaves the older font and
    // scale empty.
    list->OnEnable();
    EXPECT_EQ(list->bitmapFont.Get(), m_Font);
    EXPECT_FALSE(list->font);
    EXPECT_EQ(list->fontSize, 10) << "the older scale of the font's size 20";
    EXPECT_EQ(list->textScale, 0.0f);

    // Start passes the older label on to onChange and then selects the first item, so the label
    // and the listener both receive "Easy". The label field is emptied on the way.
    list->Start();
    EXPECT_FALSE(list->textLabel);
    EXPECT_EQ(UTF8(shown->get_text()), "Easy") << "the first item, shown through SetCurrentSelection";
    EXPECT_EQ(Log(), (std::vector<std::string>{"Easy"}));
}
}

namespace
{
// An older scale so large that the font's size past it is no 32-bit integer holds the size at the
// end it points to, instead of wrapping to a size of the other sign.
TEST_F(UIPopupListTest, AnOlderScaleBeyondTheIntegersHoldsTheFontSizeAtItsEnd)
{
    // With a font size of 20, scales of 2e8 and -2e8 give 4e9 and -4e9, beyond the 32-bit limits
    // of about 2.1e9, so each stops at its own end. Not-a-number becomes 0. A scale of 0.525 gives
    // 10.5, which becomes 11, so the size is neither cut off nor rounded to even.
    const struct
    {
        float textScale;
        int32_t fontSize;
    } cases[] = {{2e8f, std::numeric_limits<int32_t>::max()},
                 {-2e8f, std::numeric_limits<int32_t>::min()},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {0.525f, 11}};
    for (const auto& c : cases)
    {
        UIPopupList* list = NewList(60.0f);
        list->textScale = c.textScale;
        list->OnEnable();
        EXPECT_EQ(list->fontSize, c.fontSize) << "scale " << c.textScale << " of the font's size 20";
        EXPECT_EQ(list->textScale, 0.0f);
    }
}

TEST_F(UIPopupListTest, AFontWithoutASizeOpensNoDropDown)
{
    UIPopupList* list = NewList(60.0f);
    // The second argument gives the font a size of 0. The refused click must leave nothing behind
    // either, since the same list has to open on the next click once it has a proper font.
    list->bitmapFont = MakeTestFont(NewObject("Sizeless"), 0);
    list->OnClick();
    EXPECT_FALSE(list->get_isOpen()) << "a font of no size is as good as none";
    EXPECT_EQ(DropDown(list), nullptr);
    list->bitmapFont = m_Font;
    list->OnClick();
    EXPECT_TRUE(list->get_isOpen());
}
}
