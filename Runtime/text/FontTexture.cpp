// The dynamic font's glyph texture: requests render the glyphs a text needs and pack them; a
// full texture is rebuilt with the glyphs in use, then grown; a rebuild tells the texts that
// used the old glyph rectangles to lay themselves out again.
#include "Runtime/text/Font.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/textures/Texture2D.h"

namespace font_texture
{
// Above this the glyphs of one font would not fit any device this engine runs on anyway.
constexpr int32_t kLargestFontTexture = 4096;

// Nested rebuilds (a text mesh laid out again rebuilds another font) notify scripts once, from
// the outermost.
int gRebuildDepth = 0;

// Bytes of the temporary allocator, freed on every way out.
class TemporaryBytes
{
public:
    // A zero size still allocates one byte, so callers with an empty glyph need no special case.
    explicit TemporaryBytes(size_t size)
        : m_Data(static_cast<uint8_t*>(AllocateWithLabel(std::max<size_t>(size, 1), 16, kMemTempAlloc, 0, __FILE__,
                                                         __LINE__)))
    {
    }
    ~TemporaryBytes() { FreeWithLabel(m_Data, kMemTempAlloc); }
    // Copying is off because two owners would free the same block.
    TemporaryBytes(const TemporaryBytes&) = delete;
    TemporaryBytes& operator=(const TemporaryBytes&) = delete;

    uint8_t* Data() const { return m_Data; }

private:
    uint8_t* m_Data;
};

// The byte count handed over is width * height, so the rows must be tightly packed. A bitmap with
// a wider pitch has to be compacted first, as AddCharacterToTexture does.
void WriteThroughDevice(Texture2D& texture, const uint8_t* pixels, int32_t x, int32_t y, int32_t width,
                        int32_t height)
{
    // Without a device the texture has nothing on it to write to.
    if (!IsGfxDeviceCreated())
        return;
    GetGfxDevice().UploadTextureSubData2D(texture.GetTextureID(), pixels, width * height, 0, x, y, width, height,
                                          kTexFormatAlpha8, texture.GetDeviceColorSpace());
}

// Changes only the texture's own pixels; ApplyRebuildingMipmaps has to follow. ClearTexture calls
// it at once, CacheFontForText once after its last glyph.
void WriteThroughPixelCopy(Texture2D& texture, const uint8_t* pixels, int32_t x, int32_t y, int32_t width,
                           int32_t height)
{
    ImageView image;
    if (!texture.GetWritableImageView(image))
        return;
    // The source view's pitch is width, so packed rows are required here too. The cast is needed
    // because the view takes a mutable pointer, although it only serves as the source.
    image.GetSubView(x, y, width, height)
        .BlitImage(ImageView(width, height, width, kTexFormatAlpha8, const_cast<uint8_t*>(pixels)));
}
}

// Blanks the whole texture by the same route the glyphs take, so that no pixels of a former layout
// remain in the padding and spacing around new glyphs.
void Font::ClearTexture(Texture2D& texture, bool throughPixelCopy)
{
    using namespace font_texture;
    const int32_t width = texture.GetDataWidth();
    const int32_t height = texture.GetDataHeight();
    TemporaryBytes zeros(static_cast<size_t>(width) * height);
    std::memset(zeros.Data(), 0, static_cast<size_t>(width) * height);
    if (throughPixelCopy)
    {
        WriteThroughPixelCopy(texture, zeros.Data(), 0, 0, width, height);
        texture.ApplyRebuildingMipmaps();
    }
    else
        WriteThroughDevice(texture, zeros.Data(), 0, 0, width, height);
}

// Forgets the cached glyphs, makes the texture match the packer's size, blanks it and restarts
// packing. The glyph records must go, because their rectangles mean nothing once packing restarts.
// After false they are already gone, so the caller cannot go on with the old ones. A font that is
// not dynamic has nothing to reset and reports success.
bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    ResetCachedCharacters();

    const int32_t limit = std::min(GetDeviceCapabilities().maxTextureSize, font_texture::kLargestFontTexture);
    const uint32_t side = static_cast<uint32_t>(std::max(limit, 1));
    // This check ends the growth. With a limit of 4096, a 256 x 256 texture can double one side at
    // a time up to 4096 x 4096; the next step asks for 4096 x 8192 and is refused.
    if (m_Packer.TextureWidth() > side || m_Packer.TextureHeight() > side)
    {
        LogError("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                 "single texture. Try using less text or a smaller font size.",
                 GetInstanceID());
        // Bring the packer back within the limit, so that a later call passes this check instead
        // of failing on the size again.
        m_Packer.SetTextureSize(side, side);
        return false;
    }

    Texture2D* texture = DereferencePPtr<Texture2D>(m_Texture.GetInstanceID());
    if (texture == nullptr)
        return false;
    m_TextureThroughPixelCopy = GetDeviceCapabilities().textureUploadFlag;
    if (m_TextureThroughPixelCopy)
        texture->SetIsReadable(true);
    else
        texture->SetIsUnreloadable(true);

    const int32_t width = static_cast<int32_t>(m_Packer.TextureWidth());
    const int32_t height = static_cast<int32_t>(m_Packer.TextureHeight());
    // A texture that is uploaded and already has the right size is kept and only cleared.
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height || !texture->IsUploaded())
    {
        if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1))
            return false;
        texture->ApplyRebuildingMipmaps();
    }
    ClearTexture(*texture, m_TextureThroughPixelCopy);
    m_Packer.ResetForTexture(m_FontSize);
    return true;
}

// Changes the packer's size only. ResetCachedTexture must follow, to resize the texture and empty
// the packing cell.
void Font::GrowTexture(int32_t largestSize)
{
    m_Packer.GrowTexture(largestSize);
}

// Renders one glyph, finds room for it, writes its pixels and records where it lies. On false
// nothing is recorded, and CacheFontForText rebuilds and starts over. There is no check for
// duplicates here; the caller looks in the cache first.
bool Font::AddCharacterToTexture(uint32_t character, int32_t size, int32_t style)
{
    using namespace font_texture;
    Texture2D* texture = DereferencePPtr<Texture2D>(m_Texture.GetInstanceID());
    if (texture == nullptr)
        return false;

    GlyphBitmap glyph;
    // The font's default style bits are added for rendering only. The record made below keeps the
    // style as requested, because lookups pass that one.
    if (!GetCharacterBitmap(character, size, style | static_cast<int32_t>(m_DefaultStyle), glyph) &&
        glyph.width * glyph.rows != 0)
        glyph = GlyphBitmap(); // nothing renders it: an empty glyph
    int32_t width = glyph.width;
    int32_t rows = glyph.rows;
    const bool hasPixels = glyph.pixels != nullptr && width * rows != 0;

    // Wide glyphs are stored rotated, so that the packed rectangles stand upright.
    const bool flipped = rows < width;
    TemporaryBytes stored(hasPixels ? static_cast<size_t>(width) * rows : 0);
    const uint8_t* pixels = glyph.pixels;
    if (hasPixels && flipped)
    {
        // The last source column becomes the first stored row, read from the last source row up. A
        // glyph 3 wide and 2 high with pitch 3 is stored 2 wide and 3 high, taking source bytes 5,
        // 2, 4, 1, 3, 0.
        for (int32_t r = 0; r < width; ++r)
            for (int32_t k = 0; k < rows; ++k)
                stored.Data()[r * rows + k] = glyph.pixels[(rows - 1 - k) * glyph.pitch + (width - 1 - r)];
        std::swap(width, rows);
        pixels = stored.Data();
    }
    else if (hasPixels && width < glyph.pitch)
    {
        // Leave out the bytes between width and pitch, since both write routes expect packed rows.
        for (int32_t r = 0; r < rows; ++r)
            std::memcpy(stored.Data() + r * width, glyph.pixels + r * glyph.pitch, width);
        pixels = stored.Data();
    }
    else if (flipped)
        std::swap(width, rows);

    const int32_t padding = m_CharacterPadding;
    Rectf vert = glyph.vert;
    // The height is taken to run negative from y, so this widens the quad on all sides. With
    // padding 1, y 10 and height -8 become 11 and -10: the edges move from 10 and 2 to 11 and 1.
    vert.x -= padding;
    vert.y += padding;
    vert.width += 2 * padding;
    vert.height -= 2 * padding;

    int32_t textureX = 0;
    int32_t textureY = 0;
    // Spacing is reserved but never drawn. A stored glyph of 10 x 14 with padding 1 and spacing 1
    // takes 13 x 17, its pixels start one in from the corner, and its uv covers 12 x 16.
    if (!m_Packer.Place(width + m_CharacterSpacing + 2 * padding, rows + m_CharacterSpacing + 2 * padding, textureX,
                        textureY))
        return false;

    if (hasPixels)
    {
        if (m_TextureThroughPixelCopy)
            WriteThroughPixelCopy(*texture, pixels, textureX + padding, textureY + padding, width, rows);
        else
            WriteThroughDevice(*texture, pixels, textureX + padding, textureY + padding, width, rows);
    }

    const float textureWidth = static_cast<float>(m_Packer.TextureWidth());
    const float textureHeight = static_cast<float>(m_Packer.TextureHeight());
    CharacterInfo info;
    info.index = character - static_cast<uint32_t>(m_AsciiStartOffset);
    // The uv starts at the far y edge and has a negative height, like vert. For that 10 x 14 glyph
    // at (0, 0) of a 256 x 256 texture, y is 16/256 and the height -16/256.
    info.uv = Rectf{textureX / textureWidth, (textureY + rows + 2 * padding) / textureHeight,
                    (width + 2 * padding) / textureWidth, -(rows + 2 * padding) / textureHeight};
    info.vert = vert;
    info.width = glyph.advance;
    // Size 0 stands for the font's own size; CacheFontForText turns it back into m_FontSize when
    // it adds the glyph again.
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetFontFrame();
    info.flipped = flipped;
    AddCharacterInfo(info);
    return true;
}

// Returns the text followed by the glyphs used this frame. Size and style are -1 for the text's
// own characters, whose format comes from the format stack. For "ab" and a glyph c in use with
// size 0 and style 1, the result is "abc" with sizes -1, -1, 0 and styles -1, -1, 1. It must run
// before ResetCachedTexture, which clears the records it reads.
std::vector<uint16_t> Font::AddCharactersUsedThisFrame(const uint16_t* chars, int32_t length,
                                                       std::vector<int32_t>& sizes,
                                                       std::vector<int32_t>& styles) const
{
    std::vector<uint16_t> text(chars, chars + length);
    sizes.assign(length, -1);
    styles.assign(length, -1);
    const uint32_t frame = GetFontFrame();
    for (const CharacterInfo& info : m_CharacterRects)
    {
        if (info.lastUsedFrame != frame)
            continue;
        // Back from the stored index to the character it was asked for.
        text.push_back(static_cast<uint16_t>(info.index + static_cast<uint32_t>(m_AsciiStartOffset)));
        sizes.push_back(info.size);
        styles.push_back(info.style);
    }
    return text;
}

// Gives each renderable character of the text a glyph in the texture. A pass that runs out of room
// is thrown away, and the next one starts from the first character, because the reset has dropped
// every glyph.
bool Font::CacheFontForText(const uint16_t* chars, int32_t length, int32_t size, int32_t style,
                            const TextFormatChanges& changes)
{
    if (!IsDynamic())
        return true;
    if (DereferencePPtr<Texture2D>(m_Texture.GetInstanceID()) == nullptr && !ResetCachedTexture())
        return false;

    const uint16_t* text = chars;
    int32_t textLength = length;
    std::vector<uint16_t> withGlyphsInUse;
    std::vector<int32_t> sizes;
    std::vector<int32_t> styles;
    bool rebuilt = false;
    bool glyphAdded = false;
    int32_t largestSize = 0;
    for (;;)
    {
        FormatStack formats(ColorRGBA32(255, 255, 255, 255), size, style);
        int32_t p = 0;
        size_t changeIndex = 0;
        bool complete = true;
        while (p < textLength)
        {
            // A format change also skips its own characters: with start 2 and length 3, drawing
            // resumes at 5. The loop handles changes that follow each other directly.
            while (changeIndex < changes.size() && p >= changes[changeIndex].start)
            {
                formats.PushFormat(changes[changeIndex]);
                p += changes[changeIndex].length;
                ++changeIndex;
            }
            if (p >= textLength)
                break;
            int32_t characterSize = formats.Top().size;
            int32_t characterStyle = formats.Top().style;
            // The arrays are filled only by the rebuild, so rebuilt has to be tested before they
            // are indexed.
            if (rebuilt && sizes[p] != -1)
            {
                characterSize = sizes[p];
                characterStyle = styles[p];
            }
            if (characterSize == 0)
                characterSize = m_FontSize;
            largestSize = std::max(largestSize, characterSize);
            const uint16_t character = text[p];
            if (!IsRenderableCharacter(character) || HasCachedCharacter(character, characterSize, characterStyle))
            {
                ++p;
                continue;
            }
            if (!AddCharacterToTexture(character, characterSize, characterStyle))
            {
                complete = false;
                break;
            }
            glyphAdded = true;
            ++p;
        }
        if (complete)
            break;
        // Full: first again at this size with only the glyphs in use, then on a larger texture.
        if (!rebuilt)
        {
            withGlyphsInUse = AddCharactersUsedThisFrame(text, textLength, sizes, styles);
            text = withGlyphsInUse.data();
            textLength = static_cast<int32_t>(withGlyphsInUse.size());
            rebuilt = true;
        }
        else
            GrowTexture(largestSize);
        // Growth cannot go on forever: once a side passes the limit, this fails and ends the loop.
        if (!ResetCachedTexture())
            return false;
    }

    if (m_TextureThroughPixelCopy && glyphAdded)
    {
        if (Texture2D* texture = DereferencePPtr<Texture2D>(m_Texture.GetInstanceID()))
            texture->ApplyRebuildingMipmaps();
    }
    if (rebuilt)
    {
        // Laying the meshes out again can come back into this function. The outer call raises the
        // depth to 1, a nested one to 2 and back to 1, so the nested one stays silent.
        ++font_texture::gRebuildDepth;
        TextMeshGenerator::Flush();
        RefreshAllTextMeshes();
        --font_texture::gRebuildDepth;
        if (font_texture::gRebuildDepth == 0)
            InvokeTextureRebuiltCallback();
    }
    return true;
}

void Font::InvokeTextureRebuiltCallback()
{
    ScriptObject* object = GetCachedScriptingObject();
    const ScriptingManager* scripting = GetScriptingManagerIfExists();
    if (object == nullptr || scripting == nullptr)
        return;
    const ScriptingMethodHandle& method = scripting->GetCommonClasses().fontInvokeTextureRebuilt;
    if (method.IsEmpty())
        return;
    // The instance ID ties an exception thrown by the script to this font.
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = object;
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}
