/*
 * Checks the two ways a UTF-16 text holds its characters: in a buffer of its own, filled by
 * converting UTF-8 or by copying another text, or by pointing at the characters of a script
 * string. Equality looks at the content, so it holds between texts with separate buffers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/text/UTF16String.h"

namespace
{
std::vector<uint16_t> Units(const UTF16String& text)
{
    return std::vector<uint16_t>(text.Chars(), text.Chars() + text.Length());
}

TEST(UTF16String, ConvertsFromUTF8AndCopiesOwnBuffers)
{
    // Six bytes become three units: 41 gives 0x41, C3 A9 gives 0xE9 and E2 96 88 gives 0x2588.
    const UTF16String text("A\xC3\xA9\xE2\x96\x88"); // A, e acute, full block
    EXPECT_EQ(Units(text), (std::vector<uint16_t>{0x41, 0xE9, 0x2588}));
    EXPECT_TRUE(text.OwnsBuffer());

    // An invalid sequence leaves nothing; an empty text allocates nothing.
    EXPECT_EQ(UTF16String("a\xFF").Length(), 0);
    EXPECT_EQ(UTF16String("").Chars(), nullptr);

    UTF16String copy(text);
    EXPECT_NE(copy.Chars(), text.Chars());
    EXPECT_TRUE(copy.Equals(text));
    UTF16String other("xyz");
    other = text;
    EXPECT_EQ(Units(other), Units(text));
    other = UTF16String();
    EXPECT_EQ(other.Length(), 0);
    EXPECT_EQ(other.Chars(), nullptr);
}

TEST(UTF16String, BorrowsScriptStringsAndMakesThem)
{
    ScriptString* script = ScriptingStringNewUTF8("Hello");
    UTF16String borrowed("owned first");
    borrowed.BorrowScriptString(script);
    EXPECT_FALSE(borrowed.OwnsBuffer());
    // The same address means that nothing was copied, so a borrowed text is valid only as long as
    // the script string's characters are.
    EXPECT_EQ(static_cast<const void*>(borrowed.Chars()), static_cast<const void*>(ScriptRuntime::StringChars(script)));
    EXPECT_EQ(borrowed.Length(), 5);
    EXPECT_EQ(ScriptingStringToUTF8(borrowed.ToScriptString()), "Hello");

    borrowed.BorrowScriptString(nullptr);
    EXPECT_EQ(borrowed.Length(), 0);
    EXPECT_EQ(borrowed.ToScriptString(), nullptr);
}

TEST(UTF16String, EqualsComparesLengthsThenCharacters)
{
    EXPECT_TRUE(UTF16String("ab").Equals(UTF16String("ab")));
    EXPECT_FALSE(UTF16String("ab").Equals(UTF16String("ac")));
    EXPECT_FALSE(UTF16String("ab").Equals(UTF16String("abc")));
    EXPECT_TRUE(UTF16String().Equals(UTF16String("")));
}
}
