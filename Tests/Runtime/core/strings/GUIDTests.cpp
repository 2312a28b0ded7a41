/*
 * Checks the text form of a GUID and the fixed bits of newly created ones.
 */
#include <gtest/gtest.h>

#include "Runtime/core/strings/GUID.h"

TEST(GUID, TextIsFourLittleEndianWordsMostSignificantDigitFirst)
{
    const GUID guid = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                       0x09, 0x0a, 0x0b, 0x0c, 0xfd, 0xfe, 0xff, 0x00};
    // Each group of four bytes is printed in reverse: 01 02 03 04 becomes "04030201", and the
    // final fd fe ff 00 becomes "00fffefd".
    EXPECT_EQ(GUIDToString(guid), "04030201080706050c0b0a0900fffefd");
}

TEST(GUID, NewIdentifiersAreRandomVersionFourAndDiffer)
{
    const GUID first = CreateGUID();
    const GUID second = CreateGUID();
    EXPECT_NE(first, second);
    for (const GUID& guid : {first, second})
    {
        // A random UUID carries version 4 in the high nibble of byte 6 and the variant bits 10 at
        // the top of byte 8.
        EXPECT_EQ(guid[6] >> 4, 4);
        EXPECT_EQ(guid[8] >> 6, 2);
        const std::string text = GUIDToString(guid);
        ASSERT_EQ(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}
