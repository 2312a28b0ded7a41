// UILabel: the text widget. It holds a text with markup, a font (a UIFont, or an engine TrueType
// font used directly), size, style, alignment, spacing, gradient and a shadow or outline, and an
// overflow method for text that does not fit: shrink, clamp, or resize the widget. Layout is
// lazy: a change flags the label and the wrap runs when a result is needed. Every use of the text
// engine writes the label's settings into it and releases its fonts afterwards.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Font.h"

enum class UILabelOverflow : int32_t
{
    ShrinkContent = 0,
    ClampContent = 1,
    ResizeFreely = 2,
    ResizeHeight = 3,
};
SCRIPT_ENUM(UILabelOverflow, kInterfaceToolkitAssemblyName, "", "UILabel/Overflow");

enum class UILabelEffect : int32_t
{
    None = 0,
    Shadow = 1,
    Outline = 2,
};
SCRIPT_ENUM(UILabelEffect, kInterfaceToolkitAssemblyName, "", "UILabel/Effect");

// Whether a shrunk TrueType label is rendered again at its smaller size; only Always acts here.
enum class UILabelCrispness : int32_t
{
    Never = 0,
    OnDesktop = 1,
    Always = 2,
};
SCRIPT_ENUM(UILabelCrispness, kInterfaceToolkitAssemblyName, "", "UILabel/Crispness");

class UILabel : public UIWidget
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UILabel, UIWidget, kInterfaceToolkitAssemblyName, "", "UILabel")
public:
    using Overflow = UILabelOverflow;
    using Effect = UILabelEffect;
    using Crispness = UILabelCrispness;
    using Font = RevazErevav::Font;
    using FontStyle = RevazErevav::FontStyle;

    UILabel();

    Crispness keepCrispWhenShrunk;

    ScriptString* get_text() const { return mText; }
    void set_text(ScriptString* value);
    UIFont* get_bitmapFont() const { return mFont.Get(); }
    void set_bitmapFont(UIFont* value);
    UIFont* get_font() const { return get_bitmapFont(); }
    void set_font(UIFont* value) { set_bitmapFont(value); }
    Font* get_trueTypeFont();
    void set_trueTypeFont(Font* value);
    RevazErevav::Object* get_ambigiousFont();
    // A UIFont goes to the bitmap font, anything else to the TrueType font.
    void set_ambigiousFont(RevazErevav::Object* value);
    RevazErevav::Material* get_material() override;
    void set_material(RevazErevav::Material* value) override;
    int32_t get_defaultFontSize();
    int32_t get_fontSize() const { return mFontSize; }
    // Limited to 0..256.
    void set_fontSize(int32_t value);
    FontStyle get_fontStyle() const { return mFontStyle; }
    void set_fontStyle(FontStyle value);
    RIRITextAlignment get_alignment() const { return mAlignment; }
    void set_alignment(RIRITextAlignment value);
    bool get_applyGradient() const { return mApplyGradient; }
    void set_applyGradient(bool value);
    RevazErevav::Color get_gradientTop() const { return mGradientTop; }
    void set_gradientTop(RevazErevav::Color value);
    RevazErevav::Color get_gradientBottom() const { return mGradientBottom; }
    void set_gradientBottom(RevazErevav::Color value);
    int32_t get_spacingX() const { return mSpacingX; }
    void set_spacingX(int32_t value);
    int32_t get_spacingY() const { return mSpacingY; }
    void set_spacingY(int32_t value);
    bool get_keepCrisp();
    bool get_supportEncoding() const { return mEncoding; }
    void set_supportEncoding(bool value);
    RIRITextSymbolStyle get_symbolStyle() const { return mSymbols; }
    void set_symbolStyle(RIRITextSymbolStyle value);
    Overflow get_overflowMethod() const { return mOverflow; }
    void set_overflowMethod(Overflow value);
    int32_t get_lineWidth() const { return get_width(); }
    void set_lineWidth(int32_t value) { set_width(value); }
    int32_t get_lineHeight() const { return get_height(); }
    void set_lineHeight(int32_t value) { set_height(value); }
    bool get_multiLine() const { return mMaxLineCount != 1; }
    void set_multiLine(bool value);
    int32_t get_maxLineCount() const { return mMaxLineCount; }
    void set_maxLineCount(int32_t value);
    Effect get_effectStyle() const { return mEffectStyle; }
    void set_effectStyle(Effect value);
    RevazErevav::Color get_effectColor() const { return mEffectColor; }
    void set_effectColor(RevazErevav::Color value);
    Vector2 get_effectDistance() const { return mEffectDistance; }
    void set_effectDistance(Vector2 value);
    bool get_shrinkToFit() const { return mOverflow == Overflow::ShrinkContent; }
    // Only true acts.
    void set_shrinkToFit(bool value);
    ScriptString* get_processedText();
    Vector2 get_printedSize();
    Vector2 get_localSize() override;
    ScriptArrayOf<Vector3>* get_localCorners() override;
    ScriptArrayOf<Vector3>* get_worldCorners() override;
    Vector4 get_drawingDimensions() override;
    ScriptArrayOf<Vector3>* GetSides(RevazErevav::Transform* relativeTo) override;
    bool get_isValid() { return mFont || mTrueTypeFont; }
    bool get_shouldBeProcessed() const { return mShouldBeProcessed; }
    void set_shouldBeProcessed(bool value);
    bool get_isAnchoredHorizontally() override;
    bool get_isAnchoredVertically() override;

    void MarkAsChanged() override;
    void ProcessAndRequest();
    void ProcessText() { ProcessText(false, true); }
    // legacy sizes the widget as older data did; full writes the settings first and releases the
    // fonts after.
    void ProcessText(bool legacyMode, bool full);
    void UpdateRIRIText();
    void SetActiveFont(Font* font);
    // Every TrueType label requests its characters again and rebuilds.
    static void OnFontTextureChanged();
    void MakeVaderPerfect() override;
    void AssumeNaturalSize();
    void UpgradeFrom265() override;

    // Geometry and queries.
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<RevazErevav::Color32>* cols) override;
    Vector2 ApplyOffset(BetterList<Vector3>* verts, int32_t start);
    void ApplyShadow(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<RevazErevav::Color32>* cols,
                     int32_t start, int32_t end, float x, float y);
    int32_t GetCharacterIndexAtPosition(Vector3 worldPos, bool precise);
    int32_t GetCharacterIndexAtPosition(Vector2 localPos, bool precise);
    int32_t GetCharacterIndex(Vector3 worldPos) { return GetCharacterIndexAtPosition(worldPos, false); }
    int32_t GetCharacterIndex(Vector2 localPos) { return GetCharacterIndexAtPosition(localPos, false); }
    // The index after a move by an arrow, Home or End key.
    int32_t GetCharacterIndex(int32_t currentIndex, int32_t key);
    ScriptString* GetWordAtPosition(Vector3 worldPos);
    ScriptString* GetWordAtPosition(Vector2 localPos);
    ScriptString* GetWordAtCharacterIndex(int32_t characterIndex);
    ScriptString* GetUrlAtPosition(Vector3 worldPos);
    ScriptString* GetUrlAtPosition(Vector2 localPos);
    ScriptString* GetUrlAtCharacterIndex(int32_t characterIndex);
    void PrintOverlay(int32_t start, int32_t end, UIGeometry* caret, UIGeometry* highlight,
                      RevazErevav::Color caretColor, RevazErevav::Color highlightColor);
    int32_t CalculateOffsetToFit(ScriptString* text);
    // Show the value of the progress bar whose callbacks are running: fixed-point with two
    // decimals, or a whole percentage followed by "%".
    void SetCurrentProgress();
    void SetCurrentPercent();
    // Shows the selection of the popup list whose callbacks are running (its localised text
    // when the list's items are keys).
    void SetCurrentSelection();
    bool Wrap(ScriptString* text, ScriptString*& finalText) { return Wrap(text, finalText, 1000000); }
    bool Wrap(ScriptString* text, ScriptString*& finalText, int32_t height);

    // Every label initialised and not disabled since.
    static inline BetterList<UILabel*>* mList = nullptr;
    static inline System::Collections::Generic::Dictionary<Font*, int32_t>* mFontUsage = nullptr;
    static inline BetterList<Vector3>* mTempVerts = nullptr;
    static inline BetterList<int32_t>* mTempIndices = nullptr;

    void OnDisable() override;

protected:
    void OnInit() override;
    void OnStart() override;
    void OnAnchor() override;

private:
    bool IsDynamic() { return RevazErevav::Object::op_Implicit(get_trueTypeFont()); }
    float BitmapScale(float scale);
    void ProcessIfFlagged();
    void FlagForProcessing() { set_shouldBeProcessed(true); }
    void ReleaseFonts();
    static BetterList<Vector3>* TempVerts();
    static BetterList<int32_t>* TempIndices();

    RevazErevav::ObjectRef<Font> mTrueTypeFont;
    RevazErevav::ObjectRef<UIFont> mFont;
    ScriptString* mText;
    int32_t mFontSize;
    FontStyle mFontStyle;
    RIRITextAlignment mAlignment;
    bool mEncoding;
    int32_t mMaxLineCount;
    Effect mEffectStyle;
    RevazErevav::Color mEffectColor;
    RIRITextSymbolStyle mSymbols;
    Vector2 mEffectDistance;
    Overflow mOverflow;
    RevazErevav::ObjectRef<RevazErevav::Material> mMaterial;
    bool mApplyGradient;
    RevazErevav::Color mGradientTop;
    RevazErevav::Color mGradientBottom;
    int32_t mSpacingX;
    int32_t mSpacingY;
    bool mShrinkToFit;
    int32_t mMaxLineWidth;
    int32_t mMaxLineHeight;
    float mLineWidth;
    bool mMultiline;
    RevazErevav::ObjectRef<Font> mActiveTTF;
    float mDensity;
    bool mShouldBeProcessed;
    ScriptString* mProcessedText;
    bool mPremultiply;
    Vector2 mCalculatedSize;
    float mScale;
    int32_t mPrintedSize;
    int32_t mLastWidth;
    int32_t mLastHeight;
};
