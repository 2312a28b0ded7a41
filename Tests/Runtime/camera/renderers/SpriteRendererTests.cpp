// Sprite renderers: a new one's material and shadows, bounds and texture properties following
// the sprite, the vertices of a single draw (tint, colour space, normal and tangent), and runs
// of sprites cut at 2048 indices, recorded on a device that keeps what the renderer hands it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace sprite_renderer_tests
{
// A dynamic buffer that hands out real memory and keeps the last chunk for the test to read.
class CapturingDynamicVBO : public DynamicVBO
{
public:
    // Grants whatever is asked for: the renderer gets pointers straight into the two vectors,
    // valid until the next GetChunk reassigns them. The counts passed in are upper limits; what
    // was really used comes back through ReleaseChunk.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode, void** vertices,
                  void** indices) override
    {
        mask = channelMask;
        // 64 bytes a vertex leaves room for the widest layout drawn here, 52 bytes with normal and
        // tangent. A quad gets 4 * 64 = 256 bytes, of which position, colour and uv fill 96.
        // Assigning zeros also wipes the previous chunk, so bytes left from an earlier draw cannot
        // satisfy a check.
        vertexBytes.assign(static_cast<size_t>(maxVertices) * 64, 0);
        indexData.assign(maxIndices, 0);
        *vertices = vertexBytes.data();
        *indices = indexData.data();
        return true;
    }
    // These are the counts the renderer says it filled, which may be lower than the limits it
    // asked for in GetChunk.
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override
    {
        releasedVertices = vertexCount;
        releasedIndices = indexCount;
    }
    void DrawChunk(const ChannelBindings&) override { ++draws; }

    // Bit n stands for shader channel n, as requested in the last GetChunk; test a channel with 1u
    // << channel.
    uint32_t mask = 0;
    std::vector<uint8_t> vertexBytes;
    std::vector<uint16_t> indexData;
    uint32_t releasedVertices = 0;
    uint32_t releasedIndices = 0;
    // Runs on over the buffer's whole life. The fixture, and the buffer with it, is built anew for
    // each test, so a test starts from 0.
    int draws = 0;
};

// Records each sprite batch as (vertices, indices, sprites) and the fences around it.
class SpriteRecordingDevice : public RecordingGfxDevice
{
public:
    struct Batch
    {
        // The sizes announced when the batch was opened, before a sprite was added, so they show
        // how the renderer planned the run; the sprite count shows what then arrived.
        uint32_t vertices = 0;
        uint32_t indices = 0;
        int sprites = 0;
    };

    DynamicVBO& GetDynamicVBO() override { return buffer; }
    // Opens a new record, and the sprites that follow are booked on the last one. The number of
    // records is therefore the number of runs the renderer cut.
    void BeginDynamicBatching(const ChannelBindings&, uint32_t, uint32_t maxVertices, uint32_t maxIndices,
                              PrimitiveTopology) override
    {
        batches.push_back({maxVertices, maxIndices, 0});
    }
    void DynamicBatchSprite(const float*, const SpriteRenderDataView* sprite, uint32_t color) override
    {
        // A batch must have been opened before the first sprite, because back() on an empty vector
        // is undefined. The matrix argument is not kept.
        ++batches.back().sprites;
        drawn.push_back({sprite->vertices, sprite->vertexCount, sprite->indexCount, color});
    }
    void EndDynamicBatching(int) override {}
    // Fence numbers start at 1 and grow by one, so the last number handed out is also the number
    // of fences inserted.
    uint32_t InsertCPUFence() override { return ++fencesInserted; }

    // Each sprite the batches were handed: its geometry and packed tint.
    struct Drawn
    {
        // Kept as an address to compare, not to read: an equal pointer shows that the batch was
        // given the sprite's own vertex array. It does not keep the sprite alive.
        const void* vertices;
        int32_t vertexCount;
        int32_t indexCount;
        uint32_t color;
    };

    CapturingDynamicVBO buffer;
    std::vector<Batch> batches;
    std::vector<Drawn> drawn;
    uint32_t fencesInserted = 0;
};

// Puts a recording device in place of the global one for the length of a test, so that what
// SpriteRenderer draws can be read back from m_Device. The helpers build the sprites, textures and
// renderers a test needs.
class SpriteRendererTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        // The former device is noted before it is replaced. The fixture does not own it and only
        // gives it back in TearDown.
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
    }

    void TearDown() override
    {
        // The base class cleans up first, then the sprites, textures and materials listed here are
        // destroyed, and the former device returns last, so the whole clean-up runs with the
        // recording device still set.
        CullingTest::TearDown();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        SetGfxDevice(m_PreviousDevice);
    }

    // A quad of side `size` with `indexCount` indices (repeating its two triangles), its
    // coordinates from a 4 x 4 texture.
    Sprite& MakeSprite(int indexCount = 6, float size = 1.0f, Texture2D* texture = nullptr)
    {
        // Listed in m_Objects at once, so TearDown destroys it and a test must not do so itself.
        // Tests that need a destroyed sprite create theirs without this helper.
        Sprite* sprite = CreateObjectOfType<Sprite>();
        m_Objects.push_back(sprite);
        sprite->SetRect(Rectf{0, 0, size * 100.0f, size * 100.0f});
        SpriteRenderData& data = sprite->GetRenderData();
        // The quad is centred on the origin: size 1 puts the corners at -0.5 and 0.5, size 2 at -1
        // and 1. Vertex 0 is bottom left, 1 bottom right, 2 top left and 3 top right.
        const float h = size * 0.5f;
        data.vertices = {{{-h, -h, 0}, {0, 0}}, {{h, -h, 0}, {1, 0}}, {{-h, h, 0}, {0, 1}}, {{h, h, 0}, {1, 1}}};
        const uint16_t quad[6] = {0, 2, 3, 0, 3, 1};
        // The vertex count stays 4 whatever the index count is. 3 indices give the first triangle
        // 0, 2, 3; 1000 give 166 whole quads (996 indices) and the first 4 indices again, which is
        // enough for tests that look at counts.
        for (int i = 0; i < indexCount; ++i)
            data.indices.push_back(quad[i % 6]);
        if (texture != nullptr)
            data.texture = PPtr<Texture2D>(texture);
        return *sprite;
    }

    Texture2D& MakeTexture(int width, int height)
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>();
        m_Objects.push_back(texture);
        texture->InitTexture(width, height, kTexFormatRGBA32, 0);
        return *texture;
    }

    // The sprite is handed over by instance ID, not by pointer, so a renderer can outlive its
    // sprite. A null sprite leaves the renderer without one.
    SpriteRenderer& MakeRenderer(const char* name, Sprite* sprite, const Vector3f& position = Vector3f(0, 0, 0))
    {
        GameObject& gameObject = Make(name);
        GameObjectTestClasses::TransformOf(gameObject).SetPosition(position);
        auto* renderer = static_cast<SpriteRenderer*>(AddComponentByClassName(&gameObject, "SpriteRenderer"));
        if (sprite != nullptr)
            renderer->SetSprite(sprite->GetInstanceID());
        return *renderer;
    }

    // These three channels make the 24-byte vertex the single draw test reads: 12 bytes of
    // position, 4 of colour, 8 of uv. Binding another channel moves those offsets.
    static ChannelBindings PositionColourUv()
    {
        ChannelBindings channels;
        channels.Bind(kShaderChannelVertex, 0);
        channels.Bind(kShaderChannelColor, 2);
        channels.Bind(kShaderChannelTexCoord0, 3);
        return channels;
    }

    // Draws the renderers as one list, in the order given, and returns the batches it was cut
    // into. The sprites drawn stay in m_Device.drawn until the next call.
    std::vector<SpriteRecordingDevice::Batch> RenderBatchOf(const std::vector<SpriteRenderer*>& renderers)
    {
        std::vector<RendererBatchEntry> entries;
        for (SpriteRenderer* renderer : renderers)
        {
            // Zeroed first, so the fields not set below have a defined value. The identity matrix
            // stands in each entry whatever the renderer's transform says.
            RendererBatchEntry entry{};
            std::memcpy(entry.matrix, kIdentityMatrix4x4f.GetPtr(), sizeof(entry.matrix));
            entry.renderer = renderer;
            entries.push_back(entry);
        }
        // Batches and sprites of an earlier call are dropped, but fencesInserted is left alone, so
        // a test reads the fences of all its calls together.
        m_Device.batches.clear();
        m_Device.drawn.clear();
        SpriteRenderer::RenderBatch(entries.data(), static_cast<int>(entries.size()), PositionColourUv());
        return m_Device.batches;
    }

    SpriteRecordingDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    // Objects the fixture destroys in TearDown. An object destroyed by the test itself must stay
    // out of this list, or it would be destroyed twice.
    std::vector<Object*> m_Objects;
};

TEST_F(SpriteRendererTest, ANewRendererHasTheDefaultSpriteMaterialAndNoShadows)
{
    Darev::Material* builtin = Darev::CreateMaterialObject(kAwakeInstantiated);
    m_Objects.push_back(builtin);
    // A lambda without captures can become a plain function pointer, and it may still use a
    // static. The value is assigned on its own line because a static's initialiser runs once per
    // process, which would leave a dead material here if the test is repeated.
    static Darev::Material* sBuiltin = nullptr;
    sBuiltin = builtin;
    const Darev::BuiltinMaterialLookup previous = Darev::GetBuiltinMaterialLookup();
    Darev::SetBuiltinMaterialLookup([](const char* name) {
        return std::strcmp(name, "Sprites-Default.mat") == 0 ? sBuiltin : nullptr;
    });
    // The lookup has to be in place before this call, and this call has to come before the
    // renderer is made, for the new renderer to start with the material above.
    SpriteRenderer::LoadDefaultSpriteMaterial();

    SpriteRenderer& renderer = MakeRenderer("sprite", nullptr);
    ASSERT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0), builtin->GetInstanceID());
    EXPECT_FALSE(renderer.GetCastShadows());
    EXPECT_FALSE(renderer.GetReceiveShadows());
    EXPECT_EQ(renderer.GetRendererType(), kRendererSprite);

    // With the former lookup back, loading again replaces the default material, so that renderers
    // made by later tests do not start with the one TearDown destroys.
    Darev::SetBuiltinMaterialLookup(previous);
    SpriteRenderer::LoadDefaultSpriteMaterial();
}

TEST_F(SpriteRendererTest, BoundsAndTexturePropertiesFollowTheSprite)
{
    // Without a sprite: zero bounds, no properties.
    SpriteRenderer& renderer = MakeRenderer("sprite", nullptr, Vector3f(2, 1, 0));
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    EXPECT_EQ(bounds.extents, Vector3f(0, 0, 0));
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);

    Texture2D& texture = MakeTexture(128, 64);
    Sprite& sprite = MakeSprite(6, 1.0f, &texture);
    renderer.SetSprite(sprite.GetInstanceID());
    EXPECT_TRUE(renderer.IsBoundsDirty());
    renderer.GetWorldAABB(bounds);
    // The quad is centred on its origin, so the centre of the bounds is the renderer's own
    // position (2, 1, 0).
    EXPECT_EQ(bounds.center, Vector3f(2, 1, 0));
    EXPECT_EQ(bounds.extents, sprite.GetBounds().extents);
    // Sprite normals are always renormalised.
    EXPECT_EQ(renderer.GetTransformInfo().transformType & 3u, 2u);

    const RendererPropertyBlock* block = renderer.GetCustomProperties();
    ASSERT_NE(block, nullptr);
    const float* texelSize = block->GetVector(FastPropertyName("_MainTex_TexelSize").index);
    ASSERT_NE(texelSize, nullptr);
    // The vector holds 1 / width, 1 / height, width and height: for 128 x 64 that is 0.0078125,
    // 0.015625, 128 and 64. The sides differ, so swapped axes would show.
    EXPECT_FLOAT_EQ(texelSize[0], 1.0f / 128);
    EXPECT_FLOAT_EQ(texelSize[1], 1.0f / 64);
    EXPECT_FLOAT_EQ(texelSize[2], 128.0f);
    EXPECT_FLOAT_EQ(texelSize[3], 64.0f);
    const uint32_t hashWithTexture = renderer.GetCustomPropertiesHash();
    EXPECT_NE(hashWithTexture, 0u);

    // The same sprite again changes nothing; another marks the bounds; none keeps the texture.
    renderer.SetSprite(sprite.GetInstanceID());
    // The mark was seen set after the first SetSprite and has been cleared by the queries since,
    // so a clean flag here shows that setting the same ID does not set it again.
    EXPECT_FALSE(renderer.IsBoundsDirty());
    Sprite& other = MakeSprite(6, 2.0f);
    renderer.SetSprite(other.GetInstanceID());
    EXPECT_TRUE(renderer.IsBoundsDirty());
    // The second sprite has no texture, so the properties change with it.
    EXPECT_NE(renderer.GetCustomPropertiesHash(), hashWithTexture);
    // The textured sprite goes back in before the renderer is emptied, because the other sprite
    // had changed the hash. The hash then matches the first one while the bounds fall to zero.
    renderer.SetSprite(sprite.GetInstanceID());
    renderer.SetSprite(0);
    EXPECT_EQ(renderer.GetCustomPropertiesHash(), hashWithTexture);
    renderer.GetWorldAABB(bounds);
    EXPECT_EQ(bounds.extents, Vector3f(0, 0, 0));

    // A renderer that draws nothing still gives its game object the sprite's bounds.
    renderer.SetSprite(sprite.GetInstanceID());
    renderer.SetRenderable(false);
    ASSERT_TRUE(CalculateWorldAABB(*renderer.GetGameObject(), bounds));
    EXPECT_EQ(bounds.center, Vector3f(2, 1, 0));
    EXPECT_EQ(bounds.extents, sprite.GetBounds().extents);
}

TEST_F(SpriteRendererTest, ASingleDrawWritesTheSpriteWithItsTintAndCopiesItsIndices)
{
    Sprite& sprite = MakeSprite();
    SpriteRenderer& renderer = MakeRenderer("sprite", &sprite);
    // In gamma space 0.5 * 255 = 127.5 is packed as 128. In linear space 0.214 * 255 is about 54.6
    // and is packed as 55, while alpha stays 128.
    renderer.SetColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    struct Case
    {
        int colorSpace;
        uint8_t rgb;
    };
    // In linear space 0.5 reaches the vertices as about 0.214; alpha stays.
    for (const Case c : {Case{kGammaColorSpace, 128}, Case{kLinearColorSpace, 55}})
    {
        const ActiveColorSpaceQuery saved = GetActiveColorSpaceQuery();
        // A null query gives gamma space. The plus sign turns the lambda into a function pointer,
        // a type the conditional can share with nullptr.
        SetActiveColorSpaceQuery(c.colorSpace == kLinearColorSpace ? +[] { return kLinearColorSpace; } : nullptr);
        renderer.Render(0, PositionColourUv());
        // Put back before the first ASSERT, which would leave the function on failure and carry
        // linear space into later tests.
        SetActiveColorSpaceQuery(saved);

        const CapturingDynamicVBO& buffer = m_Device.buffer;
        ASSERT_EQ(buffer.draws > 0, true);
        EXPECT_EQ(buffer.releasedVertices, 4u);
        EXPECT_EQ(buffer.releasedIndices, 6u);
        // A single draw has the chunk to itself, so the sprite's indices go in unchanged, with no
        // base vertex added.
        EXPECT_EQ(std::vector<uint16_t>(buffer.indexData.begin(), buffer.indexData.begin() + 6),
                  (std::vector<uint16_t>{0, 2, 3, 0, 3, 1}));
        // Vertex 3: position (0.5, 0.5, 0), colour, uv (1, 1); 24 bytes a vertex.
        float position[3];
        // Vertex 3 starts at byte 3 * 24 = 72, its colour at 84 and its uv at 88. Copying the
        // bytes out avoids reading floats through a byte pointer.
        std::memcpy(position, buffer.vertexBytes.data() + 3 * 24, sizeof(position));
        EXPECT_EQ(position[0], 0.5f);
        EXPECT_EQ(position[1], 0.5f);
        const uint8_t* colour = buffer.vertexBytes.data() + 3 * 24 + 12;
        EXPECT_EQ(colour[0], c.rgb);
        EXPECT_EQ(colour[2], c.rgb);
        EXPECT_EQ(colour[3], 128);
        float uv[2];
        std::memcpy(uv, buffer.vertexBytes.data() + 3 * 24 + 16, sizeof(uv));
        EXPECT_EQ(uv[0], 1.0f);
        EXPECT_EQ(uv[1], 1.0f);
    }
}

// A tint channel that is not a number has no packed byte: a script's colour is refused and the
// renderer keeps its own, a stored one gives way to white.
TEST_F(SpriteRendererTest, ATintWithAChannelThatIsNotANumberIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SpriteRenderer& renderer = MakeRenderer("sprite", &MakeSprite());
    // The differing channels make a 16-byte pattern that can be found again in the serialized data
    // below.
    const ColorRGBAf kept{0.5f, 0.25f, 1.0f, 1.0f};
    renderer.SetColor(kept);
    ConsoleCapture console;
    renderer.SetColor(ColorRGBAf{0.5f, nan, 1.0f, 1.0f});
    // Compares the raw bytes, so the kept colour must be bit for bit the same, including the
    // channels that were valid in the refused one.
    EXPECT_EQ(std::memcmp(&renderer.GetColor(), &kept, sizeof(kept)), 0);
    EXPECT_NE(console.Text().find("SpriteRenderer.color cannot be set to a colour with a channel that is not a number"),
              std::string::npos)
        << console.Text();

    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(renderer, data, kTransferSkipObjectLinks);
    const ColorRGBAf storedNaN{nan, 0.0f, 0.0f, 1.0f};
    // Finds the colour by its bytes, which relies on the stream holding the four floats one after
    // another as they lie in memory.
    const auto at = std::search(data.begin(), data.end(), reinterpret_cast<const uint8_t*>(&kept),
                                reinterpret_cast<const uint8_t*>(&kept) + sizeof(kept));
    // Without a match the copy below would write past the end of the data, so the test has to stop
    // here.
    ASSERT_NE(at, data.end());
    std::memcpy(&*at, &storedNaN, sizeof(storedNaN));
    SpriteRenderer& read = MakeRenderer("read", nullptr);
    // Read with the same flag as it was written, so both sides agree on which fields are in the
    // data.
    ReadObjectFromMemory(read, data, kTransferSkipObjectLinks);
    const ColorRGBAf white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(std::memcmp(&read.GetColor(), &white, sizeof(white)), 0);
    EXPECT_NE(console.Text().find("SpriteRenderer has a stored colour with a channel that is not a number; it is "
                                  "drawn white"),
              std::string::npos)
        << console.Text();
    // White with full alpha is 0xFF in all four bytes, so the check does not depend on the channel
    // order of the packed colour.
    EXPECT_EQ(read.GetPackedVertexColor(), 0xFFFFFFFFu);
}

TEST_F(SpriteRendererTest, APassReadingTangentsGetsNormalMinusZAndTangentAlongX)
{
    Sprite& sprite = MakeSprite();
    SpriteRenderer& renderer = MakeRenderer("sprite", &sprite);
    ChannelBindings channels = PositionColourUv();
    // Just the tangent is bound in addition, not the normal, so a normal bit in the mask must have
    // been added by the renderer.
    channels.Bind(kShaderChannelTangent, 5);
    renderer.Render(0, channels);
    const CapturingDynamicVBO& buffer = m_Device.buffer;
    // A tangent brings the normal: position, normal, colour, uv, tangent (52 bytes).
    EXPECT_NE(buffer.mask & (1u << kShaderChannelNormal), 0u);
    float normal[3];
    float tangent[4];
    // Reads vertex 1, which starts at byte 52. The normal is at 12, colour at 24, uv at 28 and
    // tangent at 36; its 16 bytes end the vertex at 52.
    std::memcpy(normal, buffer.vertexBytes.data() + 52 + 12, sizeof(normal));
    std::memcpy(tangent, buffer.vertexBytes.data() + 52 + 36, sizeof(tangent));
    EXPECT_EQ(normal[2], -1.0f);
    EXPECT_EQ(tangent[0], 1.0f);
    // With the bitangent taken as cross(normal, tangent) * w, the cross product is (0, -1, 0) and
    // w = -1 turns it to (0, 1, 0), the direction in which v grows on the quad.
    EXPECT_EQ(tangent[3], -1.0f);
}

TEST_F(SpriteRendererTest, RunsOfSpritesAreCutAt2048Indices)
{
    Sprite& thousand = MakeSprite(1000);
    Sprite& huge = MakeSprite(3000);
    SpriteRenderer& a = MakeRenderer("a", &thousand);
    SpriteRenderer& b = MakeRenderer("b", &thousand);
    SpriteRenderer& c = MakeRenderer("c", &thousand);
    SpriteRenderer& alone = MakeRenderer("alone", &huge);
    SpriteRenderer& empty = MakeRenderer("empty", nullptr);

    // Two sprites make 2000 indices and fit under 2048; the third would make 3000, so it starts a
    // second batch. The first has 2 * 4 = 8 vertices.
    auto batches = RenderBatchOf({&a, &b, &c});
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].indices, 2000u);
    EXPECT_EQ(batches[0].vertices, 8u);
    EXPECT_EQ(batches[0].sprites, 2);
    EXPECT_EQ(batches[1].indices, 1000u);
    EXPECT_EQ(batches[1].sprites, 1);

    // A sprite too large for any run goes alone; one without a sprite is skipped.
    batches = RenderBatchOf({&empty, &a, &alone, &empty, &b});
    // The order of the list is kept: a and b would fit together with 2000 indices, but the large
    // sprite stands between them and splits them into separate batches.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].indices, 1000u);
    EXPECT_EQ(batches[1].indices, 3000u);
    EXPECT_EQ(batches[1].sprites, 1);
    EXPECT_EQ(batches[2].indices, 1000u);
    EXPECT_EQ(batches[2].sprites, 1);
    // A list with nothing to draw must not open a batch at all.
    EXPECT_TRUE(RenderBatchOf({&empty, &empty}).empty());
    // A fence follows every batch, so a sprite drawn waits for it before it goes.
    EXPECT_EQ(m_Device.fencesInserted, 5u);
}

TEST_F(SpriteRendererTest, EachBatchedSpriteGetsItsOwnGeometryAndTint)
{
    Sprite& quad = MakeSprite(6);
    // Has the quad's 4 vertices but 3 indices, so the two sprites differ in index count and in the
    // address of their vertices.
    Sprite& triangle = MakeSprite(3);
    SpriteRenderer& white = MakeRenderer("white", &quad);
    SpriteRenderer& whiteToo = MakeRenderer("whiteToo", &quad);
    SpriteRenderer& redTriangle = MakeRenderer("redTriangle", &triangle);
    SpriteRenderer& redQuad = MakeRenderer("redQuad", &quad);
    SpriteRenderer& halfQuad = MakeRenderer("halfQuad", &quad);
    SpriteRenderer& none = MakeRenderer("none", nullptr);
    // Made by hand and kept out of m_Objects, because the test destroys it. Its renderer keeps an
    // ID that no longer leads to a sprite and must be skipped like one that had none.
    Sprite* gone = CreateObjectOfType<Sprite>();
    gone->GetRenderData().vertices = {{{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}};
    gone->GetRenderData().indices = {0, 1, 2};
    SpriteRenderer& destroyed = MakeRenderer("destroyed", gone);
    DestroySingleObject(gone);
    redTriangle.SetColor(ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    redQuad.SetColor(ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
    halfQuad.SetColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    // Shared sprites and tints, a change of either, and renderers without a sprite in between.
    const std::vector<SpriteRenderer*> renderers{&white,   &whiteToo, &redTriangle, &none,
                                                 &redQuad, &destroyed, &halfQuad,   &whiteToo};
    for (const int colorSpace : {kGammaColorSpace, kLinearColorSpace})
    {
        SCOPED_TRACE(colorSpace);
        const ActiveColorSpaceQuery saved = GetActiveColorSpaceQuery();
        SetActiveColorSpaceQuery(colorSpace == kLinearColorSpace ? +[] { return kLinearColorSpace; } : nullptr);
        const auto batches = RenderBatchOf(renderers);
        std::vector<SpriteRecordingDevice::Drawn> expected;
        // Built while the tested colour space is still active, since GetPackedVertexColor depends
        // on it. Restoring the query before this loop would give gamma colours for the linear
        // case.
        for (SpriteRenderer* renderer : renderers)
            if (const Sprite* sprite = renderer->GetSprite())
            {
                const SpriteRenderData& data = sprite->GetRenderData();
                expected.push_back({data.vertices.data(), static_cast<int32_t>(data.vertices.size()),
                                    static_cast<int32_t>(data.indices.size()), renderer->GetPackedVertexColor()});
            }
        SetActiveColorSpaceQuery(saved);

        ASSERT_EQ(batches.size(), 1u);
        // Six of the eight entries have a sprite: 6 + 6 + 3 + 6 + 6 + 6 = 33 indices and 6 * 4 =
        // 24 vertices. That is far below 2048, so changes of sprite or tint must not cut the run.
        EXPECT_EQ(batches[0].indices, 33u);
        EXPECT_EQ(batches[0].vertices, 24u);
        ASSERT_EQ(m_Device.drawn.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            // The comparison goes in list order, so a sprite or tint carried over from the entry
            // before shows up at its own index.
            EXPECT_EQ(m_Device.drawn[i].vertices, expected[i].vertices);
            EXPECT_EQ(m_Device.drawn[i].vertexCount, expected[i].vertexCount);
            EXPECT_EQ(m_Device.drawn[i].indexCount, expected[i].indexCount);
            EXPECT_EQ(m_Device.drawn[i].color, expected[i].color);
        }
    }
}

TEST_F(SpriteRendererTest, ADestroyedSpriteLeavesTheRendererWithoutOne)
{
    // Not added to m_Objects, because the test destroys it before TearDown runs.
    Sprite* sprite = CreateObjectOfType<Sprite>();
    sprite->GetRenderData().vertices = {{{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}};
    sprite->GetRenderData().indices = {0, 1, 2};
    SpriteRenderer& renderer = MakeRenderer("sprite", sprite);
    ASSERT_EQ(renderer.GetSprite(), sprite);
    DestroySingleObject(sprite);
    // The renderer must come back with null for the dead ID, not with the old pointer; Render
    // below relies on that to draw nothing.
    EXPECT_EQ(renderer.GetSprite(), nullptr);
    EXPECT_TRUE(renderer.IsBoundsDirty());
    renderer.Render(0, PositionColourUv());
    EXPECT_EQ(m_Device.buffer.draws, 0);
}

TEST_F(SpriteRendererTest, WithoutASpriteNothingIsDrawn)
{
    SpriteRenderer& renderer = MakeRenderer("sprite", nullptr);
    renderer.Render(0, PositionColourUv());
    EXPECT_EQ(m_Device.buffer.draws, 0);
}
}
