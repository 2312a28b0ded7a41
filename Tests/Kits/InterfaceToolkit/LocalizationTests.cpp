/*
 * Checks the path from raw table bytes to translated text: ByteReader splits lines, CSV records
 * and key-value pairs, and Localization loads tables with it, selects a language and broadcasts
 * the change. LocalizationTestTables stands at both ends, handing out table bytes through the load
 * hook and noting what "OnLocalize" finds translated. LocalizationTest redirects the preferences
 * to a temporary folder and resets the static tables around a test, since that state would
 * otherwise carry over. The last case drives the same path from a popup list.
 */
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"
#include "Kits/InterfaceToolkit/Internal/ByteReader.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/UI/LanguageSelection.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Supplies the localization tables by name, and hears "OnLocalize".
class LocalizationTestTables : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(LocalizationTestTables, SE::ScriptBehaviour, kGameAssemblyName, "", "LocalizationTestTables")
public:
    // Serves as the load function. Null for an unknown name stands for a table that does not
    // exist, while an empty string gives an empty array.
    static ScriptArrayOf<uint8_t>* Table(ScriptString* name)
    {
        const auto found = s_Tables.find(ScriptRuntime::StringToUTF8(name));
        if (found == s_Tables.end())
            return nullptr;
        auto* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(found->second.size()));
        for (std::size_t i = 0; i < found->second.size(); ++i)
            (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(found->second[i]);
        return bytes;
    }
    // Notes the translation of "Start" at the moment of the broadcast, so s_Heard shows both how
    // many broadcasts came and which language was already active.
    void OnLocalize() { s_Heard.push_back(ScriptRuntime::StringToUTF8(Localization::Get(ScriptRuntime::StringNewUTF8("Start")))); }

    // Table name to the table's raw text; a test fills it before the first lookup.
    static inline std::map<std::string, std::string> s_Tables;
    // One entry for each broadcast heard, in order.
    static inline std::vector<std::string> s_Heard;
};

// Registers both methods with the script runtime: SetUpTablesHook looks up Table by name, and the
// broadcast reaches OnLocalize by name.
SCRIPT_MEMBERS(LocalizationTestTables)
{
    SCRIPT_METHOD(Table);
    SCRIPT_METHOD(OnLocalize);
}

namespace
{
ScriptArrayOf<uint8_t>* Bytes(const std::string& text)
{
    auto* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
    return bytes;
}

// Reads one record per call and moves the reader on. A null result, meaning no further record,
// becomes "(none)" so that it can be compared like any other.
std::vector<std::string> Record(ByteReader* reader)
{
    BetterList<ScriptString*>* values = reader->ReadCSV();
    std::vector<std::string> out;
    if (values == nullptr)
        return {"(none)"};
    for (int32_t i = 0; i < values->size; ++i)
        out.push_back(UTF8((*values->buffer)[i]));
    return out;
}

using Values = std::vector<std::string>;
}

TEST(ByteReaderTest, RecordsSplitAtCommasOutsideQuotes)
{
    struct Case
    {
        const char* data;
        std::vector<Values> records;
    };
    // Empty values are kept at the start and in the middle, but a trailing comma adds none:
    // "a,b,c," has three values. Inside quotes a comma or line break is text and a doubled quote
    // is one quote. An unquoted \n written as two characters becomes a line break, and a quote
    // that is never closed yields no record at all.
    const Case cases[] = {
        {"a,b,c", {{"a", "b", "c"}}},
        {"a,b,c,", {{"a", "b", "c"}}},
        {",a", {{"", "a"}}},
        {"a,,b", {{"a", "", "b"}}},
        {"\"x,y\",z", {{"x,y", "z"}}},
        {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"\"ab\ncd\",e", {{"ab\ncd", "e"}}},
        {"\"ab\r\ncd\"", {{"ab\n\ncd"}}},
        {"a,\"\nb,c", {{"a"}, {"b", "c"}}},
        {"\"ab\"c,d", {{"ab", "ab\"c", "d"}}},
        {"\x01\x02\n\nk,v\\nw", {{"k", "v\nw"}}},
        {"\"open", {}},
    };
    for (const Case& c : cases)
    {
        ByteReader* reader = ScriptNew<ByteReader>(Bytes(c.data));
        for (const Values& expected : c.records)
            EXPECT_EQ(Record(reader), expected) << c.data;
        // One read more than the listed records must find nothing; for the unclosed quote this is
        // already the first read.
        EXPECT_EQ(Record(reader), Values{"(none)"}) << c.data;
    }
}

TEST(ByteReaderTest, LinesAndDictionaries)
{
    // The three leading bytes are a UTF-8 byte order mark. The reader keeps it as the character
    // 0xFEFF, which makes the first line four characters long.
    ByteReader* reader = ScriptNew<ByteReader>(Bytes("\xEF\xBB\xBFone\r\ntwo"));
    ScriptString* first = reader->ReadLine();
    ASSERT_EQ(first->GetLength(), 4);
    EXPECT_EQ(first->GetChars()[0], 0xFEFF);
    // Passing false returns empty lines instead of skipping them. Both characters of "\r\n" end a
    // line, so an empty one lies between "one" and "two".
    EXPECT_EQ(UTF8(reader->ReadLine(false)), "");
    EXPECT_EQ(UTF8(reader->ReadLine()), "two");
    EXPECT_FALSE(reader->get_canRead());
    EXPECT_EQ(reader->ReadLine(), nullptr);

    // Only two keys survive: the comment line, the line without a separator, and the lines without
    // a key or a value are dropped. The second "A" overwrites the first, and its value "2=3" shows
    // that the line splits at the first equals sign only.
    reader = ScriptNew<ByteReader>(Bytes("Title = Hello\\nWorld\n// Skip = me\nnone\n= x\ny =\nA = 1\nA = 2=3\n"));
    auto* dict = reader->ReadDictionary();
    EXPECT_EQ(dict->get_Count(), 2);
    EXPECT_EQ(UTF8(dict->get_Item(Text("Title"))), "Hello\nWorld");
    EXPECT_EQ(UTF8(dict->get_Item(Text("A"))), "2=3");
}

TEST(ByteReaderTest, OpenReadsTheWholeFileAndRaisesWhatItCannotRead)
{
    ScopedTemporaryFolder folder;
    // Binary mode keeps the bytes as given, with no line-end translation on any platform. Returns
    // the full path as a script string.
    const auto write = [&folder](const std::string& name, const std::string& text) {
        std::FILE* file = std::fopen((folder / name).c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        return Text((folder / name).c_str());
    };
    ByteReader* reader = ByteReader::Open(write("table.txt", "a = 1\nb,c"));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(UTF8(reader->ReadLine()), "a = 1");
    // ReadLine and ReadCSV share one position, so the record starts at the second line.
    EXPECT_EQ(Record(reader), (Values{"b", "c"}));

    ByteReader* empty = ByteReader::Open(write("empty.txt", ""));
    ASSERT_NE(empty, nullptr) << "an empty file is data without lines";
    EXPECT_FALSE(empty->get_canRead());
    EXPECT_EQ(empty->ReadLine(), nullptr);

    const std::string missing = folder / "missing.txt";
    EXPECT_EQ(Raised([&] { ByteReader::Open(Text(missing.c_str())); }),
              "Exception: Could not open the file \"" + missing + "\".");
    // A folder exists but cannot be read as a file, which gives a different message from a missing
    // path. Only its beginning is compared.
    EXPECT_EQ(Raised([&] { ByteReader::Open(Text(folder.Path().c_str())); }).rfind("Exception: Could not read the file", 0), 0u);
    EXPECT_EQ(Raised([] { ByteReader::Open(nullptr); }), "ArgumentNullException: Value cannot be null.\nParameter name: path");
}

// Gives a test an unloaded Localization, a table hook, private preferences and a root object that
// receives broadcasts.
class LocalizationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Prefs = m_Prefs.Path();
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        // The function takes no context, so the folder's path is passed through the static
        // s_Prefs, which is set first.
        SetPlayerPrefsFolderFunction([] { return s_Prefs; });
        ResetTables();
        // Must follow ResetTables, which also clears the load function.
        SetUpTablesHook();
        m_Root = ScriptNew<SE::GameObject>(Text("UI Root"));
        m_Root->AddComponent<UIRoot>();
        // The listener sits on the same object as the UIRoot, where a broadcast finds it.
        m_Root->AddComponent<LocalizationTestTables>();
    }
    void TearDown() override
    {
        SE::Object::DestroyImmediate(m_Root);
        // The static list of roots is dropped along with the root, so the next test starts without
        // it.
        UIRoot::list = nullptr;
        ResetTables();
        LocalizationTestTables::s_Tables.clear();
        LocalizationTestTables::s_Heard.clear();
        ::PlayerPrefs::DeleteAll();
        // Restored last, so that DeleteAll still works on the temporary folder.
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
    }
    // Finds the script method behind Table and wraps it in a delegate. The target is null because
    // Table is static.
    static void SetUpTablesHook()
    {
        ScriptClass* klass = ScriptClassOf<LocalizationTestTables>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        {
            if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == "Table")
                Localization::loadFunction =
                    ScriptDelegateCreate<Localization::LoadFunction>(nullptr, ScriptRuntime::ClassGetMethod(klass, i));
        }
    }
    // Returns Localization to its state before first use; -1 means that no column is chosen. The
    // load hook goes too, so call SetUpTablesHook afterwards if tables are to be loaded by name.
    static void ResetTables()
    {
        Localization::loadFunction = nullptr;
        Localization::localizationHasBeenSet = false;
        Localization::mLanguages = nullptr;
        Localization::mOldDictionary = nullptr;
        Localization::mDictionary = nullptr;
        Localization::mLanguageIndex = -1;
        Localization::mLanguage = nullptr;
    }
    static std::string Get(const char* key) { return UTF8(Localization::Get(Text(key))); }
    // Reads the stored language, or "(none)" if nothing has been stored.
    static std::string Preference() { return UTF8(SE::PlayerPrefs::GetString(Text("Language"), Text("(none)"))); }

    static inline std::string s_Prefs;
    ScopedTemporaryFolder m_Prefs;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    SE::GameObject* m_Root = nullptr;
};

TEST_F(LocalizationTest, TheSelectedColumnAnswersWithTheMobileRowFirst)
{
    // Some rows are uneven on purpose: "Short" and "Quit Mobile" have a value for English only,
    // while "Empty" has a quoted empty value for Deutsch.
    LocalizationTestTables::s_Tables["Localization"] =
        "ID,English,Deutsch\nStart,Start,Los\nStart Mobile,Tap,Tippen\nShort,Kurz\nEmpty,Leer,\"\"\n"
        "Quit,Quit,Ende\nQuit Mobile,Leave\n";
    // Written before the first lookup, because that lookup loads the table and picks the stored
    // language.
    SE::PlayerPrefs::SetString(Text("Language"), Text("Deutsch"));
    EXPECT_EQ(Get("Start"), "Tippen");
    // The heading row is filed under "KEY" whatever its first cell says, here "ID", so this
    // returns the selected column's language.
    EXPECT_EQ(Get("KEY"), "Deutsch");
    // The row has no Deutsch cell, so the key itself comes back rather than the English "Kurz".
    // The quoted empty cell below does count as a value.
    EXPECT_EQ(Get("Short"), "Short");
    EXPECT_EQ(Get("Empty"), "");
    EXPECT_EQ(Get("Quit"), "Ende") << "a mobile row too short falls back to the plain row";
    EXPECT_EQ(Get("Missing"), "Missing");
    // Exists asks only whether there is a row, not whether the selected column has a cell in it.
    EXPECT_TRUE(Localization::Exists(Text("Short")));
    EXPECT_FALSE(Localization::Exists(Text("Missing")));
    // The first lookup broadcast once for the load; the later ones found the tables ready.
    EXPECT_EQ(LocalizationTestTables::s_Heard, (std::vector<std::string>{"Tippen"}));

    LocalizationTestTables::s_Tables["Localization"] = "KEY,English,Deutsch\nStart,Start,Los\n";
    ResetTables();
    Localization::loadFunction = nullptr;
    EXPECT_TRUE(Localization::LoadCSV(Bytes(LocalizationTestTables::s_Tables["Localization"])));
    Localization::localizationHasBeenSet = true;
    Localization::set_language(Text("Deutsch"));
    EXPECT_EQ(Get("Start"), "Los");
}

TEST_F(LocalizationTest, AWriteOfTheLanguageSelectsStoresAndBroadcasts)
{
    LocalizationTestTables::s_Tables["Localization"] = "KEY,English,Deutsch\nStart,Start,Los\n";
    EXPECT_EQ(UTF8(Localization::get_language()), "English");
    EXPECT_EQ(Get("Start"), "Start");
    // Drops what the first load broadcast, so that the counts below belong to the writes alone.
    LocalizationTestTables::s_Heard.clear();
    Localization::set_language(Text("Deutsch"));
    EXPECT_EQ(LocalizationTestTables::s_Heard, (std::vector<std::string>{"Los"}));
    EXPECT_EQ(Preference(), "Deutsch");
    // Writing the current language again must not broadcast a second time.
    Localization::set_language(Text("Deutsch"));
    EXPECT_EQ(LocalizationTestTables::s_Heard.size(), 1u);

    // A language the heading does not list empties the tables and keeps the preference.
    Localization::set_language(Text("Klingon"));
    EXPECT_EQ(UTF8(Localization::get_language()), "Klingon");
    EXPECT_EQ(Preference(), "Deutsch");
    // This "Start" is the key coming back from emptied tables, not the English cell, which happens
    // to read the same.
    EXPECT_EQ(Get("Start"), "Start");
    ScriptArrayOf<ScriptString*>* known = Localization::get_knownLanguages();
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->GetLength(), 2);
}

TEST_F(LocalizationTest, SelectingALanguageEmptiesTheTablesInUseRatherThanReplacingThem)
{
    LocalizationTestTables::s_Tables["Localization"] = "KEY,English,Deutsch\nStart,Start,Los\n";
    EXPECT_EQ(Get("Start"), "Start");
    // Holds the live table rather than a copy. Its count of 2 is the heading row plus "Start".
    Localization::CsvTable* readEarlier = Localization::get_dictionary();
    ASSERT_EQ(readEarlier->get_Count(), 2);

    // The caller's own single-language table is the one a later selection empties.
    auto* own = ScriptNew<Localization::TextTable>();
    own->Add(Text("Start"), Text("Mine"));
    // Set puts the caller's object itself into use, so the next selection clears own as well, as
    // the count of 0 below shows.
    Localization::Set(Text("Mine"), own);
    EXPECT_EQ(Get("Start"), "Mine");
    Localization::set_language(Text("Deutsch"));
    // The CSV rows were left untouched by Set, so selecting a column can still fill in "Los".
    EXPECT_EQ(Get("Start"), "Los");
    EXPECT_EQ(own->get_Count(), 0);

    // A CSV load refills the same table; a failed selection empties it where every reader sees it.
    EXPECT_TRUE(Localization::LoadCSV(Bytes("KEY,English\nQuit,Leave\n")));
    EXPECT_EQ(Localization::mDictionary, readEarlier);
    EXPECT_TRUE(readEarlier->ContainsKey(Text("Quit")));
    // Loading replaces the earlier rows instead of merging with them.
    EXPECT_FALSE(readEarlier->ContainsKey(Text("Start")));
    Localization::set_language(Text("Klingon"));
    EXPECT_EQ(readEarlier->get_Count(), 0);
    EXPECT_EQ(Localization::mDictionary, readEarlier);
}

TEST_F(LocalizationTest, ReadingTheKnownLanguagesSelectsNoColumn)
{
    // The English cell differs from the key so that the last check can tell them apart: "Start" is
    // the key, returned because no column is selected, where "Begin" would mean that one was.
    LocalizationTestTables::s_Tables["Localization"] = "KEY,English,Deutsch\nStart,Begin,Los\n";
    ScriptArrayOf<ScriptString*>* known = Localization::get_knownLanguages();
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(UTF8((*known)[1]), "Deutsch");
    EXPECT_EQ(Get("Start"), "Start");
}

TEST_F(LocalizationTest, ADuplicateKeyKeepsTheFirstRowAndLogsAnError)
{
    ScopedLogCapture log;
    // A duplicate does not fail the load; the second row is skipped with a single log entry and
    // "One" stays.
    EXPECT_TRUE(Localization::LoadCSV(Bytes("KEY,English\nStart,One\nStart,Two\n")));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Unable to add 'Start' to the Localization dictionary.\n"
                              "An element with the same key already exists in the dictionary.");
    Localization::localizationHasBeenSet = true;
    Localization::set_language(Text("English"));
    EXPECT_EQ(Get("Start"), "One");
}

TEST_F(LocalizationTest, WithoutTheGeneralTableTheLanguagesOwnTableIsUsed)
{
    // There is no table named "Localization", so that request gets null and the table named after
    // the language is read instead, as key = value lines. The only known language is then that
    // one.
    LocalizationTestTables::s_Tables["English"] = "Start = Go\nQuit = Leave\n";
    EXPECT_EQ(Get("Start"), "Go");
    EXPECT_EQ(LocalizationTestTables::s_Heard, (std::vector<std::string>{"Go"}));
    EXPECT_EQ(Preference(), "English");
    EXPECT_EQ(Localization::get_knownLanguages()->GetLength(), 1);
}

TEST_F(LocalizationTest, FormatReplacesOnlyTheNumberedParameters)
{
    // An empty table is set just so that mOldDictionary exists and can take the format text below.
    Localization::Set(Text("English"), ScriptNew<Localization::TextTable>());
    Localization::mOldDictionary->set_Item(Text("Score"), Text("{0} of {1}, {2} {x} {01}"));
    auto* parameters = ScriptNewArray<ScriptObject*>(2);
    (*parameters)[0] = Text("3");
    (*parameters)[1] = Text("5");
    // {2} is past the two parameters and {x} is not a number, so both stay as written. {01} is
    // read as the number 1 and gives "5".
    EXPECT_EQ(UTF8(Localization::Format(Text("Score"), parameters)), "3 of 5, {2} {x} 5");
}

TEST_F(LocalizationTest, AnAbsentRowOfAGivenTableIsANullReferenceForTheReader)
{
    const std::string nullReference = "NullReferenceException: Object reference not set to an instance of an object";
    auto* table = ScriptNew<Localization::CsvTable>();
    // The heading row is present but null, so selecting a language raises while reading it and the
    // column index stays -1.
    table->Add(Text("KEY"), nullptr);
    Localization::set_dictionary(table);
    EXPECT_EQ(Raised([] { Localization::set_language(Text("Deutsch")); }), nullReference);
    EXPECT_EQ(Localization::mLanguageIndex, -1);

    EXPECT_TRUE(Localization::LoadCSV(Bytes("KEY,English\nStart,One\nQuit,Leave\n")));
    Localization::set_language(Text("English"));
    Localization::mDictionary->set_Item(Text("Start"), nullptr);
    // A null mobile row raises even though the plain "Quit" row is intact. That differs from a
    // mobile row that is merely too short, which falls back.
    Localization::mDictionary->set_Item(Text("Quit Mobile"), nullptr);
    EXPECT_EQ(Raised([] { Localization::Get(Text("Start")); }), nullReference);
    EXPECT_EQ(Raised([] { Localization::Get(Text("Quit")); }), nullReference);
    // Exists looks only for the key, so a null row does not raise here.
    EXPECT_TRUE(Localization::Exists(Text("Start")));
}

TEST_F(LocalizationTest, ALanguageSelectionListsTheKnownLanguagesAndWritesThePick)
{
    // A null table means that no languages are known. The popup then keeps its own "Old" entry and
    // shows no value, written as "(none)".
    struct Case
    {
        const char* table;
        std::vector<std::string> items;
        const char* shown;
    };
    const Case cases[] = {
        {"KEY,English,Deutsch\nStart,Start,Los\n", {"English", "Deutsch"}, "English"},
        {nullptr, {"Old"}, "(none)"},
    };
    for (const Case& c : cases)
    {
        ResetTables();
        SetUpTablesHook();
        LocalizationTestTables::s_Tables.clear();
        if (c.table != nullptr)
            LocalizationTestTables::s_Tables["Localization"] = c.table;
        SE::GameObject* go = ScriptNew<SE::GameObject>(Text("Language"));
        go->get_transform()->set_parent(m_Root->get_transform());
        UIPopupList* list = go->AddComponent<UIPopupList>();
        // An entry placed beforehand: known languages must replace it rather than be added after
        // it.
        list->items->Add(Text("Old"));
        LanguageSelection* selection = go->AddComponent<LanguageSelection>();
        selection->Start();
        // A second Start must neither list the languages twice nor add a second onChange handler.
        selection->Start();
        std::vector<std::string> items;
        for (int32_t i = 0; i < list->items->Count(); ++i)
            items.push_back(UTF8((*list->items)[i]));
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(list->get_value() != nullptr ? UTF8(list->get_value()) : "(none)", c.shown);
        EXPECT_EQ(list->onChange->Count(), 1) << "hooked once, with or without a table";
        SE::Object::DestroyImmediate(go);
    }

    // The player's pick is written, stored and broadcast.
    ResetTables();
    SetUpTablesHook();
    LocalizationTestTables::s_Tables["Localization"] = "KEY,English,Deutsch\nStart,Start,Los\n";
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text("Language"));
    go->get_transform()->set_parent(m_Root->get_transform());
    UIPopupList* list = go->AddComponent<UIPopupList>();
    go->AddComponent<LanguageSelection>()->Start();
    LocalizationTestTables::s_Heard.clear();
    // Setting the value runs the handler added by Start, which writes the language; that write
    // stores the preference and broadcasts.
    list->set_value(Text("Deutsch"));
    EXPECT_EQ(UTF8(Localization::get_language()), "Deutsch");
    EXPECT_EQ(Preference(), "Deutsch");
    EXPECT_EQ(LocalizationTestTables::s_Heard, (std::vector<std::string>{"Los"}));
    list->set_value(Text("Deutsch"));
    EXPECT_EQ(LocalizationTestTables::s_Heard.size(), 1u) << "the current language again does nothing";

    // Placed without a popup list it has nothing to fill.
    SE::GameObject* bare = ScriptNew<SE::GameObject>(Text("Bare"));
    EXPECT_EQ(Raised([&] { bare->AddComponent<LanguageSelection>()->Start(); }), "");
    SE::Object::DestroyImmediate(bare);
    SE::Object::DestroyImmediate(go);
}

