// Starts a scenario: adds one to its own object and runs its RunAll.
#pragma once

#include "Game/Framework/Test/CvPlayModeTest.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class CvPlayModeTestRunner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvPlayModeTestRunner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvPlayModeTestRunner")
public:
    template <class T>
    T* RunPlayModeTest()
    {
        T* scenario = get_gameObject()->AddComponent<T>();
        scenario->StartCoroutine(static_cast<CvPlayModeTest*>(scenario)->RunAll());
        return scenario;
    }
};
