/*
 * Checks the on-screen log: how a call's values become one line, how many lines are kept, and when
 * the object that draws them is created. RIRIDebug keeps its lines, its instance and its ray flag
 * in static fields, which the fixture reads and resets directly through StoredStaticField. Without
 * that reset, lines and the drawing object would carry over from one test to the next.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRIDebug.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using LineList = System::Collections::Generic::List<ScriptString*>;

namespace
{
// The log's class-wide state and its drawing instance are cleared after each test.
class RIRIDebugTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Bound by reference, so the assignment of nullptr below clears the class's own static
        // field and not a local copy. The object is destroyed first, while the field still leads
        // to it.
        auto& instance = StoredStaticField<SE::ObjectRef<RIRIDebug>>(ScriptClassOf<RIRIDebug>(), "mInstance");
        if (instance)
            SE::Object::DestroyImmediate(instance->get_gameObject());
        instance = nullptr;
        StoredStaticField<LineList*>(ScriptClassOf<RIRIDebug>(), "mLines") = nullptr;
        StoredStaticField<bool>(ScriptClassOf<RIRIDebug>(), "mRayDebug") = false;
    }
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        // The list may not exist yet, and TearDown sets it to null, so a null list counts as no
        // lines.
        LineList* list = StoredStaticField<LineList*>(ScriptClassOf<RIRIDebug>(), "mLines");
        for (int32_t i = 0; list != nullptr && i < list->Count(); ++i)
            lines.push_back(UTF8((*list)[i]));
        return lines;
    }
    static ScriptArrayOf<ScriptObject*>* Values(std::initializer_list<ScriptObject*> values = {})
    {
        auto* array = ScriptNewArray<ScriptObject*>(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (ScriptObject* value : values)
            (*array)[i++] = value;
        return array;
    }
    // T decides the boxed type, so callers spell out int32_t or double to fix what the log
    // receives.
    template <class T>
    static ScriptObject* Box(T value)
    {
        return ScriptRuntime::BoxValue(ScriptClassOf<T>(), &value);
    }
};

TEST_F(RIRIDebugTest, LinesJoinTheirValuesAndKeepTheLatestTwentyOne)
{
    RIRIDebug::Log(Values({Box<int32_t>(1), Text("a"), Box<double>(2.5)}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"1, a, 2.5"});
    SE::GameObject* drawer = SE::GameObject::Find(Text("_RIRI Debug"));
    ASSERT_TRUE(SE::Object::op_Implicit(drawer));
    EXPECT_TRUE(SE::Object::op_Implicit(drawer->GetComponent<RIRIDebug>()));

    RIRIDebug::Clear();
    for (int32_t n = 1; n <= 25; ++n)
        RIRIDebug::Log(Values({Box<int32_t>(n)}));
    // Of the 25 lines the oldest four, 1 to 4, have dropped out, which leaves 5 to 25.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "5");
    EXPECT_EQ(lines.back(), "25");

    // An empty array still adds a line, an empty one, whereas a null element adds none.
    RIRIDebug::Log(Values());
    EXPECT_EQ(Lines().back(), "");
}

TEST_F(RIRIDebugTest, AnAbsentValueLogsNothing)
{
    // The null comes after a good value, so this also shows that no partial line "a" is stored
    // before the exception.
    EXPECT_EQ(Raised([] { RIRIDebug::Log(Values({Text("a"), nullptr})); }),
              "NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(RIRIDebugTest, TheRayDisplayMakesTheDrawingInstance)
{
    // Nothing is logged here, so the flag alone has to bring the drawing object into being.
    RIRIDebug::set_debugRaycast(true);
    EXPECT_TRUE(RIRIDebug::get_debugRaycast());
    EXPECT_TRUE(SE::Object::op_Implicit(SE::GameObject::Find(Text("_RIRI Debug"))));
}
}
