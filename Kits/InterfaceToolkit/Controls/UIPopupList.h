// UIPopupList: the drop-down list. Clicked (or right- or double-clicked, as set) it builds a
// drop-down next to itself from code: a background sprite, one label per item ("0", "1", ...)
// and a highlight that slides behind the item under the pointer. Pressing an item selects it,
// releasing closes the drop-down; the arrow keys move the selection while it is open (the
// object's key navigation is off meanwhile). Every selection runs `onChange` under the
// class-wide `current`, or the older receiver message.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIAtlas.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"

// The older selection callback: the selected item.
class UIPopupListLegacyEvent : public ScriptDelegateOf<void(ScriptString*)>
{
    SCRIPT_CLASS(UIPopupListLegacyEvent, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIPopupList/LegacyEvent")
};

class UIPopupList : public UIWidgetContainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIPopupList, UIWidgetContainer, kInterfaceToolkitAssemblyName, "", "UIPopupList")
public:
    enum class Position : int32_t
    {
        Auto = 0,
        Above = 1,
        Below = 2,
    };
    enum class OpenOn : int32_t
    {
        ClickOrTap = 0,
        RightClick = 1,
        DoubleClick = 2,
        Manual = 3,
    };
    using LegacyEvent = UIPopupListLegacyEvent;
    template <class T>
    using List = System::Collections::Generic::List<T>;

    UIPopupList();

    // The list whose selection callbacks are running.
    static inline RevazErevav::ObjectRef<UIPopupList> current;
    // Seconds of the opening and closing animations.
    static constexpr float animSpeed = 0.15f;

    RevazErevav::ObjectRef<UIAtlas> atlas;
    RevazErevav::ObjectRef<UIFont> bitmapFont;
    RevazErevav::ObjectRef<RevazErevav::Font> trueTypeFont;
    int32_t fontSize;
    RevazErevav::FontStyle fontStyle;
    ScriptString* backgroundSprite;
    ScriptString* highlightSprite;
    Position position;
    RIRITextAlignment alignment;
    List<ScriptString*>* items;
    List<ScriptObject*>* itemData;
    RevazErevav::Vector2 padding;
    RevazErevav::Color textColor;
    RevazErevav::Color backgroundColor;
    RevazErevav::Color highlightColor;
    bool isAnimated;
    bool isLocalized;
    OpenOn openOn;
    EventDelegate::List* onChange;

protected:
    ScriptString* mSelectedItem;
    RevazErevav::ObjectRef<UIPanel> mPanel;
    RevazErevav::ObjectRef<RevazErevav::GameObject> mChild;
    RevazErevav::ObjectRef<UISprite> mBackground;
    RevazErevav::ObjectRef<UISprite> mHighlight;
    RevazErevav::ObjectRef<UILabel> mHighlightedLabel;
    List<UILabel*>* mLabelList;
    float mBgBorder;

public:
    // Older data: the message receiver, and fonts and a selection label converted at start.
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* functionName;
    float textScale;
    RevazErevav::ObjectRef<UIFont> font;
    RevazErevav::ObjectRef<UILabel> textLabel;

private:
    LegacyEvent* mLegacyEvent;
    bool mUseDynamicFont;
    bool mTweening;

public:
    RevazErevav::Object* get_ambigiousFont();
    void set_ambigiousFont(RevazErevav::Object* value);
    LegacyEvent* get_onSelectionChange() { return mLegacyEvent; }
    void set_onSelectionChange(LegacyEvent* value) { mLegacyEvent = value; }
    bool get_isOpen() { return static_cast<bool>(mChild); }
    ScriptString* get_value() { return mSelectedItem; }
    void set_value(ScriptString* value);
    ScriptString* get_selection() { return get_value(); }
    void set_selection(ScriptString* value) { set_value(value); }
    ScriptObject* get_data();
    bool get_isValid();
    int32_t get_activeFontSize();
    float get_activeFontScale();

    void Clear();
    void AddItem(ScriptString* text) { AddItem(text, nullptr); }
    void AddItem(ScriptString* text, ScriptObject* data);
    void TriggerCallbacks();
    void Show();
    void Close();

    void OnEnable();
    void OnValidate();
    void Start();
    void OnLocalize();
    void OnDisable() { Close(); }
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnKey(RevazErevav::KeyCode key);

    // Handlers of the item labels' event listeners.
    void OnItemHover(RevazErevav::GameObject* go, bool isOver);
    void OnItemPress(RevazErevav::GameObject* go, bool isPressed);
    void OnItemClick(RevazErevav::GameObject* go);

    // The highlight-following routine's step: keeps the running slide aimed at the label.
    bool FollowHighlight();

private:
    bool get_handleEvents();
    void set_handleEvents(bool value);
    void Highlight(UILabel* lbl, bool instant);
    void Select(UILabel* lbl, bool instant);
    RevazErevav::Vector3 GetHighlightPosition();
    void AnimateColor(UIWidget* widget);
    void AnimatePosition(UIWidget* widget, bool placeAbove, float bottom);
    void AnimateScale(UIWidget* widget, bool placeAbove);
    void Animate(UIWidget* widget, bool placeAbove, float bottom);
};
SCRIPT_ENUM(UIPopupList::Position, kInterfaceToolkitAssemblyName, "", "UIPopupList/Position");
SCRIPT_ENUM(UIPopupList::OpenOn, kInterfaceToolkitAssemblyName, "", "UIPopupList/OpenOn");
