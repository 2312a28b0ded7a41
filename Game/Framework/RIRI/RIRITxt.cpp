/*
 * Adapts a toolkit label to the text and width-limit contracts. Text, width and tint are read from
 * and written to the label itself, with no copy kept here, so changes made directly on the label
 * show up at once. Required turns an absent label into an error, whereas get_isHidden simply
 * answers true for one.
 */
#include "Game/Framework/RIRI/RIRITxt.h"

#include <cmath>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace Corvane::UI::RIRI
{
void RIRITxt::set_text(ScriptString* value)
{
    // The flag is tested first, so with logging off no message is built and the label's name and
    // old text are not read.
    if (m_enableLogging && RevazErevav::Debug::get_isDebugBuild())
    {
        const std::string frame = std::to_string(RevazErevav::Time::get_frameCount());
        // The other message reads the label's name and text, so an absent label needs one of its
        // own.
        if (!m_text)
            RevazErevav::Debug::Log(
                Framework::Text(frame + " NULL reference error. RIRITxt is missing a reference to an RIRI UILabel."));
        else
            RevazErevav::Debug::Log(Framework::Text(frame + " Text on UILabel " +
                                                    Framework::Utf8(m_text->get_gameObject()->get_name()) +
                                                    " is being changed from " +
                                                    Framework::Utf8(m_text->get_text()) + " to " +
                                                    Framework::Utf8(value)));
    }
    // An absent label still raises here; the log line above explains the failure but does not
    // prevent it.
    Framework::Required(m_text.Get())->set_text(value);
}

RevazErevav::Vector2 RIRITxt::get_size()
{
    const RevazErevav::Vector2 local = Framework::Required(m_text.Get())->get_localSize();
    const RevazErevav::Vector3 world =
        m_text->get_transform()->get_localToWorldMatrix().MultiplyPoint(RevazErevav::Vector3(local.x, local.y, 0.0f));
    return RevazErevav::Vector2(world.x, world.y);
}

bool RIRITxt::get_isHidden()
{
    // The first test keeps get_enabled from being called without a label.
    return !m_text || !m_text->get_enabled();
}
}

float Corvane::UI::RIRI::RIRITxt::get_maxWidth()
{
    return static_cast<float>(Framework::Required(m_text.Get())->get_width());
}

void Corvane::UI::RIRI::RIRITxt::set_maxWidth(float value)
{
    // Fetched before the range check, so an absent label raises even for a value that would be
    // refused, and the message below can quote the current width.
    UILabel* label = Framework::Required(m_text.Get());
    // Truncated toward zero; a width that is no number or past what an int holds has no such
    // integer (its conversion is undefined), so the label keeps its width.
    if (!RevazErevav::FitsInt32(value))
    {
        Framework::LogError("RIRITxt.maxWidth cannot be " + ScriptRuntime::FormatFloat(value, "") +
                            ": the label keeps its width of " + std::to_string(label->get_width()));
        // The caller gets no error for a refused width, only the log line.
        return;
    }
    // The check above keeps this cast defined: 120.9 becomes 120, and -3.7 becomes -3.
    label->set_width(static_cast<int32_t>(value));
}

RevazErevav::Color Corvane::UI::RIRI::RIRITxt::get_tintColor()
{
    return Framework::Required(m_text.Get())->get_color();
}

void Corvane::UI::RIRI::RIRITxt::set_tintColor(RevazErevav::Color value)
{
    Framework::Required(m_text.Get())->set_color(value);
}

SCRIPT_MEMBERS(Corvane::UI::RIRI::RIRITxt)
{
    Corvane::UI::DeclareTextContracts(builder);
    builder.Interface<Corvane::UI::UIConstraints>();
    SCRIPT_FIELD(m_text).Private();
    SCRIPT_FIELD(m_enableLogging).Private();
}
