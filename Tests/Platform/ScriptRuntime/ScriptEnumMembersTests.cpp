// Enum members declared from C++: the names and values a members block gives, in declaration
// order, as the enum's static literal fields and through ClassGetEnumMembers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace EnumMemberTests
{
// Gaps, a repeated value and a member declared out of value order.
enum class Weather : int32_t
{
    Sun = 1,
    Rain = 4,
    Drizzle = 4,
    Fog = -3,
};
// An unscoped enum over an unsigned byte. 200 lies above 127, so reading the member as a signed
// byte would give -56.
enum Grade : uint8_t
{
    GradeLow = 0,
    GradeHigh = 200,
};
// -300 needs both bytes and its sign: read as an unsigned 16-bit value it would be 65236.
enum class Tilt : int16_t
{
    Left = -300,
    Level = 0,
};
// Named, but no members block.
enum class Unlisted : int32_t
{
    Only,
};
}
// Gives the C++ enum its script assembly, namespace and name. Unlisted stops at this step, which
// leaves it a class without members.
SCRIPT_ENUM(EnumMemberTests::Weather, kGameAssemblyName, "EnumTests", "Weather");
SCRIPT_ENUM(EnumMemberTests::Grade, kGameAssemblyName, "EnumTests", "Grade");
SCRIPT_ENUM(EnumMemberTests::Tilt, kGameAssemblyName, "EnumTests", "Tilt");
SCRIPT_ENUM(EnumMemberTests::Unlisted, kGameAssemblyName, "EnumTests", "Unlisted");

// The order of these lines is what the tests expect back, so Fog stays last although -3 is the
// smallest value.
SCRIPT_ENUM_MEMBERS(EnumMemberTests::Weather)
{
    SCRIPT_ENUM_MEMBER(Sun);
    SCRIPT_ENUM_MEMBER(Rain);
    SCRIPT_ENUM_MEMBER(Drizzle);
    SCRIPT_ENUM_MEMBER(Fog);
}

SCRIPT_ENUM_MEMBERS(EnumMemberTests::Grade)
{
    SCRIPT_ENUM_MEMBER(GradeLow);
    SCRIPT_ENUM_MEMBER(GradeHigh);
}

SCRIPT_ENUM_MEMBERS(EnumMemberTests::Tilt)
{
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(Level);
}

namespace EnumMemberTests
{
namespace SR = ScriptRuntime;

// Turns members into "name=value" text such as "Fog=-3", so names, values and order are compared
// at once and a mismatch is readable.
std::vector<std::string> Describe(const std::vector<SR::ScriptEnumMember>& members)
{
    std::vector<std::string> described;
    for (const SR::ScriptEnumMember& member : members)
        described.push_back(std::string(member.name) + "=" + std::to_string(member.value));
    return described;
}

TEST(ScriptEnumMembers, MembersKeepDeclarationOrderAndTheirValuesWhateverTheUnderlyingType)
{
    // There is no fixture here, so each test starts the runtime itself before asking for a class.
    ScriptTests::StartRuntime();
    const struct
    {
        ScriptClass* klass;
        std::vector<std::string> members;
    } cases[] = {
        {ScriptClassOf<Weather>(), {"Sun=1", "Rain=4", "Drizzle=4", "Fog=-3"}},
        {ScriptClassOf<Grade>(), {"GradeLow=0", "GradeHigh=200"}},
        {ScriptClassOf<Tilt>(), {"Left=-300", "Level=0"}},
        {ScriptClassOf<Unlisted>(), {}},
        {ScriptClassOf<int32_t>(), {}},
        {nullptr, {}},
    };
    // An enum without a members block, a plain int32 and a null class are expected to give an
    // empty list, not an error.
    for (const auto& test : cases)
        EXPECT_EQ(Describe(SR::ClassGetEnumMembers(test.klass)), test.members)
            << (test.klass != nullptr ? SR::ClassGetName(test.klass) : "none");
}

TEST(ScriptEnumMembers, EachMemberIsAPublicStaticLiteralFieldOfTheEnumsType)
{
    ScriptTests::StartRuntime();
    // Found by name like any class, members and all.
    ScriptClass* weather = SR::ClassFromName(SR::GetAssemblyImage(SR::OpenAssembly(SR::GetDomain(), kGameAssemblyName)),
                                             "EnumTests", "Weather");
    ASSERT_EQ(weather, ScriptClassOf<Weather>());
    // Rain and Drizzle share the value 4 but count as two fields, so members are not merged by
    // value.
    ASSERT_EQ(SR::ClassGetFieldCount(weather), 4);
    ScriptField* fog = SR::ClassGetFieldFromName(weather, "Fog");
    ASSERT_NE(fog, nullptr);
    // Compared for equality, so an additional flag would fail just as a missing one does.
    EXPECT_EQ(SR::FieldGetFlags(fog), static_cast<uint32_t>(kScriptFieldPublic | kScriptFieldStatic | kScriptFieldLiteral));
    EXPECT_EQ(SR::TypeGetClass(SR::FieldGetType(fog)), weather);
    EXPECT_EQ(SR::FieldGetParent(fog), weather);
    // The literal has storage that can be read as the enum's own type, here holding -3.
    EXPECT_EQ(*static_cast<const Weather*>(SR::FieldGetStaticAddress(fog)), Weather::Fog);
}
}
