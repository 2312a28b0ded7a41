/*
 * Looks up interface texts by key for the current language, loading tables on demand. Two stores
 * exist side by side: mDictionary maps a key to one text per language and is read through
 * mLanguageIndex, while mOldDictionary holds the texts of a single language. A lookup or a
 * language change runs through LoadAndSelect, which loads a table if the CSV store is empty and
 * then picks the column. All state is static, and it is updated before OnLocalize is broadcast, so
 * handlers that ask for texts get the new language. localizationHasBeenSet tells whether the
 * shared "Localization" table still has to be fetched.
 */
#include "Kits/InterfaceToolkit/Internal/Localization.h"

#include <string>
#include <string_view>

#include "Kits/InterfaceToolkit/Internal/ByteReader.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Resources.h"

using RevazErevav::PlayerPrefs;
using RevazErevav::TextAsset;

namespace
{
// A table given through the dictionary write may hold an absent row: reading it is the
// null-reference error the caller sees, never a read through nothing.
ScriptArrayOf<ScriptString*>* PresentRow(ScriptArrayOf<ScriptString*>* texts)
{
    if (texts == nullptr)
        ScriptRuntime::RaiseNullReference();
    return texts;
}

std::u16string_view LanguageView(ScriptString* text)
{
    return std::u16string_view(text->GetChars(), static_cast<std::size_t>(text->GetLength()));
}

// Compares by content, case-sensitively; null equals only null, not an empty string.
bool SameLanguageText(ScriptString* a, ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return LanguageView(a) == LanguageView(b);
}

bool IsEmptyLanguage(ScriptString* text)
{
    return text == nullptr || text->GetLength() == 0;
}

ScriptString* LocalizationText(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

ScriptString* LanguagePreference()
{
    return LocalizationText("Language");
}

// Creates the table on first use, so callers never test for null. The same holds for CsvRows.
Localization::TextTable* OldRows()
{
    if (Localization::mOldDictionary == nullptr)
        Localization::mOldDictionary = ScriptNew<Localization::TextTable>();
    return Localization::mOldDictionary;
}

Localization::CsvTable* CsvRows()
{
    if (Localization::mDictionary == nullptr)
        Localization::mDictionary = ScriptNew<Localization::CsvTable>();
    return Localization::mDictionary;
}

// Emptied in place: a table given to Set or to the dictionary is the caller's own, and whoever
// read a table earlier keeps reading the one in use.
void EmptyTables()
{
    OldRows()->Clear();
    CsvRows()->Clear();
}

void AnnounceLanguage()
{
    UIRoot::Broadcast(LocalizationText("OnLocalize"));
}
}

Localization::CsvTable* Localization::get_dictionary()
{
    EnsureLanguage();
    return CsvRows();
}

// The given table is used itself, not copied. Null lowers the flag, so the next lookup goes
// through the stored preference again.
void Localization::set_dictionary(CsvTable* value)
{
    localizationHasBeenSet = value != nullptr;
    // An absent table stands for an empty one, so counting its entries stays defined.
    mDictionary = value != nullptr ? value : ScriptNew<Localization::CsvTable>();
}

ScriptArrayOf<ScriptString*>* Localization::get_knownLanguages()
{
    if (!localizationHasBeenSet)
        LoadDictionary(PlayerPrefs::GetString(LanguagePreference(), LocalizationText("English")));
    return mLanguages;
}

ScriptString* Localization::get_language()
{
    if (IsEmptyLanguage(mLanguage))
    {
        ScriptArrayOf<ScriptString*>* languages = get_knownLanguages();
        // The first language column is the fallback when no preference is stored: with headings
        // KEY, French, English it is "French".
        ScriptString* fallback = languages != nullptr && languages->GetLength() > 0 ? (*languages)[0] : LocalizationText("English");
        // Set before loading, so that a get_language call made during the broadcast finds a
        // language and does not start over.
        mLanguage = PlayerPrefs::GetString(LanguagePreference(), fallback);
        LoadAndSelect(mLanguage);
    }
    return mLanguage;
}

void Localization::set_language(ScriptString* value)
{
    // Setting the current language again neither reloads nor broadcasts. After Set has lowered the
    // flag, this is also what keeps EnsureLanguage from replacing the new table, since the
    // preference then names the same language.
    if (SameLanguageText(mLanguage, value))
        return;
    mLanguage = value;
    LoadAndSelect(value);
}

void Localization::EnsureLanguage()
{
    if (!localizationHasBeenSet)
        set_language(PlayerPrefs::GetString(LanguagePreference(), LocalizationText("English")));
}

// Makes the language usable and tells whether that worked. A CSV column is tried first; failing
// that, a filled single-language table counts as success. A failed load returns early and leaves
// the tables and the preference alone, while a language found in neither store empties both.
bool Localization::LoadAndSelect(ScriptString* value)
{
    if (!IsEmptyLanguage(value))
    {
        if (CsvRows()->get_Count() == 0 && !LoadDictionary(value))
            return false;
        if (SelectLanguage(value))
            return true;
    }
    if (OldRows()->get_Count() > 0)
        return true;
    EmptyTables();
    // Only an empty language forgets the stored preference; an unknown name leaves it in place.
    if (IsEmptyLanguage(value))
        PlayerPrefs::DeleteKey(LanguagePreference());
    return false;
}

// An installed hook replaces the resource lookup entirely. It counts as found even when it returns
// null, so callers must still test the bytes.
ScriptArrayOf<uint8_t>* Localization::FetchTable(ScriptString* name, bool& found)
{
    if (loadFunction != nullptr)
    {
        found = true;
        return loadFunction->Invoke(name);
    }
    TextAsset* asset = RevazErevav::Resources::Load<TextAsset>(name);
    found = RevazErevav::Object::op_Implicit(asset);
    return found ? asset->get_bytes() : nullptr;
}

// Tries the shared table as CSV first, then a "key = value" table for the language. If the shared
// bytes are not usable as CSV and the language has no table of its own, those same bytes are read
// as its "key = value" text.
bool Localization::LoadDictionary(ScriptString* value)
{
    ScriptArrayOf<uint8_t>* bytes = nullptr;
    if (!localizationHasBeenSet)
    {
        bool found = false;
        bytes = FetchTable(LocalizationText("Localization"), found);
        // Raised before anything is parsed, and before Set below, which lowers it again.
        localizationHasBeenSet = true;
    }
    if (LoadCSV(bytes))
        return true;
    if (IsEmptyLanguage(value))
        return false;
    // The language's own table replaces the bytes only when it exists (a hook always answers).
    bool found = false;
    ScriptArrayOf<uint8_t>* own = FetchTable(value, found);
    if (found)
        bytes = own;
    if (bytes == nullptr)
        return false;
    Set(value, bytes);
    return true;
}

bool Localization::LoadCSV(TextAsset* asset)
{
    if (asset == nullptr)
        ScriptRuntime::RaiseNullReference();
    return LoadCSV(asset->get_bytes());
}

// Replaces the CSV rows and the list of languages; selecting a column and broadcasting are left to
// the caller. From "id,English,French" and "Play,Play,Jouer" it keeps the languages English and
// French, and the row "Play" with the texts "Play" and "Jouer".
bool Localization::LoadCSV(ScriptArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        return false;
    ByteReader* reader = ScriptNew<ByteReader>(bytes);
    BetterList<ScriptString*>* header = reader->ReadCSV();
    // A heading row needs a key column and at least one language. This is tested before anything
    // is cleared, so bytes that are not such a table leave the loaded rows untouched.
    if (header == nullptr || header->size < 2)
        return false;
    (*header->buffer)[0] = LocalizationText("KEY");
    mLanguages = ScriptNewArray<ScriptString*>(header->size - 1);
    for (int32_t i = 1; i < header->size; ++i)
        (*mLanguages)[i - 1] = (*header->buffer)[i];
    CsvRows()->Clear();
    // The reader hands out one shared record: each is stored before the next is read.
    for (BetterList<ScriptString*>* record = header; record != nullptr; record = reader->ReadCSV())
        AddCSV(record);
    return true;
}

void Localization::AddCSV(BetterList<ScriptString*>* values)
{
    if (values->size < 2)
        return;
    // A fresh array, because the record passed in is emptied by the next read. It is as long as
    // its own row, which may be shorter than the headings, so readers must check the column index.
    ScriptArrayOf<ScriptString*>* texts = ScriptNewArray<ScriptString*>(values->size - 1);
    for (int32_t i = 1; i < values->size; ++i)
        (*texts)[i - 1] = (*values->buffer)[i];
    ScriptString* key = (*values->buffer)[0];
    // The first row with a key wins and later ones are only logged, unlike in a "key = value"
    // table, where the last one wins.
    if (CsvRows()->ContainsKey(key))
    {
        const std::string message = "Unable to add '" + ScriptRuntime::StringToUTF8(key) +
                                    "' to the Localization dictionary.\n" +
                                    "An element with the same key already exists in the dictionary.";
        RevazErevav::Debug::LogError(LocalizationText(message.c_str()));
        return;
    }
    CsvRows()->Add(key, texts);
}

bool Localization::SelectLanguage(ScriptString* language)
{
    // Reset first, so a language that is not found leaves no column selected and Get passes over
    // the CSV rows.
    mLanguageIndex = -1;
    ScriptArrayOf<ScriptString*>* headings = nullptr;
    if (CsvRows()->get_Count() == 0 || !CsvRows()->TryGetValue(LocalizationText("KEY"), &headings))
        return false;
    for (int32_t i = 0; i < PresentRow(headings)->GetLength(); ++i)
    {
        if (!SameLanguageText((*headings)[i], language))
            continue;
        // Texts of a single-language table must not answer for keys the newly selected column
        // lacks.
        OldRows()->Clear();
        mLanguageIndex = i;
        mLanguage = language;
        PlayerPrefs::SetString(LanguagePreference(), language);
        AnnounceLanguage();
        return true;
    }
    return false;
}

// The asset's name becomes the language name.
void Localization::Load(TextAsset* asset)
{
    if (asset == nullptr)
        ScriptRuntime::RaiseNullReference();
    ByteReader* reader = ScriptNew<ByteReader>(asset->get_bytes());
    Set(asset->get_name(), reader->ReadDictionary());
}

void Localization::Set(ScriptString* languageName, ScriptArrayOf<uint8_t>* bytes)
{
    ByteReader* reader = ScriptNew<ByteReader>(bytes);
    Set(languageName, reader->ReadDictionary());
}

// Takes over the given table as the only source of texts, without copying it. The CSV rows stay in
// memory, but an index of -1 keeps Get away from them. The broadcast comes last, when the
// language, preference and table all agree.
void Localization::Set(ScriptString* languageName, TextTable* dictionary)
{
    mLanguage = languageName;
    PlayerPrefs::SetString(LanguagePreference(), languageName);
    mOldDictionary = dictionary;
    localizationHasBeenSet = false;
    mLanguageIndex = -1;
    mLanguages = ScriptNewArray<ScriptString*>(1);
    (*mLanguages)[0] = languageName;
    AnnounceLanguage();
}

// For "Play" the search tries "Play Mobile" in the CSV rows, then in the single-language table,
// then "Play" in the same order. An empty text counts as found and is returned as such.
ScriptString* Localization::Get(ScriptString* key)
{
    if (key == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
    EnsureLanguage();
    const std::u16string mobileText = std::u16string(LanguageView(key)) + u" Mobile";
    ScriptString* mobile = ScriptRuntime::StringNewUTF16(mobileText.data(), static_cast<int32_t>(mobileText.size()));
    ScriptArrayOf<ScriptString*>* texts = nullptr;
    ScriptString* text = nullptr;
    if (mLanguageIndex != -1 && CsvRows()->TryGetValue(mobile, &texts))
    {
        // A mobile row too short for the current column falls through to the plain key; a plain
        // row that is too short gives the key itself.
        if (mLanguageIndex < PresentRow(texts)->GetLength())
            return (*texts)[mLanguageIndex];
    }
    else if (OldRows()->TryGetValue(mobile, &text))
        return text;
    if (mLanguageIndex != -1 && CsvRows()->TryGetValue(key, &texts))
        return mLanguageIndex < PresentRow(texts)->GetLength() ? (*texts)[mLanguageIndex] : key;
    if (OldRows()->TryGetValue(key, &text))
        return text;
    return key;
}

ScriptString* Localization::Format(ScriptString* key, ScriptArrayOf<ScriptObject*>* parameters)
{
    ScriptString* format = Get(key);
    const std::u16string_view text = LanguageView(format);
    const int32_t count = parameters != nullptr ? parameters->GetLength() : 0;
    std::u16string result;
    std::size_t at = 0;
    while (at < text.size())
    {
        // "{n}" with n a parameter's index; braces of anything else are kept as written.
        if (text[at] == u'{')
        {
            std::size_t end = at + 1;
            int64_t index = 0;
            // Stopping once the index exceeds the count keeps a long run of digits from
            // overflowing. With two parameters "{12}" reads as 12, is not below 2 and stays as
            // written, while "{{0}}" becomes the value in single braces.
            while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && index <= count)
                index = index * 10 + (text[end++] - u'0');
            if (end > at + 1 && end < text.size() && text[end] == u'}' && index < count)
            {
                const std::string value = ScriptRuntime::ObjectToStringUTF8((*parameters)[static_cast<int32_t>(index)], "");
                ScriptString* converted = LocalizationText(value.c_str());
                result += LanguageView(converted);
                // Continues after the closing brace in the format, so braces inside an inserted
                // value are not replaced in turn.
                at = end + 1;
                continue;
            }
        }
        result += text[at++];
    }
    return ScriptRuntime::StringNewUTF16(result.data(), static_cast<int32_t>(result.size()));
}

// Asks only whether a row exists in either table, whatever the current column. Get can therefore
// still return the key when that row is too short.
bool Localization::Exists(ScriptString* key)
{
    if (key == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
    EnsureLanguage();
    const std::u16string mobileText = std::u16string(LanguageView(key)) + u" Mobile";
    ScriptString* mobile = ScriptRuntime::StringNewUTF16(mobileText.data(), static_cast<int32_t>(mobileText.size()));
    return CsvRows()->ContainsKey(mobile) || OldRows()->ContainsKey(mobile) || CsvRows()->ContainsKey(key) ||
           OldRows()->ContainsKey(key);
}

SCRIPT_MEMBERS(LocalizationLoadFunction)
{
    builder.Sealed();
    SCRIPT_METHOD(Invoke);
}

SCRIPT_MEMBERS(Localization)
{
    SCRIPT_STATIC_FIELD(loadFunction);
    SCRIPT_STATIC_FIELD(localizationHasBeenSet);
    SCRIPT_STATIC_FIELD(mLanguages).Private();
    SCRIPT_STATIC_FIELD(mOldDictionary).Private();
    SCRIPT_STATIC_FIELD(mDictionary).Private();
    SCRIPT_STATIC_FIELD(mLanguageIndex).Private();
    SCRIPT_STATIC_FIELD(mLanguage).Private();
    SCRIPT_METHOD(get_dictionary);
    SCRIPT_METHOD(set_dictionary);
    SCRIPT_METHOD(get_knownLanguages);
    SCRIPT_METHOD(get_language);
    SCRIPT_METHOD(set_language);
    SCRIPT_METHOD(Load);
    // Set and LoadCSV are overloaded, so each version is named by a cast to its signature.
    builder.Method<static_cast<void (*)(ScriptString*, ScriptArrayOf<uint8_t>*)>(&Localization::Set)>("Set");
    builder.Method<static_cast<void (*)(ScriptString*, Localization::TextTable*)>(&Localization::Set)>("Set");
    builder.Method<static_cast<bool (*)(TextAsset*)>(&Localization::LoadCSV)>("LoadCSV");
    builder.Method<static_cast<bool (*)(ScriptArrayOf<uint8_t>*)>(&Localization::LoadCSV)>("LoadCSV");
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(Format);
    SCRIPT_METHOD(Localize);
    SCRIPT_METHOD(Exists);
    SCRIPT_METHOD(get_isActive);
}
