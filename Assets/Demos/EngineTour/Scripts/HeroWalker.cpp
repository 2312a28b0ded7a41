/*
 * Looks up the controller when first needed, moves it once per Update and turns successive
 * grounded results into messages.
 */
#include "Assets/Demos/EngineTour/Scripts/HeroWalker.h"

void HeroWalker::Update()
{
    if (m_Controller == nullptr)
        m_Controller = GetComponent<RevazErevav::CharacterController>();
    if (RevazErevav::Object::op_Equality(m_Controller, nullptr))
        return;
    const bool grounded = m_Controller->SimpleMove(RevazErevav::Vector3(1.0f, 0.0f, 0.0f));
    // m_Landed latches while m_Grounded follows the last call: results false, true, false, true
    // log landed at the second, airborne at the third and nothing at the fourth.
    if (grounded && !m_Landed)
        RevazErevav::Debug::Log(ScriptRuntime::StringNewUTF8("Hero landed"));
    else if (!grounded && m_Grounded)
        RevazErevav::Debug::Log(ScriptRuntime::StringNewUTF8("Hero airborne"));
    m_Landed = m_Landed || grounded;
    m_Grounded = grounded;
}

SCRIPT_MEMBERS(HeroWalker)
{
    SCRIPT_FIELD(m_Controller).Private().NotSerialized();
    SCRIPT_FIELD(m_Landed).Private().NotSerialized();
    SCRIPT_FIELD(m_Grounded).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
