/*
 * Matches the attach points of the current sprite definition to child transforms by name, creating
 * a child for each point that has none. Awake places them once; after that the sprite's
 * SpriteChanged event, subscribed between OnEnable and OnDisable, runs the same pass. A pass marks
 * the transforms it placed in a shared flag table, indexed like the attachPoints list, then uses
 * the marks to switch objects on or off and clears them.
 */
#include "Kits/Sk2d/AttachPoint.h"

#include <string>

#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::Required;

namespace
{
const ScriptMethod* ApMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<sk2dSpriteAttachPoint>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

// Zero counts as positive, so the result is never 0 and a zero scale cannot cancel the angle.
float ApSign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}
}

sk2dSpriteAttachPoint::sk2dSpriteAttachPoint()
    : attachPoints(ScriptNew<System::Collections::Generic::List<SE::Transform*>>()), deactivateUnusedAttachPoints(false)
{
}

// Never smaller than 32 entries: n = 5 gives 32, n = 40 gives 40. Old flags are not carried over,
// which is fine only before a pass has set any.
void sk2dSpriteAttachPoint::EnsureFlags(int32_t n)
{
    if (attachPointUpdated == nullptr || attachPointUpdated->GetLength() < n)
        attachPointUpdated = Sk2d::NewArray<bool>(std::max(n, 32));
}

void sk2dSpriteAttachPoint::HandleSpriteChanged(sk2dBaseSprite* spr)
{
    sk2dSpriteDefinition* definition = Required(spr)->get_CurrentSprite();
    if (definition == nullptr)
        return;
    const int32_t pointCount = Sk2d::LengthOrZero(definition->attachPoints);
    // Both counts matter: the flags are indexed by list position, and the list can be longer than
    // this sprite's set of points.
    EnsureFlags(std::max(pointCount, attachPoints->Count()));
    for (int32_t p = 0; p < pointCount; ++p)
    {
        AttachPoint* point = Required((*definition->attachPoints)[p]);
        bool matched = false;
        for (int32_t j = 0; j < attachPoints->Count(); ++j)
        {
            SE::Transform* t = (*attachPoints)[j];
            // Destroyed transforms are skipped but keep their place in the list. The loop does not
            // stop at a match, so every transform with the name is placed.
            if (!SE::Object::op_Implicit(t) || !Sk2d::TextEquals(t->get_name(), point->name))
                continue;
            (*attachPointUpdated)[j] = true;
            UpdateAttachPointTransform(point, t);
            matched = true;
        }
        if (!matched)
        {
            auto* child = ScriptNew<SE::GameObject>(point->name);
            SE::Transform* t = child->get_transform();
            // Parent first: the placement below writes local values, which are relative to the
            // parent.
            t->set_parent(get_transform());
            UpdateAttachPointTransform(point, t);
            // New points in one pass may outgrow the table sized before it: grow before setting.
            const int32_t index = attachPoints->Count();
            if (index >= attachPointUpdated->GetLength())
            {
                // The list grows by one at a time, so doubling is enough: index 32 in a table of
                // 32 leads to 64. The copy keeps the marks already made in this pass.
                ScriptArrayOf<bool>* grown = Sk2d::NewArray<bool>(attachPointUpdated->GetLength() * 2);
                for (int32_t k = 0; k < attachPointUpdated->GetLength(); ++k)
                    (*grown)[k] = (*attachPointUpdated)[k];
                attachPointUpdated = grown;
            }
            (*attachPointUpdated)[index] = true;
            attachPoints->Add(t);
        }
    }
    // The table is shared by every attach-point component, so a pass clears the flags it set
    // even when it deactivates nothing: left set, they would keep another component's unused
    // points active.
    for (int32_t j = 0; j < attachPoints->Count(); ++j)
    {
        SE::Transform* t = (*attachPoints)[j];
        if (deactivateUnusedAttachPoints && SE::Object::op_Implicit(t))
        {
            SE::GameObject* go = t->get_gameObject();
            const bool updated = (*attachPointUpdated)[j];
            // SetActive is called only when the state really changes.
            if (updated && !go->get_activeSelf())
                go->SetActive(true);
            else if (!updated && go->get_activeSelf())
                go->SetActive(false);
        }
        (*attachPointUpdated)[j] = false;
    }
}

void sk2dSpriteAttachPoint::UpdateAttachPointTransform(AttachPoint* attachPoint, SE::Transform* t)
{
    const SE::Vector3 scale = sprite->get_scale();
    const SE::Vector3 p = Required(attachPoint)->position;
    // The sprite's scale is applied by hand, and mirroring on one axis reverses the angle. Scale
    // (-1, 1, 1) with position (2, 3, 0) and angle 30 gives (-2, 3, 0) and -30; mirrored on both
    // axes, the angle stays 30.
    t->set_localPosition(SE::Vector3(p.x * scale.x, p.y * scale.y, p.z * scale.z));
    t->set_localScale(scale);
    t->set_localEulerAngles(SE::Vector3(0.0f, 0.0f, ApSign(scale.x) * ApSign(scale.y) * attachPoint->angle));
}

// Created once and kept, so subscribing and unsubscribing use the same delegate and enabling again
// allocates no new one.
SpriteChangedEvent* sk2dSpriteAttachPoint::Handler()
{
    if (m_Handler == nullptr)
        m_Handler = ScriptDelegateCreate<SpriteChangedEvent>(this, ApMethod("HandleSpriteChanged"));
    return m_Handler;
}

void sk2dSpriteAttachPoint::Awake()
{
    if (!sprite)
        sprite = GetComponent<sk2dBaseSprite>();
    // The event reports only later changes, so the sprite already showing is handled here.
    if (sprite)
        HandleSpriteChanged(sprite.Get());
}

void sk2dSpriteAttachPoint::OnEnable()
{
    // Combined with the existing handlers, since other listeners may share the sprite's event.
    if (sprite)
        sprite->SpriteChanged = ScriptDelegateCombine(sprite->SpriteChanged, Handler());
}

void sk2dSpriteAttachPoint::OnDisable()
{
    if (sprite)
        sprite->SpriteChanged = ScriptDelegateRemove(sprite->SpriteChanged, Handler());
}

SCRIPT_MEMBERS(sk2dSpriteAttachPoint)
{
    SCRIPT_FIELD(sprite).Private();
    SCRIPT_FIELD(attachPoints);
    SCRIPT_FIELD(deactivateUnusedAttachPoints);
    SCRIPT_STATIC_FIELD(attachPointUpdated).Private();
    SCRIPT_FIELD(m_Handler).Private();
    SCRIPT_METHOD(HandleSpriteChanged);
    SCRIPT_METHOD(UpdateAttachPointTransform);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
