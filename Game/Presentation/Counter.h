// A number counted from `start` to `final` over `m_countingTime` engine seconds and shown in the
// object's text; `Finished` callbacks are void(const CvCallback&, int32_t final).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class Counter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Counter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Counter")
public:
    void Count(int32_t start, int32_t final);
    void Update();
    void add_Finished(CvCallback* callback) { Finished.push_back(callback); }
    void remove_Finished(CvCallback* callback) { RemoveLastSame(Finished, callback); }

    float m_countingTime = 1.0f;
    int32_t m_debugCurrent = 0;

private:
    void set_current(int32_t value);

    int32_t m_current = 0;
    CvCallbackList Finished;
    CvUITxt* counterText = nullptr;
    int32_t start = 0;
    int32_t final = 0;
    float elapsedTime = 0.0f;
};
}
