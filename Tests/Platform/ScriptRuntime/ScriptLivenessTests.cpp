// The reachability walk reports exactly the reachable objects of the filter class, from a
// root and from static fields, following fields, arrays and embedded structs.
#include <gtest/gtest.h>

#include <set>

#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
namespace SR = ScriptRuntime;

namespace
{
struct Report
{
    std::multiset<ScriptObject*> objects;
    int batches = 0;
    int largestBatch = 0;
};

void Collect(ScriptObject** objects, int count, void* userData)
{
    auto* report = static_cast<Report*>(userData);
    ++report->batches;
    report->largestBatch = std::max(report->largestBatch, count);
    for (int i = 0; i < count; ++i)
        report->objects.insert(objects[i]);
}

class ScriptLivenessTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }
    void TearDown() override { Node::s_Root = nullptr; }
};
}

TEST_F(ScriptLivenessTest, ReportsEachReachableObjectOfTheFilterClassOnce)
{
    // root -> a -> b -> root (a cycle); root.children = [leaf1, a, null, holder];
    // holder.m_Stats.title and holder.m_AllStats[1].title are strings; holder.m_Leaf = leaf2.
    Node* root = ScriptNew<Node>();
    Node* a = ScriptNew<Node>();
    Node* b = ScriptNew<Node>();
    root->m_Next = a;
    a->m_Next = b;
    b->m_Next = root;
    Leaf* leaf1 = ScriptNew<Leaf>();
    Leaf* leaf2 = ScriptNew<Leaf>();
    Holder* holder = ScriptNew<Holder>();
    holder->m_Leaf = leaf2;
    holder->m_Stats.title = SR::StringNewUTF8("embedded");
    holder->m_AllStats = ScriptNewArray<Stats>(2);
    (*holder->m_AllStats)[1].title = SR::StringNewUTF8("in array");
    root->m_Children = ScriptNewArray<ScriptObject*>(4);
    (*root->m_Children)[0] = leaf1;
    (*root->m_Children)[1] = a;
    (*root->m_Children)[3] = holder;
    // Not reachable: only through a field the runtime does not know, or not at all.
    Leaf* hidden = ScriptNew<Leaf>();
    Node* hiddenNode = ScriptNew<Node>();
    hiddenNode->m_Next = reinterpret_cast<Node*>(hidden);
    root->m_Hidden = hiddenNode;
    ScriptNew<Leaf>();

    Report leaves;
    ScriptLivenessState* state = SR::LivenessBegin(ScriptClassOf<Leaf>(), 1, &Collect, &leaves);
    SR::LivenessFromRoot(root, state);
    SR::LivenessEnd(state);
    EXPECT_EQ(leaves.objects, (std::multiset<ScriptObject*>{leaf1, leaf2}));
    EXPECT_EQ(leaves.largestBatch, 1);

    Report nodes;
    state = SR::LivenessBegin(ScriptClassOf<Node>(), 100, &Collect, &nodes);
    SR::LivenessFromRoot(root, state);
    // A second root in the same walk reports nothing twice.
    SR::LivenessFromRoot(a, state);
    SR::LivenessEnd(state);
    EXPECT_EQ(nodes.objects, (std::multiset<ScriptObject*>{root, a, b}));

    Report strings;
    state = SR::LivenessBegin(ScriptClassOf<ScriptString>(), 100, &Collect, &strings);
    SR::LivenessFromRoot(root, state);
    SR::LivenessEnd(state);
    EXPECT_EQ(strings.objects, (std::multiset<ScriptObject*>{holder->m_Stats.title, (*holder->m_AllStats)[1].title}));
}

TEST_F(ScriptLivenessTest, WalksFromStaticFields)
{
    Node* root = ScriptNew<Node>();
    root->m_Next = ScriptNew<Node>();
    Node::s_Root = root;

    Report nodes;
    ScriptLivenessState* state = SR::LivenessBegin(ScriptClassOf<Node>(), 100, &Collect, &nodes);
    SR::LivenessFromStatics(state);
    SR::LivenessEnd(state);
    EXPECT_EQ(nodes.objects, (std::multiset<ScriptObject*>{root, root->m_Next}));

    // With no filter every reachable object is reported.
    Report everything;
    state = SR::LivenessBegin(nullptr, 100, &Collect, &everything);
    SR::LivenessFromRoot(root, state);
    SR::LivenessEnd(state);
    EXPECT_EQ(everything.objects.size(), 2u);
}
