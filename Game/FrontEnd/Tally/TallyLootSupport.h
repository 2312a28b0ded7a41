// Helpers the sources of LootIconPresenter and TallyLootActions share.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
template <class T>
int32_t CountOf(System::Collections::Generic::List<T*>* list)
{
    return list != nullptr ? list->Count() : 0;
}
}
