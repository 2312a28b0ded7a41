/*
 * Turns "image" objects into stored Texture2D data, from a solid colour, hex digits or a PNG or
 * JPEG file. BuildTexture makes a temporary engine texture, fills in its pixels, name and modes,
 * and serializes it to bytes; ExpandImageSources then puts those bytes, as hex, and the class id
 * in place of the description. Encoded images pass through two textures: one that the decoder
 * fills, and one in RGBA32 that is written out. Failures come back as false with a message, to
 * which the object's local id is added.
 */
#include "Tools/DemoDataBuilder/DemoImageSource.h"

#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// A Texture2D made here is destroyed when the scope ends, whatever path leaves it.
struct TextureScope
{
    // Each scope owns its texture alone. Keep it a local and don't copy it, or the same texture
    // would be destroyed twice.
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    ~TextureScope() { DestroySingleObject(texture); }
};

// Bytes given in the source as two hex digits each (images made by other sources, in memory).
bool HexAsBytes(const std::string& hex, std::string& bytes)
{
    // Empty text fails as well as an odd count, so success means at least one byte.
    if (hex.empty() || hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const auto digit = [](char c) {
            // Either case is accepted, and -1 marks anything else: '7' gives 7, 'c' and 'C' give
            // 12.
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

// A missing key is not an error and yields the default; a key that is present must be a whole
// number from 0 to highest.
bool ReadMode(const Json& image, const char* key, int defaultValue, int highest, int& mode, std::string& error)
{
    mode = defaultValue;
    if (!image.contains(key))
        return true;
    if (!image[key].is_number_integer() || image[key].get<int>() < 0 || image[key].get<int>() > highest)
    {
        error = std::string("\"") + key + "\" must be a whole number from 0 to " + std::to_string(highest);
        return false;
    }
    mode = image[key].get<int>();
    return true;
}

// The pixels of a "solid" image: its side and one RGBA colour repeated.
bool SolidPixels(const Json& image, int& side, std::vector<uint8_t>& pixels, std::string& error)
{
    // The caller has checked that "solid" exists; reading a missing key of a const object is not
    // allowed.
    const Json& solid = image["solid"];
    side = image.value("size", 4);
    // The limit on the side keeps the pixels to at most 256 * 256 * 4 = 262144 bytes.
    if (!solid.is_array() || solid.size() != 4 || side < 1 || side > 256)
    {
        error = "a solid image needs \"solid\": [r, g, b, a] and a \"size\" from 1 to 256";
        return false;
    }
    uint8_t color[4];
    for (size_t i = 0; i < 4; ++i)
    {
        if (!solid[i].is_number_integer() || solid[i].get<int>() < 0 || solid[i].get<int>() > 255)
        {
            error = "a solid image's channels are whole numbers from 0 to 255";
            return false;
        }
        color[i] = static_cast<uint8_t>(solid[i].get<int>());
    }
    // Four bytes a pixel: the default side of 4 gives 64 bytes, and i % 4 below picks the channel.
    pixels.resize(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = color[i % 4];
    return true;
}

// "solid" wins over "hex", and "hex" over "file", when several are given. The bytes are written
// only as the last step, so a failure leaves them as they were.
bool BuildTexture(const Json& image, const std::string& sourceFolder, DynamicArray<uint8_t>& bytes,
                  std::string& error)
{
    if (image.is_object() && image.contains("solid"))
    {
        int side = 0;
        std::vector<uint8_t> pixels;
        if (!image.contains("name") || !image["name"].is_string() || !SolidPixels(image, side, pixels, error))
        {
            // SolidPixels sets its own message, so an empty one means the name was at fault. This
            // relies on the error being empty on entry.
            if (error.empty())
                error = "an image source needs a \"name\"";
            return false;
        }
        TextureScope stored;
        Texture2D& texture = *stored.texture;
        texture.SetName(image["name"].get<std::string>().c_str());
        texture.InitTexture(side, side, kTexFormatRGBA32, 0);
        std::copy(pixels.begin(), pixels.end(), texture.GetRawImageData());
        // With a single colour, filtering changes nothing, so "filterMode" and "wrapMode" are not
        // read for solid images.
        texture.SetFilterMode(kTexFilterPoint);
        texture.SetWrapMode(kTexWrapClamp);
        WriteObjectToMemory(texture, bytes, kTransferReadWriteFromSerializedFile);
        return true;
    }
    const bool inMemory = image.is_object() && image.contains("hex");
    if (!image.is_object() || !image.contains("name") || !image["name"].is_string() ||
        !image.contains(inMemory ? "hex" : "file") || !image[inMemory ? "hex" : "file"].is_string())
    {
        error = "an image source needs a \"name\" and a \"file\"";
        return false;
    }
    int filterMode = kTexFilterBilinear;
    int wrapMode = kTexWrapClamp;
    if (!ReadMode(image, "filterMode", kTexFilterBilinear, kTexFilterTrilinear, filterMode, error) ||
        !ReadMode(image, "wrapMode", kTexWrapClamp, kTexWrapClamp, wrapMode, error))
        return false;
    // Hex data has no file, so the image's name stands in for it in the messages below.
    const std::string fileName = inMemory ? image["name"].get<std::string>() : image["file"].get<std::string>();
    std::string contents;
    if (inMemory ? !HexAsBytes(image["hex"].get<std::string>(), contents)
                 : !ReadSourceFile(sourceFolder, fileName, "image", contents, error))
    {
        // HexAsBytes reports no reason itself, whereas ReadSourceFile is handed the error to fill
        // in.
        if (inMemory)
            error = "an image source's \"hex\" must be pairs of hex digits";
        return false;
    }

    // Decoded as the engine decodes downloads, then kept as plain RGBA32 pixels.
    TextureScope decoded;
    // Only a starting size; the real width and height are read back after decoding.
    decoded.texture->InitTexture(1, 1, kTexFormatRGBA32, 0);
    uint8_t* buffer = nullptr;
    const auto* data = reinterpret_cast<const uint8_t*>(contents.data());
    // The content decides the format, not the file's extension: JPEG is tried only once PNG has
    // failed.
    if (!DecodePNGIntoTexture(*decoded.texture, data, contents.size(), false, buffer) &&
        !DecodeJPEGIntoTexture(*decoded.texture, data, contents.size(), false, buffer))
    {
        // The decode buffer is released on this path and on the successful one; a new early return
        // between them has to do the same.
        FreeDecodeBuffer(buffer);
        error = "the image file '" + fileName + "' is neither a PNG nor a JPEG image";
        return false;
    }
    FreeDecodeBuffer(buffer);
    const int width = decoded.texture->GetDataWidth();
    const int height = decoded.texture->GetDataHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (!decoded.texture->DecodeMipToRGBA32(0, pixels.data()))
    {
        error = "the image file '" + fileName + "' does not decode to RGBA32 pixels";
        return false;
    }

    // A second texture fixes the stored format at RGBA32, whatever format the decoder left in the
    // first.
    TextureScope stored;
    Texture2D& texture = *stored.texture;
    texture.SetName(image["name"].get<std::string>().c_str());
    // Checked here because the size comes from the image; a solid image's side is already limited
    // to 256.
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, 0) || texture.GetRawImageData() == nullptr)
    {
        error = "the image file '" + fileName + "' is too large for a texture";
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), texture.GetRawImageData());
    texture.SetFilterMode(filterMode);
    texture.SetWrapMode(wrapMode);
    // Written last, since the bytes hold the name, pixels and modes as they stand at this moment.
    WriteObjectToMemory(texture, bytes, kTransferReadWriteFromSerializedFile);
    return true;
}
} // namespace

bool ExpandImageSources(Json& objects, const std::string& sourceFolder, std::string& error)
{
    if (!objects.is_array())
        return true;
    // Each object is changed in place, so order and local ids stay the same. If one fails, those
    // before it are already converted.
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("image"))
            continue;
        DynamicArray<uint8_t> bytes;
        if (!BuildTexture(object["image"], sourceFolder, bytes, error))
        {
            // Gives, for example, "image 11001: ..."; an object without a local id shows as null.
            error = "image " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        // Removed only after BuildTexture has read it. Without the key, a second pass would skip
        // the object.
        object.erase("image");
        object["classID"] = Texture2D::kClassID;
        object["data"] = BytesAsHex(bytes);
    }
    return true;
}
}
