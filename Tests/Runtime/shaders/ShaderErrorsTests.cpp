/*
 * Feeds the error list records out of order and checks the order in which they read back. Severity
 * is the first sort key, then the line, then the message bytes, and a record equal in all three is
 * stored once.
 */
#include <gtest/gtest.h>

#include "Runtime/shaders/ShaderErrors.h"

TEST(ShaderErrors, KeepsErrorsFirstThenLinesThenMessagesAndEachRecordOnce)
{
    ShaderErrors errors;
    errors.AddShaderError("warning at two", 2, true);
    errors.AddShaderError("b", 9, false);
    errors.AddShaderError("ab", 9, false);
    errors.AddShaderError("a", 9, false);
    errors.AddShaderError("a", 9, false);
    // This differs from the record before it in the warning flag alone, so it is kept. The second
    // identical error above is dropped, which turns eight calls into seven records.
    errors.AddShaderError("a", 9, true);
    errors.AddShaderError("a", 3, false);
    errors.AddShaderError("\xC3", 3, false);

    struct Expected
    {
        const char* message;
        int line;
        bool isWarning;
    };
    // Bytes compare unsigned: 0xC3 after "a"; a prefix before the longer message.
    const Expected expected[] = {{"a", 3, false},  {"\xC3", 3, false},         {"a", 9, false},
                                 {"ab", 9, false}, {"b", 9, false},            {"warning at two", 2, true},
                                 {"a", 9, true}};
    ASSERT_EQ(errors.size(), std::size(expected));
    for (size_t i = 0; i < errors.size(); ++i)
    {
        EXPECT_EQ(errors[i].message, expected[i].message) << i;
        EXPECT_EQ(errors[i].line, expected[i].line) << i;
        EXPECT_EQ(errors[i].isWarning, expected[i].isWarning) << i;
    }
    // Warnings do not count as errors here, as the list holding a single warning shows below.
    EXPECT_TRUE(errors.HasErrors());

    ShaderErrors warningsOnly;
    warningsOnly.AddShaderError("w", 1, true);
    EXPECT_FALSE(warningsOnly.HasErrors());
    warningsOnly.Clear();
    EXPECT_TRUE(warningsOnly.empty());
}
