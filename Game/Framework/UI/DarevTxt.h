// Text over the engine's 3D text mesh: the text contract over a text mesh component. The component
// that makes it over the text mesh of its own object, CvDarevTxt, has its own header.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "ScriptEngine/Rendering.h"

class DarevTxt : public ScriptObject, public virtual Corvane::UI::UIText, public virtual Corvane::UI::UIConstraints
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevTxt, ScriptObject, kGameAssemblyName, "", "DarevTxt")
public:
    explicit DarevTxt(RevazErevav::TextMesh* text) : m_text(text) {}
    DarevTxt() = default;

    ScriptString* get_text() override;
    void set_text(ScriptString* value) override;
    float get_textWidth() override { return get_size().x; }
    float get_textHeight() override { return get_size().y; }
    RevazErevav::Transform* get_transform() override { return m_text->get_transform(); }
    bool get_isHidden() override { return !m_text->get_gameObject()->get_activeInHierarchy(); }
    void Hide(bool tf) override { m_text->get_gameObject()->SetActive(!tf); }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    // Not offered by the text mesh: each logs its error.
    float get_maxWidth() override;
    void set_maxWidth(float value) override;
    RevazErevav::Vector2 get_size();
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported(); }
    void Unclip() override { Framework::RaiseNotSupported(); }

    RevazErevav::TextMesh* m_text = nullptr;
};
