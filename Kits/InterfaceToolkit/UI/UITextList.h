// UITextList: one label as a scrolling history of paragraphs (a chat window, a message log). Each
// paragraph is wrapped to the label's width; the label shows the lines that fit its height from a
// line chosen by a scroll value 0..1, moved by the wheel, by dragging and by an optional scroll bar
// (which then owns the value: the list follows the bar's change notification). At most
// `paragraphHistory` paragraphs are kept; the oldest is dropped and its record reused.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"
#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

enum class UITextListStyle : int32_t
{
    Text = 0, // pinned at the top-left, starts at the first line
    Chat = 1, // pinned at the bottom-left, starts at the last line
};
SCRIPT_ENUM(UITextListStyle, kInterfaceToolkitAssemblyName, "", "UITextList/Style");

class UITextListParagraph : public ScriptObject
{
    SCRIPT_CLASS(UITextListParagraph, ScriptObject, kInterfaceToolkitAssemblyName, "", "UITextList/Paragraph")
public:
    ScriptString* text = nullptr;
    ScriptArrayOf<ScriptString*>* lines = nullptr;
};

class UITextList : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITextList, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UITextList")
public:
    using Style = UITextListStyle;
    using Paragraph = UITextListParagraph;

    UITextList();

    RevazErevav::ObjectRef<UILabel> textLabel;
    RevazErevav::ObjectRef<UIProgressBar> scrollBar;
    Style style;
    int32_t paragraphHistory;

    bool get_isValid();
    float get_scrollValue() const { return mScroll; }
    void set_scrollValue(float value);
    float get_lineHeight();
    int32_t get_scrollHeight();
    int32_t get_paragraphCount() const { return mParagraphs->size; }
    void Clear();
    void Add(ScriptString* text) { Add(text, false); }
    // The flag has no effect: every add rebuilds. A history of 0 or less keeps nothing.
    void Add(ScriptString* text, bool updateVisible);
    void Rebuild();
    void UpdateVisibleText();
    void Start();
    void Update();
    void OnScroll(float amount);
    void OnDrag(RevazErevav::Vector2 delta);
    // The scroll bar's change notification: the list takes the reporting bar's value.
    void OnScrollBar();

private:
    int32_t VisibleLineCount();

    ScriptArrayOf<char16_t>* mSeparator;
    BetterList<Paragraph*>* mParagraphs;
    float mScroll;
    int32_t mTotalLines;
    int32_t mLastWidth;
    int32_t mLastHeight;
};
