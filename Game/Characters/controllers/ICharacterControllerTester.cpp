/*
 * Drives a controller by keyboard and turns its ground contact into a sound. Each frame sets a
 * velocity from the arrow keys, then asks the controller about the ground and compares the answer
 * with the one from the frame before. Start has to find the controller before the first Update
 * uses it.
 */
#include "Game/Characters/controllers/ICharacterControllerTester.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Input.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

void ICharacterControllerTester::Start()
{
    m_controller = get_gameObject()->GetComponent<BaseController>();
}

void ICharacterControllerTester::Update()
{
    // Stays zero with neither key held, so releasing a key stops the controller; with both held,
    // down wins.
    Vector2 velocity(0.0f, 0.0f);
    if (ButtonInput::GetKey(SE::KeyCode::DownArrow))
        velocity = Vector2(0.0f, -20.0f);
    else if (ButtonInput::GetKey(SE::KeyCode::UpArrow))
        velocity = Vector2(0.0f, 20.0f);
    // Placed without a controller or without a sound to play, the aid says so with the
    // null-reference error instead of reading through none.
    Framework::Required(m_controller)->set_velocity(velocity);
    const bool grounded = m_controller->get_hitBelow();
    // Only a change goes on. The remembered state starts as false, so an object that begins on the
    // ground sounds on its first frame.
    if (grounded == m_grounded)
        return;
    // Stored before the sound is played, so a missing sound raises once per landing and not on
    // every grounded frame.
    m_grounded = grounded;
    if (grounded)
        Framework::Required(ScriptCastTo<SE::AudioSource>(get_gameObject()->get_audio()))->Play();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ICharacterControllerTester)
{
    SCRIPT_FIELD(m_controller).Private().NotSerialized();
    SCRIPT_FIELD(m_grounded).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
