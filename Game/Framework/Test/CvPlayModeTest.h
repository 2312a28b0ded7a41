// The base of a play-mode scenario (Corvane.Test and its global classes): runs named asynchronous
// steps with RunAsyncTest; each step runs on its own runner under a time limit, is logged
// "RESULT=..." and torn down. Checks log "FAIL: " lines and answer false; waits suspend a step
// until a condition holds or an event fires.
//
// Conditions are bool(const CvCallback&) with a name.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/Test/PlayModeTestTypes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Textures.h"

class CvPlayModeTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvPlayModeTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvPlayModeTest")
public:
    using AsyncTestFunction = Corvane::Test::AsyncTestFunction;

    virtual float get_DefaultAsyncTestTimeout() { return 5.0f; }
    virtual ScriptObject* RunAll() = 0;
    virtual ScriptObject* RunAsyncTest(AsyncTestFunction* test, float timeout);
    virtual ScriptObject* DoSetUp();
    virtual ScriptObject* DoTearDown();

    ScriptObject* RunAsyncTest(AsyncTestFunction* test) { return RunAsyncTest(test, get_DefaultAsyncTestTimeout()); }
    ScriptObject* SetUp();
    ScriptObject* TearDown();
    ScriptObject* WaitFor(ScriptString* conditionName, CvCallback* condition, float maxTime);
    ScriptObject* WaitForEvent(ScriptObject* eventSource, ScriptString* eventName, float maxTime);
    // Raises NullReferenceException outside a step.
    RevazErevav::Transform* get_TestContainer();
    void MarkForCleanup(RevazErevav::Transform* t);
    template <class T>
    T* LoadResource(ScriptString* path)
    {
        RevazErevav::GameObject* object = LoadGameObjectResource(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    RevazErevav::GameObject* LoadGameObjectResource(ScriptString* path);

    // Checks: true when they pass; otherwise the failure text through LogError and false.
// The engine's headers define an Assert macro; the check keeps its name.
#pragma push_macro("Assert")
#undef Assert
    bool Assert(bool tf, const std::string& message);
#pragma pop_macro("Assert")
    bool Fail(const std::string& message);
    bool IsNull(ScriptObject* got, const std::string& message);
    bool IsNotNull(ScriptObject* got, const std::string& message);
    template <class T>
    bool Matches(const T& expected, const T& got, const std::string& message)
    {
        return Check(Same(expected, got),
                     "FAIL: expected '" + TextOf(expected) + "', got '" + TextOf(got) + "' - " + message);
    }
    template <class T>
    bool Contains(const T& expected, const std::vector<T>& got, const std::string& message)
    {
        for (const T& item : got)
            if (Same(expected, item))
                return true;
        (void)message;
        return Check(false, "FAIL: expected '" + TextOf(expected) + "' in enumerable got '");
    }
    template <class T>
    bool GreaterThan(const T& expected, const T& got, const std::string& message)
    {
        return Check(CompareTo(expected, got) < 0,
                     "FAIL: expected  great than'" + TextOf(expected) + "', got '" + TextOf(got) + "' - " + message);
    }
    template <class T>
    bool LessThan(const T& expected, const T& got, const std::string& message)
    {
        return Check(CompareTo(expected, got) > 0,
                     "FAIL: expected  less than'" + TextOf(expected) + "', got '" + TextOf(got) + "' - " + message);
    }
    // Every index is matched, also after a failure.
    template <class T>
    bool ListsMatch(const std::vector<T>& expected, const std::vector<T>& got,
                    const std::function<bool(const T&, const T&, const std::string&)>& itemMatchFunction,
                    const std::string& message)
    {
        if (expected.size() != got.size())
            return Check(false, "FAIL: expected list with length [" + std::to_string(expected.size()) +
                                    "] got list with length " + std::to_string(got.size()) + " - " + message);
        bool all = true;
        for (size_t i = 0; i < expected.size(); ++i)
            all = itemMatchFunction(expected[i], got[i], message) && all;
        return all;
    }
    bool MatchesRange(float fromVal, float toVal, float got, const std::string& message);
    static bool WithinError(float expected, float got, float maxError) { return std::fabs(expected - got) <= maxError; }
    bool MatchesWithPrecision(float expected, float got, float maxError, const std::string& message);
    bool MatchesColorWithPrecision(RevazErevav::Color expected, RevazErevav::Color got, float maxError,
                                   const std::string& message);
    bool ReadableTexturesMatch(RevazErevav::Texture2D* expected, RevazErevav::Texture2D* got, const std::string& message);

    static std::string TextOf(float value);
    static std::string TextOf(int32_t value) { return std::to_string(value); }
    static std::string TextOf(bool value) { return value ? "True" : "False"; }
    static std::string TextOf(const std::string& value) { return value; }
    static std::string TextOf(ScriptString* value) { return Framework::Utf8(value); }
    static std::string TextOf(RevazErevav::Color value) { return Framework::Utf8(value.ToString()); }
    // Equals and CompareTo as the script side has them: for floating-point values not a number
    // equals itself and ranks below every number, where == and < would call it unequal and
    // unordered.
    template <class T>
    static bool Same(const T& a, const T& b)
    {
        if constexpr (std::is_same_v<T, ScriptString*>)
            return Framework::Required(a) != nullptr && ScriptStringEqual()(a, b);
        else if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }
    template <class T>
    static int CompareTo(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(a) || std::isnan(b))
                return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
        return a < b ? -1 : (b < a ? 1 : 0);
    }

    RevazErevav::GameObject* m_testContainer = nullptr;
    // Kept in the object; m_hasCleanupList says whether a step's set-up made it.
    ScriptVector<RevazErevav::Transform*> m_cleanupComponents;
    bool m_hasCleanupList = false;

private:
    bool Check(bool passed, const std::string& failure);
};
