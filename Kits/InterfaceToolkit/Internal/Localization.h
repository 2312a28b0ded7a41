// Localization: the class-wide table of interface texts. Texts come from the CSV text resource
// "Localization" (a heading row of the key column and one column per language) or, without it,
// from a "key = value" table named after the language; the current language lives in the player
// preference "Language", and a change is announced to every interface root as "OnLocalize".
// Nothing loads until the first use. Main thread only.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"

// The bytes of a named table ("Localization" or a language), absent when there is none.
class LocalizationLoadFunction : public ScriptDelegateOf<ScriptArrayOf<uint8_t>*(ScriptString*)>
{
    SCRIPT_CLASS(LocalizationLoadFunction, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "Localization/LoadFunction")
};

class Localization : public ScriptObject
{
    SCRIPT_CLASS(Localization, ScriptObject, kInterfaceToolkitAssemblyName, "", "Localization")
public:
    using LoadFunction = LocalizationLoadFunction;
    using TextTable = System::Collections::Generic::Dictionary<ScriptString*, ScriptString*>;
    using CsvTable = System::Collections::Generic::Dictionary<ScriptString*, ScriptArrayOf<ScriptString*>*>;

    static CsvTable* get_dictionary();
    static void set_dictionary(CsvTable* value);
    // The CSV's language headings in column order, or the one language of a key = value table.
    static ScriptArrayOf<ScriptString*>* get_knownLanguages();
    static ScriptString* get_language();
    // A listed language selects its column, is stored and broadcast before this returns.
    static void set_language(ScriptString* value);
    static void Load(RevazErevav::TextAsset* asset);
    static void Set(ScriptString* languageName, ScriptArrayOf<uint8_t>* bytes);
    static void Set(ScriptString* languageName, TextTable* dictionary);
    static bool LoadCSV(RevazErevav::TextAsset* asset);
    static bool LoadCSV(ScriptArrayOf<uint8_t>* bytes);
    // The key's text in the current language (its " Mobile" variant first), or the key itself.
    static ScriptString* Get(ScriptString* key);
    // Only "{n}" with n one of the parameters is replaced; everything else stays as written.
    static ScriptString* Format(ScriptString* key, ScriptArrayOf<ScriptObject*>* parameters);
    static ScriptString* Localize(ScriptString* key) { return Get(key); }
    static bool Exists(ScriptString* key);
    static bool get_isActive() { return true; }

    static inline LoadFunction* loadFunction = nullptr;
    static inline bool localizationHasBeenSet = false;
    static inline ScriptArrayOf<ScriptString*>* mLanguages = nullptr;
    static inline TextTable* mOldDictionary = nullptr;
    static inline CsvTable* mDictionary = nullptr;
    static inline int32_t mLanguageIndex = -1;
    static inline ScriptString* mLanguage = nullptr;

private:
    static void EnsureLanguage();
    static bool LoadDictionary(ScriptString* value);
    static bool LoadAndSelect(ScriptString* value);
    static bool SelectLanguage(ScriptString* language);
    static void AddCSV(BetterList<ScriptString*>* values);
    static ScriptArrayOf<uint8_t>* FetchTable(ScriptString* name, bool& found);
};
