/*
 * Checks how a text list picks the lines its label shows and how a localized label follows the
 * current language. The list tests build a label and list through NewList, add paragraphs, then
 * read back the scroll height, the scroll value and the label's text. The localization tests load
 * a small two-language table, switch languages and read the label. Both fixtures touch class-wide
 * state of the toolkit, so their TearDown clears it before handing over to TextTest.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Kits/InterfaceToolkit/UI/UITextList.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// Keeps the list's object and, where a test makes one, the scroll bar's in members, so that
// TearDown can destroy them even after a failed assertion.
class UITextListTest : public TextTest
{
protected:
    void TearDown() override
    {
        // Both objects go before TextTest::TearDown, which destroys the object carrying the font
        // the label uses.
        if (SE::Object::op_Implicit(m_Object))
            SE::Object::DestroyImmediate(m_Object);
        if (SE::Object::op_Implicit(m_BarObject))
            SE::Object::DestroyImmediate(m_BarObject);
        // Class-wide references outlive the objects destroyed above, so they are cleared for the
        // next test.
        UIProgressBar::current = nullptr;
        UILabel::mList = nullptr;
        TextTest::TearDown();
    }
    // A label 100 high of size 18 and line spacing 2 (lines 20 high) under a list.
    UITextList* NewList(UITextList::Style style = UITextList::Style::Text, UIProgressBar* scrollBar = nullptr)
    {
        m_Object = ScriptNew<SE::GameObject>(Text("Log"));
        m_Label = m_Object->AddComponent<UILabel>();
        m_Label->set_bitmapFont(m_Font);
        m_Label->set_fontSize(18);
        m_Label->set_spacingY(2);
        m_Label->SetDimensions(200, 100);
        UITextList* list = m_Object->AddComponent<UITextList>();
        list->style = style;
        list->scrollBar = scrollBar;
        // Start comes last, once the label's size and spacing, the style and the bar are set.
        list->Start();
        return list;
    }
    SE::GameObject* m_Object = nullptr;
    SE::GameObject* m_BarObject = nullptr;
    UILabel* m_Label = nullptr;
};
}

TEST_F(UITextListTest, ShowsTheLinesThatFitFromTheScrollValue)
{
    UITextList* list = NewList();
    EXPECT_EQ(m_Label->get_overflowMethod(), UILabel::Overflow::ClampContent);
    for (int i = 0; i < 12; ++i)
        list->Add(Text(("line " + std::to_string(i)).c_str()));
    // 100 / 20 = 5 lines fit, which leaves 12 - 5 = 7 to scroll past.
    EXPECT_EQ(list->get_scrollHeight(), 7);
    EXPECT_EQ(UTF8(m_Label->get_text()), "line 0\nline 1\nline 2\nline 3\nline 4");
    list->set_scrollValue(0.5f); // skips round(3.5) = 4 lines
    EXPECT_EQ(UTF8(m_Label->get_text()), "line 4\nline 5\nline 6\nline 7\nline 8");
    list->set_scrollValue(1.0f);
    EXPECT_EQ(UTF8(m_Label->get_text()), "line 7\nline 8\nline 9\nline 10\nline 11");

    list->set_scrollValue(0.5f);
    list->OnScroll(-0.1f); // 0.5 + 20 x 0.1 / 7
    EXPECT_FLOAT_EQ(list->get_scrollValue(), 0.5f + 2.0f / 7.0f);
    // About 0.786 less 20 x 1 / 7 would fall below zero, so the value stops at 0.
    list->OnScroll(1.0f);
    EXPECT_FLOAT_EQ(list->get_scrollValue(), 0.0f);
    list->OnDrag(SE::Vector2(0.0f, 70.0f)); // 3.5 lines of 7
    EXPECT_FLOAT_EQ(list->get_scrollValue(), 0.5f);

    list->Clear();
    EXPECT_EQ(UTF8(m_Label->get_text()), "");
}

TEST_F(UITextListTest, LongParagraphsWrapAndTheHistoryDropsTheOldest)
{
    UITextList* list = NewList(UITextList::Style::Chat);
    EXPECT_EQ(m_Label->get_pivot(), UIWidget::Pivot::BottomLeft);
    // Glyphs advance 10 at size 20, so 9 at size 18. Four words with their spaces are 19
    // characters, 171 wide; a fifth would make 216, over the 200. Ten words therefore wrap as 4, 4
    // and 2, and three lines fit without scrolling.
    list->Add(Text("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj"));
    EXPECT_EQ(list->get_scrollHeight(), 0); // 50 characters of 9 wide in 200: 3 lines
    for (int i = 1; i <= 50; ++i)
        list->Add(Text(std::to_string(i).c_str()));
    // The 51st paragraph pushes out the long one. The 50 left take one line apiece, so 50 - 5 = 45
    // can be scrolled past, and the chat style shows the newest five.
    EXPECT_EQ(list->get_paragraphCount(), 50);
    EXPECT_EQ(list->get_scrollHeight(), 45);
    EXPECT_EQ(UTF8(m_Label->get_text()), "46\n47\n48\n49\n50");
}

TEST_F(UITextListTest, AScrollBarOwnsTheScrollValueAndShowsTheVisibleFraction)
{
    m_BarObject = ScriptNew<SE::GameObject>(Text("Scroll bar"));
    auto* bar = m_BarObject->AddComponent<UIScrollBar>();
    // The bar has to exist first, as NewList hands it to the list before Start.
    UITextList* list = NewList(UITextList::Style::Text, bar);
    for (int i = 0; i < 12; ++i)
        list->Add(Text(("line " + std::to_string(i)).c_str()));
    EXPECT_FLOAT_EQ(bar->get_barSize(), 5.0f / 12.0f); // 5 of 12 lines in view

    list->set_scrollValue(1.0f); // through the bar and back
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);
    EXPECT_FLOAT_EQ(list->get_scrollValue(), 1.0f);
    EXPECT_EQ(UTF8(m_Label->get_text()), "line 7\nline 8\nline 9\nline 10\nline 11");
    // Written at the bar alone: the list's value and the label's text must follow without a call
    // on the list.
    bar->set_value(0.5f);
    EXPECT_FLOAT_EQ(list->get_scrollValue(), 0.5f);
    EXPECT_EQ(UTF8(m_Label->get_text()), "line 4\nline 5\nline 6\nline 7\nline 8");

    list->Clear();
    list->Rebuild();
    // With no lines left there is nothing to scroll, so the bar fills its whole length instead of
    // showing a fraction of zero lines.
    EXPECT_FLOAT_EQ(bar->get_barSize(), 1.0f);
}

TEST_F(UITextListTest, LinesOfNoHeightNeverFit)
{
    UITextList* list = NewList();
    m_Label->set_spacingY(-18); // size 18: lines 0 high
    for (int i = 0; i < 3; ++i)
        list->Add(Text("line"));
    EXPECT_EQ(list->get_scrollHeight(), 3);
    EXPECT_EQ(UTF8(m_Label->get_text()), "");
    m_Label->set_spacingY(-20);
    list->Rebuild();
    EXPECT_EQ(list->get_scrollHeight(), 3);
}

// Gives the tests a language table of their own, an interface root to put labels under, and a
// temporary preferences folder, since switching the language also stores it in the preferences.
class UILocalizeTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // The lambda below captures nothing, so the path reaches it through a static member.
        s_Prefs = m_Prefs.Path();
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
        Localization::mDictionary = nullptr;
        Localization::mOldDictionary = nullptr;
        // The header row names the languages and the first column holds the keys: "Start" reads
        // "Start" in English and "Los" in Deutsch.
        Localization::LoadCSV(Bytes("KEY,English,Deutsch\nStart,Start,Los\n"));
        Localization::localizationHasBeenSet = true;
        Localization::set_language(Text("English"));
        m_Root = ScriptNew<SE::GameObject>(Text("UI Root"));
        m_Root->AddComponent<UIRoot>();
    }
    void TearDown() override
    {
        // Destroying the root takes the labels the tests parented to it along.
        SE::Object::DestroyImmediate(m_Root);
        UIRoot::list = nullptr;
        UILabel::mList = nullptr;
        Localization::localizationHasBeenSet = false;
        Localization::mLanguages = nullptr;
        Localization::mOldDictionary = nullptr;
        Localization::mDictionary = nullptr;
        Localization::mLanguageIndex = -1;
        Localization::mLanguage = nullptr;
        ::PlayerPrefs::DeleteAll();
        // Put back only after DeleteAll, which would otherwise clear the preferences in the
        // previous folder.
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        TextTest::TearDown();
    }
    static ScriptArrayOf<uint8_t>* Bytes(const std::string& text)
    {
        auto* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i)
            (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
        return bytes;
    }
    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Prefs;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    SE::GameObject* m_Root = nullptr;
};

TEST_F(UILocalizeTest, ALabelFollowsTheLanguage)
{
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text("Title"));
    go->get_transform()->set_parent(m_Root->get_transform());
    UILabel* label = go->AddComponent<UILabel>();
    label->set_bitmapFont(m_Font);
    label->set_text(Text("Start"));
    UILocalize* localize = go->AddComponent<UILocalize>();
    // No key was given, so Start takes the label's text as the key.
    localize->Start();
    EXPECT_EQ(UTF8(localize->key), "Start");
    EXPECT_EQ(UTF8(label->get_text()), "Start");

    Localization::set_language(Text("Deutsch"));
    EXPECT_EQ(UTF8(label->get_text()), "Los");
    EXPECT_EQ(UTF8(SE::PlayerPrefs::GetString(Text("Language"))), "Deutsch");

    // A change while the object is off shows once it is on again.
    go->SetActive(false);
    Localization::set_language(Text("English"));
    EXPECT_EQ(UTF8(label->get_text()), "Los");
    go->SetActive(true);
    EXPECT_EQ(UTF8(label->get_text()), "Start");
}

TEST_F(UILocalizeTest, ALabelSwitchedOnBeforeItsStartIsLocalizedBeforeThePanelsDraw)
{
    // Shown late in a frame (by an animator, after the frame's starts), the label and its
    // localization would start only after the panels drew: the panels start them first.
    Localization::set_language(Text("Deutsch"));
    UIPanel* panel = m_Root->AddComponent<UIPanel>();
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text("Title"));
    go->get_transform()->set_parent(m_Root->get_transform());
    // Off while its components are added, so that SetActive(true) below enables a label and
    // localization that are already complete.
    go->SetActive(false);
    UILabel* label = go->AddComponent<UILabel>();
    label->set_bitmapFont(m_Font);
    label->set_text(Text("Start"));
    go->AddComponent<UILocalize>();
    go->SetActive(true);
    EXPECT_EQ(UTF8(label->get_text()), "Start") << "nothing has started yet";

    // The panel's late update starts the waiting components before it draws. The label joins the
    // panel, and its text turns from the raw key into the Deutsch entry.
    panel->LateUpdate();
    EXPECT_EQ(UTF8(label->get_text()), "Los");
    EXPECT_EQ(label->panel.Get(), panel);
}
