/*
 * Puts the interface's text contract over a text mesh: text and tint pass straight through to
 * m_text, so m_text must be set before either is used. Maximum width and size have no counterpart
 * there and log an error instead of raising one, so a caller that asks for them carries on with
 * zeros.
 */
#include "Game/Framework/UI/DarevTxt.h"

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Rendering.h"

namespace
{
// The error of a member the text mesh does not offer: the time since start-up, then the text.
void LogNotImplemented(const std::string& text)
{
    RevazErevav::Debug::LogError(Framework::Text(
        Framework::RealTimeAndBlank() + text));
}
}

ScriptString* DarevTxt::get_text()
{
    return m_text->get_text();
}

void DarevTxt::set_text(ScriptString* value)
{
    m_text->set_text(value);
}

RevazErevav::Color DarevTxt::get_tintColor()
{
    return m_text->get_color();
}

void DarevTxt::set_tintColor(RevazErevav::Color value)
{
    m_text->set_color(value);
}

float DarevTxt::get_maxWidth()
{
    LogNotImplemented("maxWidth has not been implemented.");
    return 0.0f;
}

void DarevTxt::set_maxWidth(float value)
{
    LogNotImplemented("maxWidth has not been implemented. Ignoring value of " + ScriptRuntime::FormatFloat(value, ""));
}

RevazErevav::Vector2 DarevTxt::get_size()
{
    // get_textWidth and get_textHeight read this, so asking for both logs the error twice and
    // gives 0 for each.
    LogNotImplemented("size has not been implemented.");
    return RevazErevav::Vector2(0.0f, 0.0f);
}

SCRIPT_MEMBERS(DarevTxt)
{
    Corvane::UI::DeclareTextContracts(builder);
    builder.Interface<Corvane::UI::UIConstraints>();
    SCRIPT_FIELD(m_text).Private();
}
