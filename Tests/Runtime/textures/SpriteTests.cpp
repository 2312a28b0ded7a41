// Sprites: the stored form read from a written data file (texture coordinates derived at load
// from uvTransform, bounds, refused indices), coordinates relative to the padded size of a
// texture the device pads, the texture rectangle's padding and UVs, and what the destructor
// tells users and the device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace sprite_tests
{
using SerializedTools::Json;

// Identifiers within the written file. They must differ from one another, and the sprites' texture
// references use kTextureID as their path.
constexpr LocalIdentifierInFile kTextureID = 1;
constexpr LocalIdentifierInFile kDerivedSpriteID = 2;
constexpr LocalIdentifierInFile kPlainSpriteID = 3;
constexpr LocalIdentifierInFile kBadIndexSpriteID = 4;
constexpr LocalIdentifierInFile kNoScaleSpriteID = 5;
constexpr LocalIdentifierInFile kNegativeScaleSpriteID = 6;

// A 128 x 64 Alpha8 texture; its pixels do not matter here.
Json TextureObject()
{
    // Alpha8 takes one byte a texel, so the image is 128 * 64 = 8192 bytes, and the image data
    // string has two digits for each byte. The field names have to match those in TextureType.
    return Json{{"localID", kTextureID},
                {"class", "Texture2D"},
                {"fields",
                 {{"m_Name", "Sheet"},
                  {"m_Width", 128},
                  {"m_Height", 64},
                  {"m_CompleteImageSize", 128 * 64},
                  {"m_TextureFormat", kTexFormatAlpha8},
                  {"m_MipMap", false},
                  {"m_IsReadable", true},
                  {"m_ReadAllowed", true},
                  {"m_ImageCount", 1},
                  {"m_TextureDimension", 2},
                  {"m_TextureSettings", {{"m_FilterMode", 0}, {"m_Aniso", 1}, {"m_MipBias", 0.0}, {"m_WrapMode", 1}}},
                  {"m_LightmapFormat", 0},
                  {"m_ColorSpace", 0},
                  {"image data", std::string(128 * 64 * 2, '0')}}}};
}

Json TextureType()
{
    // The order of the fields is the order of the stored bytes. The three bools take 3 bytes, and
    // the align flag on the last one pads them so that the next int starts on a 4-byte boundary.
    return Json::parse(R"({"class": "Texture2D", "classID": 28, "fields": [
        {"name": "m_Name", "type": "string"},
        {"name": "m_Width", "type": "int"},
        {"name": "m_Height", "type": "int"},
        {"name": "m_CompleteImageSize", "type": "int"},
        {"name": "m_TextureFormat", "type": "int"},
        {"name": "m_MipMap", "type": "bool"},
        {"name": "m_IsReadable", "type": "bool"},
        {"name": "m_ReadAllowed", "type": "bool", "align": true},
        {"name": "m_ImageCount", "type": "int"},
        {"name": "m_TextureDimension", "type": "int"},
        {"name": "m_TextureSettings", "type": "GLTextureSettings", "fields": [
          {"name": "m_FilterMode", "type": "int"},
          {"name": "m_Aniso", "type": "int"},
          {"name": "m_MipBias", "type": "float"},
          {"name": "m_WrapMode", "type": "int"}]},
        {"name": "m_LightmapFormat", "type": "int"},
        {"name": "m_ColorSpace", "type": "int"},
        {"name": "image data", "type": "TypelessData"}]})");
}

Json Vertex(float x, float y)
{
    // A position only: texture coordinates are not part of a stored vertex, so they are derived at
    // load or stay zero.
    return Json{{"pos", {{"x", x}, {"y", y}, {"z", 0.0f}}}};
}

// Rect 100 x 50, pivot 10 pixels right of centre, 100 pixels a unit, a quad of +-0.5 x +-0.25.
Json SpriteObject(LocalIdentifierInFile localID, const char* name, uint32_t settings, Json indices,
                  float pixelsToUnits = 100)
{
    // The uvTransform maps the quad onto the rectangle: x = -0.5 gives -0.5 * 100 + 50 = 0 and x =
    // 0.5 gives 100. It stays the same when pixelsToUnits is changed. Border, extrude and
    // textureRectOffset are not given, and the padding of zero expected below depends on the
    // missing offset being read as zero.
    return Json{{"localID", localID},
                {"class", "Sprite"},
                {"fields",
                 {{"m_Name", name},
                  {"m_Rect", {{"x", 0}, {"y", 0}, {"width", 100}, {"height", 50}}},
                  {"m_Offset", {{"x", 10}, {"y", 0}}},
                  {"m_PixelsToUnits", pixelsToUnits},
                  {"m_RD",
                   {{"texture", {{"m_FileID", 0}, {"m_PathID", kTextureID}}},
                    {"vertices", Json::array({Vertex(-0.5f, -0.25f), Vertex(0.5f, 0.25f), Vertex(0.5f, -0.25f),
                                              Vertex(-0.5f, 0.25f)})},
                    {"indices", indices},
                    {"textureRect", {{"x", 0}, {"y", 0}, {"width", 100}, {"height", 50}}},
                    {"settingsRaw", settings},
                    {"uvTransform", {{"x", 100}, {"y", 50}, {"z", 100}, {"w", 25}}}}}}}};
}

Json SpriteFileDescription()
{
    // One good sprite with derived coordinates, one without, and three with a single bad value
    // each. The names matter because the error tests search for them. With four vertices the valid
    // indices are 0 to 3, so 4 is the first one refused.
    Json description = {{"types", Json::array({TextureType()})},
                        {"objects", Json::array({TextureObject(),
                                                 SpriteObject(kDerivedSpriteID, "derived", kSpriteUVsFromTransform,
                                                              Json::array({0, 1, 2, 0, 3, 1})),
                                                 SpriteObject(kPlainSpriteID, "plain", 0, Json::array({0, 1, 2})),
                                                 SpriteObject(kBadIndexSpriteID, "Tobbin's hat",
                                                              kSpriteUVsFromTransform, Json::array({0, 1, 4})),
                                                 SpriteObject(kNoScaleSpriteID, "flat", 0, Json::array({0, 1, 2}), 0),
                                                 SpriteObject(kNegativeScaleSpriteID, "mirrored", 0,
                                                              Json::array({0, 1, 2}), -50)})}};
    std::string error;
    // Only the texture's type is written out by hand above; this call completes the description in
    // place, so it has to run before the description is returned.
    EXPECT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    return description;
}

void ExpectUV(const SpriteVertex& vertex, float u, float v)
{
    // EXPECT_FLOAT_EQ allows a few units in the last place, enough for the rounding of the scale,
    // offset and division.
    EXPECT_FLOAT_EQ(vertex.uv[0], u);
    EXPECT_FLOAT_EQ(vertex.uv[1], v);
}

TEST(Sprite, StoredSpritesDeriveTheirCoordinatesAndBoundsAtLoad)
{
    ConsoleCapture console;
    WrittenDataFile file(SpriteFileDescription(), "sprites.assets");

    Sprite* derived = file.Load<Sprite>(kDerivedSpriteID);
    ASSERT_NE(derived, nullptr);
    const SpriteRenderData& data = derived->GetRenderData();
    ASSERT_EQ(data.vertices.size(), 4u);
    ASSERT_EQ(data.indices.size(), 6u);
    // A cleared flag means that the coordinates were derived during the load, which needs the
    // texture's size and so the texture itself.
    EXPECT_FALSE(data.uvsDirty);
    // (x * 100 + 50) / 128, (y * 100 + 25) / 64.
    ExpectUV(data.vertices[0], 0.0f, 0.0f);
    // (0.5 * 100 + 50) / 128 = 100 / 128 and (0.25 * 100 + 25) / 64 = 50 / 64, which happen to be
    // the same number.
    ExpectUV(data.vertices[1], 0.78125f, 0.78125f);
    // The reference resolves to the same object that a direct load returns, not to a second copy.
    EXPECT_EQ(data.texture.Get(), file.Load<Texture2D>(kTextureID));

    // Placed at (2, 3), the centre moves left by the pivot offset, 10 / 100 = 0.1, to 1.9. The
    // extents are half of 100 / 100 and half of 50 / 100, and a flat sprite still gets a depth of
    // 0.1 either way.
    const AABB bounds = derived->GetBounds(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(bounds.center.x, 1.9f);
    EXPECT_FLOAT_EQ(bounds.center.y, 3.0f);
    EXPECT_FLOAT_EQ(bounds.center.z, 0.0f);
    EXPECT_FLOAT_EQ(bounds.extents.x, 0.5f);
    EXPECT_FLOAT_EQ(bounds.extents.y, 0.25f);
    EXPECT_FLOAT_EQ(bounds.extents.z, 0.1f);
    EXPECT_EQ(derived->GetPadding(), Vector4f(0, 0, 0, 0));

    // Bit 7 clear: the coordinates stay as read, zero.
    Sprite* plain = file.Load<Sprite>(kPlainSpriteID);
    ASSERT_NE(plain, nullptr);
    // Not dirty although nothing was derived: without the flag in settingsRaw there is nothing to
    // wait for.
    EXPECT_FALSE(plain->GetRenderData().uvsDirty);
    ExpectUV(plain->GetRenderData().vertices[1], 0.0f, 0.0f);

    // The view the device's batching reads is the render data's own arrays.
    const SpriteRenderDataView view = data.GetView();
    // Comparing addresses shows that the view borrows the arrays, so it must not be used after
    // they are resized or freed.
    EXPECT_EQ(view.vertices, static_cast<const void*>(data.vertices.data()));
    EXPECT_EQ(view.vertexCount, 4);
    EXPECT_EQ(view.indexCount, 6);
    EXPECT_EQ(console.Text().find("dropped"), std::string::npos) << console.Text();
}

TEST(Sprite, AnIndexPastTheVerticesDropsTheGeometryWithAnErrorNamingTheSprite)
{
    ConsoleCapture console;
    WrittenDataFile file(SpriteFileDescription(), "sprites.assets");
    Sprite* sprite = file.Load<Sprite>(kBadIndexSpriteID);
    // The sprite itself still loads; only its geometry is given up. Both arrays go together, so no
    // index is left pointing at a missing vertex.
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->GetRenderData().vertices.empty());
    EXPECT_TRUE(sprite->GetRenderData().indices.empty());
    EXPECT_EQ(sprite->GetRenderData().GetView().vertexCount, 0);
    EXPECT_NE(console.Text().find("Sprite 'Tobbin's hat' has a triangle index (4) at or past its 4 vertices"),
              std::string::npos)
        << console.Text();
}

TEST(Sprite, APixelsPerUnitNotAboveZeroGivesWayToTheDefaultWithAnErrorNamingTheSprite)
{
    ConsoleCapture console;
    WrittenDataFile file(SpriteFileDescription(), "sprites.assets");
    // The first case checks the whole message including the fallback value, the second only its
    // start with the negative number.
    const struct
    {
        LocalIdentifierInFile localID;
        const char* message;
    } cases[] = {{kNoScaleSpriteID, "Sprite 'flat' has 0 pixels per unit, which is not above 0; it is shown at 100"},
                 {kNegativeScaleSpriteID, "Sprite 'mirrored' has -50 pixels per unit"}};
    for (const auto& c : cases)
    {
        Sprite* sprite = file.Load<Sprite>(c.localID);
        ASSERT_NE(sprite, nullptr);
        // Dividing by the stored 0 would give infinite bounds and by -50 negative extents. With
        // 100 instead, the extent is 100 / 100 / 2 = 0.5 and the centre -10 / 100 = -0.1.
        EXPECT_EQ(sprite->GetPixelsToUnits(), 100.0f);
        const AABB bounds = sprite->GetBounds(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(bounds.extents.x, 0.5f);
        EXPECT_FLOAT_EQ(bounds.center.x, -0.1f);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
    }
}

// Bounds, padding and slices are sums of the stored rectangles: a group with a value that is not
// finite is read as zeros, the others as stored.
TEST(Sprite, AStoredRectangleOffsetOrBorderThatIsNotFiniteIsReadAsZeros)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Rectf rect{1, 2, 30, 40};
    const Vector2f offset{3, 4};
    const Vector4f border(1, 2, 3, 4);
    // Each case spoils one group and leaves the other two valid, so the checks below can tell a
    // group that was zeroed from one that was kept.
    const struct
    {
        Rectf rect;
        Vector2f offset;
        Vector4f border;
    } cases[] = {
        {Rectf{1, 2, nan, 40}, offset, border},
        {rect, Vector2f{infinity, 4}, border},
        {rect, offset, Vector4f(1, -infinity, 3, 4)},
    };
    for (const auto& c : cases)
    {
        // The sprite is set up in code because JSON has no way to write NaN or infinity.
        Sprite* written = CreateObjectOfType<Sprite>();
        written->SetName("odd");
        written->SetRect(c.rect);
        written->SetOffset(c.offset);
        written->SetBorder(c.border);
        DynamicArray<uint8_t> data(kMemTempAlloc);
        WriteObjectToMemory(*written, data, 0);
        Sprite* read = CreateObjectOfType<Sprite>();
        // Capturing starts after the write, so the message searched for comes from the read.
        ConsoleCapture console;
        ReadObjectFromMemory(*read, data, 0);
        EXPECT_NE(console.Text().find("Sprite 'odd' has a rectangle, offset or border that is not finite; each such "
                                      "value is read as 0"),
                  std::string::npos)
            << console.Text();
        // Width is the only part of a rectangle these cases spoil, so testing it is enough to know
        // what to expect.
        const bool rectFinite = std::isfinite(c.rect.width);
        EXPECT_EQ(read->GetRect().width, rectFinite ? rect.width : 0.0f);
        // x is finite in all the cases, yet it becomes 0 along with a bad width: the rectangle is
        // zeroed as a whole, not value by value.
        EXPECT_EQ(read->GetRect().x, rectFinite ? rect.x : 0.0f);
        EXPECT_EQ(read->GetOffset().x, std::isfinite(c.offset.x) ? offset.x : 0.0f);
        EXPECT_EQ(read->GetBorder().y, std::isfinite(c.border.y) ? border.y : 0.0f);
        // The bounds add and divide the stored values, so one NaN or infinity left over would show
        // up here.
        const AABB bounds = read->GetBounds(0.0f, 0.0f);
        EXPECT_TRUE(std::isfinite(bounds.center.x) && std::isfinite(bounds.extents.x) &&
                    std::isfinite(bounds.center.y) && std::isfinite(bounds.extents.y));
        // No fixture keeps these two, so each round destroys its own pair.
        DestroySingleObject(written);
        DestroySingleObject(read);
    }
}

// "name type" of the node and its descendants, depth first.
void FlattenTypeNode(const SerializedTools::TypeNode& node, std::vector<std::string>& out)
{
    // The parent is added before its children, so the list reads in stored order. A vector appears
    // as itself, then its Array node, the size and one data element.
    out.push_back(node.name + " " + node.type);
    for (const SerializedTools::TypeNode& child : node.children)
        FlattenTypeNode(child, out);
}

// Stored bytes are read by position, so moving, adding or retyping a field changes how existing
// data is read. This test makes such a change show up.
TEST(Sprite, TheStoredLayoutKeepsItsFieldOrder)
{
    SerializedTools::ClassType type;
    ASSERT_TRUE(SerializedTools::EngineClassType(Sprite::kClassID, type));
    std::vector<std::string> top;
    // Direct children only; the nested fields of m_RD are listed separately below.
    for (const SerializedTools::TypeNode& field : type.root.children)
        top.push_back(field.name + " " + field.type);
    EXPECT_EQ(top, (std::vector<std::string>{"m_Name string", "m_Rect Rectf", "m_Offset Vector2f", "m_Border Vector4f",
                                             "m_PixelsToUnits float", "m_Extrude unsigned int",
                                             "m_RD SpriteRenderData"}));
    std::vector<std::string> renderData;
    // Taking the last child relies on m_RD staying at the end, as the list above expects.
    FlattenTypeNode(type.root.children.back(), renderData);
    // SpriteVertex stores only pos, and the dirty flag does not appear either: coordinates and
    // flag are set up again at load.
    EXPECT_EQ(renderData,
              (std::vector<std::string>{"m_RD SpriteRenderData", "texture PPtr<Texture2D>", "m_FileID int",
                                        "m_PathID int", "vertices vector", "Array Array", "size int",
                                        "data SpriteVertex", "pos Vector3f", "x float", "y float", "z float",
                                        "indices vector", "Array Array", "size int", "data UInt16",
                                        "textureRect Rectf", "x float", "y float", "width float", "height float",
                                        "textureRectOffset Vector2f", "x float", "y float", "settingsRaw unsigned int",
                                        "uvTransform Vector4f", "x float", "y float", "z float", "w float"}));
}

// For sprites built in code. Device capabilities are global, so they are saved before each test
// and put back after it; otherwise a test that changes them would affect those that follow.
class SpriteInCode : public testing::Test
{
protected:
    void SetUp() override { m_SavedCaps = GetDeviceCapabilities(); }
    void TearDown() override
    {
        // Objects go first, while the capabilities they were created under are still in force.
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        GetDeviceCapabilities() = m_SavedCaps;
    }
    template <class T>
    T* Make()
    {
        // The fixture destroys what is made here, so a test must not destroy it as well.
        T* object = CreateObjectOfType<T>();
        m_Objects.push_back(object);
        return object;
    }

    ScopedRecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Object*> m_Objects;
};

TEST_F(SpriteInCode, WithoutATextureUVsAreTheWholeTextureAndCoordinatesWait)
{
    Sprite* sprite = Make<Sprite>();
    SpriteRenderData& data = sprite->GetRenderData();
    // Without this flag the coordinates would never be asked for, and the dirty checks below would
    // prove nothing.
    data.settingsRaw = kSpriteUVsFromTransform;
    data.vertices.resize(1);
    data.vertices[0].pos = Vector3f(1.0f, 1.0f, 0.0f);
    sprite->AwakeFromLoad(kAwakeDefault);
    // Deriving divides by the texture's size, so without a texture the flag stays set and the work
    // is left for a later awakening.
    EXPECT_TRUE(data.uvsDirty);
    // Smallest u and v, then largest u and v: the full range, so nothing has to be divided by an
    // unknown size.
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1));

    // The texture arrives: the next awakening derives them.
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
    data.texture = texture;
    sprite->AwakeFromLoad(kAwakeDefault);
    EXPECT_FALSE(data.uvsDirty);
    // The default uvTransform leaves positions as they are, so 1 / 4 = 0.25 on both axes.
    ExpectUV(data.vertices[0], 0.25f, 0.25f);

    // Reloaded textures may have other device sizes: every sprite derives its coordinates again.
    Texture::ReloadAllTextures(false, false, false);
    // The sprite was clean just before, so the reload itself marked it, without another awakening.
    EXPECT_TRUE(data.uvsDirty);
}

// A texture of no texels (stored 0 x 0, or emptied by a resize) gives nothing to divide by: the
// sprite treats it as it treats a missing texture instead of deriving infinite or NaN coordinates.
TEST_F(SpriteInCode, ATextureWithoutTexelsGivesCoordinatesAsAMissingOneDoes)
{
    // One empty side is enough: 0 x 4 would break only u and 4 x 0 only v, so both are tried
    // besides 0 x 0.
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 4}, std::pair{4, 0}})
    {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Texture2D* texture = Make<Texture2D>();
        ASSERT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0));
        Sprite* sprite = Make<Sprite>();
        SpriteRenderData& data = sprite->GetRenderData();
        data.texture = texture;
        // A rectangle that is not empty, so the full 0 to 1 range returned below cannot have come
        // from its values. On a 4 x 4 texture it would give 0.25 to 0.75.
        data.textureRect = Rectf{1, 1, 2, 2};
        data.settingsRaw = kSpriteUVsFromTransform;
        data.vertices.resize(1);
        data.vertices[0].pos = Vector3f(1.0f, 1.0f, 0.0f);
        sprite->AwakeFromLoad(kAwakeDefault);
        EXPECT_TRUE(data.uvsDirty);
        // The coordinates keep their initial zeros; no infinity or NaN has been written into them.
        ExpectUV(data.vertices[0], 0.0f, 0.0f);
        EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1));
        EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1));

        // Given texels, the next awakening derives the coordinates.
        ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
        // The sprite still refers to the same texture object, so it only has to be awakened again
        // to see the new size.
        sprite->AwakeFromLoad(kAwakeDefault);
        EXPECT_FALSE(data.uvsDirty);
        ExpectUV(data.vertices[0], 0.25f, 0.25f);
    }
}

TEST_F(SpriteInCode, CoordinatesOfATextureTheDevicePadsAreRelativeToThePaddedSize)
{
    // Without support for sizes that are not powers of two, 100 x 50 is padded to 128 x 64. This
    // is set before the texture is initialised, and the assertions below confirm that the padding
    // took place.
    GetDeviceCapabilities().npot = 0;
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(100, 50, kTexFormatRGBA32, 0));
    ASSERT_EQ(texture->GetGLWidth(), 128);
    ASSERT_EQ(texture->GetGLHeight(), 64);
    Sprite* sprite = Make<Sprite>();
    SpriteRenderData& data = sprite->GetRenderData();
    data.texture = texture;
    data.settingsRaw = kSpriteUVsFromTransform;
    data.vertices.resize(1);
    data.vertices[0].pos = Vector3f(100.0f, 50.0f, 0.0f);
    sprite->AwakeFromLoad(kAwakeDefault);
    // The image's far corner sits at 100 / 128, not at 1, since the padded texels beyond it count
    // towards the size.
    ExpectUV(data.vertices[0], 100.0f / 128.0f, 50.0f / 64.0f);
}

TEST_F(SpriteInCode, InnerUVsShrinkByTheBordersLessThePaddingOnTheirSide)
{
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatRGBA32, 0));
    Sprite* sprite = Make<Sprite>();
    sprite->SetRect(Rectf{0, 0, 40, 40});
    sprite->SetBorder(Vector4f(8, 8, 8, 8));
    SpriteRenderData& data = sprite->GetRenderData();
    data.texture = texture;
    // 2 pixels trimmed on the left and bottom, 6 on the right and top.
    data.textureRect = Rectf{16, 16, 32, 32};
    data.textureRectOffset = Vector2f{2, 2};
    // Left and bottom come straight from the offset. The right side is what remains of the full
    // size, 40 - 32 - 2 = 6, and the top works out the same.
    EXPECT_EQ(sprite->GetPadding(), Vector4f(2, 2, 6, 6));
    // The trimmed rectangle over the texture's size: it starts at 16 and ends at 16 + 32 = 48, out
    // of 64.
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(16.0f / 64, 16.0f / 64, 48.0f / 64, 48.0f / 64));
    // The trimmed pixels already count towards the border, so the left edge moves in by 8 - 2 = 6
    // to 22 and the right edge by 8 - 6 = 2 to 46.
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(22.0f / 64, 22.0f / 64, 46.0f / 64, 46.0f / 64));
    // Asking for everything gives only the channels a sprite can supply, and asking for nothing
    // still gives the ones it must have.
    EXPECT_EQ(Sprite::GetVertexChannelMask(0xFFu), kSpriteAlwaysChannels | kSpriteOptionalChannels);
    EXPECT_EQ(Sprite::GetVertexChannelMask(0u), kSpriteAlwaysChannels);
}

// Counts deletion notices and the device fences waited for.
struct CountingSpriteUser : SpriteUser
{
    // A count rather than a flag, so that a second notice would be noticed.
    void OnSpriteDeleted() override { ++deletions; }
    int deletions = 0;
};

// Records the fence numbers in order instead of waiting, so a test can see which waits were asked
// for and how many.
class FenceRecordingDevice : public RecordingGfxDevice
{
public:
    FenceRecordingDevice() : RecordingGfxDevice(kGfxRendererOpenGLES20) {}
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }
    std::vector<uint32_t> waited;
};

TEST(SpriteLifetime, DestroyingWaitsForTheLastFenceAndTellsEveryUserOnce)
{
    // Kept so that the device can be put back. This one is a local variable, and the global
    // pointer must not outlive it.
    GfxDevice* previous = GetGfxDevicePointer();
    FenceRecordingDevice device;
    SetGfxDevice(&device);
    Sprite* sprite = CreateObjectOfType<Sprite>();
    CountingSpriteUser first, second;
    // The nodes are declared after the users they point to, so they are destroyed before them.
    SpriteUserNode firstNode(&first), secondNode(&second);
    sprite->AddUser(firstNode);
    sprite->AddUser(secondNode);
    sprite->SetRenderFence(42);
    // Has to happen while the recording device is installed, as the destructor waits on the
    // current device.
    DestroySingleObject(sprite);
    SetGfxDevice(previous);

    // Compares the whole list, so it takes exactly one wait, with the number set above.
    EXPECT_EQ(device.waited, std::vector<uint32_t>{42});
    EXPECT_EQ(first.deletions, 1);
    EXPECT_EQ(second.deletions, 1);
    // The destructor unlinks the nodes as well, so when they end with this function they no longer
    // refer to a destroyed sprite.
    EXPECT_FALSE(firstNode.IsInList());
    EXPECT_FALSE(secondNode.IsInList());
}
}
