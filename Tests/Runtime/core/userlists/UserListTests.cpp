#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/userlists/UserList.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

namespace
{
// A user of animation data: holds a node and reacts to the change message.
class ListUser : public ObjectTestClasses::TestObject
{
    DECLARE_OBJECT_CLASS(ListUser, ObjectTestClasses::TestObject, 210, false)
public:
    ListUser(MemLabel label, ObjectCreationMode mode) : TestObject(label, mode), node(this) {}
    UserListNode node;
    // What the user does on receipt: nothing, or clear nodes (its own or others').
    std::vector<UserListNode*> clearOnReceipt;
    int received = 0;
};

std::vector<ListUser*> gReceivers;

const bool gUserListTestsRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        ListUser::kClassID, &ListUser::RegisterClass,
        [] {
            RegisterMessageHandler(
                ListUser::kClassID, kOnDidModifyMotion,
                [](Object* receiver, int, MessageData&) {
                    ListUser* user = static_cast<ListUser*>(receiver);
                    ++user->received;
                    gReceivers.push_back(user);
                    for (UserListNode* node : user->clearOnReceipt)
                        node->Clear();
                },
                0);
        },
        nullptr, nullptr);
});

class UserLists : public testing::Test
{
protected:
    UserLists()
    {
        gReceivers.clear();
        for (int i = 0; i < 4; ++i)
            m_Users.push_back(CreateObjectOfType<ListUser>());
    }
    ~UserLists() override
    {
        for (ListUser* user : m_Users)
            DestroySingleObject(user);
    }

    ListUser* User(int i) { return m_Users[i]; }
    std::vector<ListUser*> m_Users;
};

// Every entry is consistent with its partner.
void ExpectInvariants(const UserList& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
    {
        const UserList::Entry& entry = list.GetEntry(i);
        if (entry.backIndex == -1)
        {
            const UserListNode* node = static_cast<const UserListNode*>(entry.target);
            EXPECT_EQ(node->GetList(), &list);
            EXPECT_EQ(node->GetIndex(), i);
        }
        else
        {
            const UserList* other = static_cast<const UserList*>(entry.target);
            ASSERT_LT(entry.backIndex, other->GetSize());
            EXPECT_EQ(other->GetEntry(entry.backIndex).target, &list);
            EXPECT_EQ(other->GetEntry(entry.backIndex).backIndex, i);
        }
    }
}
}

TEST_F(UserLists, NodeMovesBetweenListsAndRemovalRepairsIndices)
{
    UserList first(User(0), kMemDefault), second(User(1), kMemDefault);
    first.AddUser(User(1)->node);
    first.AddUser(User(2)->node);
    first.AddUser(User(3)->node);
    first.AddUser(User(1)->node); // moves to the end of the same list
    ExpectInvariants(first);
    EXPECT_EQ(first.GetSize(), 3);

    second.AddUser(User(2)->node);
    EXPECT_EQ(User(2)->node.GetList(), &second);
    EXPECT_EQ(first.GetSize(), 2);
    ExpectInvariants(first);
    ExpectInvariants(second);

    // Removing the middle of three moves the third into the middle.
    first.AddUser(User(2)->node);
    ASSERT_EQ(first.GetSize(), 3);
    const void* third = first.GetEntry(2).target;
    ASSERT_EQ(User(1)->node.GetIndex(), 1);
    User(1)->node.Clear();
    EXPECT_EQ(first.GetEntry(1).target, third);
    ExpectInvariants(first);

    first.Clear();
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_FALSE(User(i)->node.IsInList()) << i;
        EXPECT_EQ(User(i)->node.GetIndex(), -1);
    }
}

TEST_F(UserLists, MutualLinksAreRemovedFromBothSides)
{
    UserList a(User(0), kMemDefault), b(User(1), kMemDefault), c(User(2), kMemDefault);
    b.AddUser(User(3)->node);
    a.AddMutual(b);
    c.AddMutual(b);
    a.AddMutual(c);
    for (const UserList* list : {&a, &b, &c})
        ExpectInvariants(*list);

    a.Clear();
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(c.GetSize(), 1);
    ExpectInvariants(b);
    ExpectInvariants(c);
    b.Clear();
    EXPECT_EQ(c.GetSize(), 0);
    EXPECT_EQ(a.GetSize(), 0);
}

TEST_F(UserLists, SendMessageVisitsEachRemainingEntryOnce)
{
    UserList list(User(0), kMemDefault);
    for (int i = 1; i < 4; ++i)
        list.AddUser(User(i)->node);

    list.SendMessage(kOnDidModifyMotion);
    EXPECT_EQ(gReceivers, (std::vector<ListUser*>{User(3), User(2), User(1)}));

    // The last user leaves the list on receipt: the others still get it, once each.
    gReceivers.clear();
    User(3)->clearOnReceipt = {&User(3)->node};
    list.SendMessage(kOnDidModifyMotion);
    EXPECT_EQ(gReceivers, (std::vector<ListUser*>{User(3), User(2), User(1)}));
    ExpectInvariants(list);

    // The first receiver removes itself and the next user: the removed one is skipped and the
    // walk never reads past the shrunken list (the stale slot would still name User 2).
    for (int i = 1; i < 4; ++i)
        list.AddUser(User(i)->node);
    User(3)->clearOnReceipt = {&User(3)->node, &User(2)->node};
    gReceivers.clear();
    list.SendMessage(kOnDidModifyMotion);
    EXPECT_EQ(gReceivers, (std::vector<ListUser*>{User(3), User(1)}));
    EXPECT_EQ(list.GetSize(), 1);
    ExpectInvariants(list);
}
