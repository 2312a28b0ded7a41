// Helpers the sources of Consumable, Currency, Instause, Item and PermaUpgrade share.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/ItemRecords.h"
#include "Game/Items/ItemUser.h"

namespace Corvane::Speck
{
// The world's user of the items and the progress's records: null before the start-up tells how they
// are found.
inline ItemUser* User()
{
    return ItemUser::get_current();
}

inline ItemRecords* Records()
{
    return ItemRecords::get_current();
}

inline bool Is(ScriptString* id, const char* text)
{
    return id != nullptr && Framework::Utf8(id) == text;
}

inline IdTexts* KeysOf(ItemTable* table)
{
    auto* keys = ScriptNew<IdTexts>();
    for (int32_t i = 0; table != nullptr && i < table->get_Count(); ++i)
        keys->Add(table->KeyAt(i));
    return keys;
}

inline ItemUser* RequiredUser()
{
    return Framework::Required(User());
}
}
