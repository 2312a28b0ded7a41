// The drawing and measuring of GUI styles: state choice, background, placement of image and
// text, clipping, sizes, the default font.
#include <algorithm>
#include <cmath>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/imgui/gui/GUIContentRects.h"
#include "Runtime/imgui/gui/GUIMaterials.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/settings/BuiltinResourceManager.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

namespace gui_style_draw
{
// The numbers m_ImagePosition is compared with. Other values fall to the default branches, which
// give the content no size.
enum ImagePosition : int32_t
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

constexpr float kTabSize = 16.0f;
// CalcMinMaxWidth lets word-wrapped text shrink to this width, or to its own full width when that
// is smaller.
constexpr float kMinimumWrappedWidth = 32.0f;

// The default GUI font and the built-in one, by instance id (0: not set or not found yet).
InstanceID gDefaultFont = 0;
InstanceID gBuiltinFont = 0;

// Halves go up on both sides of zero, unlike std::round: 2.5 gives 3 and -2.5 gives -2. Edges
// therefore round the same way wherever they lie.
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Nothing is clamped: a rect 10 wide with 8 of padding on each side comes out -6 wide, so code
// using the result must cope with negative sizes.
Rectf Padded(const GUIStyle& style, const Rectf& r)
{
    const RectOffset& padding = style.m_Padding;
    return Rectf{r.x + padding.m_Left, r.y + padding.m_Top, r.width - padding.GetHorizontal(),
                 r.height - padding.GetVertical()};
}

// Left and top edges are inside, right and bottom are not, so a point on the border of two
// touching rects belongs to one of them: x 0 with width 10 holds 0 but not 10.
bool Contains(const Rectf& rect, Vector2f point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// Only the id is kept, so a font that has since been destroyed is looked up again. A failed lookup
// stores 0, and the next call retries.
Font* BuiltinFont()
{
    if (Font* font = DereferencePPtr<Font>(gBuiltinFont))
        return font;
    const BuiltinFontLookup lookup = GetBuiltinFontLookup();
    Font* font = lookup != nullptr ? lookup("Arial.ttf") : nullptr;
    gBuiltinFont = font != nullptr ? font->GetInstanceID() : 0;
    return font;
}

// A state may be chosen when its background is a live texture.
bool Usable(const GUIStyleState* state)
{
    return state != nullptr && state->m_Background.Get() != nullptr;
}

// Picks the look by letting later checks overwrite earlier ones: hover, then focus, then pressed.
// A state without a live background is passed over, so a style needs to fill in only the states it
// wants to show.
const GUIStyleState& StateForDraw(GUIStyle& style, bool hover, bool active, bool on, bool focus)
{
    const bool enabled = GetGUIState().enabled != 0;
    GUIStyleState& normal = on ? style.m_OnNormal : style.m_Normal;
    GUIStyleState& hovered = on ? style.m_OnHover : style.m_Hover;
    GUIStyleState& focused = on ? style.m_OnFocused : style.m_Focused;
    GUIStyleState& pressed = on ? style.m_OnActive : style.m_Active;
    const GUIStyleState* chosen = nullptr;
    if (hover && Usable(&hovered))
        chosen = &hovered;
    // A focused control without a focused background shows the hover state, even when the mouse is
    // elsewhere.
    if (focus)
    {
        if (Usable(&focused))
            chosen = &focused;
        else if (Usable(&hovered))
            chosen = &hovered;
    }
    // Pressed also needs hover, so dragging off a held button takes its pressed look away.
    if (active && hover && Usable(&pressed))
        chosen = &pressed;
    if (!on)
    {
        if (!enabled)
            chosen = &style.m_Normal;
        // m_Normal is the last resort even without a background, because its text colour is still
        // needed.
        return Usable(chosen) ? *chosen : style.m_Normal;
    }
    // The on states have one more step to fall back on: a held toggle with textures only in
    // m_OnNormal and m_Normal shows m_OnNormal, and with m_Normal alone shows m_Normal.
    if (!enabled || !Usable(chosen))
        return Usable(&normal) ? normal : style.m_Normal;
    return *chosen;
}

// Draws the whole texture, with left to bottom as its border widths. Clipping comes from the clip
// texture rect, so the caller must have set that first.
void DrawTextureClipped(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                        const ColorRGBAf& color)
{
    DrawGUITexture(rect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, left, right, top, bottom, ToColorRGBA32(color),
                   GetGUIBlendMaterial());
}

void DrawBackground(GUIStyle& style, const Rectf& r, const GUIStyleState& state)
{
    GUIState& gui = GetGUIState();
    SetGUIClipTextureRect(gui.GetClipState().GetVisibleRect());
    Texture2D* background = state.m_Background.Get();
    if (background == nullptr)
        return;
    ColorRGBAf color = Multiply(gui.color, gui.backgroundColor);
    // A disabled GUI draws at half opacity; DrawContent does the same for image and text.
    if (gui.enabled == 0)
        color.a *= 0.5f;
    const RectOffset& overflow = style.m_Overflow;
    // Overflow enlarges only the drawn background, not the content area: a rect 100 wide with
    // overflow 4 left and 6 right is drawn 110 wide, starting 4 further left.
    const Rectf grown{r.x - overflow.m_Left, r.y - overflow.m_Top, r.width + overflow.GetHorizontal(),
                      r.height + overflow.GetVertical()};
    const RectOffset& border = style.m_Border;
    DrawTextureClipped(grown, background, border.m_Left, border.m_Right, border.m_Top,
                       border.m_Bottom, color);
}

}

// Shrinks the image to the room it has, adds image and text up to one block, aligns that block in
// c and then places both parts within it. The image is never enlarged. For c 100 by 20, an image
// of 40 by 40 and text 50 wide on its right, the scale is min(50 / 40, 20 / 40) = 0.5, the image
// is drawn 20 by 20 and the block is 70 wide.
GUIContentRects CalcGUIContentRects(const GUIStyle& style, const Rectf& c, Vector2f imageSize, Vector2f textSize)
{
    using namespace gui_style_draw;
    const float iw = imageSize.x, ih = imageSize.y, tw = textSize.x, th = textSize.y;
    float scale = 1.0f;
    switch (style.m_ImagePosition)
    {
    case kImageLeft:
        // Text keeps its full width and the image gets what is left; when the text alone fills the
        // rect, the lower bound of 0 makes the image vanish.
        scale = std::clamp(std::min((c.width - tw) / iw, c.height / ih), 0.0f, 1.0f);
        break;
    case kImageAbove:
        scale = std::clamp(std::min(c.width / iw, (c.height - th) / ih), 0.0f, 1.0f);
        break;
    case kImageOnly:
        scale = std::min(1.0f, std::min(c.width / iw, c.height / ih));
        break;
    default:
        break;
    }
    // With no image the divisions above give infinity or NaN, so scale is used only when iw is
    // above 0.
    const Vector2f drawn = iw <= 0.0f ? imageSize : Vector2f{RoundHalfUp(scale * iw), RoundHalfUp(scale * ih)};

    GUIContentRects rects;
    switch (style.m_ImagePosition)
    {
    case kImageLeft:
        rects.size = Vector2f{drawn.x + tw, std::max(th, drawn.y)};
        break;
    case kImageAbove:
        rects.size = Vector2f{std::max(drawn.x, tw), drawn.y + th};
        break;
    case kImageOnly:
        rects.size = drawn;
        break;
    case kTextOnly:
        rects.size = textSize;
        break;
    default:
        rects.size = Vector2f{0.0f, 0.0f};
        break;
    }
    const float cw = rects.size.x, ch = rects.size.y;
    float ax = 0.0f, ay = 0.0f;
    // Alignments run row by row through a 3 by 3 grid: 5 gives 5 % 3 = 2 and 5 / 3 = 1, so ax is 1
    // (right) and ay is 0.5 (middle). Values out of range mean top left.
    if (style.m_Alignment >= 0 && style.m_Alignment <= 8)
    {
        ax = 0.5f * static_cast<float>(style.m_Alignment % 3);
        ay = 0.5f * static_cast<float>(style.m_Alignment / 3);
    }
    // Rounding the whole sum starts the block on a full pixel. A block wider than c makes the
    // difference negative, so a centred one sticks out equally on both sides: 140 in 100 starts 20
    // to the left.
    const float x = std::floor(c.x + ax * (c.width - cw) + style.m_ContentOffset.x + 0.5f);
    const float y = std::floor(c.y + ay * (c.height - ch) + style.m_ContentOffset.y + 0.5f);
    switch (style.m_ImagePosition)
    {
    case kImageLeft:
        if (drawn.x > 0.0f)
            rects.image = Rectf{x, y + (ch - drawn.y) / 2.0f, drawn.x, drawn.y};
        // One pixel separates the text from an image before it; rects.size does not include that
        // pixel.
        if (tw > 0.0f)
            rects.text = Rectf{drawn.x > 0.0f ? x + drawn.x + 1.0f : x, y + (ch - th) / 2.0f, tw, th};
        break;
    case kImageAbove:
        if (drawn.x > 0.0f)
            rects.image = Rectf{RoundHalfUp(x + (cw - drawn.x) / 2.0f), y, drawn.x, drawn.y};
        if (tw > 0.0f)
            rects.text = Rectf{RoundHalfUp(x + (cw - tw) / 2.0f), y + drawn.y, tw, th};
        break;
    case kImageOnly:
        if (drawn.x > 0.0f)
            rects.image = Rectf{RoundHalfUp(x + (cw - drawn.x) / 2.0f), y, drawn.x, drawn.y};
        break;
    case kTextOnly:
        if (tw > 0.0f)
            rects.text = Rectf{x, y, tw, th};
        break;
    default:
        break;
    }
    return rects;
}

namespace gui_style_draw
{
// An image id with no live object measures as zero, just as no image does, and CalcGUIContentRects
// then gives it no place.
Vector2f ImageSize(const GUIContent& content)
{
    const Texture* image = DereferencePPtr<Texture>(content.image);
    if (image == nullptr)
        return Vector2f{0.0f, 0.0f};
    return Vector2f{static_cast<float>(image->GetDataWidth()), static_cast<float>(image->GetDataHeight())};
}

// Accepts null, so callers can pass on what GetTextGenerator returned without a check.
Vector2f TextSize(const TextMeshGenerator* generator)
{
    if (generator == nullptr)
        return Vector2f{0.0f, 0.0f};
    return Vector2f{generator->GetTextRect().width, generator->GetTextRect().height};
}

// Draws the glyphs with the shared text material, moving them into place through the view matrix.
// The device's matrices are put back afterwards, so later drawing is not shifted.
void DrawText(GUIStyle& style, const Rectf& rect, TextMeshGenerator& generator)
{
    Darev::Material* material = GetGUITextMaterial();
    Font* font = style.GetCurrentFont();
    if (material == nullptr || font == nullptr)
        return;
    static const FastPropertyName color("_Color");
    static const FastPropertyName mainTexture("_MainTex");
    // The vertices already carry the text colour, so the material's own colour must be white or it
    // would tint the text a second time.
    material->SetColor(color.index, ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    // The font's own texture comes first; the main texture of its default material is used only
    // when that one is not there.
    Texture* glyphs = DereferencePPtr<Texture>(font->GetTexture());
    if (glyphs == nullptr)
        if (Darev::Material* fontMaterial = DereferencePPtr<Darev::Material>(font->GetDefaultMaterial()))
            glyphs = fontMaterial->GetTexture(mainTexture.index);
    material->SetTexture(mainTexture.index, glyphs);

    // Both matrices are copied before the change below, since the device hands out pointers to its
    // own values.
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f world;
    world.SetFromFloats(device.GetWorldMatrix());
    Matrix4x4f view;
    view.SetFromFloats(device.GetViewMatrix());
    const Vector2f offset = generator.GetTextOffset(rect);
    Matrix4x4f translation;
    translation.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    // The translation replaces the view matrix instead of being multiplied with it.
    device.SetViewMatrix(translation.GetPtr());
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    // A pass that gives no channel bindings is skipped, as there is nothing to feed the vertices
    // with.
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const ChannelBindings* channels = material->SetPass(pass, subShader))
            generator.Render(*channels);
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
}

// Measures the content, sets the clip rect, then draws text before image, so an image covers text
// it overlaps. The text colour must be final before the generator is requested, because it is
// passed along with the text.
void DrawContent(GUIStyle& style, const Rectf& r, GUIContent& content, const GUIStyleState& state)
{
    GUIState& gui = GetGUIState();
    ColorRGBAf tint = Multiply(gui.color, gui.contentColor);
    ColorRGBAf textColor = Multiply(state.m_TextColor, tint);
    // textColor was worked out from the full tint, so each alpha is halved exactly once.
    if (gui.enabled == 0)
    {
        tint.a *= 0.5f;
        textColor.a *= 0.5f;
    }
    const Rectf padded = Padded(style, r);
    TextMeshGenerator* generator = nullptr;
    // Image-only styles and empty text leave the generator null, which counts as zero size below
    // and skips DrawText.
    if (style.m_ImagePosition != kImageOnly && content.text.Length() != 0)
        generator = style.GetTextGenerator(padded, content, ToColorRGBA32(textColor));
    const Vector2f imageSize = style.m_ImagePosition != kTextOnly ? ImageSize(content) : Vector2f{0.0f, 0.0f};
    const GUIContentRects rects = CalcGUIContentRects(style, padded, imageSize, TextSize(generator));

    const Rectf& visible = gui.GetClipState().GetVisibleRect();
    // Content that fits needs only the visible rect. Otherwise the clip is the padded rect, moved
    // by both offsets, cut with the visible one: 10 to 110 against 30 to 80 leaves 30 to 80. It
    // holds for the image as well as the text.
    if (style.m_TextClipping != 0 && (rects.size.x > padded.width || rects.size.y > padded.height))
    {
        const float left = std::max(padded.x + style.m_ContentOffset.x + style.m_ClipOffset.x, visible.x);
        const float top = std::max(padded.y + style.m_ContentOffset.y + style.m_ClipOffset.y, visible.y);
        const float right = std::min(padded.x + style.m_ContentOffset.x + style.m_ClipOffset.x + padded.width,
                                     visible.x + visible.width);
        const float bottom = std::min(padded.y + style.m_ContentOffset.y + style.m_ClipOffset.y + padded.height,
                                      visible.y + visible.height);
        const Rectf clip{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
        // Leaving here needs no restoring, as DrawBackground has already set the visible rect.
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        SetGUIClipTextureRect(clip);
    }
    else
        SetGUIClipTextureRect(visible);
    if (rects.text.width != 0.0f && generator != nullptr)
        DrawText(style, rects.text, *generator);
    if (rects.image.width != 0.0f)
        DrawTextureClipped(rects.image, DereferencePPtr<Texture>(content.image), 0, 0, 0, 0, tint);
    // Takes back the narrower clip, so that it does not cut whatever is drawn next.
    SetGUIClipTextureRect(visible);
}
}

// Tries the style's own font, then the default, then the built-in one. Null is possible when all
// three are missing, so callers have to check.
Font* GUIStyle::GetCurrentFont()
{
    using namespace gui_style_draw;
    if (Font* font = m_Font.Get())
        return font;
    if (Font* font = DereferencePPtr<Font>(gDefaultFont))
        return font;
    if (Font* font = BuiltinFont())
        return font;
    LogMessage("Couldn't load default font or font material!", 0, "", 0, kLogNotice, 0, 0);
    return nullptr;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    using namespace gui_style_draw;
    if (font != nullptr)
    {
        gDefaultFont = font->GetInstanceID();
        return;
    }
    // The built-in font by its row of the resource table: nothing is loaded, nor said, yet.
    const BuiltinResourceRecord* builtin =
        BuiltinResourceTable::Find(GetBuiltinResourceManager().GetEntries(), "Arial.ttf", Font::kClassID);
    // With 0 stored here, GetCurrentFont goes on to BuiltinFont.
    gDefaultFont = builtin != nullptr ? builtin->object : 0;
}

// Returns null for an image-only style with word wrap or when there is no font. The wrap width
// stays 0 for a style without word wrap.
TextMeshGenerator* GUIStyle::GetTextGenerator(const Rectf& rect, GUIContent& content, ColorRGBA32 color)
{
    using namespace gui_style_draw;
    float wrapWidth = 0.0f;
    if (m_WordWrap)
    {
        if (m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = rect.width;
        if (m_ImagePosition == kImageLeft)
        {
            const Vector2f image = ImageSize(content);
            if (image.x > 0.0f)
            {
                // The text's width is not known before wrapping, so the image is scaled against
                // the full rect here: in 200 by 20, an image of 40 by 40 gets min(5, 0.5) = 0.5,
                // is 20 wide and leaves 180 for the text.
                const float scale = std::clamp(std::min(rect.width / image.x, rect.height / image.y), 0.0f, 1.0f);
                wrapWidth -= RoundHalfUp(scale * image.x);
            }
        }
    }
    Font* font = GetCurrentFont();
    if (font == nullptr)
        return nullptr;
    return TextMeshGenerator::Get(content.text, font, m_Alignment, 3, m_RichText, true, color, m_FontSize, wrapWidth,
                                  kTabSize, 1.0f, m_FontStyle);
}

// Measuring knows nothing of hover, press or focus, so the text colour is taken from the normal
// state.
TextMeshGenerator* GUIStyle::GetTextGeneratorForMeasure(const Rectf& rect, GUIContent& content)
{
    const GUIState& gui = GetGUIState();
    ColorRGBAf color = gui_style_draw::Multiply(gui_style_draw::Multiply(gui.color, gui.contentColor),
                                                m_Normal.m_TextColor);
    if (gui.enabled == 0)
        color.a *= 0.5f;
    return GetTextGenerator(rect, content, ToColorRGBA32(color));
}

void GUIStyle::Draw(const Rectf& position, GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus)
{
    using gui_style_draw::RoundHalfUp;
    GUIState& gui = GetGUIState();
    // A fixed size of 0 means not fixed: the size then comes from position.
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : position.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : position.height;
    // Edges are rounded, not the size, so neighbours keep touching: x 10.4 with width 20.2 covers
    // 10 to 31, and a control starting at 30.6 begins at 31.
    const float x0 = RoundHalfUp(position.x), y0 = RoundHalfUp(position.y);
    const float x1 = RoundHalfUp(position.x + width), y1 = RoundHalfUp(position.y + height);
    // NaN or an endless edge has no pixels: it would only send NaN vertices to the device.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    {
        LogMessage("GUIStyle drawn at a position that is not a finite number; nothing is drawn.", 0, "", 0,
                   kLogModeError, 0, 0);
        return;
    }
    const Rectf r{x0, y0, x1 - x0, y1 - y0};
    // Only the vertical extent is culled.
    const Rectf& visible = gui.GetClipState().GetVisibleRect();
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    // Switching hover off also switches off the pressed look, since StateForDraw wants both.
    const GUIStyleState& state = gui_style_draw::StateForDraw(
        *this, isHover && gui.GetPersistentState().hoverAllowed, isActive, on, hasKeyboardFocus);
    gui_style_draw::DrawBackground(*this, r, state);
    gui_style_draw::DrawContent(*this, r, content, state);
}

// Works out hover, press and focus from the shared GUI state for Draw, then records the tooltip.
// Each later control that sets a tooltip replaces the earlier one.
void GUIStyle::DrawForControl(const Rectf& position, GUIContent& content, int32_t controlId, bool on)
{
    GUIState& gui = GetGUIState();
    const int32_t hot = gui.GetPersistentState().hotControl;
    const bool inside = gui_style_draw::Contains(position, gui.GetCurrentEvent().mousePosition);
    bool hover = false;
    bool tooltipAllowed = false;
    if (inside && gui.GetClipState().IsMouseInside())
    {
        gui.mouseUsed = 1;
        // While another control is hot this one shows no hover, though its tooltip is still
        // allowed: with 12 hot, control 7 under the mouse gets hover false and tooltipAllowed
        // true.
        hover = hot == controlId || hot == 0;
        tooltipAllowed = true;
    }
    const bool enabled = gui.enabled != 0;
    const bool active = hot == controlId && inside && enabled;
    const bool focus = controlId == gui.keyboardControl && enabled && gui.showKeyboardControl != 0;
    Draw(position, content, hover, active, on, focus);
    if (content.tooltip.Length() != 0)
    {
        // The hot control keeps its tooltip even after the mouse has left it.
        if (tooltipAllowed || active || hot == controlId)
            gui.SetMouseTooltip(content.tooltip);
        if (focus)
            gui.SetKeyboardTooltip(content.tooltip);
    }
}

// Adds up unscaled image and text, then padding. A fixed side is taken as it is, without padding:
// text 50 wide with padding 4 and 4 gives 58, but a fixed width of 40 gives 40.
Vector2f GUIStyle::CalcSize(GUIContent& content)
{
    using namespace gui_style_draw;
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f{m_FixedWidth, m_FixedHeight};
    Vector2f text{0.0f, 0.0f};
    // The empty rect makes the wrap width 0 even with word wrap on, the same value a style without
    // wrapping passes.
    if (content.text.Length() != 0 && m_ImagePosition != kImageOnly)
        text = TextSize(GetTextGeneratorForMeasure(Rectf{0.0f, 0.0f, 0.0f, 0.0f}, content));
    const Vector2f image = m_ImagePosition != kTextOnly ? ImageSize(content) : Vector2f{0.0f, 0.0f};
    Vector2f size{0.0f, 0.0f};
    switch (m_ImagePosition)
    {
    case kImageLeft:
        size = Vector2f{text.x + image.x, std::max(text.y, image.y)};
        break;
    case kImageAbove:
        size = Vector2f{std::max(text.x, image.x), text.y + image.y};
        break;
    case kImageOnly:
        size = image;
        break;
    case kTextOnly:
        size = text;
        break;
    default:
        break;
    }
    // Empty content still gets the height of one text line, so an empty control does not collapse
    // to its padding.
    if (m_ImagePosition != kImageOnly && content.image == 0 && content.text.Length() == 0)
        size.y = GetLineHeight();
    size.x = m_FixedWidth != 0.0f ? m_FixedWidth : size.x + static_cast<float>(m_Padding.GetHorizontal());
    size.y = m_FixedHeight != 0.0f ? m_FixedHeight : size.y + static_cast<float>(m_Padding.GetVertical());
    return size;
}

float GUIStyle::CalcHeight(GUIContent& content, float width)
{
    using namespace gui_style_draw;
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    float text = 0.0f;
    // The height of 1000 stands in for one not yet known; it matters only for scaling an image on
    // the left, where it limits images taller than that.
    if (content.text.Length() != 0 && m_ImagePosition != kImageOnly)
        text = TextSize(GetTextGeneratorForMeasure(Rectf{0.0f, 0.0f, width, 1000.0f}, content)).y;
    const float image = ImageSize(content).y;
    float height = 0.0f;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        height = std::max(text, image);
        break;
    case kImageAbove:
        height = text + image;
        break;
    case kImageOnly:
        height = image;
        break;
    case kTextOnly:
        height = text;
        break;
    default:
        break;
    }
    return height + static_cast<float>(m_Padding.GetVertical());
}

// Finds the range a layout may choose a width from. A fixed width closes the range to one value,
// with no padding added.
void GUIStyle::CalcMinMaxWidth(GUIContent& content, float& minWidth, float& maxWidth)
{
    using namespace gui_style_draw;
    if (m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    maxWidth = 0.0f;
    // Size and style belong to a style's own font only.
    const bool ownFont = m_Font.Get() != nullptr;
    if (Font* font = GetCurrentFont())
        if (TextMeshGenerator* generator = TextMeshGenerator::Get(
                content.text, font, m_Alignment, 3, m_RichText, true, ColorRGBA32(255, 255, 255, 255),
                ownFont ? m_FontSize : 0, 0.0f, kTabSize, 1.0f, ownFont ? m_FontStyle : 0))
            maxWidth = generator->GetTextRect().width;
    // Wrapped text 200 wide gives 32 to 200; text 20 wide gives 20 for both, so the minimum never
    // exceeds the maximum.
    minWidth = m_WordWrap ? std::min(maxWidth, kMinimumWrappedWidth) : maxWidth;
    const float image = ImageSize(content).x;
    if (image > 0.0f)
    {
        // Alone, the image replaces the text's widths; above the text, the wider of the two
        // counts; on the left, its width is added to both ends.
        if (m_ImagePosition == kImageOnly)
            minWidth = maxWidth = image;
        else if (m_ImagePosition == kImageAbove)
        {
            minWidth = std::max(minWidth, image);
            maxWidth = std::max(maxWidth, image);
        }
        else if (m_ImagePosition == kImageLeft)
        {
            minWidth += image;
            maxWidth += image;
        }
    }
    minWidth += static_cast<float>(m_Padding.GetHorizontal());
    maxWidth += static_cast<float>(m_Padding.GetHorizontal());
}

// Gives 0 without a font, so CalcSize then measures empty content as padding only.
float GUIStyle::GetLineHeight()
{
    Font* font = GetCurrentFont();
    return font != nullptr ? font->GetLineSpacing(m_FontSize) : 0.0f;
}

// The generator finds the cursor within the padded rect, and both offsets are added afterwards.
// Without a generator the result is the origin, not the corner of position.
Vector2f GUIStyle::GetCursorVaderPosition(const Rectf& position, GUIContent& content, int32_t index)
{
    TextMeshGenerator* generator = GetTextGeneratorForMeasure(position, content);
    if (generator == nullptr)
        return Vector2f{0.0f, 0.0f};
    const Vector2f cursor = generator->GetCursorPosition(gui_style_draw::Padded(*this, position), index);
    return Vector2f{cursor.x + m_ContentOffset.x + m_ClipOffset.x, cursor.y + m_ContentOffset.y + m_ClipOffset.y};
}
