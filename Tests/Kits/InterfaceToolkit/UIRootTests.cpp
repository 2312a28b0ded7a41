/*
 * Checks how a root turns the screen size into an active height, how that height becomes the scale
 * of its transform, and how a broadcast travels through the enabled roots. The screen is replaced
 * for the length of a scope, so one root can be measured at several sizes. Broadcasts are observed
 * through two script components that note in static fields what they hear, and the fixture resets
 * those fields and the static root list after each test. The order in which roots are enabled
 * matters, because the broadcast follows the list.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Hears the roots' broadcasts.
class ToolkitRootListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitRootListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitRootListener")
public:
    void UpdateAnchors() { ++s_Heard; }
    static inline int32_t s_Heard = 0;
};

SCRIPT_MEMBERS(ToolkitRootListener)
{
    // Broadcast finds its receivers by method name, so a method has to be registered here to be
    // heard.
    SCRIPT_METHOD(UpdateAnchors);
}

// Hears "OnLocalize" with its argument and may change the enabled roots while it is heard.
class ToolkitRootReceiver : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitRootReceiver, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitRootReceiver")
public:
    // Records the call first, then changes the set of enabled roots in the middle of the
    // broadcast. Both requests are cleared at once, so only the first receiver to be called acts
    // on them.
    void OnLocalize(ScriptObject* arg)
    {
        s_Heard.push_back(UTF8(get_gameObject()->get_name()));
        s_Arguments.push_back(arg);
        if (SE::Object::op_Implicit(s_Disable))
            s_Disable->set_enabled(false);
        if (SE::Object::op_Implicit(s_EnableOn))
            s_EnableOn->AddComponent<UIRoot>();
        s_Disable = nullptr;
        s_EnableOn = nullptr;
    }
    static inline std::vector<std::string> s_Heard;
    static inline std::vector<ScriptObject*> s_Arguments;
    static inline UIRoot* s_Disable = nullptr;
    static inline SE::GameObject* s_EnableOn = nullptr;
};

SCRIPT_MEMBERS(ToolkitRootReceiver)
{
    SCRIPT_METHOD(OnLocalize);
}

namespace
{
class UIRootTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (SE::GameObject* go : m_Objects)
        {
            if (SE::Object::op_Implicit(go))
                SE::Object::DestroyImmediate(go);
        }
        // Static state would carry over to the next test: the list would still refer to roots
        // destroyed above, and the counters would start too high.
        UIRoot::list = nullptr;
        ToolkitRootListener::s_Heard = 0;
        ToolkitRootReceiver::s_Heard.clear();
        ToolkitRootReceiver::s_Arguments.clear();
        ToolkitRootReceiver::s_Disable = nullptr;
        ToolkitRootReceiver::s_EnableOn = nullptr;
    }
    SE::GameObject* NewObject(const char* name, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
        m_Objects.push_back(go);
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    UIRoot* NewRoot(const char* name = "UI Root") { return NewObject(name)->AddComponent<UIRoot>(); }
    std::vector<SE::GameObject*> m_Objects;
};

TEST_F(UIRootTest, FlexibleHeightFollowsTheScreenWithinItsLimits)
{
    UIRoot* root = NewRoot();
    struct Case
    {
        int width, height, active;
        float adjustment;
    };
    // The screen height is held between 320 and 1536. 768 passes unchanged, 2048 is cut to 1536
    // and 240 is raised to 320. The adjustment is active height over screen height, as in 1536 /
    // 2048 = 0.75.
    for (const Case& c : {Case{1024, 768, 768, 1.0f}, Case{2732, 2048, 1536, 0.75f}, Case{320, 240, 320, 320.0f / 240.0f}})
    {
        ScopedScreenManager screen(c.width, c.height);
        EXPECT_EQ(root->get_activeHeight(), c.active) << c.height;
        EXPECT_FLOAT_EQ(root->get_vaderSizeAdjustment(), c.adjustment) << c.height;
    }
    ScopedScreenManager portrait(768, 1024);
    EXPECT_EQ(root->get_activeHeight(), 1024);
    // A portrait screen now gets its height multiplied by height over width: 1024 * 1024 / 768 =
    // 1365.3, which becomes 1365.
    root->shrinkPortraitUI = true;
    EXPECT_EQ(root->get_activeHeight(), 1365);
}

TEST_F(UIRootTest, ConstrainedHeightFitsTheDesignToTheScreen)
{
    UIRoot* root = NewRoot();
    root->scalingStyle = UIRoot::Scaling::Constrained;
    struct Case
    {
        bool fitWidth, fitHeight;
        UIRoot::Constraint constraint;
        int width, height, active;
    };
    // The numbers follow from a design of 1280 by 720. Keeping the width at 1024 x 768 needs 1280
    // / (1024 / 768) = 960 units of height, and keeping the height needs 720. Fit takes the larger
    // of the two and Fill the smaller. At 1136 x 640 the width needs 1280 / 1.775 = 721.1, so the
    // two differ by a single unit.
    for (const Case& c : {Case{true, true, UIRoot::Constraint::Fit, 1024, 768, 960},
                          Case{false, false, UIRoot::Constraint::Fill, 1024, 768, 720},
                          Case{true, false, UIRoot::Constraint::FitWidth, 1024, 768, 960},
                          Case{false, true, UIRoot::Constraint::FitHeight, 1024, 768, 720},
                          Case{true, true, UIRoot::Constraint::Fit, 1136, 640, 721},
                          Case{false, false, UIRoot::Constraint::Fill, 1136, 640, 720}})
    {
        ScopedScreenManager screen(c.width, c.height);
        root->fitWidth = c.fitWidth;
        root->fitHeight = c.fitHeight;
        EXPECT_EQ(root->get_constraint(), c.constraint);
        EXPECT_EQ(root->get_activeHeight(), c.active) << static_cast<int>(c.constraint) << " " << c.width;
        // On the platform the tests run as, this style resolves to Constrained and must give the
        // same height. The plain style is put back for the next row.
        root->scalingStyle = UIRoot::Scaling::ConstrainedOnMobiles;
        EXPECT_EQ(root->get_activeScaling(), UIRoot::Scaling::Constrained);
        EXPECT_EQ(root->get_activeHeight(), c.active);
        root->scalingStyle = UIRoot::Scaling::Constrained;
    }
    ScopedScreenManager screen(1024, 768);
    // The last row left both fit flags off, so the active height at this screen is 720, and 720 /
    // 2 = 360.
    EXPECT_FLOAT_EQ(root->GetVaderSizeAdjustment(0), 360.0f) << "heights below 2 count as 2";
    // An object with no root above it gets the neutral factor 1.
    EXPECT_FLOAT_EQ(UIRoot::GetVaderSizeAdjustment(NewObject("Free")), 1.0f);
    EXPECT_FLOAT_EQ(UIRoot::GetVaderSizeAdjustment(NewObject("Inside", root->get_gameObject())), 720.0f / 768.0f)
        << "the root above: its design height over the screen's";
}

TEST_F(UIRootTest, ScaleSpansTwoUnitsAndIsWrittenOnlyWhenOff)
{
    ScopedScreenManager screen(1024, 768);
    UIRoot* root = NewRoot();
    root->Awake();
    root->Start();
    EXPECT_FLOAT_EQ(root->get_transform()->get_localScale().x, 2.0f / 768.0f);
    // The x component is off by 0.0009, just inside the tolerance. The exact comparison after
    // Update shows that the scale was not rewritten, not merely that it stayed close.
    const SE::Vector3 near(2.0f / 768.0f + 0.0009f, 2.0f / 768.0f, 2.0f / 768.0f);
    root->get_transform()->set_localScale(near);
    root->Update();
    EXPECT_EQ(root->get_transform()->get_localScale().x, near.x) << "within 0.001: left alone";

    root->scalingStyle = UIRoot::Scaling::Constrained;
    // A height of zero would make the scale 2 / 0, so Update has to leave the transform as it is.
    root->manualHeight = 0;
    ScopedLogCapture log;
    root->Update();
    EXPECT_EQ(root->get_transform()->get_localScale().x, near.x) << "no positive height: left alone";
    EXPECT_TRUE(log.Lines().empty()) << "and no message";
    SE::GameObject* inactive = NewObject("Inactive");
    // The object is made inactive before the component is added, so Awake does not run and there
    // is no transform for Update to write to.
    inactive->SetActive(false);
    UIRoot* unawoken = inactive->AddComponent<UIRoot>();
    unawoken->Update();
    EXPECT_EQ(unawoken->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f)) << "no cached transform";
}

TEST_F(UIRootTest, BroadcastReachesEveryEnabledRootsHierarchy)
{
    UIRoot* first = NewRoot("First");
    UIRoot* second = NewRoot("Second");
    ASSERT_NE(UIRoot::list, nullptr);
    EXPECT_EQ(UIRoot::list->size, 2);
    EXPECT_EQ((*UIRoot::list->buffer)[0], first);
    // One listener sits below a root, one on a root's own object and one under no root at all, so
    // a full broadcast counts 2. With the second root disabled the next one adds 1.
    NewObject("Child", first->get_gameObject())->AddComponent<ToolkitRootListener>();
    second->get_gameObject()->AddComponent<ToolkitRootListener>();
    NewObject("Outside")->AddComponent<ToolkitRootListener>();
    UIRoot::Broadcast(Text("UpdateAnchors"));
    EXPECT_EQ(ToolkitRootListener::s_Heard, 2);

    second->set_enabled(false);
    EXPECT_EQ(UIRoot::list->size, 1);
    UIRoot::Broadcast(Text("UpdateAnchors"));
    EXPECT_EQ(ToolkitRootListener::s_Heard, 3);

    ScopedLogCapture log;
    // The overload with an argument refuses null: it logs one message and sends nothing, so the
    // count stays at 3.
    UIRoot::Broadcast(Text("UpdateAnchors"), nullptr);
    EXPECT_EQ(ToolkitRootListener::s_Heard, 3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "SendMessage is bugged when you try to pass 'null' in the parameter field. It behaves as if "
                        "no parameter was specified.");
}

TEST_F(UIRootTest, BroadcastWalksOnlyTheRootsEnabledWhenItBegan)
{
    UIRoot* first = NewRoot("First");
    UIRoot* second = NewRoot("Second");
    first->get_gameObject()->AddComponent<ToolkitRootReceiver>();
    second->get_gameObject()->AddComponent<ToolkitRootReceiver>();
    SE::GameObject* late = NewObject("Late");
    late->AddComponent<ToolkitRootReceiver>();
    ScriptString* argument = Text("English");

    // The first receiver adds a root to the late object, which already carries a receiver. The
    // list grows to 3 during the walk, but the walk keeps to the 2 roots it started with.
    ToolkitRootReceiver::s_EnableOn = late;
    UIRoot::Broadcast(Text("OnLocalize"), argument);
    EXPECT_EQ(ToolkitRootReceiver::s_Heard, (std::vector<std::string>{"First", "Second"}))
        << "a root enabled by a receiver waits for the next broadcast";
    EXPECT_EQ(ToolkitRootReceiver::s_Arguments, (std::vector<ScriptObject*>{argument, argument}));
    EXPECT_EQ(UIRoot::list->size, 3);

    ToolkitRootReceiver::s_Heard.clear();
    // Now the walk begins with 3 roots and the first receiver removes the third. The starting
    // count alone would read past the end of the list, so the current size has to bound the walk
    // as well.
    ToolkitRootReceiver::s_Disable = late->GetComponent<UIRoot>();
    UIRoot::Broadcast(Text("OnLocalize"), argument);
    EXPECT_EQ(ToolkitRootReceiver::s_Heard, (std::vector<std::string>{"First", "Second"}))
        << "the walk stops at the list's end once a receiver disables the last root";
}
}
