/*
 * Runs interface panels by named transitions. A name is first registered as a PanelTransition; a
 * UIPnlTransform then looks up the transitions grouped under that name on its transform, joins
 * them if there are several, hooks the panel's completion event to the result and starts it. The
 * registry, the standard names and the transition groups are built on first use and kept. Debug
 * drawing of rectangles and colliders is separate from this path.
 */
#include "Game/Framework/UI/Panels.h"

#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/Time.h"

namespace Corvane::UI
{
namespace
{
// Every panel transition name ever made, lower-cased, in the order made.
InsertionOrderedMap<ScriptString*, PanelTransition, ScriptStringEqual>& Registry()
{
    // Static storage: the collector scans it, so the names stay alive.
    static InsertionOrderedMap<ScriptString*, PanelTransition, ScriptStringEqual> registry;
    return registry;
}

// The four standard names, made (and registered) when the type is first used.
struct StandardTransitions
{
    PanelTransition in, inBack, out, outBack;
};

// True only while Standard() builds its set. The four constructors run inside that initialiser and
// would otherwise call Standard() again before it has finished, which C++ leaves undefined.
bool g_MakingStandard = false;

const StandardTransitions& Standard()
{
    static const StandardTransitions standard = [] {
        g_MakingStandard = true;
        StandardTransitions made{PanelTransition(Framework::Text("in")), PanelTransition(Framework::Text("in-back")),
                                 PanelTransition(Framework::Text("out")),
                                 PanelTransition(Framework::Text("out-back"))};
        g_MakingStandard = false;
        return made;
    }();
    return standard;
}

bool IsBringIn(const PanelTransition& t)
{
    return t == Standard().in || t == Standard().inBack;
}

bool IsDismiss(const PanelTransition& t)
{
    return t == Standard().out || t == Standard().outBack;
}

void RaiseBringInCompleted(const CvCallback& self, Anim::Transition*)
{
    auto* panel = static_cast<UIPnlTransform*>(self.target);
    RaiseEvent<UIPnl*>(panel->BringInCompleted, panel);
}

void RaiseDismissCompleted(const CvCallback& self, Anim::Transition*)
{
    auto* panel = static_cast<UIPnlTransform*>(self.target);
    RaiseEvent<UIPnl*>(panel->DismissCompleted, panel);
}
}

// Since "in" is registered by the time a caller's name is checked, PanelTransition("IN") raises
// the duplicate error, while "Slide-Up" is stored as "slide-up".
PanelTransition::PanelTransition(ScriptString* tname)
{
    // The standard names come first, whichever name is made first.
    if (!g_MakingStandard)
        Standard();
    if (tname == nullptr)
        ScriptRuntime::RaiseNullReference();
    ScriptString* lower = Framework::LowerInvariant(tname);
    if (Registry().Find(lower) != nullptr)
        Framework::Raise("Exception", "Duplicate PanelTransition name: '" + Framework::Utf8(lower) + "'");
    name = lower;
    Registry().Set(lower, *this);
}

// Case does not matter: "In-Back" is lowered and finds "in-back". A null name goes straight to the
// raise.
PanelTransition PanelTransition::Get(ScriptString* name)
{
    Standard();
    if (name != nullptr)
        if (PanelTransition* found = Registry().Find(Framework::LowerInvariant(name)))
            return *found;
    Framework::Raise("Exception", "No PanelTransition matching name '" + Framework::Utf8(name) + "'");
}

PanelTransition PanelTransition::get_IN()
{
    return Standard().in;
}

PanelTransition PanelTransition::get_IN_BACK()
{
    return Standard().inBack;
}

PanelTransition PanelTransition::get_OUT()
{
    return Standard().out;
}

PanelTransition PanelTransition::get_OUT_BACK()
{
    return Standard().outBack;
}

// A null argument matches nothing, not even a default-made value whose name is null.
bool PanelTransition::MatchesName(ScriptString* other) const
{
    return other != nullptr && ScriptStringEqual()(Framework::LowerInvariant(other), name);
}

bool PanelTransition::Equals(ScriptObject* other) const
{
    if (other == nullptr || !ScriptRuntime::ObjectIsInstanceOf(other, ScriptClassOf<PanelTransition>()))
        return false;
    return *this == *static_cast<const PanelTransition*>(ScriptRuntime::ObjectUnbox(other));
}

bool PanelTransition::operator==(const PanelTransition& other) const
{
    return ScriptStringEqual()(name, other.name);
}

int32_t PanelTransition::GetHashCode() const
{
    return Framework::StringHash(name);
}

PanelTransitionEqualityComparer* PanelTransitionEqualityComparer::get_INSTANCE()
{
    if (INSTANCE == nullptr)
        INSTANCE = ScriptNew<PanelTransitionEqualityComparer>();
    return INSTANCE;
}

// The grouping is done once and is not redone when the transform's transitions change later. On
// failure tlist is null.
bool UIPnlTransform::GetTransitions(ScriptString* name, ScriptArrayOf<ScriptObject*>*& tlist)
{
    if (m_transitionsByName == nullptr)
        m_transitionsByName = Anim::TransitionUtils::FindAndGroupTransitions(transform);
    ScriptArrayOf<ScriptObject*>** group = m_transitionsByName->groups.Find(name);
    tlist = group != nullptr ? *group : nullptr;
    return tlist != nullptr;
}

// One transition under the name is returned as it is; several, say three, go into a new
// JoinTransition built at each call. None gives false and a null t.
bool UIPnlTransform::GetTransition(ScriptString* name, Anim::Transition*& t)
{
    t = nullptr;
    ScriptArrayOf<ScriptObject*>* group = nullptr;
    if (!GetTransitions(name, group) || group->GetLength() == 0)
        return false;
    if (group->GetLength() == 1)
    {
        t = FrameworkInterfaceOf<Anim::Transition>((*group)[0]);
        return true;
    }
    auto* join = ScriptNew<Anim::JoinTransition>();
    for (int32_t i = 0; i < group->GetLength(); ++i)
        join->Add({FrameworkInterfaceOf<Anim::Transition>((*group)[i])});
    t = join;
    return true;
}

// "in" and "in-back" report BringInCompleted, "out" and "out-back" DismissCompleted; a name such
// as "slide-up" gets no callback here and so raises neither event.
Anim::Transition* UIPnlTransform::Watched(Anim::Transition* transition, PanelTransition t)
{
    auto body = IsBringIn(t) ? &RaiseBringInCompleted : IsDismiss(t) ? &RaiseDismissCompleted : nullptr;
    if (transition != nullptr && body != nullptr)
    {
        // Once per transition however often it is prepared: a group's only member is kept.
        CvCallback* watch = CvCallback::Make(body, this);
        // The removal relies on callbacks with the same body and target counting as the same,
        // since watch is a new one.
        transition->remove_Completed(watch);
        transition->add_Completed(watch);
    }
    return transition;
}

// Hooks the completion event but does not start the transition; the result is null when the name
// has none.
Anim::Transition* UIPnlTransform::PrepareTransition(PanelTransition t, CvCallback*)
{
    Anim::Transition* transition = nullptr;
    GetTransition(t.name, transition);
    return Watched(transition, t);
}

Anim::Transition* UIPnlTransform::Start(PanelTransition t)
{
    Anim::Transition* transition = nullptr;
    if (!GetTransition(t.name, transition))
        return nullptr;
    // The callback goes on before the start, so a transition that completes at once is still
    // reported.
    Watched(transition, t)->StartTransition(RevazErevav::Time::get_time());
    return transition;
}

void UIPnlTransform::StartTransition(PanelTransition t)
{
    Start(t);
}

// Starts the "in" transition and ends it early in the same call. With no transition of that name
// Start gives null and nothing happens, so BringInCompleted is not raised either.
void UIPnlTransform::BringInImmediate()
{
    if (Anim::Transition* started = Start(PanelTransition::get_IN()))
        started->CompleteEarly();
}

void UIPnlTransform::DismissImmediate()
{
    if (Anim::Transition* started = Start(PanelTransition::get_OUT()))
        started->CompleteEarly();
}

// The panel is made on first request over this component's own transform, so later calls share its
// transition groups and listeners.
UIPnl* UIPnlComp::get_pnl()
{
    if (m_panel == nullptr)
        m_panel = ScriptNew<UIPnlTransform>(Component::get_transform());
    return m_panel;
}

void UIUtils::DrawGizmoBounds(RevazErevav::Transform* t, UIRect* r, RevazErevav::Color c)
{
    using RevazErevav::Gizmos;
    using RevazErevav::Vector3;
    if (r == nullptr)
        return;
    Gizmos::set_color(c);
    const Vector3 p = t->get_position();
    // Half extents run along the transform's own axes, so the outline turns with it. At the
    // origin, unrotated, width 4 and height 2 give topLeft (-2, 1, 0) and bottomRight (2, -1, 0).
    const Vector3 right = t->get_right() * (r->get_width() * 0.5f);
    const Vector3 up = t->get_up() * (r->get_height() * 0.5f);
    const Vector3 topLeft = p - right + up;
    const Vector3 bottomLeft = p - right - up;
    const Vector3 topRight = p + right + up;
    const Vector3 bottomRight = p + right - up;
    Gizmos::DrawLine(topLeft, topRight);
    Gizmos::DrawLine(bottomLeft, bottomRight);
    Gizmos::DrawLine(topLeft, bottomLeft);
    Gizmos::DrawLine(topRight, bottomRight);
}

void UIUtils::DrawColliderBounds(RevazErevav::Transform* t, RevazErevav::Collider* c, RevazErevav::Color color)
{
    using RevazErevav::Gizmos;
    using RevazErevav::Matrix4x4;
    Gizmos::set_color(color);
    if (auto* box = ScriptViewAs<RevazErevav::BoxCollider>(c))
    {
        // A box's center and size are local, so the matrix carries position, rotation and scale
        // into the drawing.
        Gizmos::set_matrix(Matrix4x4::TRS(t->get_position(), t->get_rotation(), t->get_lossyScale()));
        Gizmos::DrawWireCube(box->get_center(), box->get_size());
        return;
    }
    // Collider bounds are already in world space; a matrix left from earlier drawing would shift
    // them.
    Gizmos::set_matrix(Matrix4x4::get_identity());
    const RevazErevav::Bounds bounds = c->get_bounds();
    Gizmos::DrawWireCube(bounds.get_center(), bounds.get_size());
}
}

SCRIPT_MEMBERS(Corvane::UI::PanelTransition)
{
    SCRIPT_FIELD(name);
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(MatchesName);
    SCRIPT_METHOD(get_IN);
    SCRIPT_METHOD(get_IN_BACK);
    SCRIPT_METHOD(get_OUT);
    SCRIPT_METHOD(get_OUT_BACK);
}

SCRIPT_MEMBERS(Corvane::UI::PanelTransitionEqualityComparer)
{
    SCRIPT_STATIC_FIELD(INSTANCE).ReadOnly();
}

SCRIPT_MEMBERS(Corvane::UI::UIPnl) {}
SCRIPT_MEMBERS(Corvane::UI::UIPnlMgr) {}

SCRIPT_MEMBERS(Corvane::UI::UIPnlTransform)
{
    builder.Interface<Corvane::UI::UIPnl>();
    SCRIPT_FIELD(m_transitionsByName).Private();
    SCRIPT_FIELD(transform);
}

SCRIPT_MEMBERS(CvUIPnl)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UIPnl>();
}

SCRIPT_MEMBERS(CvUIPnlMgr)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UIPnlMgr>();
}

SCRIPT_MEMBERS(Corvane::UI::UIPnlComp)
{
    // Not saved with the component; get_pnl makes it anew when it is null.
    SCRIPT_FIELD(m_panel).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::UI::UIUtils)
{
}
