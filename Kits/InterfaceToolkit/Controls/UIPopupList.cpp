/*
 * Keeps one chosen text out of a list of items and builds the drop-down that changes it. Show
 * creates a sibling object with a background, a highlight and a label per item, and wires the
 * labels' events back here. Hover moves the highlight; a press or an arrow key goes through Select
 * to set_value and TriggerCallbacks; a click on a row, Escape or losing the selection goes to
 * Close. mChild marks the list as open. OnEnable and Start first convert older font, size and
 * callback fields.
 */
#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Events/UIEventListener.h"
#include "Kits/InterfaceToolkit/Events/UIKeyNavigation.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Tweens/TweenColor.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Int32Conversion.h"

using RevazErevav::Color;
using RevazErevav::GameObject;
using RevazErevav::KeyCode;
using RevazErevav::Object;
using RevazErevav::Transform;
using RevazErevav::Vector3;

// The routine that keeps the highlight's slide aimed at the highlighted label while it runs.
class UIPopupListFollow : public ScriptObject
{
    SCRIPT_CLASS(UIPopupListFollow, ScriptObject, kInterfaceToolkitAssemblyName, "", "UIPopupList/<UpdateTweenPosition>")
public:
    bool MoveNext() { return list->FollowHighlight(); }
    ScriptObject* get_Current() { return nullptr; }

    UIPopupList* list = nullptr;
};

namespace
{
// The first exact match wins: for A, B, A a search for A gives 0, so items with equal texts share
// the first one's data in get_data.
int32_t PopupIndexOf(System::Collections::Generic::List<ScriptString*>* items, const ScriptString* s)
{
    if (s == nullptr)
        return -1;
    for (int32_t i = 0; i < items->Count(); ++i)
        if (ScriptRuntime::StringEqualsOrdinal((*items)[i], s))
            return i;
    return -1;
}

// To the nearest whole number, halves away from zero; held at the ends of the 32-bit range past
// them (a size from an older scale or a huge padding), and 0 for NaN.
int32_t PopupRound(float v)
{
    return RevazErevav::SaturatingInt32(std::round(v));
}

// Binds a method of the list to self as a delegate, finding it by its registered name. An
// unregistered name gives null, so the names passed in Show must match the member table below.
template <class D>
D* PopupHandler(UIPopupList* self, const char* name)
{
    ScriptClass* klass = ScriptClassOf<UIPopupList>();
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(method), name) == 0)
            return ScriptDelegateCreate<D>(self, method);
    }
    return nullptr;
}

void EaseOut(UITweener* tween)
{
    tween->method = UITweener::Method::EaseOut;
}
}

UIPopupList::UIPopupList()
    : fontSize(16), fontStyle(RevazErevav::FontStyle::Normal), backgroundSprite(nullptr), highlightSprite(nullptr),
      position(Position::Auto), alignment(RIRITextAlignment::Left), items(ScriptNew<List<ScriptString*>>()),
      itemData(ScriptNew<List<ScriptObject*>>()), padding(4.0f, 4.0f), textColor(1.0f, 1.0f, 1.0f, 1.0f),
      backgroundColor(1.0f, 1.0f, 1.0f, 1.0f), highlightColor(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f),
      isAnimated(true), isLocalized(false), openOn(OpenOn::ClickOrTap), onChange(ScriptNew<EventDelegate::List>()),
      mSelectedItem(nullptr), mLabelList(ScriptNew<List<UILabel*>>()), mBgBorder(0.0f),
      functionName(ScriptRuntime::StringNewUTF8("OnSelectionChange")), textScale(0.0f), mLegacyEvent(nullptr),
      mUseDynamicFont(false), mTweening(false)
{
}

RevazErevav::Object* UIPopupList::get_ambigiousFont()
{
    if (trueTypeFont)
        return trueTypeFont.Get();
    if (bitmapFont)
        return bitmapFont.Get();
    return font.Get();
}

// Setting one kind of font clears the other and the older font field, so a single source is left.
// An object of neither kind changes nothing.
void UIPopupList::set_ambigiousFont(RevazErevav::Object* value)
{
    if (auto* ttf = ScriptViewAs<RevazErevav::Font>(value); ttf != nullptr)
    {
        trueTypeFont = ttf;
        bitmapFont = nullptr;
        font = nullptr;
    }
    else if (auto* bmf = ScriptViewAs<UIFont>(value); bmf != nullptr)
    {
        bitmapFont = bmf;
        trueTypeFont = nullptr;
        font = nullptr;
    }
}

// Stores the text without looking it up in items, and announces it even if it equals the old one.
// Null clears the choice silently.
void UIPopupList::set_value(ScriptString* value)
{
    mSelectedItem = value;
    if (mSelectedItem == nullptr)
        return;
    TriggerCallbacks();
}

// itemData is not saved with the scene and can be shorter than items, hence the second bound:
// three saved items without data give null, not an access past the end.
ScriptObject* UIPopupList::get_data()
{
    const int32_t index = PopupIndexOf(items, mSelectedItem);
    return index > -1 && index < itemData->Count() ? (*itemData)[index] : nullptr;
}

bool UIPopupList::get_isValid()
{
    return static_cast<bool>(bitmapFont) || static_cast<bool>(trueTypeFont);
}

// This size times get_activeFontScale gives fontSize for either kind of font. With fontSize 30, a
// bitmap font of size 20 yields 20 and 1.5, a true-type font 30 and 1.
int32_t UIPopupList::get_activeFontSize()
{
    return trueTypeFont || !bitmapFont ? fontSize : bitmapFont->get_defaultSize();
}

float UIPopupList::get_activeFontScale()
{
    return trueTypeFont || !bitmapFont ? 1.0f
                                        : static_cast<float>(fontSize) / static_cast<float>(bitmapFont->get_defaultSize());
}

// The arrow keys belong either to this list or to an enabled key navigation on the object. Without
// that component the list has them and the setter does nothing.
bool UIPopupList::get_handleEvents()
{
    UIKeyNavigation* keys = GetComponent<UIKeyNavigation>();
    return !Object::op_Implicit(keys) || !keys->get_enabled();
}

void UIPopupList::set_handleEvents(bool value)
{
    UIKeyNavigation* keys = GetComponent<UIKeyNavigation>();
    if (Object::op_Implicit(keys))
        keys->set_enabled(!value);
}

void UIPopupList::Clear()
{
    items->Clear();
    itemData->Clear();
}

// Text and data are paired by index, so the two match only if both lists had the same length
// beforehand.
void UIPopupList::AddItem(ScriptString* text, ScriptObject* data)
{
    items->Add(text);
    itemData->Add(data);
}

// Announces the chosen text with current set to this list, then puts the previous one back, so a
// list changed from inside another's callback does not wipe the outer current. The message to
// eventReceiver is a fallback for when onChange is not valid.
void UIPopupList::TriggerCallbacks()
{
    // A callback that sets this list's value again while it is current gets the text stored but no
    // second round, which could otherwise recurse without end.
    if (current.Get() == this)
        return;
    UIPopupList* old = current.Get();
    current = this;
    if (mLegacyEvent != nullptr)
        mLegacyEvent->Invoke(mSelectedItem);
    if (EventDelegate::IsValid(onChange))
        EventDelegate::Execute(onChange);
    else if (eventReceiver && !ScriptRuntime::StringIsNullOrEmpty(functionName))
        eventReceiver->SendMessage(functionName, mSelectedItem, RevazErevav::SendMessageOptions::DontRequireReceiver);
    current = old;
}

// Moves older saved fields into the current ones. The sources are emptied after use, so enabling
// the object again converts nothing twice.
void UIPopupList::OnEnable()
{
    if (EventDelegate::IsValid(onChange))
    {
        eventReceiver = nullptr;
        functionName = nullptr;
    }
    if (font)
    {
        if (font->get_isDynamic())
        {
            trueTypeFont = font->get_dynamicFont();
            fontStyle = font->get_dynamicFontStyle();
            mUseDynamicFont = true;
        }
        else if (!bitmapFont)
        {
            bitmapFont = font.Get();
            mUseDynamicFont = false;
        }
        font = nullptr;
    }
    // Has to stand between the two font steps: the one above may supply the bitmap font and the
    // one below may drop it, while its default size is needed here. Size 20 with scale 1.5 gives
    // 30.
    if (textScale != 0.0f)
    {
        fontSize = bitmapFont ? PopupRound(static_cast<float>(bitmapFont->get_defaultSize()) * textScale) : 16;
        textScale = 0.0f;
    }
    if (!trueTypeFont && bitmapFont && bitmapFont->get_isDynamic())
    {
        trueTypeFont = bitmapFont->get_dynamicFont();
        bitmapFont = nullptr;
    }
}

// Leaves at most one of the two font fields filled. mUseDynamicFont remembers the kind in use, so
// when both are set the newcomer wins: a true-type font assigned beside a bitmap font in use takes
// over. A dynamic bitmap font is replaced by the font inside it.
void UIPopupList::OnValidate()
{
    UIFont* bm = bitmapFont.Get();
    RevazErevav::Font* dynamic = trueTypeFont.Get();
    bitmapFont = nullptr;
    trueTypeFont = nullptr;
    if (Object::op_Implicit(dynamic) && (!Object::op_Implicit(bm) || !mUseDynamicFont))
    {
        trueTypeFont = dynamic;
        mUseDynamicFont = true;
    }
    else if (Object::op_Implicit(bm))
    {
        if (bm->get_isDynamic())
        {
            trueTypeFont = bm->get_dynamicFont();
            fontStyle = bm->get_dynamicFontStyle();
            fontSize = bm->get_defaultSize();
            mUseDynamicFont = true;
        }
        else
        {
            bitmapFont = bm;
            mUseDynamicFont = false;
        }
    }
    else
    {
        trueTypeFont = dynamic;
        mUseDynamicFont = true;
    }
}

// The older textLabel becomes an ordinary onChange entry before the first value is announced, so
// the label receives that value too. Outside play mode the conversion still runs, but no value is
// chosen.
void UIPopupList::Start()
{
    if (textLabel)
    {
        EventDelegate::Add(onChange,
                           ScriptNew<EventDelegate>(textLabel.Get(), ScriptRuntime::StringNewUTF8("SetCurrentSelection")));
        textLabel = nullptr;
    }
    if (!RevazErevav::Application::get_isPlaying())
        return;
    if (ScriptRuntime::StringIsNullOrEmpty(mSelectedItem))
    {
        if (items->Count() > 0)
            set_value((*items)[0]);
    }
    else
        TriggerCallbacks();
}

void UIPopupList::OnLocalize()
{
    if (isLocalized)
        TriggerCallbacks();
}

// DoubleClick has its own handler and Manual waits for a direct call of Show. RightClick needs
// touch id -2, while ClickOrTap accepts whatever id the click had.
void UIPopupList::OnClick()
{
    if (openOn == OpenOn::DoubleClick || openOn == OpenOn::Manual)
        return;
    if (openOn == OpenOn::RightClick && UICamera::currentTouchID != -2)
        return;
    Show();
}

void UIPopupList::OnDoubleClick()
{
    if (openOn == OpenOn::DoubleClick)
        Show();
}

void UIPopupList::OnSelect(bool isSelected)
{
    if (!isSelected)
        Close();
}

// Up and Down move from the highlighted label and do not wrap: with three labels, Down at index 2
// does nothing. Close empties mLabelList, so the arrows have no effect on a closed list.
void UIPopupList::OnKey(KeyCode key)
{
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy() || !get_handleEvents())
        return;
    int32_t index = -1;
    for (int32_t i = 0; i < mLabelList->Count(); ++i)
        if ((*mLabelList)[i] == mHighlightedLabel.Get())
            index = i;
    if (index == -1)
        index = 0;
    if (key == KeyCode::UpArrow)
    {
        if (index > 0)
            Select((*mLabelList)[index - 1], false);
    }
    else if (key == KeyCode::DownArrow)
    {
        if (index + 1 < mLabelList->Count())
            Select((*mLabelList)[index + 1], false);
    }
    else if (key == KeyCode::Escape)
        Close();
}

void UIPopupList::OnItemHover(GameObject* go, bool isOver)
{
    if (isOver)
        Highlight(go->GetComponent<UILabel>(), false);
}

// The value changes on the press and the list closes on the click, so a press that does not end in
// a click has still chosen the item.
void UIPopupList::OnItemPress(GameObject* go, bool isPressed)
{
    if (isPressed)
        Select(go->GetComponent<UILabel>(), true);
}

void UIPopupList::OnItemClick(GameObject*)
{
    Close();
}

// Puts the highlight's corner outside the label's by its sprite borders. With borders of 3 left
// and 2 top at pixel size 1, a label at (10, -4, -1) gives (7, -2, 0).
Vector3 UIPopupList::GetHighlightPosition()
{
    if (!mHighlightedLabel || !mHighlight)
        return Vector3(0.0f, 0.0f, 0.0f);
    UISpriteData* sp = mHighlight->GetAtlasSprite();
    if (sp == nullptr)
        return Vector3(0.0f, 0.0f, 0.0f);
    const float pixelSize = atlas->get_vaderSize();
    return mHighlightedLabel->get_cachedTransform()->get_localPosition() +
           Vector3(-static_cast<float>(sp->borderLeft) * pixelSize, static_cast<float>(sp->borderTop) * pixelSize, 1.0f);
}

// Aims the slide anew on each step, since the label may itself still be moving in the opening
// animation. Once the tween has ended or the list has closed, mTweening is cleared so that the
// next Highlight can start a new routine.
bool UIPopupList::FollowHighlight()
{
    if (mHighlight && mHighlightedLabel)
    {
        TweenPosition* tp = mHighlight->GetComponent<TweenPosition>();
        if (Object::op_Implicit(tp) && tp->get_enabled())
        {
            tp->to = GetHighlightPosition();
            return true;
        }
    }
    mTweening = false;
    return false;
}

void UIPopupList::Highlight(UILabel* lbl, bool instant)
{
    if (!mHighlight)
        return;
    mHighlightedLabel = lbl;
    if (mHighlight->GetAtlasSprite() == nullptr)
        return;
    const Vector3 pos = GetHighlightPosition();
    if (instant || !isAnimated)
    {
        mHighlight->get_cachedTransform()->set_localPosition(pos);
        return;
    }
    EaseOut(TweenPosition::Begin(mHighlight->get_gameObject(), 0.1f, pos));
    // One follow routine is enough: it reads mHighlightedLabel, so a running one picks up the new
    // label by itself.
    if (!mTweening)
    {
        mTweening = true;
        auto* routine = ScriptNew<UIPopupListFollow>();
        routine->list = this;
        StartCoroutine(routine);
    }
}

void UIPopupList::Select(UILabel* lbl, bool instant)
{
    Highlight(lbl, instant);
    // The item's own text comes from the listener's parameter, because the label may show a
    // translation. Without a listener or a string in it, the choice is cleared without callbacks.
    UIEventListener* listener = lbl->get_gameObject()->GetComponent<UIEventListener>();
    set_value(Object::op_Implicit(listener) ? ScriptViewAs<ScriptString>(listener->parameter) : nullptr);
    // The popup's own click sounds answer a choice the way a button's answer a click.
    ScriptArrayOf<UIPlaySound*>* sounds = get_gameObject()->GetComponents<UIPlaySound>();
    for (int32_t i = 0; i < sounds->GetLength(); ++i)
    {
        UIPlaySound* sound = (*sounds)[i];
        if (sound->trigger == UIPlaySound::Trigger::OnClick)
            RIRITools::PlaySound(sound->audioClip ? sound->audioClip.Get() : nullptr, sound->volume, 1.0f);
    }
}

// The final colour is read before the widget is made transparent, as it is the tween's goal.
// animSpeed is a duration, despite its name: a larger value fades more slowly.
void UIPopupList::AnimateColor(UIWidget* widget)
{
    const Color c = widget->get_color();
    widget->set_color(Color(c.r, c.g, c.b, 0.0f));
    EaseOut(TweenColor::Begin(widget->get_gameObject(), animSpeed, c));
}

// The laid-out position is the goal, so the layout must be finished first. The widget starts near
// the edge next to the list: y 0 when hanging below, bottom when standing above.
void UIPopupList::AnimatePosition(UIWidget* widget, bool placeAbove, float bottom)
{
    Transform* t = widget->get_cachedTransform();
    const Vector3 target = t->get_localPosition();
    t->set_localPosition(Vector3(target.x, placeAbove ? bottom : 0.0f, target.z));
    EaseOut(TweenPosition::Begin(widget->get_gameObject(), animSpeed, target));
}

// Opens the background from the height of a single row: font size 16 at scale 1 with a border of 4
// gives 24, so a full height of 120 starts at scale 0.2.
void UIPopupList::AnimateScale(UIWidget* widget, bool placeAbove)
{
    GameObject* go = widget->get_gameObject();
    Transform* t = widget->get_cachedTransform();
    const float minSize = static_cast<float>(get_activeFontSize()) * get_activeFontScale() + mBgBorder * 2.0f;
    t->set_localScale(Vector3(1.0f, minSize / static_cast<float>(widget->get_height()), 1.0f));
    EaseOut(TweenScale::Begin(go, animSpeed, Vector3(1.0f, 1.0f, 1.0f)));
    // The pivot is the top-left corner, so the shrunken background would hang from its top.
    // Lowered by the missing height, 96 in that example, it keeps its bottom edge in place and
    // grows upward.
    if (placeAbove)
    {
        const Vector3 pos = t->get_localPosition();
        t->set_localPosition(Vector3(pos.x, pos.y - static_cast<float>(widget->get_height()) + minSize, pos.z));
        EaseOut(TweenPosition::Begin(go, animSpeed, pos));
    }
}

void UIPopupList::Animate(UIWidget* widget, bool placeAbove, float bottom)
{
    AnimateColor(widget);
    AnimatePosition(widget, placeAbove, bottom);
}

void UIPopupList::Show()
{
    // A bitmap font of no size (font data without a character size) would scale the labels by a
    // division by zero and lay the drop-down out at no number: it counts as no font at all.
    const bool sizelessFont = !trueTypeFont && bitmapFont && bitmapFont->get_defaultSize() <= 0;
    // A set mChild means the list is already open, so a second Show acts as a toggle. On a closed
    // list the Close here does nothing.
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy() || mChild || !atlas || !get_isValid() ||
        sizelessFont || items->Count() == 0)
    {
        Close();
        return;
    }
    mLabelList->Clear();
    if (!mPanel)
    {
        mPanel = UIPanel::Find(get_transform(), false);
        if (!mPanel)
            return;
    }
    set_handleEvents(true);

    Transform* trans = get_transform();
    const RevazErevav::Bounds bounds = RIRIMath::CalculateRelativeWidgetBounds(trans->get_parent(), trans);
    const Vector3 boundsMin = bounds.get_min();
    const Vector3 boundsMax = bounds.get_max();

    auto* child = ScriptNew<GameObject>(ScriptRuntime::StringNewUTF8("Drop-down List"));
    child->set_layer(get_gameObject()->get_layer());
    mChild = child;
    Transform* t = child->get_transform();
    t->set_parent(trans->get_parent());
    // The bounds are in the parent's space, which the child shares, so the lower corner fits
    // directly and the rows, at negative y, hang below the list.
    t->set_localPosition(boundsMin);
    t->set_localRotation(RevazErevav::Quaternion::get_identity());
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));

    mBackground = RIRITools::AddSprite(child, atlas.Get(), backgroundSprite);
    mBackground->set_pivot(UIWidgetPivot::TopLeft);
    mBackground->set_depth(RIRITools::CalculateNextDepth(mPanel->get_gameObject()));
    mBackground->set_color(backgroundColor);
    const RevazErevav::Vector4 bgPadding = mBackground->get_border();
    mBgBorder = bgPadding.y;
    mBackground->get_cachedTransform()->set_localPosition(Vector3(0.0f, bgPadding.y, 0.0f));

    mHighlight = RIRITools::AddSprite(child, atlas.Get(), highlightSprite);
    mHighlight->set_pivot(UIWidgetPivot::TopLeft);
    mHighlight->set_color(highlightColor);
    UISpriteData* hlsp = mHighlight->GetAtlasSprite();
    if (hlsp == nullptr)
        return;

    const float hlspHeight = static_cast<float>(hlsp->borderTop);
    const float fontHeight = static_cast<float>(get_activeFontSize());
    const float activeFontScale = get_activeFontScale();
    const float labelHeight = fontHeight * activeFontScale;
    float x = 0.0f;
    // y runs downward. With padding 4, label height 16 and three items it goes from -4 to -64; a
    // border of 5 then makes it -69, and the background height 69 + 5 = 74.
    float y = -padding.y;

    // A text no longer among the items is dropped without callbacks; the first row is then
    // highlighted below but not chosen.
    if (PopupIndexOf(items, mSelectedItem) < 0)
        mSelectedItem = nullptr;

    // The rows share these three delegates: a handler tells the row by the object it is given, and
    // the item by the listener's parameter.
    auto* hover = PopupHandler<UIEventListener::BoolDelegate>(this, "OnItemHover");
    auto* press = PopupHandler<UIEventListener::BoolDelegate>(this, "OnItemPress");
    auto* click = PopupHandler<UIEventListener::VoidDelegate>(this, "OnItemClick");
    for (int32_t i = 0; i < items->Count(); ++i)
    {
        ScriptString* s = (*items)[i];
        UILabel* lbl = RIRITools::AddWidget<UILabel>(child);
        lbl->set_name(ScriptRuntime::StringNewUTF8(std::to_string(i).c_str()));
        lbl->set_pivot(UIWidgetPivot::TopLeft);
        lbl->set_bitmapFont(bitmapFont.Get());
        lbl->set_trueTypeFont(trueTypeFont.Get());
        lbl->set_fontSize(fontSize);
        lbl->set_fontStyle(fontStyle);
        lbl->set_text(isLocalized ? Localization::Get(s) : s);
        lbl->set_color(textColor);
        lbl->get_cachedTransform()->set_localPosition(
            Vector3(bgPadding.x + padding.x - lbl->get_pivotOffset().x, y, -1.0f));
        // Free resizing lets the label take its text's natural width while the widest row is
        // sought; the common width is set further down.
        lbl->set_overflowMethod(UILabel::Overflow::ResizeFreely);
        lbl->set_alignment(alignment);
        y -= labelHeight;
        y -= padding.y;
        x = std::max(x, lbl->get_printedSize().x);

        UIEventListener* listener = UIEventListener::Get(lbl->get_gameObject());
        listener->onHover = hover;
        listener->onPress = press;
        listener->onClick = click;
        listener->parameter = s;
        if (ScriptRuntime::StringEqualsOrdinal(mSelectedItem, s) || (i == 0 && ScriptRuntime::StringIsNullOrEmpty(mSelectedItem)))
            Highlight(lbl, true);
        mLabelList->Add(lbl);
    }

    // Rows are at least as wide as the list itself. With bounds 200 wide, scale 1, border 5 and
    // padding 4 the minimum is 182, and the 18 of margin added later makes the background 200.
    x = std::max(x, bounds.get_size().x * activeFontScale - (bgPadding.x + padding.x) * 2.0f);
    const float cx = x;
    const Vector3 bcCenter(cx * 0.5f, -fontHeight * 0.5f, 0.0f);
    // The height includes one padding, which makes it equal to the distance between rows, so the
    // clickable areas meet without a gap.
    const Vector3 bcSize(cx, labelHeight + padding.y, 1.0f);
    for (int32_t i = 0; i < mLabelList->Count(); ++i)
    {
        UILabel* lbl = (*mLabelList)[i];
        RIRITools::AddWidgetCollider(lbl->get_gameObject());
        // Turned off so that the width set on the label further down does not refit the collider
        // given here.
        lbl->autoResizeBoxCollider = false;
        auto* bc = lbl->GetComponent<RevazErevav::BoxCollider>();
        if (Object::op_Implicit(bc))
        {
            bc->set_center(Vector3(bcCenter.x, bcCenter.y, bc->get_center().z));
            bc->set_size(bcSize);
        }
        else if (auto* b2d = lbl->GetComponent<RevazErevav::BoxCollider2D>(); Object::op_Implicit(b2d))
        {
            b2d->set_center(RevazErevav::Vector2(bcCenter.x, bcCenter.y));
            b2d->set_size(RevazErevav::Vector2(bcSize.x, bcSize.y));
        }
    }

    const int32_t labelWidth = PopupRound(x);
    x += (bgPadding.x + padding.x) * 2.0f;
    y -= bgPadding.y;
    mBackground->set_width(PopupRound(x));
    mBackground->set_height(PopupRound(-y + bgPadding.y));
    for (int32_t i = 0; i < mLabelList->Count(); ++i)
    {
        UILabel* lbl = (*mLabelList)[i];
        lbl->set_overflowMethod(UILabel::Overflow::ShrinkContent);
        lbl->set_width(labelWidth);
    }

    const float pixelSize = atlas->get_vaderSize();
    const float w = x - (bgPadding.x + padding.x) * 2.0f + static_cast<float>(hlsp->borderLeft) * pixelSize * 2.0f;
    const float h = labelHeight + hlspHeight * pixelSize * 2.0f;
    mHighlight->set_width(PopupRound(w));
    mHighlight->set_height(PopupRound(h));

    bool placeAbove = position == Position::Above;
    // Auto goes by the half of the view the list is in: a viewport y below 0.5 opens upward.
    // Without a camera the list opens below.
    if (position == Position::Auto)
    {
        UICamera* cam = UICamera::FindCameraForLayer(get_gameObject()->get_layer());
        if (cam != nullptr)
            placeAbove = cam->get_cachedCamera()->WorldToViewportPoint(trans->get_position()).y < 0.5f;
    }

    // Comes after the positions and sizes are set, because the tweens take them as goals. The
    // background is scaled open instead of slid.
    if (isAnimated)
    {
        const float bottom = y + labelHeight;
        Animate(mHighlight.Get(), placeAbove, bottom);
        for (int32_t i = 0; i < mLabelList->Count(); ++i)
            Animate((*mLabelList)[i], placeAbove, bottom);
        AnimateColor(mBackground.Get());
        AnimateScale(mBackground.Get(), placeAbove);
    }

    // Moves the parent of the rows, so their local tweens are unaffected. With y at -69 and a
    // border of 5 the child sits 64 above boundsMax.y, and the rows end exactly on the list's top
    // edge.
    if (placeAbove)
        t->set_localPosition(Vector3(boundsMin.x, boundsMax.y - y - bgPadding.y, boundsMin.z));
}

// The list counts as closed at once, while its objects may still be fading: mChild is null right
// away, so Show can build a new drop-down before the old one has vanished.
void UIPopupList::Close()
{
    if (!mChild)
        return;
    mLabelList->Clear();
    set_handleEvents(false);
    if (isAnimated)
    {
        ScriptArrayOf<UIWidget*>* widgets = mChild->GetComponentsInChildren<UIWidget>();
        for (int32_t i = 0; i < widgets->GetLength(); ++i)
        {
            UIWidget* w = (*widgets)[i];
            Color c = w->get_color();
            c.a = 0.0f;
            EaseOut(TweenColor::Begin(w->get_gameObject(), animSpeed, c));
        }
        // The rows outlive this call by the length of the fade, so these colliders are switched
        // off now and take no more presses.
        ScriptArrayOf<RevazErevav::Collider*>* cols = mChild->GetComponentsInChildren<RevazErevav::Collider>();
        for (int32_t i = 0; i < cols->GetLength(); ++i)
            (*cols)[i]->set_enabled(false);
        Object::Destroy(mChild.Get(), animSpeed);
    }
    else
        Object::Destroy(mChild.Get());
    mBackground = nullptr;
    mHighlight = nullptr;
    mChild = nullptr;
}

SCRIPT_MEMBERS(UIPopupListFollow)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(list).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_DELEGATE_MEMBERS(UIPopupListLegacyEvent);

SCRIPT_MEMBERS(UIPopupList)
{
    using RevazErevav::HideInInspector;
    using RevazErevav::SerializeField;
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(atlas);
    SCRIPT_FIELD(bitmapFont);
    SCRIPT_FIELD(trueTypeFont);
    SCRIPT_FIELD(fontSize);
    SCRIPT_FIELD(fontStyle);
    SCRIPT_FIELD(backgroundSprite);
    SCRIPT_FIELD(highlightSprite);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(alignment);
    SCRIPT_FIELD(items);
    SCRIPT_FIELD(itemData).Attribute<HideInInspector>().NotSerialized();
    SCRIPT_FIELD(padding);
    SCRIPT_FIELD(textColor);
    SCRIPT_FIELD(backgroundColor);
    SCRIPT_FIELD(highlightColor);
    SCRIPT_FIELD(isAnimated);
    SCRIPT_FIELD(isLocalized);
    SCRIPT_FIELD(openOn);
    SCRIPT_FIELD(onChange);
    SCRIPT_FIELD(mSelectedItem).Protected().Attribute<SerializeField>().Attribute<HideInInspector>();
    SCRIPT_FIELD(mPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mChild).Protected().NotSerialized();
    SCRIPT_FIELD(mBackground).Protected().NotSerialized();
    SCRIPT_FIELD(mHighlight).Protected().NotSerialized();
    SCRIPT_FIELD(mHighlightedLabel).Protected().NotSerialized();
    SCRIPT_FIELD(mLabelList).Protected().NotSerialized();
    SCRIPT_FIELD(mBgBorder).Protected().NotSerialized();
    // This and the four fields below stay saved, though hidden, because OnEnable, Start and
    // TriggerCallbacks still read them.
    SCRIPT_FIELD(eventReceiver).Attribute<HideInInspector>();
    SCRIPT_FIELD(functionName).Attribute<HideInInspector>();
    SCRIPT_FIELD(textScale).Attribute<HideInInspector>();
    SCRIPT_FIELD(font).Attribute<HideInInspector>();
    SCRIPT_FIELD(textLabel).Attribute<HideInInspector>();
    SCRIPT_FIELD(mLegacyEvent).Private().NotSerialized();
    SCRIPT_FIELD(mUseDynamicFont).Private().NotSerialized();
    SCRIPT_FIELD(mTweening).Private().NotSerialized();
    SCRIPT_METHOD(get_ambigiousFont);
    SCRIPT_METHOD(set_ambigiousFont);
    SCRIPT_METHOD(get_onSelectionChange);
    SCRIPT_METHOD(set_onSelectionChange);
    SCRIPT_METHOD(get_isOpen);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_selection);
    SCRIPT_METHOD(set_selection);
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_activeFontSize);
    SCRIPT_METHOD(get_activeFontScale);
    SCRIPT_METHOD(get_handleEvents).Private();
    SCRIPT_METHOD(set_handleEvents).Private();
    SCRIPT_METHOD(Clear);
    builder.Method<static_cast<void (UIPopupList::*)(ScriptString*)>(&UIPopupList::AddItem)>("AddItem");
    builder.Method<static_cast<void (UIPopupList::*)(ScriptString*, ScriptObject*)>(&UIPopupList::AddItem)>("AddItem");
    SCRIPT_METHOD(TriggerCallbacks);
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Close);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnValidate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnLocalize);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(OnItemHover);
    SCRIPT_METHOD(OnItemPress);
    SCRIPT_METHOD(OnItemClick);
    SCRIPT_METHOD(FollowHighlight);
}
