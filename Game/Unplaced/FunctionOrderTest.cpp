#include "Game/Unplaced/FunctionOrderTest.h"

#include "Game/Framework/FrameworkSupport.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
void FunctionOrderTest::LogCall(const char* what)
{
    Framework::LogInfo(ScriptRuntime::FormatFloat(RevazErevav::Time::get_realtimeSinceStartup(), "") + what +
                       Framework::Utf8(get_gameObject()->get_name()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::FunctionOrderTest)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
}
