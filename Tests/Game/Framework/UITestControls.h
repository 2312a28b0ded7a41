// Concrete controls for the framework's tests: a button whose inner object only stores what it
// is given (a multi-button without children) and whose clicks the test raises, and a progress
// bar over a stored value.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Framework/UI/MultiBtn.h"

namespace FrameworkTests
{
class StoredButton : public CvUIBtn
{
    SCRIPT_CLASS(StoredButton, CvUIBtn, kGameAssemblyName, "FrameworkTests", "StoredButton")
public:
    // A click of the inner button: GotClicked with this component as sender, then Clicked.
    void ClickInner()
    {
        get_button();
        RaiseEvent<ScriptObject*, ScriptObject*>(m_inner->GotClicked, this, System::EventArgs::get_Empty());
        RaiseEvent(m_inner->Clicked);
    }

    Corvane::UI::MultiBtn* m_inner = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override
    {
        if (m_inner == nullptr)
            m_inner = ScriptNew<Corvane::UI::MultiBtn>(ScriptNewArray<CvUIBtn*>(0), Component::get_transform());
        return m_inner;
    }
};

class StoredBar : public ScriptObject, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS(StoredBar, ScriptObject, kGameAssemblyName, "FrameworkTests", "StoredBar")
public:
    float get_pctFull() override { return pctFull; }
    void set_pctFull(float value) override { pctFull = value; }
    RevazErevav::Transform* get_transform() override { return nullptr; }
    bool get_isHidden() override { return false; }
    void Hide(bool) override {}
    RevazErevav::Color get_tintColor() override { return {}; }
    void set_tintColor(RevazErevav::Color) override {}

    float pctFull = 0.0f;
};

class StoredProgBar : public CvUIProgBar
{
    SCRIPT_CLASS(StoredProgBar, CvUIProgBar, kGameAssemblyName, "FrameworkTests", "StoredProgBar")
public:
    StoredBar* m_bar = nullptr;

protected:
    Corvane::UI::UIProgBar* get_progBar() override
    {
        if (m_bar == nullptr)
            m_bar = ScriptNew<StoredBar>();
        return m_bar;
    }
};
}
