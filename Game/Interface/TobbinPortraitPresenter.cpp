/*
 * Builds the portrait and keeps it moving. Go writes the name, then DisplayTobbin clears the
 * frame, copies the hero's prefab into it and starts the idle clip. From there Update adds up
 * frame time and, once the current clip's length has passed, takes the next clip from the model's
 * list. The elapsed time, clip length and list index are shared between the two. The view, its
 * frame and the hero are required whenever a figure is built.
 */
#include "Game/Interface/TobbinPortraitPresenter.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void TobbinPortraitPresenter::Go()
{
    DisplayName();
    DisplayTobbin();
}

void TobbinPortraitPresenter::DisplayName()
{
    if (get_hasModel())
        Framework::Required(Framework::Required(TypedView())->get_tobbinName())
            ->set_text(TobbinPortraitModel::get_tobbinName());
}

void TobbinPortraitPresenter::DestroyExistingTobbin()
{
    SE::Transform* parent = Framework::Required(Framework::Required(TypedView())->get_animParent());
    // Counting down keeps the indices still to be visited valid even if a child leaves the list.
    for (int32_t i = parent->get_childCount() - 1; i >= 0; --i)
        SE::Object::Destroy(parent->GetChild(i)->get_gameObject());
}

void TobbinPortraitPresenter::DisplayTobbin()
{
    DestroyExistingTobbin();
    TobbinAnimationController* form =
        Framework::Required(Framework::Required(Tobbin::get_instance())->get_animationController());
    m_tobbinAnimation = ScriptCastTo<CvAnim>(Instantiate(Framework::Required(form->get_animPrefab())));
    SE::Transform* figure = Framework::Required(m_tobbinAnimation)->get_transform();
    // The parent is set before the local scale and position, which are relative to it: one and
    // zero then put the figure at the frame's origin in the frame's own scale.
    figure->set_parent(TypedView()->get_animParent());
    const int32_t layer = get_gameObject()->get_layer();
    TobbinLayers::SetAllChildrenToLayer(figure, layer);
    figure->get_gameObject()->set_layer(layer);
    figure->set_localScale(SE::Vector3{1.0f, 1.0f, 1.0f});
    figure->set_localPosition(SE::Vector3{0.0f, 0.0f, 0.0f});
    ScriptString* idle = TobbinPortraitModel::get_idleClipName();
    Framework::LogInfo(Framework::EngineTimePrefix() + "Playing clip " + Framework::Utf8(idle));
    // Without a model the figure still stands in the frame, but no clip is started and the timers
    // keep their values.
    if (!get_hasModel())
        return;
    m_tobbinAnimation->Play(idle);
    // The idle clip's length becomes the first wait. The list index is not reset, so a rebuilt
    // figure carries on in the list where the former one stopped.
    m_animTime = m_tobbinAnimation->GetLength(idle);
    m_elapsedTime = 0.0f;
}

void TobbinPortraitPresenter::Update()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    if (m_elapsedTime <= m_animTime || !get_hasModel())
        return;
    ScriptArrayOf<ScriptString*>* clips = TobbinPortraitModel::get_clipsToPlay();
    // Wrapping comes before the read: with three clips the index gives 0, 1, 2, and at 3 returns
    // to 0.
    if (m_animIndex >= clips->GetLength())
        m_animIndex = 0;
    ScriptString* clip = (*clips)[m_animIndex++];
    // The index has already moved on and the elapsed time is not reset, which is why the very next
    // frame tries the following clip.
    if (!Framework::IsAlive(m_tobbinAnimation) || !m_tobbinAnimation->HasClip(clip))
        return;
    m_elapsedTime = 0.0f;
    m_animTime = m_tobbinAnimation->GetLength(clip);
    m_tobbinAnimation->Play(clip);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinPortraitPresenter)
{
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_animTime).Private().NotSerialized();
    SCRIPT_FIELD(m_animIndex).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinAnimation).Private().NotSerialized();
    SCRIPT_METHOD(DisplayName);
    SCRIPT_METHOD(DisplayTobbin);
    SCRIPT_METHOD(DestroyExistingTobbin);
    SCRIPT_METHOD(Update);
}
