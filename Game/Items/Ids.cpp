/*
 * Gives the item code its list and text helpers. Remove and SetPresent change the list they are
 * given, while Copy leaves its source alone.
 */
#include "Game/Items/Ids.h"

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Speck
{
namespace Ids
{
IdList* NewList()
{
    return ScriptNew<IdList>();
}

IdList* Copy(IdList* list)
{
    IdList* copy = NewList();
    // A null list copies to an empty one.
    if (list != nullptr)
        for (int32_t i = 0; i < list->Count(); ++i)
            copy->Add((*list)[i]);
    return copy;
}

bool Contains(IdList* list, ScriptString* id)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); ++i)
        if (ScriptStringEqual()((*list)[i], id))
            return true;
    return false;
}

bool Remove(IdList* list, ScriptString* id)
{
    if (!Contains(list, id))
        return false;
    // The list is emptied and refilled from a copy rather than replaced, so other holders of the
    // same list see the change. Removing a from [a, b, a] leaves [b, a]: the flag lets later equal
    // ids through, and the order is kept.
    IdList* kept = Copy(list);
    list->Clear();
    bool removed = false;
    for (int32_t i = 0; i < kept->Count(); ++i)
    {
        if (!removed && ScriptStringEqual()((*kept)[i], id))
            removed = true;
        else
            list->Add((*kept)[i]);
    }
    return true;
}

void SetPresent(IdList* list, ScriptString* id, bool present)
{
    if (!present)
        Remove(list, id);
    else if (!Contains(list, id))
        list->Add(id);
}

bool Empty(ScriptString* id)
{
    return id == nullptr || ScriptRuntime::StringLength(id) == 0;
}

std::string GameTimeText()
{
    return ScriptRuntime::FormatFloat(GameTime::get_gameTime(), "");
}

ScriptString* Localized(const char* key)
{
    return Localization::Get(Framework::Text(key));
}
}
}
