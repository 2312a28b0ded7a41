/*
 * Checks how property names become integer ids and back, including lookup by hash and interning
 * from two threads. Built-in names have fixed ids with kind bits at the top, while other names get
 * the next free number on first use. The table of names is shared by the process and keeps
 * growing, so tests that expect new ids build their names from a stem with the run's seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/shaders/FastPropertyName.h"

TEST(FastPropertyName, BuiltinNamesCarryTheirKindBits)
{
    struct Case
    {
        const char* name;
        uint32_t id;
    };
    // The top two bits hold the kind and the rest the index within it: 0xC0000007 is kind 3, index
    // 7.
    const Case cases[] = {{"glstate_light1_position", 0x40000009u},
                          {"darev_World2Shadow0", 0x80000005u},
                          {"bump", 0xC0000007u},
                          {"_Time", 0x4000003Fu}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(InternPropertyName(c.name)), c.id) << c.name;
    // Two names can share one built-in id. The text read back is then the table's own name, not
    // the one that was passed in.
    EXPECT_STREQ(GetPropertyNameText(InternPropertyName("glstate_light0_diffuse")), "darev_LightColor0");
    EXPECT_STREQ(GetPropertyNameText(static_cast<int32_t>(0xC0000007u)), "bump");
    // A script can pass any id: a built-in kind whose index is past its table names nothing.
    for (uint32_t id : {0x40000076u, 0x8000000Fu, 0xC000000Eu, 0xFFFFFFFEu})
        EXPECT_STREQ(GetPropertyNameText(static_cast<int32_t>(id)), "<noninit>") << std::hex << id;
}

TEST(FastPropertyName, OrdinaryNamesCountUpAndStayCaseSensitive)
{
    const std::string stem = "_FastPropertyNameTest" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    const int32_t first = InternPropertyName((stem + "A").c_str());
    const int32_t second = InternPropertyName((stem + "B").c_str());
    // Holds only while nothing else interns a name between the two calls.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(InternPropertyName((stem + "A").c_str()), first);
    // The repeated lookup of A used up no number, so the lower-case name gets the very next one.
    EXPECT_EQ(InternPropertyName((stem + "a").c_str()), second + 1);
    // Differs from the built-in "_Time" only in case, so it carries no kind bits.
    EXPECT_EQ(InternPropertyName("_time") & 0xC0000000, 0);
    EXPECT_GE(InternPropertyName("darev_Scale"), 0);
    // The comparison is signed. It rules out kind 1, while ordinary ids and the negative ids of
    // kinds 2 and 3 would pass.
    EXPECT_LT(InternPropertyName("glstate_matrix_mvp"), 0x40000000);
    EXPECT_EQ(GetPropertyNameText(first), stem + "A");
    EXPECT_STREQ(GetPropertyNameText(-1), "<noninit>");
    EXPECT_STREQ(GetPropertyNameText(0x3FFFFFF0), "<noninit>");

    FastPropertyName name;
    EXPECT_EQ(name.index, -1);
    name.Init((stem + "B").c_str());
    EXPECT_EQ(name.index, second);
    EXPECT_FALSE(name.IsBuiltin());
    EXPECT_TRUE(FastPropertyName("_Time").IsBuiltin());
}

TEST(FastPropertyName, NameHashIsTheLow28BitsOfCrc32)
{
    // The full CRC-32 of "abc" is 0x352441C2; clearing the top four bits leaves 0x052441C2.
    EXPECT_EQ(ComputePropertyNameHash("abc"), 0x052441C2u);
    // The name is interned first because the lookup by hash finds only names that already have an
    // id.
    const int32_t id = InternPropertyName("_HashedPropertyName");
    EXPECT_EQ(FindPropertyIDByNameHash(ComputePropertyNameHash("_HashedPropertyName")), id);
    EXPECT_EQ(FindPropertyIDByNameHash(0x0FFFFFFFu), -1);
}

TEST(FastPropertyName, TwoThreadsInterningAtOnceGetUniqueIds)
{
    const std::string stem = "_ConcurrentName" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    constexpr int kNamesPerThread = 400;
    std::vector<int32_t> ids[2];
    // Each thread appends to its own vector, so only InternPropertyName itself is under concurrent
    // use.
    auto intern = [&](int thread) {
        for (int i = 0; i < kNamesPerThread; ++i)
        {
            // Both threads intern the shared names and a private one each, interleaved.
            ids[thread].push_back(InternPropertyName((stem + "S" + std::to_string(i)).c_str()));
            ids[thread].push_back(InternPropertyName((stem + "T" + std::to_string(thread) + "_" + std::to_string(i)).c_str()));
        }
    };
    std::thread other(intern, 1);
    intern(0);
    // The join must come before the checks, as they read what the other thread wrote.
    other.join();

    std::set<int32_t> privateIds;
    for (int i = 0; i < kNamesPerThread; ++i)
    {
        // Each round pushes the shared name and then the private one, so shared ids sit at even
        // positions and private ids at odd ones.
        EXPECT_EQ(ids[0][2 * i], ids[1][2 * i]) << "shared name " << i;
        privateIds.insert(ids[0][2 * i + 1]);
        privateIds.insert(ids[1][2 * i + 1]);
    }
    std::set<int32_t> all(privateIds);
    for (int i = 0; i < kNamesPerThread; ++i)
        all.insert(ids[0][2 * i]);
    // 400 shared and 2 * 400 private names make 1200 different ids. A smaller set would mean that
    // two names got the same id.
    EXPECT_EQ(all.size(), static_cast<size_t>(3 * kNamesPerThread));
    // Round 7 of thread 1 put its private name at 2 * 7 + 1 = 15.
    EXPECT_EQ(InternPropertyName((stem + "T1_7").c_str()), ids[1][15]);
}
