// Gives a script class's asset an execution order while it lives (making the asset when none
// exists), then puts it back: what the game's data gives the fixed-step phases' runners.
#pragma once

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace level_frames
{
class ScriptOrder
{
public:
    ScriptOrder(ScriptClass* klass, int32_t order)
    {
        m_Script = GetScriptingManager().FindScriptForClass(klass);
        if (m_Script == nullptr)
        {
            m_Script = CreateScriptAssetForClass(klass);
            m_Made = true;
        }
        m_Previous = m_Script->GetExecutionOrder();
        m_Script->SetExecutionOrder(order);
    }
    ~ScriptOrder()
    {
        if (m_Made)
            DestroySingleObject(m_Script);
        else
            m_Script->SetExecutionOrder(m_Previous);
    }
    ScriptOrder(const ScriptOrder&) = delete;
    ScriptOrder& operator=(const ScriptOrder&) = delete;

private:
    ScriptAsset* m_Script = nullptr;
    int32_t m_Previous = 0;
    bool m_Made = false;
};
}
