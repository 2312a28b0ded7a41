// Layout of arrays (elements right after the header) and strings (UTF-16 after a length),
// and conversion between UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
namespace SR = ScriptRuntime;

namespace
{
class ScriptArraysAndStringsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }
};
}

TEST_F(ScriptArraysAndStringsTest, ArrayElementsFollowTheHeader)
{
    // The element size depends on the kind of class: values such as Vector3 lie in the array
    // itself, while elements of Hero and ScriptString are references of 8 bytes, whatever the size
    // of the object.
    struct Case
    {
        ScriptClass* element;
        int32_t elementSize;
    };
    const Case cases[] = {
        {ScriptClassOf<uint8_t>(), 1},
        {ScriptClassOf<int32_t>(), 4},
        {ScriptClassOf<double>(), 8},
        {ScriptClassOf<RevazErevav::Vector3>(), 12},
        {ScriptClassOf<RevazErevav::Matrix4x4>(), 64},
        {ScriptClassOf<Stats>(), static_cast<int32_t>(sizeof(Stats))},
        {ScriptClassOf<Hero>(), 8},
        {ScriptClassOf<ScriptString>(), 8},
    };
    for (const Case& test : cases)
    {
        ScriptArray* array = SR::ArrayNew(test.element, 5);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(SR::ArrayLength(array), 5);
        EXPECT_EQ(SR::ClassGetElementClass(SR::ObjectGetClass(array)), test.element);
        EXPECT_EQ(SR::ClassGetArrayElementSize(SR::ObjectGetClass(array)), test.elementSize) << test.element->name;
        auto* base = reinterpret_cast<char*>(array);
        EXPECT_EQ(static_cast<char*>(SR::ArrayElementAddress(array, 0)), base + ScriptArray::kDataOffset);
        // Element 3 checks the stride as well as the start: for Vector3 it lies 3 * 12 = 36 bytes
        // after the first element.
        EXPECT_EQ(static_cast<char*>(SR::ArrayElementAddress(array, 3)),
                  base + ScriptArray::kDataOffset + 3 * test.elementSize);
        // New arrays are zeroed.
        for (int32_t i = 0; i < 5 * test.elementSize; ++i)
            ASSERT_EQ(base[ScriptArray::kDataOffset + i], 0);
    }

    // The typed view and the untyped address have to reach the same storage, so a write through
    // one is read back through the other.
    ScriptArrayOf<int32_t>* numbers = ScriptNewArray<int32_t>(3);
    (*numbers)[2] = 9;
    EXPECT_EQ(*static_cast<int32_t*>(SR::ArrayElementAddress(numbers->AsArray(), 2)), 9);

    // A negative length gives null instead of an array, and the length of a null array reads as 0.
    EXPECT_EQ(SR::ArrayNew(ScriptClassOf<int32_t>(), -1), nullptr);
    EXPECT_EQ(SR::ArrayLength(SR::ArrayNew(ScriptClassOf<int32_t>(), 0)), 0);
    EXPECT_EQ(SR::ArrayLength(nullptr), 0);
}

TEST_F(ScriptArraysAndStringsTest, ArraysMadeForWritingClearOnlyWhatTheCollectorScans)
{
    // Elements without references are left for the caller to write; references are cleared.
    const struct
    {
        ScriptClass* element;
        bool cleared;
    } cases[] = {
        {ScriptClassOf<RevazErevav::Vector3>(), false},
        {ScriptClassOf<Hero>(), true},
        {ScriptClassOf<ScriptString>(), true},
    };
    for (const auto& test : cases)
    {
        // Large enough for pages the heap handed out before.
        constexpr int32_t kLength = 40000;
        ScriptArray* array = SR::ArrayNewForWriting(test.element, kLength);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(SR::ArrayLength(array), kLength);
        EXPECT_EQ(SR::ClassGetElementClass(SR::ObjectGetClass(array)), test.element);
        // Elements left for the caller have no defined contents, so there is nothing to compare.
        // Stale bytes in an array of references could be taken for addresses by the collector,
        // which is why those have to be zero.
        if (!test.cleared)
            continue;
        const auto* base = reinterpret_cast<const char*>(array->GetData());
        // The length is widened before the multiplication; for references this makes 40000 * 8 =
        // 320000 bytes, all of which have to be zero.
        const size_t bytes = static_cast<size_t>(kLength) * SR::ClassGetArrayElementSize(SR::ObjectGetClass(array));
        EXPECT_EQ(std::count(base, base + bytes, 0), static_cast<std::ptrdiff_t>(bytes)) << test.element->name;
    }
    EXPECT_EQ(SR::ArrayNewForWriting(ScriptClassOf<int32_t>(), -1), nullptr);
    EXPECT_EQ(SR::ArrayLength(SR::ArrayNewForWriting(ScriptClassOf<int32_t>(), 0)), 0);
}

TEST_F(ScriptArraysAndStringsTest, StringsHoldUTF16AfterTheirLength)
{
    ScriptString* string = SR::StringNewUTF8("Tobbin");
    EXPECT_EQ(SR::ObjectGetClass(string), ScriptClassOf<ScriptString>());
    EXPECT_EQ(SR::StringLength(string), 6);
    auto* base = reinterpret_cast<char*>(string);
    // The length is a 32-bit integer at byte 16, counted in UTF-16 units without the terminator
    // that is checked last.
    EXPECT_EQ(*reinterpret_cast<int32_t*>(base + 16), 6);
    EXPECT_EQ(reinterpret_cast<const char*>(SR::StringChars(string)), base + kScriptStringCharsOffset);
    EXPECT_EQ(std::u16string(SR::StringChars(string), 6), u"Tobbin");
    EXPECT_EQ(SR::StringChars(string)[6], 0);
}

TEST_F(ScriptArraysAndStringsTest, TextConvertsBetweenUTF8AndUTF16)
{
    // Malformed text does not survive the round trip, so the expected UTF-8 is kept apart from the
    // input. Both malformed two-byte inputs give one U+FFFD for each byte, and so come back as six
    // bytes.
    struct Case
    {
        std::string utf8;
        std::u16string utf16;
        std::string back;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\xFFb"
    // would be read as one escape instead of a byte and a letter.
    const Case cases[] = {
        {"", u"", ""},
        {"plain", u"plain", "plain"},
        {"caf\xC3\xA9", u"caf\u00E9", "caf\xC3\xA9"},
        {"\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
        // Outside the basic plane: a surrogate pair.
        {"\xF0\x9F\x8E\xAE", u"\U0001F3AE", "\xF0\x9F\x8E\xAE"},
        // Malformed bytes and overlong forms become U+FFFD.
        {"a\xFF" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE2\x82", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& test : cases)
    {
        ScriptString* string = SR::StringNewUTF8WithLength(test.utf8.data(), test.utf8.size());
        // Lengths count UTF-16 units, not characters: the four bytes F0 9F 8E AE become the two
        // units D83C DFAE.
        EXPECT_EQ(std::u16string(SR::StringChars(string), static_cast<size_t>(SR::StringLength(string))), test.utf16)
            << test.utf8;
        EXPECT_EQ(SR::StringToUTF8(string), test.back);
    }
    // An unpaired surrogate converts to U+FFFD; a zero unit stays in the text.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0, u'z'};
    // The expected text is x, three bytes for U+FFFD, y, a zero and z, 7 bytes in all. The
    // explicit length is needed because the string would otherwise end at the zero.
    EXPECT_EQ(SR::StringToUTF8(SR::StringNewUTF16(lone, 5)), std::string("x\xEF\xBF\xBDy\0z", 7));
    EXPECT_EQ(SR::StringToUTF8(nullptr), "");
    EXPECT_EQ(SR::StringLength(nullptr), 0);
    // Zero-terminated text stops at its terminator.
    EXPECT_EQ(SR::StringLength(SR::StringNewUTF8("ab\0cd")), 2);
}
