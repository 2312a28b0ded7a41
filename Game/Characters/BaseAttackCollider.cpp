/*
 * Holds what attack detectors share: the damage, the callback and the side. Init only stores the
 * first two; a derived class must set isGoodGuy and then call ValidatePhysicsLayers, which moves
 * the object to the layer matching that side.
 */
#include "Game/Characters/BaseAttackCollider.h"

#include "Game/Characters/DamageData.h"
#include "Game/Characters/HitBox.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/LayerMask.h"

namespace Corvane::Speck
{
void BaseAttackCollider::Init(DamageData data, CvCallback* hitCallback)
{
    damageData = data;
    m_callback = hitCallback;
}

void BaseAttackCollider::ValidatePhysicsLayers()
{
    RevazErevav::GameObject* object = get_gameObject();
    const int32_t layer = object->get_layer();
    // The side decides, not the current layer. A friendly object found on layer 21 is logged and
    // moved to 22, while an enemy on 22 goes to 21 silently.
    if (isGoodGuy)
    {
        if (layer == TobbinLayers::_friendlyAttackColliders)
            return;
        // Logged before the move, so the text names the wrong layer.
        Framework::LogWarning(Framework::RealTimeInBraces() + "Layer on WeaponHitDetector " +
                              Framework::Utf8(object->get_name()) +
                              " should be set to FriendlyAttackColliders. Instead it is " +
                              Framework::Utf8(RevazErevav::LayerMask::LayerToName(layer)));
        object->set_layer(TobbinLayers::_friendlyAttackColliders);
    }
    else if (layer != TobbinLayers::_enemyAttackColliders)
        object->set_layer(TobbinLayers::_enemyAttackColliders);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseAttackCollider)
{
    builder.Interface<Corvane::Speck::IAttackCollider>();
    SCRIPT_FIELD(m_callback).Protected().NotSerialized();
    SCRIPT_FIELD(damageData).Protected().NotSerialized();
    SCRIPT_FIELD(isGoodGuy).Protected().NotSerialized();
    SCRIPT_METHOD(get_isGoodGuy);
}
