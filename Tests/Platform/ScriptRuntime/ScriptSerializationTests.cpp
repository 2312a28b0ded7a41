// The exceptions' serialization data: values saved by name, each name once.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/ScriptSerialization.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace SR = ScriptRuntime;
using System::Runtime::Serialization::SerializationInfo;

namespace
{
// Builds a new script string at each call, so a lookup succeeds by the text of a name and not by
// the identity of the string object.
ScriptString* Name(const std::string& text)
{
    return SR::StringNewUTF8(text.c_str());
}
} // namespace

TEST(SerializationInfo, KeepsEachNameOnceAndRaisesForWhatItLacks)
{
    ScriptTests::StartRuntime();
    auto* info = ScriptNew<SerializationInfo>();
    for (int32_t i = 0; i < 9; ++i)
        info->AddValue(Name("n" + std::to_string(i)), i * 10);
    info->AddValue(Name("text"), Name("t"));
    // A null value is still a member: it counts towards the eleven (nine numbers, text and none),
    // and reading it returns null where an absent name raises.
    info->AddValue(Name("none"), static_cast<ScriptObject*>(nullptr));
    EXPECT_EQ(info->get_MemberCount(), 11);
    EXPECT_EQ(info->GetInt32(Name("n8")), 80);
    EXPECT_EQ(SR::StringToUTF8(info->GetString(Name("text"))), "t");
    EXPECT_EQ(info->GetString(Name("none")), nullptr);
    const std::string serialization = "System.Runtime.Serialization.SerializationException: ";
    // n3 already holds 30, so adding it again raises instead of replacing the value.
    EXPECT_EQ(RaisedBy([&] { info->AddValue(Name("n3"), 1); }),
              serialization + "Cannot add the same member twice to a SerializationInfo object.");
    EXPECT_EQ(RaisedBy([&] { info->GetValue(Name("absent")); }), serialization + "Member 'absent' was not found.");
    // The typed getters do not convert: text is no integer, and n1, which holds 10, is not turned
    // into "10".
    EXPECT_EQ(RaisedBy([&] { info->GetInt32(Name("text")); }),
              "System.InvalidCastException: The member is not a 32-bit integer.");
    EXPECT_EQ(RaisedBy([&] { info->GetString(Name("n1")); }), "System.InvalidCastException: The member is not a string.");
    EXPECT_EQ(RaisedBy([&] { info->GetValue(nullptr); }), "System.ArgumentNullException: name");
}
