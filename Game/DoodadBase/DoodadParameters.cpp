/*
 * Fills a parameter map from a placement's components and joins the type arrays with which each
 * kind declares the parameters it expects. Loading uses the map's own Find to detect duplicates.
 * Combining leaves its inputs untouched and returns a new array, except when an input is null.
 */
#include "Game/DoodadBase/DoodadParameters.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
void DoodadParameters::LoadParameterDictionary(ScriptArrayOf<DoodadParameters*>* allParameters,
                                               DoodadParameterMap* dictionaryToLoad)
{
    // Cleared before the null check, so that a placement without parameters leaves an empty map
    // and not the previous placement's entries.
    dictionaryToLoad->m_Entries.clear();
    if (allParameters == nullptr)
        return;
    for (DoodadParameters* parameter : *allParameters)
    {
        // Skips empty slots and components that have already been destroyed.
        if (parameter == nullptr || !Framework::IsAlive(parameter))
            continue;
        const ScriptClass* type = parameter->GetScriptClass();
        // With two components of one type, the earlier in the array is kept and the later ignored.
        if (dictionaryToLoad->Find(type) == nullptr)
            dictionaryToLoad->m_Entries.push_back(DoodadParameterMap::Entry{type, parameter});
    }
}

namespace
{
void WarnNotCombining()
{
    Framework::LogWarning(Framework::RealTimeAndBlank() + "Not combining types because something is null");
}
}

ScriptArrayOf<System::Type*>* DoodadParameters::CombineTypes(ScriptArrayOf<System::Type*>* typeArray,
                                                             System::Type* typeToAdd)
{
    if (typeArray == nullptr || typeToAdd == nullptr)
    {
        WarnNotCombining();
        return typeArray;
    }
    const int32_t count = typeArray->GetLength();
    // One slot longer than the input: two types plus one give length 3, with the new type at index
    // 2.
    auto* combined = ScriptNewArray<System::Type*>(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*combined)[i] = (*typeArray)[i];
    (*combined)[count] = typeToAdd;
    return combined;
}

ScriptArrayOf<System::Type*>* DoodadParameters::CombineTypes(ScriptArrayOf<System::Type*>* typeArrayA,
                                                             ScriptArrayOf<System::Type*>* typeArrayB)
{
    if (typeArrayA == nullptr || typeArrayB == nullptr)
    {
        WarnNotCombining();
        // Returns whichever array is present, or null when both are absent.
        return typeArrayA != nullptr ? typeArrayA : typeArrayB;
    }
    const int32_t a = typeArrayA->GetLength();
    const int32_t b = typeArrayB->GetLength();
    auto* combined = ScriptNewArray<System::Type*>(a + b);
    for (int32_t i = 0; i < a; ++i)
        (*combined)[i] = (*typeArrayA)[i];
    // B's types start behind A's: with a = 2, B's first type lands at index 2.
    for (int32_t i = 0; i < b; ++i)
        (*combined)[a + i] = (*typeArrayB)[i];
    return combined;
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadParameters)
{
    using Types = ScriptArrayOf<System::Type*>*;
    // The casts pick one overload each; both are registered under the same name and differ by
    // their second parameter.
    builder.Method<static_cast<Types (*)(Types, System::Type*)>(&Corvane::Speck::DoodadParameters::CombineTypes)>("CombineTypes");
    builder.Method<static_cast<Types (*)(Types, Types)>(&Corvane::Speck::DoodadParameters::CombineTypes)>("CombineTypes");
}
