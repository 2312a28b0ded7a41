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
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

using SerializedTools::Json;

namespace
{
// An engine class whose fields cover every kind of node the type tree has.
class EngineTypeHolder : public NamedObject
{
    DECLARE_OBJECT_CLASS(EngineTypeHolder, NamedObject, 230, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;
    int m_Value = 0;
    bool m_Enabled = false;
    std::vector<uint16_t> m_Shorts;
    std::vector<std::string> m_Labels;
    PPtr<NamedObject> m_Target;
    double m_Precise = 0;
};

template <class TransferFunction>
void EngineTypeHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Enabled);
    transfer.Align();
    TRANSFER(m_Shorts);
    TRANSFER(m_Labels);
    TRANSFER(m_Target);
    TRANSFER(m_Precise);
}
IMPLEMENT_OBJECT_SERIALIZE(EngineTypeHolder)

// The same class as the writer's readable description gives it.
const char* const kDescription = R"({
  "types": [{"class": "Described", "classID": 230, "fields": [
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
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;

    // No types given: the engine's registry names the classes and its type trees give the fields.
    Json dumped;
    ASSERT_TRUE(SerializedTools::DumpSerializedFile(bytes, "engine", {}, dumped, error, true)) << error;
    const Json& holder = dumped["objects"][0];
    EXPECT_EQ(holder["class"], "EngineTypeHolder");
    EXPECT_EQ(holder["fields"], description["objects"][0]["fields"]);
    // EditorExtension serializes nothing of its own in the player.
    EXPECT_EQ(dumped["objects"][1]["class"], "EditorExtension");
    EXPECT_EQ(dumped["objects"][1]["fields"], Json::object());

    // Without engine types only the bytes show.
    ASSERT_TRUE(SerializedTools::DumpSerializedFile(bytes, "engine", {}, dumped, error, false)) << error;
    EXPECT_FALSE(dumped["objects"][0].contains("class"));
    EXPECT_TRUE(dumped["objects"][0].contains("data"));
}

TEST_F(SerializedEngineTypes, OnlyConcreteRegisteredClassesHaveAType)
{
    SerializedTools::ClassType type;
    EXPECT_TRUE(SerializedTools::EngineClassType(230, type));
    EXPECT_EQ(type.root.type, "EngineTypeHolder");
    EXPECT_FALSE(SerializedTools::EngineClassType(NamedObject::kClassID, type));  // abstract
    EXPECT_FALSE(SerializedTools::EngineClassType(229, type));                   // not registered
    EXPECT_FALSE(SerializedTools::EngineClassType(5000, type));
}
