// The text contract over a toolkit label: its text, width, size and tint.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

namespace Corvane::UI::RIRI
{
class RIRITxt : public ScriptObject, public virtual UIText, public virtual UIConstraints
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRITxt, ScriptObject, kGameAssemblyName, "Corvane.UI.RIRI", "RIRITxt")
public:
    explicit RIRITxt(UILabel* text, bool enableLogging = false) : m_text(text), m_enableLogging(enableLogging) {}
    RIRITxt() = default;

    ScriptString* get_text() override { return Framework::Required(m_text.Get())->get_text(); }
    // Logged first when asked and in a debug build.
    void set_text(ScriptString* value) override;
    // The label's widget width.
    float get_maxWidth() override;
    void set_maxWidth(float value) override;
    // The label's local size carried into the world by its transform.
    RevazErevav::Vector2 get_size();
    float get_textWidth() override { return get_size().x; }
    float get_textHeight() override { return get_size().y; }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    RevazErevav::Transform* get_transform() override { return m_text->get_transform(); }
    void Hide(bool tf) override { m_text->get_gameObject()->SetActive(!tf); }
    bool get_isHidden() override;
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported(); }
    void Unclip() override { Framework::RaiseNotSupported(); }

    RevazErevav::ObjectRef<UILabel> m_text;
    bool m_enableLogging = false;
};
}
