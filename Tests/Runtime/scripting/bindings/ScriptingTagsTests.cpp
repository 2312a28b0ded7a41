// Tag names from script code: known names give their numbers, an unknown one is raised into
// the calling script.
#include <gtest/gtest.h>

#include "Runtime/core/tags/TagManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/ScriptingTags.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

TEST(ScriptingTags, KnownNamesGiveTheirNumbersUnknownOnesRaise)
{
    BridgeTests::SetUpScripting();
    TagManager::ResetDefaults();
    EXPECT_EQ(ScriptingStringToTag(ScriptingStringNewUTF8("Player")), 6u);
    EXPECT_EQ(ScriptingStringToTag(ScriptingStringNewUTF8("Untagged")), 0u);

    // Stays empty if nothing is raised, so the comparison at the end also fails when the exception
    // is missing.
    std::string raised;
    try
    {
        // Tag names are case-sensitive: "Player" is 6 above, while "player" is unknown.
        ScriptingStringToTag(ScriptingStringNewUTF8("player"));
    }
    catch (const ScriptThrownException& thrown)
    {
        ScriptObject* exception = thrown.GetException();
        // Only the class name is read, without its namespace, so the expected text starts at
        // "DarevException".
        raised = std::string(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(exception))) + ": " +
                 ScriptingStringToUTF8(ScriptRuntime::ExceptionGetMessage(exception));
    }
    EXPECT_EQ(raised, "DarevException: Tag: player is not defined!");
}
