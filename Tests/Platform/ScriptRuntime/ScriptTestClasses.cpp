/*
 * Gives the test classes their out-of-line bodies and tells the script runtime which of their
 * fields, methods and interfaces it can see. A SCRIPT_MEMBERS block belongs to one type from the
 * header; a member left out of it, such as Node's hidden link, stays plain C++. The failing bodies
 * raise script exceptions by namespace and class name, for calls and constructors that are meant
 * to fail.
 */
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace ScriptTests
{
ScriptString* Hero::Greet(ScriptString* name)
{
    return ScriptRuntime::StringNewUTF8(("Hello, " + ScriptRuntime::StringToUTF8(name)).c_str());
}

void Hero::Fail(ScriptString* message)
{
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", ScriptRuntime::StringToUTF8(message).c_str());
}

Grumpy::Grumpy()
{
    ScriptRuntime::RaiseNew("System", "ArgumentException", "grumpy");
}

SCRIPT_MEMBERS(Stats)
{
    SCRIPT_FIELD(health);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(title);
}

SCRIPT_MEMBERS(Hero)
{
    builder.Interface<RevazErevav::ISerializationCallbackReceiver>();
    SCRIPT_FIELD(m_Lives);
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_Stats);
    SCRIPT_FIELD(m_Friend);
    SCRIPT_FIELD(m_Scores);
    SCRIPT_FIELD(m_Path);
    SCRIPT_FIELD(m_Mood);
    // The C++ member is public; Private changes just what the runtime reports, and the attribute
    // marks the field as serialized all the same.
    SCRIPT_FIELD(m_Secret).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_STATIC_FIELD(s_Shared);
    SCRIPT_METHOD(Update).Virtual();
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Scale);
    SCRIPT_METHOD(Greet);
    SCRIPT_METHOD(Fail);
    SCRIPT_METHOD(TryGet);
    SCRIPT_METHOD(Offset);
    SCRIPT_METHOD(Twice);
    SCRIPT_METHOD(Sum);
}

SCRIPT_MEMBERS(SuperHero)
{
    SCRIPT_FIELD(m_Power);
    SCRIPT_METHOD(Update).Virtual();
}

SCRIPT_MEMBERS(Grumpy) {}

SCRIPT_MEMBERS(Counter)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Count);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(Node)
{
    SCRIPT_FIELD(m_Next);
    SCRIPT_FIELD(m_Children);
    SCRIPT_STATIC_FIELD(s_Root);
}

SCRIPT_MEMBERS(Leaf)
{
    SCRIPT_FIELD(m_Value);
}

SCRIPT_MEMBERS(Holder)
{
    SCRIPT_FIELD(m_Stats);
    SCRIPT_FIELD(m_AllStats);
    SCRIPT_FIELD(m_Leaf);
}
}
