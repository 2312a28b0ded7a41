/*
 * Adds two integers for a caller that finds the method by name, and logs the sum before returning
 * it.
 */
#include "Assets/Demos/StateActions/Scripts/DemoCalc.h"

#include <string>

#include "ScriptEngine/Debug.h"

int32_t DemoCalc::Add(int32_t a, int32_t b)
{
    const int32_t sum = a + b;
    RevazErevav::Debug::Log(ScriptRuntime::StringNewUTF8(("sum " + std::to_string(sum)).c_str()));
    return sum;
}

SCRIPT_MEMBERS(DemoCalc)
{
    SCRIPT_METHOD(Add);
}
