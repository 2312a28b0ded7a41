/*
 * Looks up engine classes by ID and by name, and script-callable functions by their full name. The
 * second test binds two probe functions to declared names, registers them as a group, finds them
 * again, and then registers one name a second time to see its function replaced. The call registry
 * is shared by the program, so counts are compared with the one taken just before.
 */
#include <gtest/gtest.h>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/player/InternalCallList.h"

TEST(ClassCallbackList, ListedClassesAndTheirBasesAreRegistered)
{
    // Listed: 3, 9, 18, 130. Object (0) has no entry and comes in as their base.
    for (ClassID listed : {0, 3, 9, 18, 130})
        EXPECT_NE(GetRegisteredClass(listed), nullptr) << listed;
    // The physics registers its cloth classes with the rest.
    EXPECT_NE(GetRegisteredClass(161), nullptr);
    EXPECT_EQ(ClassNameToID("ClothRenderer"), 161);
    EXPECT_EQ(ClassNameToID("Cloth"), 183);
}

namespace
{
// The probes are only compared by address, never called. Their different bodies also keep a linker
// that folds identical functions from giving both one address.
int ReadCount()
{
    return 3;
}
int ReadOther()
{
    return 4;
}


// The declared text ends in "()", while the lookups below use the name without it.
DECLARE_INTERNAL_CALL(ListProbeCount, "RevazErevav.Probe::get_count()", int());
DECLARE_INTERNAL_CALL(ListProbeOther, "RevazErevav.Probe::get_other()", int());
}

TEST(InternalCallList, GroupsRegisterEveryEntryByFullName)
{
    static const InternalCallEntry kProbeCalls[] = {
        BindInternalCall<ListProbeCount>(&ReadCount),
        BindInternalCall<ListProbeOther>(&ReadOther),
    };
    static const InternalCallGroup kGroups[] = {{"RevazErevav.Probe", kProbeCalls}};

    const int before = GetInternalCallCount();
    RegisterInternalCallGroups(kGroups);
    EXPECT_EQ(GetInternalCallCount(), before + 2);
    EXPECT_EQ(FindInternalCall("RevazErevav.Probe::get_count"), reinterpret_cast<InternalCallFunction>(&ReadCount));
    // One capital letter is enough to miss: names are matched by exact case.
    EXPECT_EQ(FindInternalCall("RevazErevav.Probe::get_Count"), nullptr);
    EXPECT_EQ(FindInternalCall("RevazErevav.Probe::missing"), nullptr);

    // A name registered again takes the new function.
    RegisterInternalCall("RevazErevav.Probe::get_count", reinterpret_cast<InternalCallFunction>(&ReadOther));
    // The count stands still because the second registration overwrote the entry instead of adding
    // one.
    EXPECT_EQ(GetInternalCallCount(), before + 2);
    EXPECT_EQ(FindInternalCall("RevazErevav.Probe::get_count"), reinterpret_cast<InternalCallFunction>(&ReadOther));
}

