/*
 * Checks the conversion of script strings to shader property ids, including null and repeated
 * names.
 */
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/bindings/ShaderPropertyBindings.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

TEST(ShaderPropertyBindings, ScriptStringsBecomePropertyIds)
{
    // The script runtime has to be up before StringNewUTF8 can create the strings below.
    BridgeTests::SetUpScripting();
    EXPECT_EQ(ScriptingStringToPropertyID(nullptr), -1);
    // A built-in name maps to a fixed id, whereas the custom name below is tested just for a
    // stable id that leads back to its text.
    EXPECT_EQ(ScriptingStringToPropertyID(ScriptRuntime::StringNewUTF8("glstate_light1_position")), 0x40000009);

    const int32_t first = ScriptingStringToPropertyID(ScriptRuntime::StringNewUTF8("_ShaderBindingsProbeTint"));
    EXPECT_EQ(ScriptingStringToPropertyID(ScriptRuntime::StringNewUTF8("_ShaderBindingsProbeTint")), first);
    EXPECT_STREQ(GetPropertyNameText(first), "_ShaderBindingsProbeTint");
    EXPECT_EQ(ScriptingStringToPropertyID(ScriptRuntime::StringNewUTF8("")), FastPropertyName("").index);
}
