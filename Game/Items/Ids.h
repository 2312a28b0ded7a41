// The helpers every records area shares: script lists of ids compared ordinally, the empty-id
// test, the game clock's text of the diagnostics and the localized texts.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
using IdList = System::Collections::Generic::List<ScriptString*>;

namespace Ids
{
// A new empty list, or a new list holding the same ids in the same order.
IdList* NewList();
IdList* Copy(IdList* list);
// Exact, case-sensitive; a null list holds nothing.
bool Contains(IdList* list, ScriptString* id);
// Removes the first equal id; false when there is none.
bool Remove(IdList* list, ScriptString* id);
// Adds the id once (the list must exist), or removes it.
void SetPresent(IdList* list, ScriptString* id, bool present);
bool Empty(ScriptString* id);
// The game clock's time in the float's default text.
std::string GameTimeText();
// The text of the key in the current language.
ScriptString* Localized(const char* key);
}
}
