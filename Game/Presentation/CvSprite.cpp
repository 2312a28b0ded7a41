#include "Game/Presentation/CvSprite.h"

#include <string>

#include "Game/Time/GameTime.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
namespace
{
std::string TextOf(RevazErevav::Object* object)
{
    return Framework::IsAlive(object) ? Framework::Utf8(object->ToString()) : std::string();
}
}

void SpriteImplBase::SetSize(float, float)
{
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " SetSize needs to be implemented if you need it.");
}

void SpriteImplBase::set_alpha(float value)
{
    RevazErevav::Color color = get_tintColor();
    if (color.a == value)
        return;
    color.a = value;
    set_tintColor(color);
}

float RIRISpriteImpl::get_width()
{
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " width needs to be implemented if you need it.");
    return -1.0f;
}

float RIRISpriteImpl::get_height()
{
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " height needs to be implemented if you need it.");
    return -1.0f;
}

Sprite* CvRIRISprite::get_sprite()
{
    if (m_sprite == nullptr)
        if (UISprite* widget = get_gameObject()->GetComponent<UISprite>(); Framework::IsAlive(widget))
            m_sprite = ScriptNew<RIRISpriteImpl>(widget);
    return m_sprite;
}

Sprite* Cvsk2dSprite::get_sprite()
{
    if (m_sprite == nullptr)
        if (sk2dSprite* sprite = get_gameObject()->GetComponent<sk2dSprite>(); Framework::IsAlive(sprite))
            m_sprite = ScriptNew<sk2dSpriteImpl>(sprite);
    return m_sprite;
}

void SwapAnimationMaterial::Start()
{
    auto* animation = get_gameObject()->GetComponentInChildren<ZiruvoZedez::BoneAnimation>();
    if (Framework::IsAlive(animation) && Framework::IsAlive(m_fromMaterial) && Framework::IsAlive(m_toMaterial))
        animation->SwapMaterial(m_fromMaterial, m_toMaterial);
}

void SwapAnimationMaterial::SwapMaterials(ZiruvoZedez::BoneAnimation* bAnim, RevazErevav::Material* fromMaterial,
                                          RevazErevav::Material* toMaterial)
{
    if (Framework::IsAlive(bAnim) && Framework::IsAlive(fromMaterial) && Framework::IsAlive(toMaterial))
    {
        bAnim->SwapMaterial(fromMaterial, toMaterial);
        return;
    }
    Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                          " Received a null reference. No action was taken. bAnim: " + TextOf(bAnim) +
                          ", fromMaterial: " + TextOf(fromMaterial) + ", toMaterial: " + TextOf(toMaterial));
}

void SwapSpriteIfOnPlatform::Awake()
{
    if (RevazErevav::Application::get_platform() != m_platform)
        return;
    if (auto* renderer = get_gameObject()->GetComponent<RevazErevav::SpriteRenderer>(); Framework::IsAlive(renderer))
        renderer->set_sprite(m_sprite);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Sprite) {}

SCRIPT_MEMBERS(Corvane::Speck::CvSprite)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::Sprite>();
}

SCRIPT_MEMBERS(Corvane::Speck::RIRISpriteImpl)
{
    builder.Interface<Corvane::Speck::Sprite>();
    SCRIPT_FIELD(m_sprite);
}

SCRIPT_MEMBERS(Corvane::Speck::sk2dSpriteImpl)
{
    builder.Interface<Corvane::Speck::Sprite>();
    SCRIPT_FIELD(m_sprite);
}

SCRIPT_MEMBERS(Corvane::Speck::CvRIRISprite)
{
    SCRIPT_FIELD(m_sprite).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::Cvsk2dSprite)
{
    SCRIPT_FIELD(m_sprite).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::SwapAnimationMaterial)
{
    SCRIPT_FIELD(m_fromMaterial);
    SCRIPT_FIELD(m_toMaterial);
    SCRIPT_METHOD(Start);
}

SCRIPT_MEMBERS(Corvane::Speck::SwapSpriteIfOnPlatform)
{
    SCRIPT_FIELD(m_platform);
    SCRIPT_FIELD(m_sprite);
    SCRIPT_METHOD(Awake);
}
