// The text graphic: a string laid out by the engine's text generator inside the rect, scaled
// from generator pixels to canvas units and snapped as one block to the vader grid, reporting
// its preferred sizes to layout. Texts of a dynamic font rebuild when the font's glyph texture
// was rebuilt (FontUpdateTracker).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <gc/gc_allocator.h>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/TextGenerator.h"
#include "ScriptEngine/UI/LayoutInterfaces.h"
#include "ScriptEngine/UI/Mask.h"

namespace RevazErevav::UI
{
// The font settings of a text; sizes are held to 0..300 when read.
struct FontData
{
    SCRIPT_STRUCT(FontData, kEngineAssemblyName, "RevazErevav.UI", "FontData")
public:
    static FontData get_defaultFontData();
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    // Changed through Text::set_font, which also moves the text to the new font's list in the
    // tracker.
    ObjectRef<Font> m_Font;
    // The requested glyph size for a dynamic font; for any other font it only sets the scale,
    // through get_pixelsPerUnit.
    int32_t m_FontSize;
    FontStyle m_FontStyle;
    bool m_BestFit;
    // This and m_MaxSize reach the generator only for a dynamic font, together with the m_BestFit
    // switch.
    int32_t m_MinSize;
    int32_t m_MaxSize;
    TextAnchor m_Alignment;
    bool m_RichText;
    HorizontalWrapMode m_HorizontalOverflow;
    VerticalWrapMode m_VerticalOverflow;
    float m_LineSpacing;
};

// A graphic that also answers the layout system. Drawing state and measuring state are separate:
// m_TextCache serves OnFillVBO, m_TextCacheForLayout the preferred sizes.
class Text : public MaskableGraphic, public virtual ILayoutElement
{
    SCRIPT_CLASS(Text, MaskableGraphic, kEngineAssemblyName, "RevazErevav.UI", "Text")
public:
    TextGenerator* get_cachedTextGenerator();
    TextGenerator* get_cachedTextGeneratorForLayout();
    Material* get_defaultMaterial() override;
    Texture* get_mainTexture() override;

    Font* get_font() { return m_FontData.m_Font.Get(); }
    // Not built on SetFontValue, because a change of font also has to change the tracker's lists
    // and the texture drawn with.
    void set_font(Font* value);
    ScriptString* get_text() { return m_Text; }
    virtual void set_text(ScriptString* value);
    bool get_supportRichText() { return m_FontData.m_RichText; }
    void set_supportRichText(bool value) { SetFontValue(m_FontData.m_RichText, value); }
    bool get_resizeTextForBestFit() { return m_FontData.m_BestFit; }
    void set_resizeTextForBestFit(bool value) { SetFontValue(m_FontData.m_BestFit, value); }
    int32_t get_resizeTextMinSize() { return m_FontData.m_MinSize; }
    void set_resizeTextMinSize(int32_t value) { SetFontValue(m_FontData.m_MinSize, value); }
    int32_t get_resizeTextMaxSize() { return m_FontData.m_MaxSize; }
    void set_resizeTextMaxSize(int32_t value) { SetFontValue(m_FontData.m_MaxSize, value); }
    TextAnchor get_alignment() { return m_FontData.m_Alignment; }
    void set_alignment(TextAnchor value) { SetFontValue(m_FontData.m_Alignment, value); }
    int32_t get_fontSize() { return m_FontData.m_FontSize; }
    // Stores the value as given; the clamp to 0..300 runs in OnAfterDeserialize, not here.
    void set_fontSize(int32_t value) { SetFontValue(m_FontData.m_FontSize, value); }
    HorizontalWrapMode get_horizontalOverflow() { return m_FontData.m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value) { SetFontValue(m_FontData.m_HorizontalOverflow, value); }
    VerticalWrapMode get_verticalOverflow() { return m_FontData.m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value) { SetFontValue(m_FontData.m_VerticalOverflow, value); }
    float get_lineSpacing() { return m_FontData.m_LineSpacing; }
    void set_lineSpacing(float value) { SetFontValue(m_FontData.m_LineSpacing, value); }
    FontStyle get_fontStyle() { return m_FontData.m_FontStyle; }
    void set_fontStyle(FontStyle value) { SetFontValue(m_FontData.m_FontStyle, value); }
    float get_pixelsPerUnit();

    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    // Called by the tracker after the font's texture was rebuilt. It does nothing while this text
    // is filling its own vertices.
    void FontTextureChanged();

    void UpdateGeometry() override;
    void OnFillVBO(VertexList* vbo) override;
    void OnEnable() override;
    void OnDisable() override;

    // Nothing is prepared ahead of time: the preferred width and height are measured when their
    // getters are called.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float get_minWidth() override { return 0; }
    float get_preferredWidth() override;
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return 0; }
    float get_preferredHeight() override;
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return 0; }

    // Starts from the defaults because the fields of FontData have no initial values of their own.
    FontData m_FontData = FontData::get_defaultFontData();
    // Starts as an empty string, not null: set_text reads its length and contents without a null
    // check.
    ScriptString* m_Text = ScriptRuntime::StringNewUTF8("");
    // Holds the vertices last generated for drawing. Created by its getter, so code should go
    // through get_cachedTextGenerator and not read the field.
    TextGenerator* m_TextCache = nullptr;
    TextGenerator* m_TextCacheForLayout = nullptr;
    // True only between the start of populating and the end of the vertex copy in OnFillVBO.
    bool m_DisableFontTextureChangedCallback = false;

    // One material shared by all texts, fetched by get_defaultMaterial when first needed.
    static inline Material* s_DefaultText = nullptr;

private:
    // Common path of the simple font setters. An equal value returns early, so assigning the same
    // size each frame costs no rebuild. A real change marks both vertices and layout, since these
    // settings can alter the measured size as well as the glyphs.
    template <class T>
    void SetFontValue(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        SetVerticesDirty();
        SetLayoutDirty();
    }
};

// The texts of each font, told when the font rebuilt its glyph texture.
class FontUpdateTracker : public ScriptObject
{
    SCRIPT_CLASS(FontUpdateTracker, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "FontUpdateTracker")
public:
    // Does nothing for a text without a font; calling it again for a listed text has no effect.
    static void TrackText(Text* t);
    // Has to be called before the text's font is replaced. A text that isn't listed is ignored.
    static void UntrackText(Text* t);

    // The callback bound to one font.
    class FontRebuild : public ScriptObject
    {
        SCRIPT_CLASS(FontRebuild, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "FontUpdateTracker/FontRebuild")
    public:
        void Run();
        // Set by TrackText before the callback is attached; Run uses its instance id to find the
        // texts.
        Font* font = nullptr;
    };

private:
    using TextList = std::vector<Text*, gc_allocator<Text*>>;
    static std::unordered_map<int32_t, TextList, std::hash<int32_t>, std::equal_to<int32_t>,
                              gc_allocator<std::pair<const int32_t, TextList>>>&
    Tracked();
};
}
