// Members of Gradient and its key records.
#include "ScriptEngine/Gradient.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<void(Gradient*)> s_GradientInit("RevazErevav.Gradient::Init()");
EngineCall<void(Gradient*)> s_GradientCleanup("RevazErevav.Gradient::Cleanup()");
}

// The finalizer is registered first: should Init raise, nothing is owned yet and Cleanup
// does nothing.
Gradient::Gradient() : m_Ptr(nullptr)
{
    ScriptRuntime::RegisterFinalizer(this, &Gradient::Finalize);
    Init();
}

void Gradient::Init()
{
    s_GradientInit(this);
}

void Gradient::Cleanup()
{
    s_GradientCleanup(this);
}

void Gradient::Finalize(ScriptObject* object)
{
    static_cast<Gradient*>(object)->Cleanup();
}

SCRIPT_MEMBERS(GradientColorKey)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(time);
}

SCRIPT_MEMBERS(GradientAlphaKey)
{
    SCRIPT_FIELD(alpha);
    SCRIPT_FIELD(time);
}

SCRIPT_MEMBERS(Gradient)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_METHOD(Init).Private();
    SCRIPT_METHOD(Cleanup).Private();
}
}
