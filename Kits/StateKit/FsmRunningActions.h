// FsmRunningActions: a machine's copy of its active state's running-action list, held inside the
// machine so a frame pass reaches the actions straight from the machine instead of through the
// state, its list and the list's array (a chain of dependent loads per machine). The copy stands
// for the list only while it names that list and the list's version is the one copied: every
// change to the list bumps its version, and the copy's own reference keeps the list it names
// alive, so no new list can take its address.
#pragma once

#include "Kits/StateKit/KitLists.h"

namespace StateWorks::StateKit
{
class FsmStateAction;

struct FsmRunningActions
{
    // Longer lists are walked in place.
    static constexpr int32_t kCapacity = 8;

    KitList<FsmStateAction*>* list = nullptr;
    int32_t version = 0;
    int32_t count = 0;
    FsmStateAction* actions[kCapacity] = {};

    bool Mirrors(const KitList<FsmStateAction*>* running) const
    {
        return running == list && running->_version == version;
    }

    // Copies the list when it fits; otherwise names no list. Out of the walk: it runs once per
    // change of the list.
    [[gnu::noinline]] void CopyFrom(KitList<FsmStateAction*>* running)
    {
        if (running->Count() > kCapacity)
        {
            list = nullptr;
            return;
        }
        list = running;
        version = running->_version;
        count = running->Count();
        for (int32_t i = 0; i < kCapacity; ++i)
            actions[i] = i < count ? (*running)[i] : nullptr;
    }
};
}
