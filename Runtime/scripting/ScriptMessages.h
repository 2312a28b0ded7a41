// Sending a script message by name to the script components of a game object, of its whole
// subtree, or of it and its ancestors. Uses ScriptBehaviour's message calls and the game
// objects' view of the transform hierarchy.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Runtime/scripting/ScriptingGlue.h"

class GameObject;
struct ScriptMessageMethodMemo;

// A message's method name and its hash, worked out once per message however many game objects
// and scripts it reaches. A script string's name is read in place from the thread's last
// converted name, which is not replaced while any name reads it: a receiver sending a message of
// another name meanwhile gets a name holding its own copy.
class ScriptMessageName
{
public:
    // Implicit: engine code names its messages with literals.
    ScriptMessageName(const char* name);
    // A script string's UTF-8 form. The last name converted on this thread is kept, so a
    // script sending the same message over and over converts nothing. Null is the empty name.
    explicit ScriptMessageName(const ScriptString* name);
    // Inline: every script message ends here.
    ~ScriptMessageName()
    {
        if (m_LastNameReaders != nullptr)
            --*m_LastNameReaders;
    }
    ScriptMessageName(const ScriptMessageName&) = delete;
    ScriptMessageName& operator=(const ScriptMessageName&) = delete;

    std::string_view GetText() const { return m_Text; }
    size_t GetHash() const { return m_Hash; }
    // The method the thread's last name found for a script class lately, kept with that name:
    // null for any other name.
    ScriptMessageMethodMemo* GetMethodMemo() const { return m_MethodMemo; }

private:
    // A name of its own, converted apart from the thread's last one; out of the common line.
    __attribute__((noinline)) void ConvertOwn(const ScriptString* name);

    std::string m_Own;
    std::string_view m_Text;
    size_t m_Hash;
    // The count of names reading the thread's last name, when this is one of them.
    int* m_LastNameReaders = nullptr;
    ScriptMessageMethodMemo* m_MethodMemo = nullptr;
};

// Calls the named instance method, with the argument, on each bound script component of an
// active game object in component order, enabled or not; stops when a call destroys the game
// object. True when at least one component has the method.
bool SendScriptMessage(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument);
// The same with a script string's name, made here: the call scripts make.
bool SendScriptMessage(GameObject& gameObject, const ScriptString* methodName, ScriptingObjectPtr argument);
// The game object, then each child's subtree depth first in sibling order. The children are
// taken before the game object's own delivery, so children added or removed meanwhile do not
// disturb the walk; one destroyed meanwhile is skipped. True when any receiver was found.
bool BroadcastScriptMessage(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument);
// The game object, then the game object of each ancestor transform, nearest first (the
// ancestors as they were before the first delivery; one destroyed meanwhile is skipped). True
// when any receiver was found.
bool SendScriptMessageUpwards(GameObject& gameObject, const ScriptMessageName& methodName, ScriptingObjectPtr argument);
