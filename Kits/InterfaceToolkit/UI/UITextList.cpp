#include "Kits/InterfaceToolkit/UI/UITextList.h"

#include <string>
#include <string_view>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;
using RevazErevav::Object;

UITextList::UITextList()
    : style(Style::Text), paragraphHistory(50), mSeparator(ScriptNewArray<char16_t>(1)),
      mParagraphs(ScriptNew<BetterList<Paragraph*>>()), mScroll(0.0f), mTotalLines(0), mLastWidth(0), mLastHeight(0)
{
    (*mSeparator)[0] = u'\n';
}

bool UITextList::get_isValid()
{
    return textLabel && Object::op_Implicit(textLabel->get_ambigiousFont());
}

float UITextList::get_lineHeight()
{
    return textLabel ? static_cast<float>(textLabel->get_fontSize() + textLabel->get_spacingY()) : 20.0f;
}

int32_t UITextList::VisibleLineCount()
{
    // Lines of no height (or less, with a negative spacing) do not stack: none is counted as fitting,
    // rather than a count that wraps through the integer range.
    const float lineHeight = get_lineHeight();
    if (!(lineHeight > 0.0f))
        return 0;
    return Mathf::Max(0, Mathf::FloorToInt(static_cast<float>(textLabel->get_height()) / lineHeight));
}

int32_t UITextList::get_scrollHeight()
{
    if (!get_isValid())
        return 0;
    return Mathf::Max(0, mTotalLines - VisibleLineCount());
}

void UITextList::Clear()
{
    mParagraphs->Clear();
    UpdateVisibleText();
}

void UITextList::Add(ScriptString* text, bool)
{
    if (paragraphHistory <= 0)
        return;
    Paragraph* paragraph = nullptr;
    if (mParagraphs->size < paragraphHistory)
        paragraph = ScriptNew<Paragraph>();
    else
    {
        paragraph = (*mParagraphs->buffer)[0];
        mParagraphs->RemoveAt(0);
    }
    paragraph->text = text;
    mParagraphs->Add(paragraph);
    Rebuild();
}

void UITextList::Rebuild()
{
    if (!get_isValid())
        return;
    textLabel->UpdateRIRIText();
    RIRIText::settings.rectHeight = 1000000;
    RIRIText::settings.regionHeight = 1000000;
    mTotalLines = 0;
    for (int32_t i = 0; i < mParagraphs->size; ++i)
    {
        Paragraph* paragraph = (*mParagraphs->buffer)[i];
        ScriptString* wrapped = nullptr;
        RIRIText::WrapText(paragraph->text, wrapped);
        // Empty pieces count: two line feeds in a row make an empty line.
        const std::u16string_view text(wrapped->GetChars(), static_cast<std::size_t>(wrapped->GetLength()));
        std::vector<std::u16string_view> pieces;
        std::size_t from = 0;
        for (std::size_t at = text.find((*mSeparator)[0]); at != std::u16string_view::npos;
             at = text.find((*mSeparator)[0], from))
        {
            pieces.push_back(text.substr(from, at - from));
            from = at + 1;
        }
        pieces.push_back(text.substr(from));
        paragraph->lines = ScriptNewArray<ScriptString*>(static_cast<int32_t>(pieces.size()));
        for (std::size_t k = 0; k < pieces.size(); ++k)
            (*paragraph->lines)[static_cast<int32_t>(k)] =
                ScriptRuntime::StringNewUTF16(pieces[k].data(), static_cast<int32_t>(pieces[k].size()));
        mTotalLines += paragraph->lines->GetLength();
    }
    RIRIText::settings.bitmapFont = nullptr;
    RIRIText::settings.dynamicFont = nullptr;
    if (UIScrollBar* bar = ScriptViewAs<UIScrollBar>(scrollBar.Get()); Object::op_Implicit(bar))
        bar->set_barSize(mTotalLines == 0 ? 1.0f
                                          : 1.0f - static_cast<float>(get_scrollHeight()) /
                                                       static_cast<float>(mTotalLines));
    UpdateVisibleText();
}

void UITextList::UpdateVisibleText()
{
    if (!get_isValid())
        return;
    if (mTotalLines == 0)
    {
        textLabel->set_text(ScriptRuntime::StringNewUTF8(""));
        return;
    }
    int32_t lines = VisibleLineCount();
    int32_t skip = Mathf::Max(0, Mathf::RoundToInt(mScroll * static_cast<float>(Mathf::Max(0, mTotalLines - lines))));
    std::u16string result;
    for (int32_t i = 0; i < mParagraphs->size && lines > 0; ++i)
    {
        ScriptArrayOf<ScriptString*>* paragraphLines = (*mParagraphs->buffer)[i]->lines;
        if (paragraphLines == nullptr)
            continue;
        for (int32_t k = 0; k < paragraphLines->GetLength() && lines > 0; ++k)
        {
            if (skip > 0)
            {
                --skip;
                continue;
            }
            if (!result.empty())
                result += u'\n';
            ScriptString* line = (*paragraphLines)[k];
            result.append(line->GetChars(), static_cast<std::size_t>(line->GetLength()));
            --lines;
        }
    }
    textLabel->set_text(ScriptRuntime::StringNewUTF16(result.data(), static_cast<int32_t>(result.size())));
}

void UITextList::set_scrollValue(float value)
{
    value = Mathf::Clamp01(value);
    if (!get_isValid() || value == mScroll)
        return;
    // The bar owns the value: its change notification brings it back through OnScrollBar.
    if (scrollBar)
    {
        scrollBar->set_value(value);
        return;
    }
    mScroll = value;
    UpdateVisibleText();
}

void UITextList::OnScrollBar()
{
    UIProgressBar* bar = UIProgressBar::current.Get();
    if (!Object::op_Implicit(bar))
        return;
    mScroll = bar->get_value();
    UpdateVisibleText();
}

void UITextList::Start()
{
    if (!textLabel)
        textLabel = GetComponentInChildren<UILabel>();
    if (scrollBar)
        EventDelegate::Add(scrollBar->onChange,
                           ScriptNew<EventDelegate>(this, ScriptRuntime::StringNewUTF8("OnScrollBar")));
    if (!textLabel)
        return;
    textLabel->set_overflowMethod(UILabel::Overflow::ClampContent);
    if (style == Style::Chat)
    {
        textLabel->set_pivot(UIWidget::Pivot::BottomLeft);
        set_scrollValue(1.0f);
    }
    else
    {
        textLabel->set_pivot(UIWidget::Pivot::TopLeft);
        set_scrollValue(0.0f);
    }
}

void UITextList::Update()
{
    if (!get_isValid())
        return;
    if (textLabel->get_width() != mLastWidth || textLabel->get_height() != mLastHeight)
    {
        mLastWidth = textLabel->get_width();
        mLastHeight = textLabel->get_height();
        Rebuild();
    }
}

void UITextList::OnScroll(float amount)
{
    const int32_t height = get_scrollHeight();
    if (height != 0)
        set_scrollValue(mScroll - get_lineHeight() * amount / static_cast<float>(height));
}

void UITextList::OnDrag(RevazErevav::Vector2 delta)
{
    const int32_t height = get_scrollHeight();
    if (height != 0)
        set_scrollValue(mScroll + (delta.y / get_lineHeight()) / static_cast<float>(height));
}

SCRIPT_ENUM_MEMBERS(UITextListStyle)
{
    SCRIPT_ENUM_MEMBER(Text);
    SCRIPT_ENUM_MEMBER(Chat);
}

SCRIPT_MEMBERS(UITextListParagraph)
{
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(lines);
}

SCRIPT_MEMBERS(UITextList)
{
    SCRIPT_FIELD(textLabel);
    SCRIPT_FIELD(scrollBar);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(paragraphHistory);
    SCRIPT_FIELD(mSeparator).Private().NotSerialized();
    SCRIPT_FIELD(mParagraphs).Private().NotSerialized();
    SCRIPT_FIELD(mScroll).Private().NotSerialized();
    SCRIPT_FIELD(mTotalLines).Private().NotSerialized();
    SCRIPT_FIELD(mLastWidth).Private().NotSerialized();
    SCRIPT_FIELD(mLastHeight).Private().NotSerialized();
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_scrollValue);
    SCRIPT_METHOD(set_scrollValue);
    SCRIPT_METHOD(get_lineHeight);
    SCRIPT_METHOD(get_scrollHeight);
    SCRIPT_METHOD(Clear);
    builder.Method<static_cast<void (UITextList::*)(ScriptString*)>(&UITextList::Add)>("Add");
    builder.Method<static_cast<void (UITextList::*)(ScriptString*, bool)>(&UITextList::Add)>("Add");
    SCRIPT_METHOD(Rebuild);
    SCRIPT_METHOD(UpdateVisibleText);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnScrollBar);
}
