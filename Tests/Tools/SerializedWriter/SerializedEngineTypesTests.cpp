/*
 * Checks that the writer tools can take class layouts from the running engine instead of from a
 * JSON description. The suite starts the engine once with EngineTypeHolder registered as an extra
 * class, and the tests depend on that registry. Data goes from JSON through BuildSerializedFile to
 * bytes and back through DumpSerializedFile to JSON, so a field that is lost or reordered shows up
 * as unequal JSON. ExpandEngineObjects works one step earlier: it completes a description with
 * default values and types before it is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

using SerializedTools::Json;

namespace
{
// An engine class whose fields cover every kind of node the type tree has.
class EngineTypeHolder : public NamedObject
{
    // The id 175 also stands in kDescription and in the EngineClassType test, so the three have to
    // change together.
    DECLARE_OBJECT_CLASS(EngineTypeHolder, NamedObject, 175, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;
    int m_Value = 0;
    bool m_Enabled = false;
    std::vector<uint16_t> m_Shorts;
    std::vector<std::string> m_Labels;
    // A reference travels as two numbers, m_FileID and m_PathID, which is how the JSON in these
    // tests spells it.
    PPtr<NamedObject> m_Target;
    double m_Precise = 0;
};

template <class TransferFunction>
void EngineTypeHolder::Transfer(TransferFunction& transfer)
{
    // The base class goes first because it carries m_Name, the first field in kDescription. The
    // order of the calls here is the order of the bytes, so a new field needs the same place in
    // both.
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Enabled);
    // Counterpart of "align": true on m_Enabled in kDescription. Without it the bytes after the
    // bool would be read at other offsets than the description wrote them.
    transfer.Align();
    TRANSFER(m_Shorts);
    TRANSFER(m_Labels);
    TRANSFER(m_Target);
    TRANSFER(m_Precise);
}
IMPLEMENT_OBJECT_SERIALIZE(EngineTypeHolder)

// The same class as the writer's readable description gives it.
const char* const kDescription = R"({
  "types": [{"class": "Described", "classID": 175, "fields": [
    {"name": "m_Name", "type": "string"},
    {"name": "m_Value", "type": "int"},
    {"name": "m_Enabled", "type": "bool", "align": true},
    {"name": "m_Shorts", "type": "vector", "element": {"type": "UInt16"}},
    {"name": "m_Labels", "type": "vector", "element": {"type": "string"}},
    {"name": "m_Target", "type": "PPtr<NamedObject>"},
    {"name": "m_Precise", "type": "double"}]}],
  "objects": [
    {"localID": 1, "class": "Described", "fields": {"m_Name": "one", "m_Value": 3, "m_Enabled": true,
     "m_Shorts": [1, 2, 3], "m_Labels": ["x", "yz"], "m_Target": {"m_FileID": 1, "m_PathID": 9},
     "m_Precise": 0.25}},
    {"localID": 2, "classID": 18, "data": ""}
  ]
})";

class SerializedEngineTypes : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static keeps the engine to one start per process, even if the suite is set up again,
        // as with repeated test runs. The extra class has to be in the options before StartEngine,
        // since the tests look it up in the registry afterwards.
        static const bool started = [] {
            EngineStartOptions options;
            options.extraClassRegistrations.push_back(&EngineTypeHolder::RegisterClass);
            options.startScripting = false;
            return StartEngine(options);
        }();
        (void)started;
    }
};
}

TEST_F(SerializedEngineTypes, DumpWalksTheEngineClassesOwnTypeTrees)
{
    const Json description = Json::parse(kDescription);
    std::vector<uint8_t> bytes;
    std::string error;
    // The file is built from the description's own type, called "Described", so the name
    // "EngineTypeHolder" in the dump below can only come from the engine.
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;

    // No types given: the engine's registry names the classes and its type trees give the fields.
    Json dumped;
    // The empty braces pass no described types, and the last argument turns the engine's types on.
    ASSERT_TRUE(SerializedTools::DumpSerializedFile(bytes, "engine", {}, dumped, error, true)) << error;
    const Json& holder = dumped["objects"][0];
    EXPECT_EQ(holder["class"], "EngineTypeHolder");
    EXPECT_EQ(holder["fields"], description["objects"][0]["fields"]);
    // EditorExtension serializes nothing of its own in the player.
    EXPECT_EQ(dumped["objects"][1]["class"], "EditorExtension");
    // An empty object, not a missing key: the class is known and simply has no fields.
    EXPECT_EQ(dumped["objects"][1]["fields"], Json::object());

    // Without engine types only the bytes show.
    ASSERT_TRUE(SerializedTools::DumpSerializedFile(bytes, "engine", {}, dumped, error, false)) << error;
    // With neither source of types the class id cannot be turned into a name, so the dump falls
    // back to raw data.
    EXPECT_FALSE(dumped["objects"][0].contains("class"));
    EXPECT_TRUE(dumped["objects"][0].contains("data"));
}

TEST_F(SerializedEngineTypes, OnlyConcreteRegisteredClassesHaveAType)
{
    // One ClassType serves all the calls, so its content is checked right after the call that
    // succeeds.
    SerializedTools::ClassType type;
    EXPECT_TRUE(SerializedTools::EngineClassType(175, type));
    EXPECT_EQ(type.root.type, "EngineTypeHolder");
    EXPECT_FALSE(SerializedTools::EngineClassType(NamedObject::kClassID, type));  // abstract
    EXPECT_FALSE(SerializedTools::EngineClassType(139, type));                   // not registered
    EXPECT_FALSE(SerializedTools::EngineClassType(5000, type));
}

// Objects of engine classes named in a description start from the values a new object writes.
TEST_F(SerializedEngineTypes, EngineObjectsStartFromTheClassDefaultsAndTakeTheGivenFields)
{
    Json description = Json::parse(R"({"objects": [
      {"localID": 1, "class": "Transform", "fields": {"m_LocalPosition": {"y": 2.5}}},
      {"localID": 2, "class": "Transform"},
      {"localID": 3, "class": "EngineTypeHolder", "fields": {"m_Labels": ["a"], "m_Target": {"m_PathID": 1}}},
      {"localID": 4, "classID": 18, "data": ""}]})");
    std::string error;
    // Expansion changes the description in place. The file is built from that same object further
    // down.
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;

    // Each object gets the whole default set, not only the first of its class; one type per class.
    const Json& objects = description["objects"];
    // Given values are merged into nested fields one member at a time: only y was given, so x and
    // z keep their default of 0.
    EXPECT_EQ(objects[0]["fields"]["m_LocalPosition"], Json::parse(R"({"x": 0.0, "y": 2.5, "z": 0.0})"));
    EXPECT_EQ(objects[1]["fields"]["m_LocalScale"], Json::parse(R"({"x": 1.0, "y": 1.0, "z": 1.0})"));
    EXPECT_EQ(objects[1]["fields"]["m_LocalRotation"]["w"], 1.0);
    EXPECT_EQ(objects[2]["fields"], Json::parse(R"({"m_Name": "", "m_Value": 0, "m_Enabled": false,
      "m_Shorts": [], "m_Labels": ["a"], "m_Target": {"m_FileID": 0, "m_PathID": 1}, "m_Precise": 0.0})"));
    // An object that brings raw data is left as it is, without fields.
    EXPECT_FALSE(objects[3].contains("fields"));
    // Two Transforms and one EngineTypeHolder make two types; the object with raw data adds none.
    ASSERT_EQ(description["types"].size(), 2u);

    // The completed description builds, and the file reads back with the same values.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;
    Json dumped;
    ASSERT_TRUE(SerializedTools::DumpSerializedFile(bytes, "objects", {}, dumped, error, true)) << error;
    // The dump again takes its types from the engine, so this also checks that the types added by
    // the expansion lay out the bytes as the engine classes do.
    EXPECT_EQ(dumped["objects"][0]["fields"], objects[0]["fields"]);
    EXPECT_EQ(dumped["objects"][2]["fields"], objects[2]["fields"]);
}

TEST_F(SerializedEngineTypes, EngineObjectsRefuseFieldsTheirClassLacksAndLeaveDescribedClassesAlone)
{
    struct Case
    {
        const char* fields;
        const char* message;
    };
    const Case refused[] = {
        {R"({"m_Missing": 1})", "object 7 (Transform): no field 'm_Missing'"},
        {R"({"m_LocalPosition": {"w": 1}})", "object 7 (Transform): no field 'm_LocalPosition.w'"},
    };
    for (const Case& test : refused)
    {
        // Each case starts from a fresh description because the expansion works in place. The
        // fields are put in afterwards, so the cases differ in nothing else.
        Json description = Json::parse(R"({"objects": [{"localID": 7, "class": "Transform"}]})");
        description["objects"][0]["fields"] = Json::parse(test.fields);
        std::string error;
        EXPECT_FALSE(SerializedTools::ExpandEngineObjects(description, error)) << test.fields;
        // The whole message is compared: it names the object by localID and class, and a nested
        // field by its dotted path, as in m_LocalPosition.w.
        EXPECT_EQ(error, test.message);
    }

    // A class the description describes itself keeps its own type and values; an unknown class
    // is left for the writer to refuse.
    Json description = Json::parse(R"({
      "types": [{"class": "Transform", "classID": 4, "fields": [{"name": "m_Value", "type": "int"}]}],
      "objects": [{"localID": 1, "class": "Transform", "fields": {"m_Value": 3}},
                  {"localID": 2, "class": "NoSuchClass", "fields": {}}]})");
    // A full copy taken before the call shows that nothing at all was added, neither defaults nor
    // types. The call still succeeds, because an unknown class is no error at this stage.
    const Json before = description;
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    EXPECT_EQ(description, before);
}
