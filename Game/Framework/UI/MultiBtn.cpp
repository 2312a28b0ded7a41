/*
 * Merges the clicks of several child buttons into one. The constructor subscribes two handlers to
 * the children, and these raise the multi-button's own Clicked and GotClicked. The two events have
 * separate frame counters, so both can pass in one frame without blocking each other.
 */
#include "Game/Framework/UI/MultiBtn.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/Time.h"

using RevazErevav::Component;
using RevazErevav::Transform;

namespace
{
using Corvane::UI::MultiBtn;

// A child's click, passed on once per frame.
void ChildClicked(const CvCallback& self)
{
    auto* button = static_cast<MultiBtn*>(self.target);
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // With 120 stored, a second child clicked in frame 120 is dropped and one in frame 121 passes.
    if (button->m_lastClickedFrameCount >= frame)
        return;
    RaiseEvent(button->Clicked);
    button->m_lastClickedFrameCount = frame;
}

void ChildGotClicked(const CvCallback& self, ScriptObject*, ScriptObject* args)
{
    auto* button = static_cast<MultiBtn*>(self.target);
    const int32_t frame = RevazErevav::Time::get_frameCount();
    if (button->m_lastGotClickedFrameCount >= frame)
        return;
    // Listeners get the multi-button as sender in place of the child; the child's args go on
    // unchanged.
    RaiseEvent<ScriptObject*, ScriptObject*>(button->GotClicked, button, args);
    button->m_lastGotClickedFrameCount = frame;
}
}

namespace Corvane::UI
{
MultiBtn::MultiBtn(ScriptArrayOf<CvUIBtn*>* childButtons, Transform* thisTransform)
{
    m_transform = thisTransform;
    for (int32_t i = 0; i < childButtons->GetLength(); ++i)
    {
        CvUIBtn* child = (*childButtons)[i];
        // The array may hold the button on thisTransform itself; its own clicks are not passed on.
        if (Framework::ObjectEquals(child->Component::get_transform(), thisTransform))
            continue;
        child->add_Clicked(CvCallback::Make(&ChildClicked, this));
        child->add_GotClicked(CvCallback::Make(&ChildGotClicked, this));
    }
}
}

SCRIPT_MEMBERS(Corvane::UI::MultiBtn)
{
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_lastClickedFrameCount).Private();
    SCRIPT_FIELD(m_lastGotClickedFrameCount).Private();
    // The transform is the contract base's member, seen as the class's own.
    builder.Field("m_transform", static_cast<RevazErevav::Transform* Corvane::UI::MultiBtn::*>(
                                     &Corvane::UI::MultiBtn::m_transform))
        .Private();
}
