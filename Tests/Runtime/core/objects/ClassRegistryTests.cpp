/*
 * Checks the class registry that engine start-up has filled: derivation queries, lookups by name
 * and id, the records themselves, and what a second registration under a used id does. The tests
 * depend on the shared test environment having registered the classes before they run. The
 * registry is global, so a test that changes it has to put it back. The two kinds of registration
 * treat a repeat differently: callbacks are replaced with a warning, while a class record keeps
 * its first owner silently.
 */
#include <gtest/gtest.h>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

TEST(ClassRegistry, DerivationMatrixFollowsTheBaseChain)
{
    struct Case
    {
        ClassID derived;
        ClassID base;
        bool expected;
    };
    // A class counts as derived from itself, and the relation runs one way. Class 28 reaches 0
    // through 27, 130 and 18, so it derives from those but not from 2, which lies on the chain of
    // 4.
    const Case cases[] = {
        {4, 2, true},     {2, 4, false},   {4, 4, true},    {4, 18, true},   {4, 0, true},
        {28, 27, true},   {28, 130, true}, {28, 18, true},  {28, 0, true},   {27, 28, false},
        {3, 9, true},     {9, 3, false},   {130, 2, false}, {28, 2, false},  {129, 6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
}

TEST(ClassRegistry, UnregisteredIdsHaveEmptyRows)
{
    // Neither 7 nor 151 names a class of this player.
    for (ClassID unregistered : {7, 151})
    {
        EXPECT_EQ(GetRegisteredClass(unregistered), nullptr);
        // The loop also passes the id as its own base: unlike a registered class, an unregistered
        // one does not even derive from itself.
        for (ClassID base = 0; base < kClassIDCount; ++base)
            EXPECT_FALSE(IsDerivedFrom(unregistered, base)) << unregistered << " " << base;
    }
}

TEST(ClassRegistry, FindDerivedClassIDsInAscendingOrder)
{
    std::vector<ClassID> concrete;
    // The flag leaves out abstract classes. The queried class belongs to the result too, so 27,
    // being abstract, is the one id by which the two lists differ.
    FindDerivedClassIDs(27, concrete, true);
    EXPECT_EQ(concrete, (std::vector<ClassID>{28, 84, 89, 117, 158}));

    std::vector<ClassID> all;
    FindDerivedClassIDs(27, all, false);
    EXPECT_EQ(all, (std::vector<ClassID>{27, 28, 84, 89, 117, 158}));
}

TEST(ClassRegistry, NameLookupsAreExact)
{
    EXPECT_EQ(ClassNameToID("Transform"), 4);
    EXPECT_EQ(ClassNameToID(std::string("Transform")), 4);
    EXPECT_EQ(ClassNameToID("transform"), kNoClassID);
    EXPECT_EQ(ClassNameToID("Transfor"), kNoClassID);
    EXPECT_STREQ(ClassIDToName(4), "Transform");
    EXPECT_STREQ(ClassIDToName(7), "");
    // Unknown and out-of-range ids give an empty string and not null, so the result can be printed
    // without a check.
    EXPECT_STREQ(ClassIDToName(-1), "");
}

TEST(ClassRegistry, SuperClassWalkEndsAtZero)
{
    EXPECT_EQ(GetSuperClassID(0), 0);
    EXPECT_EQ(GetSuperClassID(4), 2);
    EXPECT_EQ(GetSuperClassID(2), 18);
    EXPECT_EQ(GetSuperClassID(18), 0);
    // An unregistered id gives 0 just as the root does, so a walk up the bases ends in either
    // case, but 0 alone does not tell the two apart.
    EXPECT_EQ(GetSuperClassID(7), 0);
}

TEST(ClassRegistry, RecordsHoldBaseNameAndAbstractness)
{
    const ClassRecord* object = GetRegisteredClass(0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->base, nullptr);
    EXPECT_TRUE(object->isAbstract);
    EXPECT_EQ(object->factory, nullptr);

    const ClassRecord* named = GetRegisteredClass(130);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->base, GetRegisteredClass(18));
    EXPECT_TRUE(named->isAbstract);

    const ClassRecord* extension = GetRegisteredClass(18);
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(extension->isAbstract);
    EXPECT_NE(extension->factory, nullptr);
}

namespace
{
int gSecondCallbacksRan = 0;
// Does nothing, but its non-null address makes the id count as taken, which is what triggers the
// warning on the second registration.
void FirstRegister() {}
void SecondInitialize()
{
    ++gSecondCallbacksRan;
}
}

TEST(ClassRegistry, SecondCallbackRegistrationWarnsAndWins)
{
    // 226 is a free id; its callbacks run in the initialisation stage below.
    ConsoleCapture console;
    RegisterClassCallbacks(226, FirstRegister, nullptr, nullptr, nullptr);
    EXPECT_EQ(console.Text(), "");
    RegisterClassCallbacks(226, nullptr, SecondInitialize, nullptr, nullptr);
    EXPECT_NE(console.Text().find("ClassID: 226 is already registered. ClassID's have to be unique"),
              std::string::npos)
        << console.Text();

    // The counter is reset just before the stage runs, so a count of 1 means that this single pass
    // called the replacing callback once.
    gSecondCallbacksRan = 0;
    InitializeAllClasses();
    EXPECT_EQ(gSecondCallbacksRan, 1);

    // Leave 226 free again for whatever runs next (or this test once more).
    RegisterClassCallbacks(226, nullptr, nullptr, nullptr, nullptr);
    gSecondCallbacksRan = 0;
    // A second pass with the callbacks cleared shows that null entries are skipped and the old
    // callback is really gone.
    InitializeAllClasses();
    EXPECT_EQ(gSecondCallbacksRan, 0);
}

TEST(ClassRegistry, SecondObjectClassRegistrationIsIgnored)
{
    ConsoleCapture console;
    // The impostor must leave no trace: neither the name of id 4 changes nor does the new name
    // become findable, and nothing is logged.
    RegisterObjectClass(4, 0, "Impostor", 8, nullptr, true);
    EXPECT_STREQ(ClassIDToName(4), "Transform");
    EXPECT_EQ(ClassNameToID("Impostor"), kNoClassID);
    EXPECT_EQ(console.Text(), "");
}

TEST(ClassRegistry, SubclassRegisteredFirstBringsItsBases)
{
    // The stand-ins register Texture2D before Texture: Texture2D's register function must
    // register Texture first so that the chain down to NamedObject is complete.
    const ClassRecord* cubemap = GetRegisteredClass(89);
    ASSERT_NE(cubemap, nullptr);
    ASSERT_NE(cubemap->base, nullptr);
    EXPECT_EQ(cubemap->base->classID, 28);
    EXPECT_EQ(cubemap->base->base->classID, 27);
    EXPECT_EQ(cubemap->base->base->base->classID, 130);
}
