/*
 * Turns a string and its font settings into UI vertices and preferred sizes. OnFillVBO has one
 * generator lay the string out in pixels and copies the quads out in canvas units; measuring uses
 * a second generator but the same GetGenerationSettings, so both agree on font, scale and style.
 * FontUpdateTracker lists texts by font and, when a font's texture is rebuilt, calls
 * FontTextureChanged on them, which drops the cached layout and redraws active texts. A text has
 * to be untracked while it still holds the font it was tracked under, because its list is found
 * through that font.
 */
#include "ScriptEngine/UI/Text.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/UI/UIText.h"

namespace RevazErevav::UI
{
FontData FontData::get_defaultFontData()
{
    FontData data{};
    data.m_FontSize = 14;
    data.m_LineSpacing = 1.0f;
    data.m_FontStyle = FontStyle::Normal;
    data.m_BestFit = false;
    data.m_MinSize = 10;
    data.m_MaxSize = 40;
    data.m_Alignment = TextAnchor::UpperLeft;
    data.m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    data.m_VerticalOverflow = VerticalWrapMode::Truncate;
    data.m_RichText = true;
    return data;
}

// Clamps each size on its own, so a stored 450 loads as 300 and a stored -5 as 0.
void FontData::OnAfterDeserialize()
{
    m_FontSize = std::clamp(m_FontSize, 0, 300);
    m_MinSize = std::clamp(m_MinSize, 0, 300);
    m_MaxSize = std::clamp(m_MaxSize, 0, 300);
}

TextGenerator* Text::get_cachedTextGenerator()
{
    if (m_TextCache == nullptr)
    {
        // The generator is created with the length of the text at the first call; later changes of
        // the text keep the same generator.
        const int32_t length = m_Text != nullptr ? ScriptRuntime::StringLength(m_Text) : 0;
        m_TextCache = length != 0 ? ScriptNew<TextGenerator>(length) : ScriptNew<TextGenerator>();
    }
    return m_TextCache;
}

// Kept apart from the drawing generator so that measuring with other extents doesn't replace the
// vertices OnFillVBO reads.
TextGenerator* Text::get_cachedTextGeneratorForLayout()
{
    if (m_TextCacheForLayout == nullptr)
        m_TextCacheForLayout = ScriptNew<TextGenerator>();
    return m_TextCacheForLayout;
}

Material* Text::get_defaultMaterial()
{
    // Tested through the engine's object conversion instead of against nullptr, and fetched again
    // whenever that test fails.
    if (!Object::op_Implicit(s_DefaultText))
        s_DefaultText = Canvas::GetDefaultCanvasTextMaterial();
    return s_DefaultText;
}

// The font's glyph texture comes first, then the texture of the assigned material, then the base
// graphic's. The material and its texture are tested before use because a font may lack either.
Texture* Text::get_mainTexture()
{
    Font* font = get_font();
    if (Object::op_Implicit(font) && Object::op_Implicit(font->get_material()) &&
        Object::op_Implicit(font->get_material()->get_mainTexture()))
        return font->get_material()->get_mainTexture();
    if (m_Material)
        return m_Material->get_mainTexture();
    return Graphic::get_mainTexture();
}

void Text::set_font(Font* value)
{
    if (m_FontData.m_Font == ObjectRef<Font>(value))
        return;
    // UntrackText finds the list through get_font(), so it has to run before the field changes;
    // after the assignment it would search the new font's list and leave this text in the old one.
    // With a null value TrackText returns early and the text stays unlisted.
    FontUpdateTracker::UntrackText(this);
    m_FontData.m_Font = value;
    FontUpdateTracker::TrackText(this);
    SetAllDirty();
}

void Text::set_text(ScriptString* value)
{
    // Null and empty are treated alike: both are stored as an empty string, so m_Text never
    // becomes null here, and nothing is marked dirty when the text was empty already.
    if (value == nullptr || ScriptRuntime::StringLength(value) == 0)
    {
        if (ScriptRuntime::StringLength(m_Text) == 0)
            return;
        m_Text = ScriptRuntime::StringNewUTF8("");
        SetVerticesDirty();
        return;
    }
    // Compares contents, not pointers, so a different string object with the same characters
    // causes no rebuild.
    if (ScriptRuntime::StringToUTF8(m_Text) == ScriptRuntime::StringToUTF8(value))
        return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

// Generator pixels per canvas unit. OnFillVBO and the preferred sizes divide by the result.
float Text::get_pixelsPerUnit()
{
    Canvas* localCanvas = get_canvas();
    if (!Object::op_Implicit(localCanvas))
        return 1;
    Font* font = get_font();
    // A dynamic font is rasterised at the size asked for, so only the canvas scale counts. It is
    // also the answer when there is no font.
    if (!Object::op_Implicit(font) || font->get_dynamic())
        return localCanvas->get_scaleFactor();
    // Keeps the division below from a zero divisor, and the result from being zero when the font
    // reports no size.
    if (m_FontData.m_FontSize <= 0 || font->get_fontSize() <= 0)
        return 1;
    // A font with fixed glyphs is scaled as a whole: a font of size 32 shown at size 16 gives 2,
    // so its 32 pixels cover 16 units.
    return static_cast<float>(font->get_fontSize()) / static_cast<float>(m_FontData.m_FontSize);
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings{};
    settings.generationExtents = extents;
    Font* font = get_font();
    // Only a dynamic font can produce glyphs at a requested size. For others the three sizes keep
    // their initial values and get_pixelsPerUnit does the scaling.
    if (Object::op_Implicit(font) && font->get_dynamic())
    {
        settings.fontSize = m_FontData.m_FontSize;
        settings.resizeTextMinSize = m_FontData.m_MinSize;
        settings.resizeTextMaxSize = m_FontData.m_MaxSize;
    }
    settings.textAnchor = m_FontData.m_Alignment;
    settings.scaleFactor = get_pixelsPerUnit();
    settings.color = m_Color;
    settings.font = font;
    settings.pivot = get_rectTransform()->get_pivot();
    settings.richText = m_FontData.m_RichText;
    settings.lineSpacing = m_FontData.m_LineSpacing;
    settings.fontStyle = m_FontData.m_FontStyle;
    settings.resizeTextForBestFit = m_FontData.m_BestFit;
    settings.updateBounds = false;
    settings.horizontalOverflow = m_FontData.m_HorizontalOverflow;
    settings.verticalOverflow = m_FontData.m_VerticalOverflow;
    return settings;
}

// Maps the anchor to a point in the unit square with y growing upwards: UpperRight is (1, 1),
// LowerLeft is (0, 0). A value outside the enum falls through to (0, 0).
Vector2 Text::GetTextAnchorPivot(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::LowerLeft: return Vector2(0, 0);
    case TextAnchor::LowerCenter: return Vector2(0.5f, 0);
    case TextAnchor::LowerRight: return Vector2(1, 0);
    case TextAnchor::MiddleLeft: return Vector2(0, 0.5f);
    case TextAnchor::MiddleCenter: return Vector2(0.5f, 0.5f);
    case TextAnchor::MiddleRight: return Vector2(1, 0.5f);
    case TextAnchor::UpperLeft: return Vector2(0, 1);
    case TextAnchor::UpperCenter: return Vector2(0.5f, 1);
    case TextAnchor::UpperRight: return Vector2(1, 1);
    }
    return Vector2(0, 0);
}

void Text::FontTextureChanged()
{
    // Comes first because the tracker can still list a text whose object is gone; such a text
    // removes itself and touches nothing else.
    if (IsDestroyed())
    {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    if (m_DisableFontTextureChangedCallback)
        return;
    // Done before the active check, so an inactive text also drops a layout that points into the
    // old glyph texture.
    get_cachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    // While the registry is in the middle of a rebuild the geometry is refilled at once; at other
    // times the text is marked dirty and waits for the next rebuild.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::UpdateGeometry()
{
    // Without a font there is nothing to lay out, so the base class is not asked to refill the
    // geometry.
    if (Object::op_Implicit(get_font()))
        Graphic::UpdateGeometry();
}

void Text::OnFillVBO(VertexList* vbo)
{
    if (!Object::op_Implicit(get_font()))
        return;
    // Populating can request glyphs that make a dynamic font rebuild its texture, which calls
    // FontTextureChanged on this very text. The flag makes that call return before it invalidates
    // the generator in use. The return for a missing font stands above this line, so it can't
    // leave the flag set.
    m_DisableFontTextureChangedCallback = true;
    const Rect rect = get_rectTransform()->get_rect();
    const Vector2 extents(rect.get_width(), rect.get_height());
    TextGenerator* generator = get_cachedTextGenerator();
    generator->Populate(m_Text, GetGenerationSettings(extents));

    const Vector2 textAnchorPivot = GetTextAnchorPivot(m_FontData.m_Alignment);
    // Picks a corner of the rect to snap: the right edge only for right-aligned text, the bottom
    // edge only for lower anchors. Centred text therefore uses the left edge and middle text the
    // top edge.
    Vector2 refPoint(textAnchorPivot.x == 1 ? rect.get_xMax() : rect.get_xMin(),
                     textAnchorPivot.y == 0 ? rect.get_yMin() : rect.get_yMax());
    const Vector2 adjusted = VaderAdjustPoint(refPoint);
    // The distance the reference corner moves when snapped. Adding the same distance to each
    // vertex shifts the block without changing the spacing of its glyphs: a corner moved from 10.3
    // to 10 gives -0.3 for all.
    const Vector2 roundingOffset(adjusted.x - refPoint.x, adjusted.y - refPoint.y);
    const float unitsPerPixel = 1 / get_pixelsPerUnit();
    const bool offset = roundingOffset.x != 0 || roundingOffset.y != 0;
    // The generator closes every layout with one quad collapsed onto the end of the text (where
    // a caret would stand); it draws nothing, so only the glyphs' quads are handed over.
    VertexList* verts = generator->get_verts();
    // Three glyph quads and the closing one make 16 vertices, of which 12 are copied. The lower
    // bound of 0 covers a generator that returned fewer than four.
    const int32_t glyphVertices = std::max(0, verts->Count() - 4);
    for (int32_t i = 0; i < glyphVertices; ++i)
    {
        UIVertex uiv = (*verts)[i];
        // Scaling comes before the offset, because the offset is already in canvas units. With 2
        // pixels per unit, x = 30 becomes 15 and is then shifted.
        uiv.position = Vector3(uiv.position.x * unitsPerPixel, uiv.position.y * unitsPerPixel,
                               uiv.position.z * unitsPerPixel);
        if (offset)
        {
            uiv.position.x += roundingOffset.x;
            uiv.position.y += roundingOffset.y;
        }
        vbo->Add(uiv);
    }
    m_DisableFontTextureChangedCallback = false;
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // A disabled text is not in the tracker, so it missed any texture rebuild in the meantime; its
    // cached layout can't be reused.
    get_cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable()
{
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

float Text::get_preferredWidth()
{
    // Zero extents ask for the width without reference to the current rect. The result is in
    // pixels and is divided back to units: 200 pixels at a scale of 2 are 100 units.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(0, 0));
    return get_cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / get_pixelsPerUnit();
}

float Text::get_preferredHeight()
{
    // Measured at the rect's current width, since wrapping decides the number of lines; the width
    // has to be settled before this value is meaningful.
    const TextGenerationSettings settings =
        GetGenerationSettings(Vector2(get_rectTransform()->get_rect().get_width(), 0));
    return get_cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / get_pixelsPerUnit();
}

std::unordered_map<int32_t, FontUpdateTracker::TextList, std::hash<int32_t>, std::equal_to<int32_t>,
                   gc_allocator<std::pair<const int32_t, FontUpdateTracker::TextList>>>&
FontUpdateTracker::Tracked()
{
    // Keyed by the font's instance id and built on first use. The gc_allocator storage is scanned
    // by the collector, so listed texts stay reachable until they are untracked.
    static std::unordered_map<int32_t, TextList, std::hash<int32_t>, std::equal_to<int32_t>,
                              gc_allocator<std::pair<const int32_t, TextList>>>
        tracked;
    return tracked;
}

void FontUpdateTracker::TrackText(Text* t)
{
    Font* font = t->get_font();
    if (!Object::op_Implicit(font))
        return;
    auto found = Tracked().find(font->GetInstanceID());
    // The first text of a font subscribes one callback for that font. The entry stays when its
    // list runs empty, so later texts find it and no second callback is added.
    if (found == Tracked().end())
    {
        found = Tracked().emplace(font->GetInstanceID(), TextList()).first;
        auto* rebuild = ScriptNew<FontRebuild>();
        rebuild->font = font;
        auto* callback = ScriptDelegateCreate<Font::FontTextureRebuildCallback>(
            rebuild, FindScriptMethod<FontRebuild>("Run"));
        // Combined with the existing callbacks, so other subscribers of the font keep theirs.
        font->set_textureRebuildCallback(
            ScriptDelegateCombine(font->get_textureRebuildCallback(), callback));
    }
    TextList& list = found->second;
    // A text tracked twice is listed once and so is told once per rebuild.
    for (Text* tracked : list)
        if (Object::op_Equality(tracked, t))
            return;
    list.push_back(t);
}

void FontUpdateTracker::UntrackText(Text* t)
{
    Font* font = t->get_font();
    if (!Object::op_Implicit(font))
        return;
    auto found = Tracked().find(font->GetInstanceID());
    if (found == Tracked().end())
        return;
    TextList& list = found->second;
    auto at = std::find(list.begin(), list.end(), t);
    if (at != list.end())
        list.erase(at);
}

void FontUpdateTracker::FontRebuild::Run()
{
    // The list is looked up at each call, so texts tracked after the callback was created are
    // reached too.
    auto found = Tracked().find(font->GetInstanceID());
    if (found == Tracked().end())
        return;
    // A text that untracks itself (destroyed) leaves the list while it is walked.
    const TextList texts = found->second;
    for (Text* text : texts)
        text->FontTextureChanged();
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

// The FormerlySerializedAs names let data saved under those field names load into the present
// fields.
SCRIPT_MEMBERS(FontData)
{
    builder.Serializable();
    builder.Interface<ISerializationCallbackReceiver>();
    SCRIPT_FIELD(m_Font).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("font");
    SCRIPT_FIELD(m_FontSize).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("fontSize");
    SCRIPT_FIELD(m_FontStyle).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("fontStyle");
    SCRIPT_FIELD(m_BestFit).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MinSize).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MaxSize).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Alignment).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("alignment");
    SCRIPT_FIELD(m_RichText).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("richText");
    SCRIPT_FIELD(m_HorizontalOverflow).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_VerticalOverflow).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_LineSpacing).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_defaultFontData);
    SCRIPT_METHOD(OnBeforeSerialize);
    SCRIPT_METHOD(OnAfterDeserialize);
}

SCRIPT_MEMBERS(Text)
{
    builder.Interface<ILayoutElement>();
    SCRIPT_FIELD(m_FontData).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Text).Protected().Attribute<SerializeField>();
    // Both generators are registered without SerializeField; they are caches, created again on
    // demand.
    SCRIPT_FIELD(m_TextCache).Private();
    SCRIPT_FIELD(m_TextCacheForLayout).Private();
    SCRIPT_FIELD(m_DisableFontTextureChangedCallback).Protected();
    SCRIPT_STATIC_FIELD(s_DefaultText).Protected();
    SCRIPT_METHOD(get_cachedTextGenerator);
    SCRIPT_METHOD(get_cachedTextGeneratorForLayout);
    SCRIPT_METHOD(get_defaultMaterial).Virtual();
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(get_font);
    SCRIPT_METHOD(set_font);
    SCRIPT_METHOD(get_text).Virtual();
    SCRIPT_METHOD(set_text).Virtual();
    SCRIPT_METHOD(get_fontSize);
    SCRIPT_METHOD(set_fontSize);
    SCRIPT_METHOD(get_alignment);
    SCRIPT_METHOD(set_alignment);
    SCRIPT_METHOD(get_pixelsPerUnit);
    SCRIPT_METHOD(GetGenerationSettings);
    SCRIPT_METHOD(GetTextAnchorPivot);
    SCRIPT_METHOD(FontTextureChanged);
    SCRIPT_METHOD(UpdateGeometry).Virtual();
    SCRIPT_METHOD(OnFillVBO).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(get_preferredWidth).Virtual();
    SCRIPT_METHOD(get_flexibleWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(get_preferredHeight).Virtual();
    SCRIPT_METHOD(get_flexibleHeight).Virtual();
    SCRIPT_METHOD(get_layoutPriority).Virtual();
}

SCRIPT_MEMBERS(FontUpdateTracker)
{
    SCRIPT_METHOD(TrackText);
    SCRIPT_METHOD(UntrackText);
}

SCRIPT_MEMBERS(FontUpdateTracker::FontRebuild)
{
    SCRIPT_FIELD(font).NotSerialized();
    // TrackText finds this method by the string "Run", so the name here and the one there have to
    // change together.
    SCRIPT_METHOD(Run);
}
