/*
 * Turns a text and its style into a mesh that is ready to draw, and keeps the result for later
 * requests with the same inputs. Get normalises the inputs, searches gCache and, on a miss, has
 * Generate run a TextLayout and copy its quads, indices, rectangle and cursors into a new
 * generator. The cache owns its generators: GarbageCollect deletes those whose last-used frame is
 * old and Flush empties it, so a pointer from Get dangles once its generator goes. GetTextOffset
 * and GetCursorPosition place the finished layout in a rectangle, while Render hands the mesh to
 * DrawMeshRaw and renews the last-used frame.
 */
#include "Runtime/text/TextMeshGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextLayout.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace text_mesh_generator
{
// Generators in creation order.
std::vector<TextMeshGenerator*> gCache;
// The built-in font, found again only when the one found before is gone.
PPtr<Font> gBuiltinFont;

constexpr int32_t kUnusedFramesBeforeRelease = 6;
constexpr uint32_t kTextChannels = kVertexPositionMask | kVertexColorMask | kVertexTexCoord0Mask;
// Three position floats, four colour bytes and two uv floats: 12 + 4 + 8 = 24. It has to change
// together with kTextChannels, since DrawMeshRaw copies this many bytes per vertex.
constexpr uint32_t kTextVertexStride = 24;
constexpr uint32_t kMeshHideFlags = 13;

int32_t CurrentFrame()
{
    const TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetUpdateCount() : 0;
}

Font* BuiltinFont()
{
    if (Font* font = gBuiltinFont.Get())
        return font;
    const BuiltinFontLookup lookup = GetBuiltinFontLookup();
    // A lookup that is missing or finds nothing stores a null pointer, so the next call tries
    // again.
    Font* font = lookup != nullptr ? lookup("Arial.ttf") : nullptr;
    gBuiltinFont = PPtr<Font>(font);
    return font;
}

// Alignment 3 is the anchor's own column; with the wildcard anchor there is none: left.
int32_t ResolveAlignment(int32_t anchor, int32_t alignment)
{
    if (alignment != 3)
        return alignment;
    // Anchors run row by row, three to a row: anchor 5 gives 5 % 3 = 2, right.
    return anchor >= 0 && anchor <= 8 ? anchor % 3 : 0;
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}
}

TextMeshGenerator* TextMeshGenerator::Get(const UTF16String& text, Font* font, int32_t anchor, int32_t alignment,
                                          bool richText, bool vaderCorrect, ColorRGBA32 color, int32_t fontSize,
                                          float wordWrapWidth, float tabSize, float lineSpacing, int32_t fontStyle)
{
    using namespace text_mesh_generator;
    if (font == nullptr)
        font = BuiltinFont();
    if (font == nullptr)
        return nullptr;
    // A wrap width, tab size or line spacing that is not a finite number compares equal to no cached
    // one (a new generator on every request) and lays the lines out at NaN: it counts as the
    // setting's plain value instead, no wrapping, 4 spaces and single spacing.
    if (!std::isfinite(wordWrapWidth))
        wordWrapWidth = 0.0f;
    if (!std::isfinite(tabSize))
        tabSize = 4.0f;
    if (!std::isfinite(lineSpacing))
        lineSpacing = 1.0f;
    const bool dynamic = font->IsDynamic();
    // Size and style count only for dynamic fonts; for the others both are keyed as 0, so requests
    // that differ only in them share one generator.
    const int32_t keySize = dynamic ? fontSize : 0;
    const int32_t keyStyle = dynamic ? fontStyle : 0;
    // Resolved before the search, so that anchor 4 with alignment 3 finds the generator made for
    // anchor 4 with alignment 1.
    alignment = ResolveAlignment(anchor, alignment);
    const InstanceID fontID = font->GetInstanceID();

    for (TextMeshGenerator* generator : gCache)
    {
        if (generator->m_Font != fontID)
            continue;
        if (anchor != 9 && (generator->m_Anchor != anchor || generator->m_Alignment != alignment))
            continue;
        if (generator->m_WordWrapWidth != wordWrapWidth || generator->m_TabSize != tabSize ||
            generator->m_LineSpacing != lineSpacing)
            continue;
        if (generator->m_FontSize != keySize || generator->m_FontStyle != keyStyle ||
            generator->m_RichText != richText || generator->m_VaderCorrect != vaderCorrect ||
            !(generator->m_Color == color))
            continue;
        // The text comes last because it is the one comparison whose cost grows with its length.
        if (!generator->m_Text.Equals(text))
            continue;
        generator->m_LastUsedFrame = CurrentFrame();
        return generator;
    }

    // Reached only on a miss, so a repeated request that hits the cache does not log again.
    if (!dynamic && (fontSize != 0 || fontStyle != 0))
        LogMessage("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0, kLogModeWarning,
                   0, 0);
    TextMeshGenerator* generator = new TextMeshGenerator();
    generator->m_WordWrapWidth = wordWrapWidth;
    // The wildcard itself is never stored: the new generator becomes an upper-left one, which
    // later anchor 0 requests with the same alignment can match.
    generator->m_Anchor = anchor == 9 ? 0 : anchor;
    generator->m_Alignment = alignment;
    generator->m_LineSpacing = lineSpacing;
    generator->m_TabSize = tabSize;
    generator->m_RichText = richText;
    generator->m_Font = fontID;
    generator->m_FontSize = keySize;
    generator->m_FontStyle = keyStyle;
    generator->m_Color = color;
    generator->m_VaderCorrect = vaderCorrect;
    // A deep copy, so the key outlives a caller's string that only borrows its characters.
    generator->m_Text.Assign(text);
    // A rebuilt glyph texture flushes the cache in here; this generator is not in it yet.
    generator->Generate(*font);
    gCache.push_back(generator);
    return generator;
}

void TextMeshGenerator::Generate(Font& font)
{
    using namespace text_mesh_generator;
    // Sized for the layout's worst case: a text of 3 characters gets 4 x (3 + 1) = 16 vertices.
    // The array is not trimmed afterwards, so the mesh receives them all and the index lists alone
    // decide what is drawn.
    std::vector<UIVertex> vertices(4 * (static_cast<size_t>(m_Text.Length()) + 1), UIVertex{});
    TextLayoutSettings settings;
    settings.font = &font;
    settings.color = m_Color;
    settings.size = m_FontSize;
    settings.fontStyle = m_FontStyle;
    settings.maxWidth = m_WordWrapWidth;
    settings.maxHeight = FLT_MAX;
    settings.richText = m_RichText;
    settings.alignment = m_Alignment;
    settings.tabSize = SaturatingInt32(m_TabSize);
    settings.lineSpacing = m_LineSpacing;
    settings.vaderCorrect = m_VaderCorrect;
    TextLayout layout(m_Text, settings, vertices);
    // Prepare must run first, since it readies the glyphs, tab width and line height for Layout.
    // Both results are ignored because they only report whether the text fits the maximum height,
    // here FLT_MAX.
    layout.Prepare();
    layout.Layout();
    m_TextRect = layout.GetTextRect();

    Mesh* mesh = m_Mesh.Get();
    if (mesh != nullptr)
        mesh->Clear(true);
    else
    {
        mesh = CreateObjectOfType<Mesh>();
        mesh->Reset();
        mesh->AwakeFromLoad(kAwakeInstantiated);
        mesh->SetHideFlags(kMeshHideFlags);
        mesh->SetBufferFlag(true);
        m_Mesh = PPtr<Mesh>(mesh);
    }
    // One interleaved stream of position, colour and uv0: the 24-byte vertex DrawMeshRaw copies.
    const uint32_t vertexCount = static_cast<uint32_t>(vertices.size());
    mesh->ResizeVertices(vertexCount, kTextChannels, kSingleStreamLayout, kDefaultChannelsLayout);
    mesh->SetColorsInDeviceOrder(kDeviceVertexColorsSwapped);
    const VertexData& data = mesh->GetVertexData();
    StrideIterator<Vector3f> position = data.GetChannelBegin<Vector3f>(kVertexChannelPosition);
    StrideIterator<ColorRGBA32> color = data.GetChannelBegin<ColorRGBA32>(kVertexChannelColor);
    StrideIterator<Vector2f> uv = data.GetChannelBegin<Vector2f>(kVertexChannelTexCoord0);
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const UIVertex& vertex = vertices[i];
        position[i] = Vector3f(vertex.position.x, vertex.position.y, vertex.position.z);
        color[i] = ColorRGBA32(vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a);
        uv[i] = Vector2f{vertex.uv0.x, vertex.uv0.y};
    }
    mesh->SetSubMeshCount(static_cast<uint32_t>(layout.GetMaterialCount()), false);
    // One submesh per material; an empty index list is skipped but keeps its number, so submesh
    // and material indices stay equal.
    for (int material = 0; material < layout.GetMaterialCount(); ++material)
    {
        const std::vector<uint16_t>& indices = layout.GetIndices(material);
        if (!indices.empty())
            mesh->SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(material),
                             kPrimitiveTriangles, kIndices16Bit | kIndicesNoBounds);
    }
    // The box is flat and follows the text rectangle: x -50, width 100, y 0 and height 20 give
    // centre (0, 10) and extents (50, 10).
    AABB bounds;
    bounds.center = Vector3f(m_TextRect.x + m_TextRect.width * 0.5f, m_TextRect.y + m_TextRect.height * 0.5f, 0.0f);
    bounds.extents = Vector3f(m_TextRect.width * 0.5f, m_TextRect.height * 0.5f, 0.0f);
    mesh->SetBounds(bounds);
    mesh->SetChannelsDirty(mesh->GetAvailableChannels(), true);
    m_CursorPositions = layout.GetCursorPositions();
}

// The generator owns its mesh, but that object may already be gone; the PPtr then resolves to null
// and there is nothing to destroy.
TextMeshGenerator::~TextMeshGenerator()
{
    if (Mesh* mesh = m_Mesh.Get())
        DestroySingleObject(mesh);
}

void TextMeshGenerator::GarbageCollect()
{
    using namespace text_mesh_generator;
    const int32_t frame = CurrentFrame();
    // Walks backwards so that erasing an entry shifts only those already visited.
    for (size_t i = gCache.size(); i-- > 0;)
    {
        // A generator last used in frame 10 survives frame 15 and goes in frame 16.
        if (frame - gCache[i]->m_LastUsedFrame < kUnusedFramesBeforeRelease)
            continue;
        delete gCache[i];
        gCache.erase(gCache.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TextMeshGenerator::Flush()
{
    using namespace text_mesh_generator;
    // Emptied first: destroying a mesh must not find a half-destroyed cache.
    std::vector<TextMeshGenerator*> generators;
    generators.swap(gCache);
    for (size_t i = generators.size(); i-- > 0;)
        delete generators[i];
}

size_t TextMeshGenerator::GetCacheSize()
{
    return text_mesh_generator::gCache.size();
}

Vector2f TextMeshGenerator::GetTextOffset(const Rectf& rect) const
{
    if (m_Anchor < 0 || m_Anchor > 8)
        return Vector2f{0.0f, 0.0f};
    // The text's width is not needed, since x = 0 is already its anchor point; the height is,
    // because y = 0 is its top.
    const float height = m_TextRect.height;
    float x = rect.x;
    switch (m_Anchor % 3)
    {
    case 1:
        x = rect.x + rect.width / 2.0f;
        break;
    case 2:
        x = rect.x + rect.width;
        break;
    default:
        break;
    }
    float y = rect.y;
    switch (m_Anchor / 3)
    {
    case 1:
        // For a rectangle at y 10 of height 100 and a text 20 high, the middle row gives (10 + 110
        // - 20) / 2 = 50 and the bottom row 110 - 20 = 90.
        y = (rect.y + (rect.y + rect.height) - height) / 2.0f;
        break;
    case 2:
        y = rect.y + rect.height - height;
        break;
    default:
        break;
    }
    if (m_VaderCorrect)
    {
        x = text_mesh_generator::RoundHalfUp(x);
        y = text_mesh_generator::RoundHalfUp(y);
    }
    return Vector2f{x, y};
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rect, int32_t index) const
{
    const Vector2f offset = GetTextOffset(rect);
    if (m_CursorPositions.empty())
        return offset;
    const int32_t last = static_cast<int32_t>(m_CursorPositions.size()) - 1;
    // A layout places at most kMaxLaidOutCharacters characters, so the cursor behind the last one
    // sits at exactly that index and a longer text is cut off there.
    index = std::clamp(index, 0, std::min(last, kMaxLaidOutCharacters));
    const Vector2f& cursor = m_CursorPositions[static_cast<size_t>(index)];
    return Vector2f{cursor.x + offset.x, cursor.y + offset.y};
}

void TextMeshGenerator::Render(const ChannelBindings& channels)
{
    using namespace text_mesh_generator;
    if (const Mesh* mesh = m_Mesh.Get())
        DrawMeshRaw(*mesh, channels, kTextChannels, kTextVertexStride);
    m_LastUsedFrame = CurrentFrame();
}

Mesh* TextMeshGenerator::GetMesh() const
{
    return m_Mesh.Get();
}

bool TextMeshGenerator::HasGeometry() const
{
    const Mesh* mesh = m_Mesh.Get();
    // Even an empty text has the four spare vertices, so it is the index count that tells whether
    // anything would be drawn.
    return mesh != nullptr && mesh->GetVertexCount() != 0 && mesh->GetTotalIndexCount() != 0;
}

void DrawMeshRaw(const Mesh& mesh, const ChannelBindings& channels, uint32_t channelMask, uint32_t stride)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    const uint32_t indexCount = mesh.GetTotalIndexCount();
    const uint8_t* vertexData = mesh.GetVertexData().GetDataPtr();
    if (vertexData == nullptr)
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(channelMask, vertexCount, indexCount, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices))
        return;
    // The bytes go over unconverted, so the mesh must hold a single interleaved stream that
    // matches channelMask and stride; 16 text vertices are 384 bytes.
    std::memcpy(vertices, vertexData, static_cast<size_t>(vertexCount) * stride);
    // The indices of all submeshes are copied as one run and drawn in one call, so they share the
    // current material.
    if (indexCount != 0)
        std::memcpy(indices, mesh.GetIndexBuffer().data(), static_cast<size_t>(indexCount) * sizeof(uint16_t));
    // The chunk is handed back with the counts written before it is drawn.
    vbo.ReleaseChunk(vertexCount, indexCount);
    vbo.DrawChunk(channels);
}
