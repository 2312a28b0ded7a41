/*
 * Lays out a label's text and sizes the widget around it. Setters store a value and either flag
 * the label or lay it out at once. The size, corner and text getters run any pending layout before
 * they answer. ProcessText does the work: it fills the shared RIRIText::settings through
 * UpdateRIRIText, wraps the text at falling sizes until it fits or may overflow, and then clears
 * the fonts it left there. Labels on a dynamic font are also counted in a static map, so that one
 * texture callback per font serves the labels using it. OnInit joins that bookkeeping and
 * OnDisable leaves it.
 */
#include "Kits/InterfaceToolkit/UI/UILabel.h"

#include <string>
#include <string_view>

#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"
#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Transform.h"

using RevazErevav::Mathf;
using RevazErevav::Material;
using RevazErevav::Object;

namespace
{
// Compares by content, not by pointer. Null equals only null here, so null and an empty string
// count as different; set_text evens that out with IsEmptyLabelText.
bool SameLabelText(ScriptString* a, ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::u16string_view(a->GetChars(), static_cast<std::size_t>(a->GetLength())) ==
           std::u16string_view(b->GetChars(), static_cast<std::size_t>(b->GetLength()));
}

// Null and zero length count as the same empty text.
bool IsEmptyLabelText(ScriptString* text)
{
    return text == nullptr || text->GetLength() == 0;
}

// Returns the first method in the class's table with this name, or nullptr. Only the name is
// compared, so a name with several overloads gives whichever is listed first.
const ScriptMethod* StaticMethodNamed(ScriptClass* klass, const char* name)
{
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::string_view(ScriptRuntime::MethodGetName(method)) == name)
            return method;
    }
    return nullptr;
}

// The size a widget needs for its drawing region (a fraction of it) to hold size units. A region of
// no height cannot hold the text at any size, and dividing by it would wrap the size to a huge
// negative one: the widget then takes the printed size itself.
int32_t SizeForRegion(int32_t size, float region)
{
    // A full region skips the float division, so large sizes are not rounded by the trip through
    // float.
    if (region == 1.0f)
        return size;
    // A size of 100 in a region of 0.5 needs 200. A region of 0 gives infinity, or NaN for 0 / 0;
    // both fail the comparison below and fall back to size.
    const float needed = static_cast<float>(size) / region;
    return needed < 2147483648.0f ? Mathf::RoundToInt(needed) : size;
}

// Rounds an odd size up to the next even one: 33 becomes 34 and 34 stays.
int32_t EvenLabelSize(int32_t value)
{
    return (value & 1) == 1 ? value + 1 : value;
}
}

// A new label starts flagged, so the first size query lays it out. mLineWidth at 0 and mMultiline
// at true are the values for which OnStart has nothing to convert.
UILabel::UILabel()
    : keepCrispWhenShrunk(Crispness::OnDesktop), mText(ScriptRuntime::StringNewUTF8("")), mFontSize(16),
      mFontStyle(FontStyle::Normal), mAlignment(RIRITextAlignment::Automatic), mEncoding(true), mMaxLineCount(0),
      mEffectStyle(Effect::None), mEffectColor(0.0f, 0.0f, 0.0f, 1.0f), mSymbols(RIRITextSymbolStyle::Normal),
      mEffectDistance(1.0f, 1.0f), mOverflow(Overflow::ShrinkContent), mApplyGradient(false),
      mGradientTop(1.0f, 1.0f, 1.0f, 1.0f), mGradientBottom(0.7f, 0.7f, 0.7f, 1.0f), mSpacingX(0), mSpacingY(0),
      mShrinkToFit(false), mMaxLineWidth(0), mMaxLineHeight(0), mLineWidth(0.0f), mMultiline(true), mDensity(1.0f),
      mShouldBeProcessed(true), mProcessedText(nullptr), mPremultiply(false), mCalculatedSize(0.0f, 0.0f),
      mScale(1.0f), mPrintedSize(0), mLastWidth(0), mLastHeight(0)
{
}

// Null and empty input both end as an empty string, so this setter does not store null in mText.
// Going from empty to null skips the layout but still reaches the collider step at the end.
void UILabel::set_text(ScriptString* value)
{
    if (SameLabelText(mText, value))
        return;
    if (IsEmptyLabelText(value))
    {
        // Text that was already empty needs no new layout.
        if (!IsEmptyLabelText(mText))
        {
            mText = ScriptRuntime::StringNewUTF8("");
            MarkAsChanged();
            ProcessAndRequest();
        }
    }
    else
    {
        mText = value;
        MarkAsChanged();
        ProcessAndRequest();
    }
    // Comes after the layout, because in the resizing modes the layout decides the widget's size.
    if (autoResizeBoxCollider)
        ResizeCollider();
}

// A label has one font source, so setting this one clears the TrueType font. Passing the font
// already held, null included, returns early and leaves mTrueTypeFont as it was.
void UILabel::set_bitmapFont(UIFont* value)
{
    if (mFont.Get() == value)
        return;
    // The label leaves its panel while it still has the old font, since get_material takes the
    // material from the font when no override is set.
    RemoveFromPanel();
    mFont = value;
    mTrueTypeFont = nullptr;
    MarkAsChanged();
}

// The label's own TrueType font comes first, then the dynamic font inside the UIFont asset. Null
// means that neither gives one. OnInit and OnFontTextureChanged use this rather than the field, so
// labels on a dynamic UIFont are covered too.
UILabel::Font* UILabel::get_trueTypeFont()
{
    if (mTrueTypeFont)
        return mTrueTypeFont.Get();
    return mFont ? mFont->get_dynamicFont() : nullptr;
}

// Swaps the font in a fixed order: give up the use count of the old font, leave the panel, change
// the fields, then count the new font. With null the label ends up without a font and the layout
// request does nothing.
void UILabel::set_trueTypeFont(Font* value)
{
    if (mTrueTypeFont.Get() == value)
        return;
    SetActiveFont(nullptr);
    RemoveFromPanel();
    mTrueTypeFont = value;
    FlagForProcessing();
    mFont = nullptr;
    SetActiveFont(value);
    ProcessAndRequest();
    // The base version is called on purpose: the override in this class would flag another layout
    // right after the one just done.
    if (mActiveTTF)
        UIWidget::MarkAsChanged();
}

// Gives whichever font is set, the UIFont before the TrueType one. ProcessAndRequest uses it to
// ask whether there is a font at all.
Object* UILabel::get_ambigiousFont()
{
    if (mFont)
        return mFont.Get();
    return mTrueTypeFont.Get();
}

// The object's type picks the setter; whatever is not a UIFont goes to the TrueType setter.
void UILabel::set_ambigiousFont(Object* value)
{
    if (UIFont* font = ScriptViewAs<UIFont>(value); font != nullptr)
        set_bitmapFont(font);
    else
        set_trueTypeFont(ScriptViewAs<Font>(value));
}

// An explicit material wins over the font's own. The fonts are then asked in the same order as in
// get_ambigiousFont. Null means no override and no font.
Material* UILabel::get_material()
{
    if (mMaterial)
        return mMaterial.Get();
    if (mFont)
        return mFont->get_material();
    if (mTrueTypeFont)
        return mTrueTypeFont->get_material();
    return nullptr;
}

// Compares with the override only, not with what get_material returns, so assigning the font's own
// material still stores it as an override. Null goes back to the font's material.
void UILabel::set_material(Material* value)
{
    if (mMaterial.Get() == value)
        return;
    RemoveFromPanel();
    mMaterial = value;
    MarkAsChanged();
}

// The size at which ProcessText starts. A dynamic font is rendered at the label's mFontSize. A
// bitmap font starts from its own size, and mFontSize enters through BitmapScale instead. Without
// a font the answer is 16.
int32_t UILabel::get_defaultFontSize()
{
    if (IsDynamic())
        return mFontSize;
    return mFont ? mFont->get_defaultSize() : 16;
}

void UILabel::set_fontSize(int32_t value)
{
    // Clamped before the comparison, so asking for 300 on a label already at 256 changes nothing.
    // 0 is accepted, and with a dynamic font it makes ProcessText produce empty text.
    value = Mathf::Clamp(value, 0, 256);
    if (mFontSize == value)
        return;
    mFontSize = value;
    FlagForProcessing();
    ProcessAndRequest();
}

void UILabel::set_fontStyle(FontStyle value)
{
    if (mFontStyle == value)
        return;
    mFontStyle = value;
    FlagForProcessing();
    ProcessAndRequest();
}

void UILabel::set_alignment(RIRITextAlignment value)
{
    if (mAlignment == value)
        return;
    mAlignment = value;
    FlagForProcessing();
    ProcessAndRequest();
}

// Goes through MarkAsChanged, so the label is both laid out and redrawn.
void UILabel::set_applyGradient(bool value)
{
    if (mApplyGradient == value)
        return;
    mApplyGradient = value;
    MarkAsChanged();
}

void UILabel::set_gradientTop(RevazErevav::Color value)
{
    if (!(mGradientTop != value))
        return;
    mGradientTop = value;
    // With the gradient off the colour is only stored; set_applyGradient marks the label when the
    // gradient is turned on later.
    if (mApplyGradient)
        MarkAsChanged();
}

void UILabel::set_gradientBottom(RevazErevav::Color value)
{
    if (!(mGradientBottom != value))
        return;
    mGradientBottom = value;
    if (mApplyGradient)
        MarkAsChanged();
}

// Spacing changes where lines break, so this relies on the MarkAsChanged override, which asks for
// a new layout as well as a redraw.
void UILabel::set_spacingX(int32_t value)
{
    if (mSpacingX == value)
        return;
    mSpacingX = value;
    MarkAsChanged();
}

void UILabel::set_spacingY(int32_t value)
{
    if (mSpacingY == value)
        return;
    mSpacingY = value;
    MarkAsChanged();
}

// Only Always counts: the default OnDesktop gives false here. When true, ProcessText shrinks by
// choosing smaller font sizes instead of scaling the glyphs.
bool UILabel::get_keepCrisp()
{
    return IsDynamic() && keepCrispWhenShrunk == Crispness::Always;
}

// Only flags the label. The layout runs when a getter next calls ProcessIfFlagged or another path
// calls ProcessText.
void UILabel::set_supportEncoding(bool value)
{
    if (mEncoding == value)
        return;
    mEncoding = value;
    FlagForProcessing();
}

void UILabel::set_symbolStyle(RIRITextSymbolStyle value)
{
    if (mSymbols == value)
        return;
    mSymbols = value;
    FlagForProcessing();
}

void UILabel::set_overflowMethod(Overflow value)
{
    if (mOverflow == value)
        return;
    mOverflow = value;
    FlagForProcessing();
}

void UILabel::set_multiLine(bool value)
{
    if (get_multiLine() == value)
        return;
    // The line limit stands for the whole setting: 1 is single line and 0 is the multi-line value.
    // OnStart writes the same 1 for labels stored with mMultiline off.
    mMaxLineCount = value ? 0 : 1;
    FlagForProcessing();
}

void UILabel::set_maxLineCount(int32_t value)
{
    if (mMaxLineCount == value)
        return;
    // Negative values become 0. The comparison above sees the raw value, so -1 on a label at 0
    // still goes on and flags it.
    mMaxLineCount = Mathf::Max(value, 0);
    FlagForProcessing();
    // A new line limit can need a different box. In shrink mode the label is therefore enlarged to
    // its text at full size, where it would otherwise print smaller.
    if (mOverflow == Overflow::ShrinkContent)
        MakeVaderPerfect();
}

void UILabel::set_effectStyle(Effect value)
{
    if (mEffectStyle == value)
        return;
    mEffectStyle = value;
    FlagForProcessing();
}

void UILabel::set_effectColor(RevazErevav::Color value)
{
    if (!(mEffectColor != value))
        return;
    mEffectColor = value;
    // Without an effect the colour is not drawn, so storing it is enough.
    if (mEffectStyle != Effect::None)
        FlagForProcessing();
}

void UILabel::set_effectDistance(Vector2 value)
{
    if (mEffectDistance == value)
        return;
    mEffectDistance = value;
    FlagForProcessing();
}

// Works in one direction: true switches the overflow mode to ShrinkContent, while false changes
// nothing. The mShrinkToFit field is not touched; only UpgradeFrom265 reads it.
void UILabel::set_shrinkToFit(bool value)
{
    if (value && mOverflow != Overflow::ShrinkContent)
    {
        mOverflow = Overflow::ShrinkContent;
        FlagForProcessing();
    }
}

// Compares the widget's size with the one seen at the last call, which catches sizes written
// without flagging the label. If the layout itself changes the size, as ResizeHeight can, the next
// call sees a difference and lays out once more.
ScriptString* UILabel::get_processedText()
{
    if (mLastWidth != mWidth || mLastHeight != mHeight)
    {
        mLastWidth = mWidth;
        mLastHeight = mHeight;
        mShouldBeProcessed = true;
    }
    ProcessIfFlagged();
    return mProcessedText;
}

UILabel::Vector2 UILabel::get_printedSize()
{
    ProcessIfFlagged();
    return mCalculatedSize;
}

// The layout can rewrite mWidth and mHeight, so it has to run before the base class works from
// them. The corner, dimension and side getters below keep the same order.
UILabel::Vector2 UILabel::get_localSize()
{
    ProcessIfFlagged();
    return UIWidget::get_localSize();
}

ScriptArrayOf<UILabel::Vector3>* UILabel::get_localCorners()
{
    ProcessIfFlagged();
    return UIWidget::get_localCorners();
}

ScriptArrayOf<UILabel::Vector3>* UILabel::get_worldCorners()
{
    ProcessIfFlagged();
    return UIWidget::get_worldCorners();
}

UILabel::Vector4 UILabel::get_drawingDimensions()
{
    ProcessIfFlagged();
    return UIWidget::get_drawingDimensions();
}

ScriptArrayOf<UILabel::Vector3>* UILabel::GetSides(RevazErevav::Transform* relativeTo)
{
    ProcessIfFlagged();
    return UIWidget::GetSides(relativeTo);
}

// Setting true also marks the widget as changed. Setting false drops only the pending layout and
// leaves mChanged as it is.
void UILabel::set_shouldBeProcessed(bool value)
{
    if (value)
    {
        mChanged = true;
        mShouldBeProcessed = true;
    }
    else
        mShouldBeProcessed = false;
}

// With ResizeFreely the text decides the width, so the label reports that axis as taken even
// without anchors.
bool UILabel::get_isAnchoredHorizontally()
{
    return UIWidget::get_isAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

// ResizeHeight joins in here because it leaves the width alone and sets only the height.
bool UILabel::get_isAnchoredVertically()
{
    return UIWidget::get_isAnchoredVertically() || mOverflow == Overflow::ResizeFreely ||
           mOverflow == Overflow::ResizeHeight;
}

// Adds a layout request to the base class's redraw, so setters that call this need no flagging of
// their own.
void UILabel::MarkAsChanged()
{
    FlagForProcessing();
    UIWidget::MarkAsChanged();
}

// Without a font there is nothing to measure with, and a flag set earlier stays for a later call.
void UILabel::ProcessAndRequest()
{
    if (Object::op_Implicit(get_ambigiousFont()))
        ProcessText(false, true);
}

// ProcessText clears the flag once it gets past its validity test. An invalid label keeps the
// flag, so later queries try again.
void UILabel::ProcessIfFlagged()
{
    if (mShouldBeProcessed)
        ProcessText(false, true);
}

// Turns the label's size into a scale on the glyph table: mFontSize 24 on a font of size 32 gives
// 0.75 at scale 1, and 0.375 at scale 0.5.
float UILabel::BitmapScale(float scale)
{
    // A font of no size leaves the label's size as it is rather than dividing by zero.
    const int32_t fontDefault = mFont ? mFont->get_defaultSize() : 0;
    return fontDefault > 0 ? scale * (static_cast<float>(mFontSize) / static_cast<float>(fontDefault)) : scale;
}

// The settings are shared between labels, so the fonts are cleared after use and do not stay
// referenced or leak into the next label's layout.
void UILabel::ReleaseFonts()
{
    RIRIText::settings.bitmapFont = nullptr;
    RIRIText::settings.dynamicFont = nullptr;
}

// Wraps mText into mProcessedText and measures it into mCalculatedSize. With legacyMode the limits
// come from the stored line maxima and the print size from the transform's scale, as
// UpgradeFrom265 needs. With full the shared settings are filled first and the fonts released
// afterwards; UpdateRIRIText passes false when it calls back in here, which keeps the two from
// recursing.
void UILabel::ProcessText(bool legacyMode, bool full)
{
    if (!get_isValid())
        return;
    RIRITextSettings& s = RIRIText::settings;
    // The flag is cleared before the work, so a size getter reached during the layout does not
    // start another one.
    mChanged = true;
    mShouldBeProcessed = false;
    // The drawing region holds fractions of the widget, from x to z across and y to w upwards. A
    // region from 0 to 0.5 on a widget 200 wide leaves 100 for the text.
    const float regionX = mDrawRegion.z - mDrawRegion.x;
    const float regionY = mDrawRegion.w - mDrawRegion.y;
    // A legacy maximum of 0 means no limit and is replaced by a bound too large to reach in
    // practice.
    s.rectWidth = legacyMode ? (mMaxLineWidth != 0 ? mMaxLineWidth : 1000000) : mWidth;
    s.rectHeight = legacyMode ? (mMaxLineHeight != 0 ? mMaxLineHeight : 1000000) : mHeight;
    s.regionWidth = regionX == 1.0f ? s.rectWidth : Mathf::RoundToInt(static_cast<float>(s.rectWidth) * regionX);
    s.regionHeight = regionY == 1.0f ? s.rectHeight : Mathf::RoundToInt(static_cast<float>(s.rectHeight) * regionY);
    // Abs covers a mirrored transform: a scale of -24 still prints at size 24.
    mPrintedSize = Mathf::Abs(legacyMode ? Mathf::RoundToInt(get_cachedTransform()->get_localScale().x)
                                         : get_defaultFontSize());
    // Reset before UpdateRIRIText, which reads mScale for the font scale; a shrink from an earlier
    // layout would otherwise carry over.
    mScale = 1.0f;
    // No width means no text. A height of 0 is let through. Leaving here is fine for the fonts,
    // since this call has not yet put them into the shared settings.
    if (s.regionWidth < 1 || s.regionHeight < 0)
    {
        mProcessedText = ScriptRuntime::StringNewUTF8("");
        return;
    }
    const bool dynamic = IsDynamic();
    // mDensity is brought up to date before UpdateRIRIText compares it with the root's value, so a
    // layout started here does not trigger a nested one when the root is found.
    if (dynamic && get_keepCrisp())
    {
        if (UIRoot* root = get_root(); Object::op_Implicit(root))
            mDensity = root->get_vaderSizeAdjustment();
    }
    else
        mDensity = 1.0f;
    if (full)
        UpdateRIRIText();
    // Must follow UpdateRIRIText, which writes the widget's present size as the limit. A resizing
    // mode takes its size from the text, so that limit is lifted: both axes for ResizeFreely, only
    // the height for ResizeHeight.
    if (mOverflow == Overflow::ResizeFreely)
    {
        s.rectWidth = 1000000;
        s.regionWidth = 1000000;
    }
    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight)
    {
        s.rectHeight = 1000000;
        s.regionHeight = 1000000;
    }

    if (mPrintedSize > 0)
    {
        const bool keepCrisp = get_keepCrisp();
        const int32_t startSize = mPrintedSize;
        // Tries 16, 14, 12 and so on, but only ShrinkContent goes past the first step; the other
        // modes accept the first wrap and leave by the break at the end.
        for (int32_t size = startSize; size > 0; size -= 2)
        {
            // A crisp label asks for glyphs of the smaller size itself. Otherwise the glyph size
            // stays and is scaled: 12 tried from a start of 16 gives 0.75.
            if (keepCrisp)
            {
                mPrintedSize = size;
                s.fontSize = size;
            }
            else
            {
                mScale = static_cast<float>(size) / static_cast<float>(startSize);
                s.fontScale = dynamic ? mScale : BitmapScale(mScale);
            }
            // Runs after the size or scale has been written and before the wrap that measures with
            // it.
            RIRIText::Update(false);
            const bool fits = RIRIText::WrapText(mText, mProcessedText, true);
            if (mOverflow == Overflow::ShrinkContent && !fits)
            {
                // From 3 the next try is 1 and from 4 it is 2. At 2 or 1 nothing smaller is left,
                // so the loop gives up with the last wrap in mProcessedText.
                if (size >= 3)
                    continue;
                break;
            }
            mCalculatedSize = RIRIText::CalculatePrintedSize(mProcessedText);
            // The measured size is rounded, held to the widget's minimum, enlarged so that the
            // drawing region holds it, and made even. A text 101.4 wide in a region of 0.5 gives
            // 101, then 202. The fields are written directly instead of through set_width and
            // set_height.
            if (mOverflow == Overflow::ResizeFreely)
            {
                mWidth = SizeForRegion(Mathf::Max(get_minWidth(), Mathf::RoundToInt(mCalculatedSize.x)), regionX);
                mHeight = SizeForRegion(Mathf::Max(get_minHeight(), Mathf::RoundToInt(mCalculatedSize.y)), regionY);
                mWidth = EvenLabelSize(mWidth);
                mHeight = EvenLabelSize(mHeight);
            }
            else if (mOverflow == Overflow::ResizeHeight)
            {
                mHeight = EvenLabelSize(
                    SizeForRegion(Mathf::Max(get_minHeight(), Mathf::RoundToInt(mCalculatedSize.y)), regionY));
            }
            // The old scheme kept the size in the transform's scale. It moves into the widget's
            // width and height here, and the scale goes back to 1.
            if (legacyMode)
            {
                set_width(Mathf::RoundToInt(mCalculatedSize.x));
                set_height(Mathf::RoundToInt(mCalculatedSize.y));
                get_cachedTransform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
            }
            break;
        }
    }
    else
    {
        // A print size of 0 gives no text, and the scale is reset to 1 as it is for a normal
        // label.
        get_cachedTransform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        mProcessedText = ScriptRuntime::StringNewUTF8("");
        mScale = 1.0f;
    }
    // A nested run leaves the fonts in place, because the UpdateRIRIText call around it has set
    // them and its caller still needs them.
    if (full)
        ReleaseFonts();
}

// Copies the label's state into the shared settings. mPrintedSize and mScale must already be
// current. The fonts stay set on return, so the caller has to pair this with ReleaseFonts, as
// ProcessText does when full is set.
void UILabel::UpdateRIRIText()
{
    RIRITextSettings& s = RIRIText::settings;
    s.fontSize = mPrintedSize;
    s.fontStyle = mFontStyle;
    // A step of its own because it can run twice: a nested layout may change the widget's size and
    // raise the shared limits to 1000000.
    const auto writeRegion = [this]() {
        s.rectWidth = mWidth;
        s.rectHeight = mHeight;
        s.regionWidth = Mathf::RoundToInt(static_cast<float>(mWidth) * (mDrawRegion.z - mDrawRegion.x));
        s.regionHeight = Mathf::RoundToInt(static_cast<float>(mHeight) * (mDrawRegion.w - mDrawRegion.y));
    };
    writeRegion();
    // A font with a packed shader switches the gradient off, whatever the label asks for.
    s.gradient = mApplyGradient && !(mFont && mFont->get_packedFontShader());
    s.gradientTop = mGradientTop;
    s.gradientBottom = mGradientBottom;
    s.encoding = mEncoding;
    s.premultiply = mPremultiply;
    s.symbolStyle = mSymbols;
    s.maxLines = mMaxLineCount;
    s.spacingX = static_cast<float>(mSpacingX);
    s.spacingY = static_cast<float>(mSpacingY);
    const bool dynamic = IsDynamic();
    s.fontScale = dynamic ? mScale : BitmapScale(mScale);
    // The choice is made on the font at the end of the replacement chain, since a reference font
    // may point to either kind. One font field is set and the other cleared, so nothing is left
    // from another label.
    if (mFont)
    {
        UIFont* font = mFont->Effective();
        if (font->get_isDynamic())
        {
            s.dynamicFont = font->get_dynamicFont();
            s.bitmapFont = nullptr;
        }
        else
        {
            s.bitmapFont = font;
            s.dynamicFont = nullptr;
        }
    }
    else
    {
        s.dynamicFont = get_trueTypeFont();
        s.bitmapFont = nullptr;
    }
    if (dynamic && get_keepCrisp())
    {
        if (UIRoot* root = get_root(); Object::op_Implicit(root))
            s.vaderDensity = root->get_vaderSizeAdjustment();
    }
    else
        s.vaderDensity = 1.0f;
    // The density differs from the one used in the last layout, so the text is laid out again.
    // Passing full as false keeps that call from coming back here, and the region is rewritten
    // because the call may have changed it.
    if (mDensity != s.vaderDensity)
    {
        ProcessText(false, false);
        writeRegion();
    }
    // An explicit alignment wins. Automatic follows the side of the pivot, and the pivots of the
    // middle column fall to the default and centre the text.
    if (mAlignment != RIRITextAlignment::Automatic)
        s.alignment = mAlignment;
    else
    {
        switch (mPivot)
        {
        case Pivot::TopLeft:
        case Pivot::Left:
        case Pivot::BottomLeft: s.alignment = RIRITextAlignment::Left; break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight: s.alignment = RIRITextAlignment::Right; break;
        default: s.alignment = RIRITextAlignment::Center; break;
        }
    }
    // Comes last, when the fields it works from have been filled in.
    RIRIText::Update(true);
}

// Moves this label's use from its present font to the given one; null only gives up the old use.
// Two labels on one font take its count from 0 to 1 to 2. The callback is installed at the first
// step and removed only when the count is back at 0.
void UILabel::SetActiveFont(Font* font)
{
    if (mActiveTTF.Get() == font)
        return;
    // One map for all labels, made when the first label changes its font.
    if (mFontUsage == nullptr)
        mFontUsage = ScriptNew<System::Collections::Generic::Dictionary<Font*, int32_t>>();
    if (Font* active = mActiveTTF.Get(); Object::op_Implicit(active))
    {
        int32_t count = 0;
        if (mFontUsage->TryGetValue(active, &count))
        {
            // Max keeps a count that is already 0 from turning negative.
            count = Mathf::Max(0, count - 1);
            if (count == 0)
            {
                active->set_textureRebuildCallback(nullptr);
                // The map has no removal; a count of 0 stands for a font no label uses.
                mFontUsage->set_Item(active, 0);
            }
            else
                mFontUsage->set_Item(active, count);
        }
        else
            active->set_textureRebuildCallback(nullptr);
    }
    // Assigned after the old font has been released, which still needed the previous value.
    mActiveTTF = font;
    if (Object::op_Implicit(font))
    {
        int32_t count = 0;
        // A missing entry and a count of 0 both mean that this label is the first user.
        if (!mFontUsage->TryGetValue(font, &count) || count == 0)
        {
            // The callback has no target object: one registration per font is enough, because
            // OnFontTextureChanged walks the whole label list itself.
            font->set_textureRebuildCallback(ScriptDelegateCreate<Font::FontTextureRebuildCallback>(
                nullptr, StaticMethodNamed(ScriptClassOf<UILabel>(), "OnFontTextureChanged")));
            count = 0;
        }
        mFontUsage->set_Item(font, count + 1);
    }
}

// Runs when a dynamic font rebuilds its texture, which moves glyphs, so labels built on the old
// positions must be rebuilt. It goes in two passes: every live label with such a font first
// requests its characters, and only then are labels rebuilt. In a single pass, a later request
// could move glyphs under a label already rebuilt.
void UILabel::OnFontTextureChanged()
{
    if (mList == nullptr)
        return;
    for (int32_t i = 0; i < mList->size; ++i)
    {
        UILabel* label = (*mList->buffer)[i];
        if (!Object::op_Implicit(label))
            continue;
        Font* font = label->get_trueTypeFont();
        // Asks at mPrintedSize, the size the layout settled on, not at mFontSize; a crisp label
        // that was shrunk needs the smaller glyphs.
        if (Object::op_Implicit(font))
            font->RequestCharactersInTexture(label->mText, label->mPrintedSize, label->mFontStyle);
    }
    for (int32_t i = 0; i < mList->size; ++i)
    {
        UILabel* label = (*mList->buffer)[i];
        if (Object::op_Implicit(label) && Object::op_Implicit(label->get_trueTypeFont()))
        {
            // Leaving the panel and joining it again makes the label's drawing start over.
            label->RemoveFromPanel();
            label->CreatePanel();
        }
    }
}

// Grows the widget until the text fits at its full print size, by laying it out in a very large
// box and taking the measured size. The old width and height are lower bounds: with width 80, a
// text of 120.3 gives 120 and one of 50 leaves 80.
void UILabel::MakeVaderPerfect()
{
    if (!get_isValid())
    {
        UIWidget::MakeVaderPerfect();
        return;
    }
    RevazErevav::Transform* t = get_cachedTransform();
    const Vector3 pos = t->get_localPosition();
    // Rounds the position to whole units, so that glyph edges do not fall between them.
    t->set_localPosition(Vector3(Mathf::Round(pos.x), Mathf::Round(pos.y), Mathf::Round(pos.z)));
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    if (mOverflow == Overflow::ResizeFreely)
    {
        AssumeNaturalSize();
        return;
    }
    const int32_t w = mWidth, h = mHeight;
    const Overflow over = mOverflow;
    // ResizeHeight keeps its width, because the text has to wrap within it for the height to mean
    // anything.
    if (over != Overflow::ResizeHeight)
        mWidth = 100000;
    mHeight = 100000;
    // Borrowed for one layout, since the resizing modes would write mWidth and mHeight themselves.
    // The field is set directly, because the setter would flag the label, and it is restored right
    // after.
    mOverflow = Overflow::ShrinkContent;
    ProcessText(false, true);
    mOverflow = over;
    mWidth = Mathf::Max(w, Mathf::Max(Mathf::RoundToInt(mCalculatedSize.x), get_minWidth()));
    mHeight = Mathf::Max(h, Mathf::Max(Mathf::RoundToInt(mCalculatedSize.y), get_minHeight()));
    // The last layout used the borrowed box, so the label must be laid out again at its real size.
    MarkAsChanged();
}

// Fits the widget to the text at its print size. Unlike MakeVaderPerfect it ignores the old size
// and can therefore shrink the label: a measured 33.2 becomes 33, then 34. An invalid label is
// left alone.
void UILabel::AssumeNaturalSize()
{
    if (!get_isValid())
        return;
    mWidth = 100000;
    mHeight = 100000;
    ProcessText(false, true);
    mWidth = EvenLabelSize(Mathf::RoundToInt(mCalculatedSize.x));
    mHeight = EvenLabelSize(Mathf::RoundToInt(mCalculatedSize.y));
    MarkAsChanged();
}

void UILabel::UpgradeFrom265()
{
    // Must come first: it reads the stored line maxima and the transform's scale, which the steps
    // below or the layout itself replace.
    ProcessText(true, true);
    if (mShrinkToFit)
    {
        set_overflowMethod(Overflow::ShrinkContent);
        // With the count at 0, the choice below picks ShrinkContent when a line width is stored.
        mMaxLineCount = 0;
    }
    if (mMaxLineWidth != 0)
    {
        set_width(mMaxLineWidth);
        set_overflowMethod(mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent);
    }
    else
        set_overflowMethod(Overflow::ResizeFreely);
    if (mMaxLineHeight != 0)
        set_height(mMaxLineHeight);
    // A bitmap label takes its font's size and becomes at least one line tall: a height of 20 with
    // a font of size 32 becomes 32.
    if (mFont)
    {
        const int32_t d = mFont->get_defaultSize();
        if (get_height() < d)
            set_height(d);
        set_fontSize(d);
    }
    // Cleared once converted, so the new fields alone describe the label from here on.
    mMaxLineWidth = 0;
    mMaxLineHeight = 0;
    mShrinkToFit = false;
    // Last, because the collider is fitted to the final size.
    RIRITools::UpdateWidgetCollider(get_gameObject(), true);
}

// Joins the list that OnFontTextureChanged walks and counts this label's font. OnDisable undoes
// both.
void UILabel::OnInit()
{
    UIWidget::OnInit();
    if (mList == nullptr)
        mList = ScriptNew<BetterList<UILabel*>>();
    mList->Add(this);
    SetActiveFont(get_trueTypeFont());
}

void UILabel::OnStart()
{
    UIWidget::OnStart();
    // Carries a stored float line width over to the integer field, 120.4 as 120. Zeroing the
    // source keeps the conversion from running again.
    if (mLineWidth > 0.0f)
    {
        mMaxLineWidth = Mathf::RoundToInt(mLineWidth);
        mLineWidth = 0.0f;
    }
    // Likewise a stored single-line flag becomes a limit of one line, and the flag returns to its
    // neutral value.
    if (!mMultiline)
    {
        mMaxLineCount = 1;
        mMultiline = true;
    }
    Material* material = get_material();
    bool premultiplied = false;
    if (Object::op_Implicit(material) && Object::op_Implicit(material->get_shader()))
    {
        ScriptString* name = material->get_shader()->get_name();
        // Decided by the shader's name, with matching case. Without a material or shader the
        // answer is false.
        premultiplied = name != nullptr &&
                        std::u16string_view(name->GetChars(), static_cast<std::size_t>(name->GetLength()))
                                .find(u"Premultiplied") != std::u16string_view::npos;
    }
    mPremultiply = premultiplied;
    ProcessAndRequest();
}

// Gives up the font use and leaves the label list before the base class shuts the widget down, so
// a texture rebuild no longer reaches this label.
void UILabel::OnDisable()
{
    SetActiveFont(nullptr);
    if (mList != nullptr)
        mList->Remove(this);
    UIWidget::OnDisable();
}

// Anchors that fix the size conflict with a mode that sizes from the text, and the anchors win:
// the label changes to ShrinkContent and does not change back by itself. ResizeHeight gives way
// when both top and bottom have a target, ResizeFreely only when fully anchored.
void UILabel::OnAnchor()
{
    if (mOverflow == Overflow::ResizeHeight)
    {
        if (topAnchor->target && bottomAnchor->target)
            mOverflow = Overflow::ShrinkContent;
    }
    else if (mOverflow == Overflow::ResizeFreely)
    {
        if (get_isFullyAnchored())
            mOverflow = Overflow::ShrinkContent;
    }
    UIWidget::OnAnchor();
}

// ShrinkContent tries smaller sizes until the text fits, while ClampContent keeps the first wrap
// even if it does not. The two resizing modes lift the limit and change the widget instead.
SCRIPT_ENUM_MEMBERS(UILabelOverflow)
{
    SCRIPT_ENUM_MEMBER(ShrinkContent);
    SCRIPT_ENUM_MEMBER(ClampContent);
    SCRIPT_ENUM_MEMBER(ResizeFreely);
    SCRIPT_ENUM_MEMBER(ResizeHeight);
}

SCRIPT_ENUM_MEMBERS(UILabelEffect)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Shadow);
    SCRIPT_ENUM_MEMBER(Outline);
}

// Of these, only Always makes get_keepCrisp true.
SCRIPT_ENUM_MEMBERS(UILabelCrispness)
{
    SCRIPT_ENUM_MEMBER(Never);
    SCRIPT_ENUM_MEMBER(OnDesktop);
    SCRIPT_ENUM_MEMBER(Always);
}

// Meant to be called while a progress bar is current, for example as its change handler. Without
// one the text stays as it is.
void UILabel::SetCurrentProgress()
{
    UIProgressBar* bar = UIProgressBar::current.Get();
    if (!Object::op_Implicit(bar))
        return;
    set_text(ScriptRuntime::StringNewUTF8(ScriptRuntime::FormatFloat(bar->get_value(), "F").c_str()));
}

void UILabel::SetCurrentPercent()
{
    UIProgressBar* bar = UIProgressBar::current.Get();
    if (!Object::op_Implicit(bar))
        return;
    // Rounded to a whole percent: a value of 0.256 shows as 26%.
    const std::string percent = std::to_string(Mathf::RoundToInt(bar->get_value() * 100.0f)) + "%";
    set_text(ScriptRuntime::StringNewUTF8(percent.c_str()));
}

void UILabel::SetCurrentSelection()
{
    UIPopupList* list = UIPopupList::current.Get();
    if (list == nullptr)
        return;
    // For a localized list the selected value is a key, so the label shows its translation.
    set_text(list->isLocalized ? Localization::Get(list->get_value()) : list->get_value());
}

// Registers the class with the script runtime. The private fields marked SerializeField are stored
// with the asset, so renaming one would cut it off from data already saved under its name.
SCRIPT_MEMBERS(UILabel)
{
    SCRIPT_FIELD(keepCrispWhenShrunk);
    SCRIPT_FIELD(mTrueTypeFont).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFont).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mText).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFontSize).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFontStyle).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mAlignment).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mEncoding).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMaxLineCount).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mEffectStyle).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mEffectColor).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSymbols).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mEffectDistance).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mOverflow).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMaterial).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mApplyGradient).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mGradientTop).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mGradientBottom).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSpacingX).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSpacingY).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // This field, the two line maxima, mLineWidth and mMultiline stay registered so that
    // UpgradeFrom265 and OnStart can still read and convert stored values.
    SCRIPT_FIELD(mShrinkToFit).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMaxLineWidth).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMaxLineHeight).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mLineWidth).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMultiline).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // Working state from here on, not stored: OnInit sets the active font again and ProcessText
    // recomputes the layout results.
    SCRIPT_FIELD(mActiveTTF).Private().NotSerialized();
    SCRIPT_FIELD(mDensity).Private().NotSerialized();
    SCRIPT_FIELD(mShouldBeProcessed).Private().NotSerialized();
    SCRIPT_FIELD(mProcessedText).Private().NotSerialized();
    SCRIPT_FIELD(mPremultiply).Private().NotSerialized();
    SCRIPT_FIELD(mCalculatedSize).Private().NotSerialized();
    SCRIPT_FIELD(mScale).Private().NotSerialized();
    SCRIPT_FIELD(mPrintedSize).Private().NotSerialized();
    SCRIPT_FIELD(mLastWidth).Private().NotSerialized();
    SCRIPT_FIELD(mLastHeight).Private().NotSerialized();
    // Static, so one label list and one font count serve all labels.
    SCRIPT_STATIC_FIELD(mList).Private();
    SCRIPT_STATIC_FIELD(mFontUsage).Private();
    SCRIPT_STATIC_FIELD(mTempVerts).Private();
    SCRIPT_STATIC_FIELD(mTempIndices).Private();
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(get_bitmapFont);
    SCRIPT_METHOD(set_bitmapFont);
    SCRIPT_METHOD(get_font);
    SCRIPT_METHOD(set_font);
    SCRIPT_METHOD(get_trueTypeFont);
    SCRIPT_METHOD(set_trueTypeFont);
    SCRIPT_METHOD(get_ambigiousFont);
    SCRIPT_METHOD(set_ambigiousFont);
    SCRIPT_METHOD(get_material).Virtual();
    SCRIPT_METHOD(set_material).Virtual();
    SCRIPT_METHOD(get_defaultFontSize);
    SCRIPT_METHOD(get_fontSize);
    SCRIPT_METHOD(set_fontSize);
    SCRIPT_METHOD(get_fontStyle);
    SCRIPT_METHOD(set_fontStyle);
    SCRIPT_METHOD(get_alignment);
    SCRIPT_METHOD(set_alignment);
    SCRIPT_METHOD(get_applyGradient);
    SCRIPT_METHOD(set_applyGradient);
    SCRIPT_METHOD(get_gradientTop);
    SCRIPT_METHOD(set_gradientTop);
    SCRIPT_METHOD(get_gradientBottom);
    SCRIPT_METHOD(set_gradientBottom);
    SCRIPT_METHOD(get_spacingX);
    SCRIPT_METHOD(set_spacingX);
    SCRIPT_METHOD(get_spacingY);
    SCRIPT_METHOD(set_spacingY);
    SCRIPT_METHOD(get_keepCrisp);
    SCRIPT_METHOD(get_supportEncoding);
    SCRIPT_METHOD(set_supportEncoding);
    SCRIPT_METHOD(get_symbolStyle);
    SCRIPT_METHOD(set_symbolStyle);
    SCRIPT_METHOD(get_overflowMethod);
    SCRIPT_METHOD(set_overflowMethod);
    SCRIPT_METHOD(get_lineWidth);
    SCRIPT_METHOD(set_lineWidth);
    SCRIPT_METHOD(get_lineHeight);
    SCRIPT_METHOD(set_lineHeight);
    SCRIPT_METHOD(get_multiLine);
    SCRIPT_METHOD(set_multiLine);
    SCRIPT_METHOD(get_maxLineCount);
    SCRIPT_METHOD(set_maxLineCount);
    SCRIPT_METHOD(get_effectStyle);
    SCRIPT_METHOD(set_effectStyle);
    SCRIPT_METHOD(get_effectColor);
    SCRIPT_METHOD(set_effectColor);
    SCRIPT_METHOD(get_effectDistance);
    SCRIPT_METHOD(set_effectDistance);
    SCRIPT_METHOD(get_shrinkToFit);
    SCRIPT_METHOD(set_shrinkToFit);
    SCRIPT_METHOD(get_processedText);
    SCRIPT_METHOD(get_printedSize);
    SCRIPT_METHOD(get_localSize).Virtual();
    SCRIPT_METHOD(get_localCorners).Virtual();
    SCRIPT_METHOD(get_worldCorners).Virtual();
    SCRIPT_METHOD(get_drawingDimensions).Virtual();
    SCRIPT_METHOD(GetSides).Virtual();
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_shouldBeProcessed);
    SCRIPT_METHOD(set_shouldBeProcessed);
    SCRIPT_METHOD(get_isAnchoredHorizontally).Virtual();
    SCRIPT_METHOD(get_isAnchoredVertically).Virtual();
    SCRIPT_METHOD(MarkAsChanged).Virtual();
    SCRIPT_METHOD(ProcessAndRequest);
    // The overloads share a name, so a cast has to pick each one; the plain macro could not tell
    // them apart.
    builder.Method<static_cast<void (UILabel::*)()>(&UILabel::ProcessText)>("ProcessText");
    builder.Method<static_cast<void (UILabel::*)(bool, bool)>(&UILabel::ProcessText)>("ProcessText");
    SCRIPT_METHOD(UpdateRIRIText);
    SCRIPT_METHOD(SetActiveFont);
    // SetActiveFont finds this method by its name in a string, so a rename here must be matched
    // there.
    SCRIPT_METHOD(OnFontTextureChanged);
    SCRIPT_METHOD(MakeVaderPerfect).Virtual();
    SCRIPT_METHOD(AssumeNaturalSize);
    SCRIPT_METHOD(UpgradeFrom265);
    SCRIPT_METHOD(OnFill).Virtual();
    SCRIPT_METHOD(ApplyOffset);
    SCRIPT_METHOD(ApplyShadow);
    builder.Method<static_cast<int32_t (UILabel::*)(Vector3, bool)>(&UILabel::GetCharacterIndexAtPosition)>(
        "GetCharacterIndexAtPosition");
    builder.Method<static_cast<int32_t (UILabel::*)(Vector2, bool)>(&UILabel::GetCharacterIndexAtPosition)>(
        "GetCharacterIndexAtPosition");
    builder.Method<static_cast<int32_t (UILabel::*)(int32_t, int32_t)>(&UILabel::GetCharacterIndex)>(
        "GetCharacterIndex");
    builder.Method<static_cast<ScriptString* (UILabel::*)(Vector3)>(&UILabel::GetWordAtPosition)>("GetWordAtPosition");
    builder.Method<static_cast<ScriptString* (UILabel::*)(Vector2)>(&UILabel::GetWordAtPosition)>("GetWordAtPosition");
    SCRIPT_METHOD(GetWordAtCharacterIndex);
    builder.Method<static_cast<ScriptString* (UILabel::*)(Vector3)>(&UILabel::GetUrlAtPosition)>("GetUrlAtPosition");
    builder.Method<static_cast<ScriptString* (UILabel::*)(Vector2)>(&UILabel::GetUrlAtPosition)>("GetUrlAtPosition");
    SCRIPT_METHOD(GetUrlAtCharacterIndex);
    SCRIPT_METHOD(PrintOverlay);
    SCRIPT_METHOD(CalculateOffsetToFit);
    SCRIPT_METHOD(SetCurrentProgress);
    SCRIPT_METHOD(SetCurrentPercent);
    SCRIPT_METHOD(SetCurrentSelection);
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnStart).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnAnchor).Virtual();
}
