/*
 * Builds toggles by hand, calls Start, OnClick and set_value on them directly and checks what they
 * report, store and pass on to followers. A toggle made by NewToggle carries a listener hooked to
 * onChange, so a reported change becomes one line in a static log that the tests compare in order.
 * The log, the toggle list and the current pointers are statics, so the fixture resets them to
 * keep tests apart. The saved-option tests extend that fixture with a temporary preferences
 * folder.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UISavedOption.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Logs "<toggle> <value>" for each reported change; it may set another toggle from inside.
class ToolkitToggleListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitToggleListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitToggleListener")
public:
    // Reads UIToggle::current, so it can only run from inside a toggle's report. The line is
    // logged before the other toggle is set, which keeps the outer change first in the log.
    void Changed()
    {
        s_Log.push_back(UTF8(UIToggle::current->get_name()) + (UIToggle::current->get_value() ? " True" : " False"));
        if (other != nullptr)
            other->set_value(true);
    }
    UIToggle* other = nullptr;
    static inline std::vector<std::string> s_Log;
};

SCRIPT_MEMBERS(ToolkitToggleListener)
{
    SCRIPT_METHOD(Changed);
    SCRIPT_FIELD(other).NotSerialized();
}

// The check mark: a widget that stands alone, no panel looked for or made.
class ToolkitToggleMark : public UIWidget
{
    SCRIPT_CLASS(ToolkitToggleMark, UIWidget, kGameAssemblyName, "", "ToolkitToggleMark")
protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(ToolkitToggleMark)
{
}

namespace
{
class UIToggleTest : public TweenTest
{
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        ToolkitToggleListener::s_Log.clear();
    }
    void TearDown() override
    {
        TweenTest::TearDown();
        UIToggle::list = nullptr;
        UIToggle::current = nullptr;
        UITweener::current = nullptr;
        ToolkitToggleListener::s_Log.clear();
    }
    // Leaves the toggle unstarted so that a test can still set fields, add followers or set a
    // value first. The listener is hooked here, before Start, because Start itself reports.
    // Toggles of group 0 are independent; members of another group switch each other off.
    UIToggle* NewToggle(const char* name, int32_t group, bool startsActive)
    {
        SE::GameObject* go = NewObject(name);
        UIToggle* toggle = go->AddComponent<UIToggle>();
        toggle->group = group;
        toggle->startsActive = startsActive;
        auto* listener = go->AddComponent<ToolkitToggleListener>();
        EventDelegate::Add(toggle->onChange, ScriptNew<EventDelegate>(listener, Text("Changed")));
        return toggle;
    }
    std::vector<std::string> Log() const { return ToolkitToggleListener::s_Log; }
};

TEST_F(UIToggleTest, InAGroupTheOldMemberReportsFirstAndAClickOnTheOneThatIsOnChangesNothing)
{
    UIToggle* a = NewToggle("A", 1, true);
    UIToggle* b = NewToggle("B", 1, false);
    UIToggle* c = NewToggle("C", 1, false);
    for (UIToggle* t : {a, b, c})
        t->Start();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A True", "B False", "C False"})) << "one report each at Start";

    ToolkitToggleListener::s_Log.clear();
    // The click turns A off and then B on, in that order of reports; C was off already and adds no
    // line.
    b->OnClick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A False", "B True"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), b);
    ToolkitToggleListener::s_Log.clear();
    b->OnClick();
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(b->get_value());

    // With this flag a click may turn the group's last active member off, which the click above
    // could not do.
    b->optionCanBeNone = true;
    b->OnClick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"B False"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), nullptr) << "the group is empty";
}

TEST_F(UIToggleTest, AValueBeforeStartOnlyChangesTheStartStateAndStartReportsItOnce)
{
    UIToggle* toggle = NewToggle("Music", 0, false);
    toggle->set_value(true);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(toggle->startsActive);
    toggle->Start();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Music True"}));
    toggle->OnClick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Music True", "Music False"}));
}

TEST_F(UIToggleTest, AChangeMadeFromAnotherTogglesReportIsNotReported)
{
    UIToggle* a = NewToggle("A", 0, false);
    UIToggle* b = NewToggle("B", 0, false);
    a->Start();
    b->Start();
    ToolkitToggleListener::s_Log.clear();
    // A's report now sets B while UIToggle::current is still A. B takes the value but adds no "B
    // True" line, and current is empty again once A's report ends.
    a->GetComponent<ToolkitToggleListener>()->other = b;
    a->set_value(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"A True"}));
    EXPECT_TRUE(b->get_value());
    EXPECT_FALSE(UIToggle::current);
}

TEST_F(UIToggleTest, ToggledComponentsBringTheirToggleAlong)
{
    // Registers a script asset for UIToggle, for this scope, so that adding the follower can add
    // the toggle it needs. The next test sets up no such asset, and there the follower logs a
    // message instead.
    ScopedScriptAsset toggleScript(ScriptClassOf<UIToggle>());
    SE::GameObject* go = NewObject("Bare");
    go->AddComponent<UIToggledComponents>();
    EXPECT_TRUE(SE::Object::op_Implicit(go->GetComponent<UIToggle>()));
}

TEST_F(UIToggleTest, AFollowerWithoutAToggleIsLoggedAndLeftUnhooked)
{
    ScopedLogCapture log;
    SE::GameObject* objects = NewObject("Objects");
    objects->AddComponent<UIToggledObjects>();
    SE::GameObject* components = NewObject("Components");
    components->AddComponent<UIToggledComponents>();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("UIToggledObjects needs a UIToggle on the same game object"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("UIToggledComponents needs a UIToggle on the same game object"), std::string::npos);
    EXPECT_TRUE(SE::Object::op_Implicit(objects->GetComponent<UIToggledObjects>())) << "the follower stays";
}

TEST_F(UIToggleTest, TheMarkFadesAndToggledObjectsAndComponentsFollow)
{
    UIToggle* toggle = NewToggle("Check", 0, true);
    ToolkitToggleMark* mark = NewObject("Mark")->AddComponent<ToolkitToggleMark>();
    toggle->activeSprite = mark;
    SE::GameObject* shown = NewObject("Shown");
    SE::GameObject* hidden = NewObject("Hidden");
    auto* objects = toggle->get_gameObject()->AddComponent<UIToggledObjects>();
    objects->activate->Add(shown);
    objects->deactivate->Add(hidden);
    auto* components = toggle->get_gameObject()->AddComponent<UIToggledComponents>();
    // The listener doubles as the component to switch, so turning the toggle off also disables it.
    components->activate->Add(toggle->GetComponent<ToolkitToggleListener>());
    toggle->Start();
    EXPECT_FLOAT_EQ(mark->get_alpha(), 1.0f) << "at once at Start";
    EXPECT_TRUE(shown->get_activeSelf());
    EXPECT_FALSE(hidden->get_activeSelf());

    // No frame runs after this click, so only the fade's target and length are checked, while the
    // followers have already switched.
    toggle->OnClick();
    TweenAlpha* fade = mark->GetComponent<TweenAlpha>();
    ASSERT_TRUE(SE::Object::op_Implicit(fade));
    EXPECT_FLOAT_EQ(fade->duration, 0.15f);
    EXPECT_FLOAT_EQ(fade->to, 0.0f);
    EXPECT_FALSE(shown->get_activeSelf());
    EXPECT_TRUE(hidden->get_activeSelf());
    EXPECT_FALSE(toggle->GetComponent<ToolkitToggleListener>()->get_enabled());

    // A disabled follower ignores changes.
    objects->set_enabled(false);
    // This click turns the toggle back on; an enabled follower would show the object again.
    toggle->OnClick();
    EXPECT_FALSE(shown->get_activeSelf());
}
}

namespace
{
// Saved options with the preferences in a temporary folder.
class UISavedOptionTest : public UIToggleTest
{
protected:
    void SetUp() override
    {
        UIToggleTest::SetUp();
        // The folder lambda captures nothing, so the path reaches it through a static.
        s_Prefs = m_Prefs.Path();
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
    }
    // Deletes the preferences while the folder function still names the temporary folder;
    // restoring it first would aim the deletion at the previous folder.
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        UIToggleTest::TearDown();
    }

private:
    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Prefs;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
};

TEST_F(UISavedOptionTest, OverChildTogglesTheOneThatWasOnComesBackOn)
{
    SE::GameObject* parent = NewObject("Difficulty");
    std::vector<UIToggle*> toggles;
    for (const char* name : {"Easy", "Normal", "Hard"})
    {
        toggles.push_back(NewToggle(name, 1, false));
        toggles.back()->get_transform()->set_parent(parent->get_transform());
        toggles.back()->Start();
    }
    toggles[2]->set_value(true);
    auto* saved = parent->AddComponent<UISavedOption>();
    EXPECT_EQ(UTF8(saved->get_key()), "RIRI State: Difficulty");
    // Disabling writes the name of the child that is on. Easy is then switched on, which turns
    // Hard off, so only re-enabling, which reads "Hard" back, can produce the final state.
    saved->set_enabled(false);
    EXPECT_EQ(UTF8(SE::PlayerPrefs::GetString(Text("RIRI State: Difficulty"))), "Hard");

    toggles[0]->set_value(true);
    saved->set_enabled(true);
    EXPECT_FALSE(toggles[0]->get_value());
    EXPECT_FALSE(toggles[1]->get_value());
    EXPECT_TRUE(toggles[2]->get_value());
}

TEST_F(UISavedOptionTest, AToggleStoresItsStateAsAnIntegerAndTakesItBack)
{
    UIToggle* music = NewToggle("Music", 0, true);
    auto* saved = music->get_gameObject()->AddComponent<UISavedOption>();
    music->Start();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(SE::PlayerPrefs::GetInt(Text("RIRI State: Music"), -1), 1) << "the start report is stored";
    music->OnClick();
    EXPECT_EQ(SE::PlayerPrefs::GetInt(Text("RIRI State: Music"), -1), 0);
    music->OnClick();
    saved->set_enabled(false);
    // Written while the option is disabled and the toggle is on, so the 0 can reach the toggle
    // only through re-enabling.
    SE::PlayerPrefs::SetInt(Text("RIRI State: Music"), 0);
    saved->set_enabled(true);
    EXPECT_FALSE(music->get_value());
}
}
