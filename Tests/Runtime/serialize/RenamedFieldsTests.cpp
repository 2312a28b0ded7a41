/*
 * Checks the table that leads from a class and a field's current name to the set of names the
 * field used to have. The table is shared by the whole process, so each name registered here is
 * unregistered before the test ends.
 */
#include <gtest/gtest.h>

#include "Runtime/serialize/RenamedFields.h"

namespace
{
// Names of the test's own, taken back at the end: the engine's classes keep their renames.
TEST(RenamedFieldsTests, FormerNamesAreKeptPerClassAndCurrentName)
{
    RegisterRenamedField("RenamedFieldsTestFilter", "m_LodMesh", "m_Mesh");
    RegisterRenamedField("RenamedFieldsTestSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("RenamedFieldsTestSettings", "webScreenWidth", "defaultScreenWidthWeb");
    // The same rename twice on purpose: the set below still holds two names, and one
    // unregistration removes it.
    RegisterRenamedField("RenamedFieldsTestSettings", "webScreenWidth", "defaultScreenWidthWeb");

    const std::set<std::string>* mesh = GetFormerFieldNames("RenamedFieldsTestFilter", "m_Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(*mesh, std::set<std::string>{"m_LodMesh"});
    const std::set<std::string>* width = GetFormerFieldNames("RenamedFieldsTestSettings", "defaultScreenWidthWeb");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(*width, (std::set<std::string>{"defaultWebScreenWidth", "webScreenWidth"}));

    // The lookup runs from current to former name, not back, and the class name is case sensitive.
    EXPECT_EQ(GetFormerFieldNames("RenamedFieldsTestFilter", "m_LodMesh"), nullptr);
    EXPECT_EQ(GetFormerFieldNames("renamedfieldstestfilter", "m_Mesh"), nullptr);

    UnregisterRenamedField("RenamedFieldsTestFilter", "m_LodMesh", "m_Mesh");
    UnregisterRenamedField("RenamedFieldsTestSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    UnregisterRenamedField("RenamedFieldsTestSettings", "webScreenWidth", "defaultScreenWidthWeb");
    // Once the last former name is gone the answer is null, not an empty set.
    EXPECT_EQ(GetFormerFieldNames("RenamedFieldsTestFilter", "m_Mesh"), nullptr);
    EXPECT_EQ(GetFormerFieldNames("RenamedFieldsTestSettings", "defaultScreenWidthWeb"), nullptr);
}
}
