/*
 * Runs four readbacks into a 4x4 image held at the front of a larger byte buffer. Each is judged
 * by its return value and the console text, by the bytes behind the image, and by how many rows
 * received the back buffer's red in their last column.
 */
#include "Tests/Runtime/gfxdevice/ReadbackChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Support/ConsoleCapture.h"

void ExpectReadbacksWriteOnlyInsideTheImage(GfxDevice& device)
{
    struct Case
    {
        int format, bytesPerVader;
        int width, height, destX, destY;
        bool read;
        // Rows whose last column gets written. A height of 8 starting at row 2 is cut to rows 2
        // and 3, giving 2; starting at row 1 it is cut to rows 1 to 3, giving 3.
        int filledRows;
    };
    // A 4x4 image with guard bytes behind it: rectangles reaching past it are cut to it, and
    // a destination outside it reads nothing.
    for (const Case& test : {Case{kTexFormatRGBA32, 4, 4, 8, 0, 2, true, 2}, Case{kTexFormatRGB24, 3, 8, 8, 1, 1, true, 3},
                             Case{kTexFormatRGBA32, 4, 4, 4, 4, 0, false, 0},
                             Case{kTexFormatRGBA32, 4, 4, 4, 0, -1, false, 0}})
    {
        const size_t imageBytes = 4 * 4 * static_cast<size_t>(test.bytesPerVader);
        std::vector<uint8_t> memory(imageBytes + 64, 0xAB);
        ImageReference image;
        image.format = test.format;
        image.width = 4;
        image.height = 4;
        image.rowBytes = 4 * test.bytesPerVader;
        image.data = memory.data();
        ConsoleCapture console;
        EXPECT_EQ(device.ReadbackImage(image, 0, 0, test.width, test.height, test.destX, test.destY), test.read)
            << test.destY;
        EXPECT_EQ(console.Text().find("does not land in the 4x4 image") == std::string::npos, test.read);
        for (size_t offset = imageBytes; offset < memory.size(); ++offset)
            ASSERT_EQ(memory[offset], 0xAB) << "guard byte " << offset - imageBytes << " of case " << test.destY;
        int filled = 0;
        // Red starts with 255 in both formats, which the 0xAB fill can't be mistaken for, so a row
        // counts once its last column was reached.
        for (int row = 0; row < 4; ++row)
            filled += memory[static_cast<size_t>(row) * image.rowBytes + image.rowBytes - test.bytesPerVader] == 255;
        EXPECT_EQ(filled, test.filledRows) << test.destY;
    }
}
