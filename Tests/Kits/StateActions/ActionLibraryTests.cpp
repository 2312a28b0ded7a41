// The library as stored machines see it: every class of the kit's action namespace has the stored
// fields the transcribed table gives (names, types and order), and every class written with its
// Reset defaults loads back as itself, without a report; with those defaults only the three
// compares that do nothing but send report, in their check, that they send nothing, and the
// three that wait for physics messages that their owner (here without a body or collider) gets
// none.
#include <fstream>
#include <map>
#include <sstream>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tests/Support/TestPaths.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
// Class name to "field Type, field Type" as the fixture writes them.
std::map<std::string, std::string> TranscribedFields()
{
    std::ifstream input(TestsSourceDirectory() / "Kits" / "StateActions" / "Fixtures" / "StoredFields.txt");
    std::map<std::string, std::string> classes;
    std::string line;
    while (std::getline(input, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t colon = line.find(':');
        std::string fields = colon + 1 < line.size() ? line.substr(colon + 2) : std::string();
        EXPECT_TRUE(classes.emplace(line.substr(0, colon), fields).second) << "listed twice: " << line;
    }
    return classes;
}

std::string TypeText(ScriptType* type)
{
    switch (ScriptRuntime::TypeGetKind(type))
    {
    case kScriptTypeBoolean: return "bool";
    case kScriptTypeInt32: return "int";
    case kScriptTypeSingle: return "float";
    case kScriptTypeString: return "string";
    case kScriptTypeArray:
        return TypeText(ScriptRuntime::ClassGetType(ScriptRuntime::ClassGetElementClass(ScriptRuntime::TypeGetClass(type)))) +
               "[]";
    default: return ScriptRuntime::ClassGetName(ScriptRuntime::TypeGetClass(type));
    }
}

std::string StoredFieldsOf(ScriptClass* klass)
{
    std::string text;
    for (ScriptField* field : ActionData::GetFields(klass))
        text += (text.empty() ? "" : ", ") + std::string(ScriptRuntime::FieldGetName(field)) + " " +
                TypeText(ScriptRuntime::FieldGetType(field));
    return text;
}

// The concrete action classes the kit's module holds in the library's namespace.
std::vector<ScriptClass*> LibraryClasses()
{
    std::vector<ScriptClass*> classes;
    for (ScriptClass* klass : ScriptMetadata::FindImage(kStateKitAssemblyName)->classes)
        if (std::string(ScriptRuntime::ClassGetNamespace(klass)) == "StateWorks.StateKit.Actions" &&
            ScriptRuntime::ClassIsSubclassOf(klass, ScriptClassOf<FsmStateAction>(), false) &&
            !ScriptRuntime::ClassIsAbstract(klass) && klass != ScriptClassOf<Actions::MissingAction>())
            classes.push_back(klass);
    return classes;
}
}

TEST(ActionLibraryTest, EveryClassStoresTheFieldsTheTableGivesInOrder)
{
    std::map<std::string, std::string> transcribed = TranscribedFields();
    ASSERT_FALSE(transcribed.empty());
    for (ScriptClass* klass : LibraryClasses())
    {
        const std::string name = ScriptRuntime::ClassGetName(klass);
        auto listed = transcribed.find(name);
        if (listed == transcribed.end())
        {
            ADD_FAILURE() << name << " is not in the table";
            continue;
        }
        EXPECT_EQ(StoredFieldsOf(klass), listed->second) << name;
        transcribed.erase(listed);
    }
    for (const auto& [name, fields] : transcribed)
        ADD_FAILURE() << "the library has no class " << name;
}

class ActionLibraryRoundTripTest : public StateActionsTest
{
};

TEST_F(ActionLibraryRoundTripTest, EveryClassWrittenWithItsDefaultsLoadsBackAsItself)
{
    for (ScriptClass* klass : LibraryClasses())
    {
        const std::string name = ScriptRuntime::ClassGetName(klass);
        StateKitFSM* component = AddMachine(NewGameObject(name.c_str()),
                                            Machine(name.c_str(), State("Only", Json{{"type", name}})));
        ASSERT_NE(component, nullptr) << name;
        FsmStateAction* loaded = ActionOf<FsmStateAction>(component, "Only", 0);
        EXPECT_EQ(ScriptRuntime::ObjectGetClass(loaded), klass) << name;
        const bool onlySends = name == "FloatCompare" || name == "FloatSignTest" || name == "IntCompare";
        const bool needsPhysics =
            name == "CollisionEvent" || name == "TriggerEvent" || name == "GetControllerHitInfo";
        // A method call without its component names the first problem it finds.
        const char* expected = onlySends              ? "Action sends no events!"
                               : needsPhysics         ? "Owner requires a RigidBody or Collider!\n"
                               : name == "CallMethod" ? "Behaviour is invalid!\n"
                                                      : "";
        EXPECT_EQ(ScriptRuntime::StringToUTF8(loaded->ErrorCheck()), expected) << name;
    }
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());
}

namespace
{
// Calls the action's property method of that name as tools do, by name through the runtime.
ScriptObject* CallProperty(FsmStateAction* action, const char* name, ScriptArrayOf<ScriptObject*>* arguments)
{
    const ScriptMethod* method = ScriptMembers::FindPublicMethod(ScriptRuntime::ObjectGetClass(action), name);
    EXPECT_NE(method, nullptr) << name;
    return method != nullptr ? ScriptMembers::CallWithValues(method, action, arguments) : nullptr;
}

bool BoolProperty(FsmStateAction* action, const char* name)
{
    ScriptObject* value = CallProperty(action, name, ScriptNewArray<ScriptObject*>(0));
    return value != nullptr && *static_cast<bool*>(ScriptRuntime::ObjectUnbox(value));
}

void SetBoolProperty(FsmStateAction* action, const char* name, bool value)
{
    ScriptArrayOf<ScriptObject*>* arguments = ScriptNewArray<ScriptObject*>(1);
    (*arguments)[0] = ScriptRuntime::BoxValue(ScriptClassOf<bool>(), &value);
    CallProperty(action, name, arguments);
}
}

// Actions disabled through their properties are never entered and count as finished, so a state
// of disabled actions sends "FINISHED" at once; the open and entered flags read and write by name.
TEST_F(ActionLibraryRoundTripTest, DisabledActionsAreNeverEnteredAndTheirStateFinishesAtOnce)
{
    const Json add = {{"type", "IntAdd"}, {"intVariable", Bound("count")}, {"add", 1}};
    StateKitFSM* component = AddMachine(
        NewGameObject("Disabled"),
        Machine("disabled", {State("Run", {add, add}, {Transition("FINISHED", "Done")}), State("Done", Json::array())},
                {Var("count", "int", 0)}));
    ASSERT_NE(component, nullptr);
    for (int index = 0; index < 2; ++index)
        SetBoolProperty(ActionOf<FsmStateAction>(component, "Run", index), "set_Enabled", false);
    FsmStateAction* first = ActionOf<FsmStateAction>(component, "Run", 0);
    SetBoolProperty(first, "set_IsOpen", false);
    EXPECT_FALSE(BoolProperty(first, "get_IsOpen"));
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 0);
    EXPECT_TRUE(BoolProperty(first, "get_Finished"));
    EXPECT_FALSE(BoolProperty(first, "get_Active"));
    EXPECT_FALSE(BoolProperty(first, "get_Entered"));
}
}
