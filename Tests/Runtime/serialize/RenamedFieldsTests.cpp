#include <gtest/gtest.h>

#include "Runtime/serialize/RenamedFields.h"

namespace
{
TEST(RenamedFieldsTests, FormerNamesAreKeptPerClassAndCurrentName)
{
    RegisterRenamedField("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("PlayerSettings", "webScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("PlayerSettings", "webScreenWidth", "defaultScreenWidthWeb");

    const std::set<std::string>* mesh = GetFormerFieldNames("MeshFilter", "m_Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(*mesh, std::set<std::string>{"m_LodMesh"});
    const std::set<std::string>* width = GetFormerFieldNames("PlayerSettings", "defaultScreenWidthWeb");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(*width, (std::set<std::string>{"defaultWebScreenWidth", "webScreenWidth"}));

    EXPECT_EQ(GetFormerFieldNames("MeshFilter", "m_LodMesh"), nullptr);
    EXPECT_EQ(GetFormerFieldNames("meshfilter", "m_Mesh"), nullptr);

    CleanupRenamedFieldRegistry();
    EXPECT_EQ(GetFormerFieldNames("MeshFilter", "m_Mesh"), nullptr);
}
}
