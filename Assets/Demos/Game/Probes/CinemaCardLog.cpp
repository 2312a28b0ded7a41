#include "Assets/Demos/Game/Probes/CinemaCardLog.h"

#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "ScriptEngine/Debug.h"

// The fade's steps of a frame's time add up to a hair under one.
static constexpr float kShownAlpha = 0.99f;

void CinemaCardLog::Update()
{
    if (m_logged)
        return;
    UITexture* card = GetComponent<UITexture>();
    if (!RevazErevav::Object::op_Implicit(card) || card->get_alpha() < kShownAlpha)
        return;
    m_logged = true;
    RevazErevav::Debug::Log(Framework::Text("Card " + Framework::Utf8(get_name()) + " shown"));
}

SCRIPT_MEMBERS(CinemaCardLog)
{
    SCRIPT_FIELD(m_logged).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
