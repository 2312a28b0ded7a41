// Script classes declared for the runtime's tests, in the game's assembly.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/player/ScriptingStartup.h"

namespace ScriptTests
{
// Started once per test program; every test calls it first.
inline void StartRuntime()
{
    // Many tests in one program call this, so Start has to accept being called again.
    ScriptRuntime::Start(kScriptingRootDomainName);
}

enum class Mood : int32_t
{
    Calm,
    Angry,
};

// Holds a reference next to plain numbers and is embedded by value in Hero, in Holder and in
// Holder's array, so a reference can lie inside a value and not directly in an object.
struct Stats
{
    SCRIPT_STRUCT(Stats, kGameAssemblyName, "Tests", "Stats")
public:
    int32_t health;
    float speed;
    ScriptString* title;
};

class Hero : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Hero, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "Hero")
public:
    Hero() : m_Lives(3) {}

    int32_t m_Lives;
    float m_Speed;
    ScriptString* m_Name;
    Stats m_Stats;
    Hero* m_Friend;
    ScriptArrayOf<int32_t>* m_Scores;
    System::Collections::Generic::List<RevazErevav::Vector3>* m_Path;
    Mood m_Mood;
    int32_t m_Secret;
    static inline ScriptObject* s_Shared = nullptr;

    // The constructor sets three lives, so the first call on a new Hero returns 4 and the next 5.
    virtual int32_t Update() { return ++m_Lives; }
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    // Depends on m_Speed, which the constructor does not set; with a speed of 2.5, 4 becomes 10.
    float Scale(float value) { return value * m_Speed; }
    ScriptString* Greet(ScriptString* name);
    void Fail(ScriptString* message);
    // Gives back two results, one through the reference and one as the return value, so a caller
    // can check that both arrive.
    bool TryGet(int32_t& out)
    {
        out = 42;
        return true;
    }
    // Adds a different amount to each component, so swapped ones would show: {0, 0, 0} becomes {1,
    // 2, 3}.
    RevazErevav::Vector3 Offset(RevazErevav::Vector3 v) { return {v.x + 1, v.y + 2, v.z + 3}; }
    static int32_t Twice(int32_t value) { return value * 2; }
    // An empty array gives 0; the array itself must not be null, since the loop dereferences it.
    int32_t Sum(ScriptArrayOf<int32_t>* values)
    {
        int32_t sum = 0;
        for (int32_t value : *values)
            sum += value;
        return sum;
    }
};

class SuperHero : public Hero
{
    SCRIPT_CLASS(SuperHero, Hero, kGameAssemblyName, "Tests", "SuperHero")
public:
    int32_t m_Power;
    // Returns a constant and leaves m_Lives alone, which tells the override from Hero's counting
    // version.
    int32_t Update() override { return 100; }
};

// A class whose constructor throws a script exception.
class Grumpy : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Grumpy, ScriptObject, kGameAssemblyName, "Tests", "Grumpy")
public:
    Grumpy();
};

// Implements IEnumerator without a C++ interface base.
class Counter : public ScriptObject
{
    SCRIPT_CLASS(Counter, ScriptObject, kGameAssemblyName, "Tests", "Counter")
public:
    int32_t m_Count;
    // From a count of zero it answers true twice, at 1 and 2, and false from the third call on.
    bool MoveNext() { return ++m_Count < 3; }
    ScriptObject* get_Current() { return nullptr; }
};

// A graph node for the reachability walk.
class Node : public ScriptObject
{
    SCRIPT_CLASS(Node, ScriptObject, kGameAssemblyName, "Tests", "Node")
public:
    Node* m_Next;
    // Lets one node lead to several others, where m_Next leads to a single one.
    ScriptArrayOf<ScriptObject*>* m_Children;
    // Not declared to the runtime: the walk does not see it.
    Node* m_Hidden;
    static inline Node* s_Root = nullptr;
};

class Leaf : public ScriptObject
{
    SCRIPT_CLASS(Leaf, ScriptObject, kGameAssemblyName, "Tests", "Leaf")
public:
    int32_t m_Value;
};

// Reaches a Stats in two ways, embedded in the object and as an array element, beside an ordinary
// reference to a Leaf.
class Holder : public ScriptObject
{
    SCRIPT_CLASS(Holder, ScriptObject, kGameAssemblyName, "Tests", "Holder")
public:
    Stats m_Stats;
    ScriptArrayOf<Stats>* m_AllStats;
    Leaf* m_Leaf;
};
}

SCRIPT_ENUM(ScriptTests::Mood, kGameAssemblyName, "Tests", "Mood");
