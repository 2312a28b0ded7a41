// Members of Gradient and its key records.
#include "ScriptEngine/Gradient.h"

#include "Platform/ScriptRuntime/InternalCalls/GradientCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The finalizer is registered first: should Init raise, nothing is owned yet and Cleanup
// does nothing.
Gradient::Gradient() : m_Ptr(nullptr)
{
    ScriptRuntime::RegisterFinalizer(this, &Gradient::Finalize);
    Init();
}

void Gradient::Init()
{
    CallEngine<InternalCalls::Gradient::Init>(this);
}

void Gradient::Cleanup()
{
    CallEngine<InternalCalls::Gradient::Cleanup>(this);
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
