// UILabel's drawing and queries: the fill from the processed text, the move to the pivot, the
// shadow and outline copies, the character, word and link at a point or index, key navigation,
// and the caret and selection overlay.
#include <cmath>
#include <string_view>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

using RevazErevav::Color;
using RevazErevav::Color32;
using RevazErevav::Mathf;
using RevazErevav::Object;

namespace
{
// GetCharacterIndex compares its plain integer key with these four values. Other keys leave the
// position unmoved and give back the current index when the text is not empty.
constexpr int32_t kUpArrow = 273;
constexpr int32_t kDownArrow = 274;
constexpr int32_t kHome = 278;
constexpr int32_t kEnd = 279;

// Looks at the string's own characters without copying them, so the view must not outlive text.
std::u16string_view LabelTextView(ScriptString* text)
{
    return std::u16string_view(text->GetChars(), static_cast<std::size_t>(text->GetLength()));
}

// Makes a new script string from count UTF-16 units. The caller keeps from + count within the
// view, because nothing is checked here.
ScriptString* LabelSubstring(std::u16string_view text, std::size_t from, std::size_t count)
{
    return ScriptRuntime::StringNewUTF16(text.data() + from, static_cast<int32_t>(count));
}

// Scales only the alpha, so the overlay fades with the label: a colour alpha of 0.5 at a label
// alpha of 0.5 gives 0.25.
Color32 OverlayColor(Color c, float alpha)
{
    return Color32(Color(c.r, c.g, c.b, c.a * alpha));
}
}

// Created on first use, then shared by all labels. The position queries print into this list and
// clear it before they return, so the next query starts empty.
BetterList<UILabel::Vector3>* UILabel::TempVerts()
{
    if (mTempVerts == nullptr)
        mTempVerts = ScriptNew<BetterList<Vector3>>();
    return mTempVerts;
}

// Runs parallel to TempVerts: entry i is the character index for position i. The two lists are
// therefore filled and cleared together.
BetterList<int32_t>* UILabel::TempIndices()
{
    if (mTempIndices == nullptr)
        mTempIndices = ScriptNew<BetterList<int32_t>>();
    return mTempIndices;
}

// Appends the glyphs to whatever the lists already hold, moves them to the pivot, then adds the
// effect copies. Only vertices from the size at entry onwards belong to this label.
void UILabel::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    if (!get_isValid())
        return;
    int32_t offset = verts->size;
    Color c = get_color();
    c.a = finalAlpha;
    if (mFont && mFont->get_premultipliedAlphaShader())
        c = RIRITools::ApplyPMA(c);
    // In linear space the red, green and blue are raised to the power 2.2, so 0.5 becomes about
    // 0.22. Alpha is left as it is.
    if (RevazErevav::QualitySettings::get_activeColorSpace() == RevazErevav::ColorSpace::Linear)
    {
        c.r = Mathf::Pow(c.r, 2.2f);
        c.g = Mathf::Pow(c.g, 2.2f);
        c.b = Mathf::Pow(c.b, 2.2f);
    }
    // Fetched before the settings are written, since a pending layout may run here and a full one
    // writes the settings and releases the fonts itself.
    ScriptString* text = get_processedText();
    const int32_t start = verts->size;
    UpdateRIRIText();
    // Set after UpdateRIRIText, which writes the label's settings, and before Print, which uses
    // them.
    RIRIText::settings.tint = c;
    RIRIText::Print(text, verts, uvs, cols);
    ReleaseFonts();
    ApplyOffset(verts, start);
    // A packed font shader ends the fill here: no shadow or outline copies are made and onPostFill
    // is not called.
    if (mFont && mFont->get_packedFontShader())
        return;
    if (mEffectStyle != Effect::None)
    {
        // Four glyph vertices become 8 with a shadow. An outline adds three more copies of 4 and
        // ends at 20, of which 16 to 19 are the unshifted glyphs and the earlier ones the four
        // shifted copies.
        int32_t end = verts->size;
        const float dx = mEffectDistance.x, dy = mEffectDistance.y;
        ApplyShadow(verts, uvs, cols, offset, end, dx, -dy);
        if (mEffectStyle == Effect::Outline)
        {
            // Each pass copies the range the previous one appended.
            const float passes[3][2] = {{-dx, dy}, {dx, dy}, {-dx, -dy}};
            for (const auto& pass : passes)
            {
                offset = end;
                end = verts->size;
                ApplyShadow(verts, uvs, cols, offset, end, pass[0], pass[1]);
            }
        }
    }
    // With no effect or a shadow, offset is the label's first vertex. After an outline it is the
    // start of the last shifted copy, 12 in the case of four glyph vertices.
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, offset, verts, uvs, cols);
}

// Moves the vertices from start onwards from the text engine's origin to the widget's pivot and
// returns the shift. It relies on mCalculatedSize, so the layout must be current before the call.
UILabel::Vector2 UILabel::ApplyOffset(BetterList<Vector3>* verts, int32_t start)
{
    if (verts == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (start < 0)
        ScriptRuntime::RaiseIndexOutOfRange();
    const Vector2 po = get_pivotOffset();
    const float width = static_cast<float>(mWidth), height = static_cast<float>(mHeight);
    const float fx = Mathf::Round(Mathf::Lerp(0.0f, -width, po.x));
    // The two terms add up to the text height times (1 - po.y), so the text block rather than the
    // widget is aligned. With height 50, text height 30 and a pivot of 0.5, this is 25 - 10 = 15.
    const float fy = Mathf::Round(Mathf::Lerp(height, 0.0f, po.y) + Mathf::Lerp(mCalculatedSize.y - height, 0.0f, po.y));
    for (int32_t i = start; i < verts->size; ++i)
    {
        (*verts->buffer)[i].x += fx;
        (*verts->buffer)[i].y += fy;
    }
    return Vector2(fx, fy);
}

// Turns the range start to end into the effect by shifting and recolouring it in place, and
// appends the original glyphs behind it. Each call thus adds end - start vertices. The uvs and
// cols lists may be null.
void UILabel::ApplyShadow(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols,
                          int32_t start, int32_t end, float x, float y)
{
    if (verts == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A range past the lists would copy from, and recolour, memory that holds no vertex.
    if (start < end && (start < 0 || end > verts->size || (uvs != nullptr && end > uvs->size) ||
                        (cols != nullptr && end > cols->size)))
        ScriptRuntime::RaiseIndexOutOfRange();
    Color e = mEffectColor;
    e.a *= finalAlpha;
    const bool pma = mFont && mFont->get_premultipliedAlphaShader();
    const Color32 opaque(pma ? RIRITools::ApplyPMA(e) : e);
    for (int32_t i = start; i < end; ++i)
    {
        // The copies draw the unshifted glyphs, later and so on top.
        const Vector3 v = (*verts->buffer)[i];
        // The vertex is held in a local because Add can grow the list and replace its buffer. The
        // buffer is looked up again for the write below.
        verts->Add(v);
        if (uvs != nullptr)
        {
            const Vector2 uv = (*uvs->buffer)[i];
            uvs->Add(uv);
        }
        if (cols == nullptr)
        {
            (*verts->buffer)[i] = Vector3(v.x + x, v.y + y, v.z);
            continue;
        }
        const Color32 uc = (*cols->buffer)[i];
        cols->Add(uc);
        (*verts->buffer)[i] = Vector3(v.x + x, v.y + y, v.z);
        // Fully opaque glyphs share one precomputed colour. Others scale the effect's alpha by
        // their own: an effect alpha of 0.4 on a glyph alpha of 128 gives about 0.2.
        // Premultiplying comes after that scaling, so it uses the final alpha.
        if (uc.a == 255)
            (*cols->buffer)[i] = opaque;
        else
        {
            Color fc = e;
            fc.a = e.a * (static_cast<float>(uc.a) / 255.0f);
            if (pma)
                fc = RIRITools::ApplyPMA(fc);
            (*cols->buffer)[i] = Color32(fc);
        }
    }
}

int32_t UILabel::GetCharacterIndexAtPosition(Vector3 worldPos, bool precise)
{
    const Vector3 local = get_cachedTransform()->InverseTransformPoint(worldPos);
    return GetCharacterIndexAtPosition(Vector2(local.x, local.y), precise);
}

// Prints the character positions, moves them to the pivot and looks up the one for localPos. The
// result is also 0 for an invalid label, an empty text or no positions, so 0 does not prove that a
// character was hit.
int32_t UILabel::GetCharacterIndexAtPosition(Vector2 localPos, bool precise)
{
    if (!get_isValid())
        return 0;
    ScriptString* text = get_processedText();
    if (text == nullptr || text->GetLength() == 0)
        return 0;
    UpdateRIRIText();
    BetterList<Vector3>* verts = TempVerts();
    BetterList<int32_t>* indices = TempIndices();
    if (precise)
        RIRIText::PrintExactCharacterPositions(text, verts, indices);
    else
        RIRIText::PrintApproximateCharacterPositions(text, verts, indices);
    int32_t index = 0;
    if (verts->size > 0)
    {
        // The printed positions start from the text engine's origin while localPos is relative to
        // the widget, so they need the same shift as the drawn glyphs.
        ApplyOffset(verts, 0);
        index = precise ? RIRIText::GetExactCharacterIndex(verts, indices, localPos)
                        : RIRIText::GetApproximateCharacterIndex(verts, indices, localPos);
    }
    verts->Clear();
    indices->Clear();
    ReleaseFonts();
    return index;
}

// Finds the printed position of currentIndex, moves that point in the key's direction and looks up
// the character there. If this yields no new index, the key falls back to the start or end of the
// whole text.
int32_t UILabel::GetCharacterIndex(int32_t currentIndex, int32_t key)
{
    if (!get_isValid())
        return currentIndex;
    ScriptString* text = get_processedText();
    if (text == nullptr || text->GetLength() == 0)
        return 0;
    // One line up or down, for example 20 + 4 = 24 for a default font size of 20 and a vertical
    // spacing of 4. Up adds it, since y grows upwards.
    const float lineStep = static_cast<float>(get_defaultFontSize() + mSpacingY);
    UpdateRIRIText();
    BetterList<Vector3>* verts = TempVerts();
    BetterList<int32_t>* indices = TempIndices();
    RIRIText::PrintApproximateCharacterPositions(text, verts, indices);
    if (verts->size > 0)
    {
        ApplyOffset(verts, 0);
        for (int32_t i = 0; i < indices->size; ++i)
        {
            if ((*indices->buffer)[i] != currentIndex)
                continue;
            Vector2 pos((*verts->buffer)[i].x, (*verts->buffer)[i].y);
            switch (key)
            {
            case kUpArrow: pos.y += lineStep; break;
            case kDownArrow: pos.y -= lineStep; break;
            // A large sideways step, meant to land beyond the end of the line while y stays on it.
            case kHome: pos.x -= 1000.0f; break;
            case kEnd: pos.x += 1000.0f; break;
            default: break;
            }
            const int32_t moved = RIRIText::GetApproximateCharacterIndex(verts, indices, pos);
            if (moved != currentIndex)
            {
                verts->Clear();
                indices->Clear();
                ReleaseFonts();
                return moved;
            }
            break;
        }
    }
    verts->Clear();
    indices->Clear();
    ReleaseFonts();
    // Reached when the lookup gave back currentIndex or no position matched it. Up on the first
    // line therefore goes to 0, and Down on the last line to the text's length, one past the last
    // character.
    if (key == kUpArrow || key == kHome)
        return 0;
    if (key == kDownArrow || key == kEnd)
        return text->GetLength();
    return currentIndex;
}

ScriptString* UILabel::GetWordAtPosition(Vector3 worldPos)
{
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

ScriptString* UILabel::GetWordAtPosition(Vector2 localPos)
{
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(localPos, true));
}

// Widens the index to the word around it, or returns null if there is none. In "Hi, you", index 1
// gives "Hi", while index 3, the space, puts start at 4 and end at 3 and gives null.
ScriptString* UILabel::GetWordAtCharacterIndex(int32_t characterIndex)
{
    const std::u16string_view text = LabelTextView(mText);
    if (characterIndex < 0 || static_cast<std::size_t>(characterIndex) >= text.size())
        return nullptr;
    const std::size_t at = static_cast<std::size_t>(characterIndex);
    const std::size_t lastBreak = text.find_last_of(u" \n", at);
    const std::size_t start = lastBreak == std::u16string_view::npos ? 0 : lastBreak + 1;
    std::size_t end = text.find_first_of(u" \n,.", at);
    if (end == std::u16string_view::npos)
        end = text.size();
    if (end <= start)
        return nullptr;
    // The slice comes from mText and can contain markup, which is removed last.
    return RIRIText::StripSymbols(LabelSubstring(text, start, end - start));
}

ScriptString* UILabel::GetUrlAtPosition(Vector3 worldPos)
{
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

ScriptString* UILabel::GetUrlAtPosition(Vector2 localPos)
{
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(localPos, true));
}

// Returns the address part of the link tag around the index, or null. In "[url=a]Hi[/url]", index
// 7 finds the tag at 0 and the closing tag at 9, and gives "a".
ScriptString* UILabel::GetUrlAtCharacterIndex(int32_t characterIndex)
{
    const std::u16string_view text = LabelTextView(mText);
    const int32_t length = static_cast<int32_t>(text.size());
    if (characterIndex < 0 || characterIndex >= length - 6)
        return nullptr;
    const std::size_t at = static_cast<std::size_t>(characterIndex);
    std::size_t tagStart;
    if (text.substr(at, 5) == u"[url=")
        tagStart = at;
    else
    {
        // The last tag that ends at or before the index.
        if (at < 4)
            return nullptr;
        tagStart = text.rfind(u"[url=", at - 4);
        if (tagStart == std::u16string_view::npos)
            return nullptr;
    }
    const std::size_t a = tagStart + 5;
    const std::size_t b = text.find(u']', a);
    if (b == std::u16string_view::npos)
        return nullptr;
    // A closing tag before the index means the link has already ended. With no closing tag, the
    // link runs to the end of the text.
    const std::size_t c = text.find(u"[/url]", b);
    if (c != std::u16string_view::npos && c < at)
        return nullptr;
    return LabelSubstring(text, a, b - a);
}

// Rebuilds the caret and, if given, the highlight. Both are cleared before the validity check, so
// an invalid label leaves no old overlay behind. caret is required, highlight may be null.
void UILabel::PrintOverlay(int32_t start, int32_t end, UIGeometry* caret, UIGeometry* highlight, Color caretColor,
                           Color highlightColor)
{
    if (caret == nullptr)
        ScriptRuntime::RaiseNullReference();
    caret->Clear();
    if (highlight != nullptr)
        highlight->Clear();
    if (!get_isValid())
        return;
    ScriptString* text = get_processedText();
    UpdateRIRIText();
    const int32_t caretStart = caret->verts->size;
    const Vector2 uv(0.5f, 0.5f);
    const float alpha = finalAlpha;
    if (highlight != nullptr && start != end)
    {
        const int32_t highlightStart = highlight->verts->size;
        RIRIText::PrintCaretAndSelection(text, start, end, caret->verts, highlight->verts);
        if (highlight->verts->size > highlightStart)
        {
            ApplyOffset(highlight->verts, highlightStart);
            const Color32 col = OverlayColor(highlightColor, alpha);
            for (int32_t i = highlightStart; i < highlight->verts->size; ++i)
            {
                // The text engine adds only positions here, so each vertex gets its uv and colour
                // to keep the three lists the same length. The single shared uv makes the quads
                // sample one point of the texture.
                highlight->uvs->Add(uv);
                highlight->cols->Add(col);
            }
        }
    }
    else
        RIRIText::PrintCaretAndSelection(text, start, end, caret->verts, nullptr);
    ApplyOffset(caret->verts, caretStart);
    const Color32 col = OverlayColor(caretColor, alpha);
    for (int32_t i = caretStart; i < caret->verts->size; ++i)
    {
        caret->uvs->Add(uv);
        caret->cols->Add(col);
    }
    ReleaseFonts();
}

// Measures text as plain characters, so markup and symbols count as typed. The overrides follow
// UpdateRIRIText, which would overwrite them, and precede Update, so that it works from them.
int32_t UILabel::CalculateOffsetToFit(ScriptString* text)
{
    UpdateRIRIText();
    RIRIText::settings.encoding = false;
    RIRIText::settings.symbolStyle = RIRITextSymbolStyle::None;
    RIRIText::Update();
    const int32_t offset = RIRIText::CalculateOffsetToFit(text);
    ReleaseFonts();
    return offset;
}

// Wraps any text with this label's font and width but the given height, and returns whether it
// fits. The height overrides are not undone, because the next use of the text engine writes its
// own settings first.
bool UILabel::Wrap(ScriptString* text, ScriptString*& finalText, int32_t height)
{
    UpdateRIRIText();
    RIRIText::settings.rectHeight = height;
    RIRIText::settings.regionHeight = height;
    const bool fits = RIRIText::WrapText(text, finalText);
    ReleaseFonts();
    return fits;
}
