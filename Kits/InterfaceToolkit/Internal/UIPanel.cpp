/*
 * Runs the per-frame drawing pass for the panels in the shared sorted list and keeps each panel's
 * widgets grouped into draw calls. The first panel to get its late update in a frame does the work
 * for all of them: it starts waiting components, updates panels one by one, then numbers render
 * queues. Changes made between passes mostly just set flags (a rebuild, a dirty batch, a resize, a
 * reset frame stamp), and the next pass acts on them. Widgets and draw calls are both kept in
 * drawing order, and the batching code depends on that order.
 */
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"

#include <cstdint>
#include <string>
#include <utility>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

using RevazErevav::Camera;
using RevazErevav::Material;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Shader;
using RevazErevav::Texture;
using RevazErevav::Transform;

namespace
{
// Asks the engine's own conversion to bool instead of comparing with nullptr, so an object that
// has been destroyed but is still pointed to counts as missing.
bool PanelLive(const Object* obj)
{
    return Object::op_Implicit(const_cast<Object*>(obj));
}

bool PanelSame(Object* a, Object* b)
{
    return Object::op_Equality(a, b);
}

// Searches the class's methods one by one and returns the first with this name, or null when there
// is none. With overloads it would give whichever is listed first, so it suits names that occur
// once.
const ScriptMethod* PanelMethod(ScriptClass* klass, const char* name)
{
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

// Sorts in place by CompareFunc. The delegate is made on the first call and reused by later ones.
void SortPanels(BetterList<UIPanel*>* panels)
{
    // Kept in static data, which the collector scans.
    static auto* const s_Compare = ScriptDelegateCreate<BetterList<UIPanel*>::CompareFunc>(
        nullptr, PanelMethod(ScriptClassOf<UIPanel>(), "CompareFunc"));
    panels->Sort(s_Compare);
}
}

// A new panel does not join the shared list here but in OnInit, so constructing one leaves the
// other panels' order and drawing alone.
UIPanel::UIPanel()
    : onGeometryUpdated(nullptr), showInPanelTool(true), generateNormals(false), widgetsAreStatic(false),
      cullWhileDragging(true), alwaysOnScreen(false), anchorOffset(false), softBorderPadding(true),
      renderQueue(RenderQueue::Automatic), startingRenderQueue(3000), widgets(ScriptNew<BetterList<UIWidget*>>()),
      drawCalls(ScriptNew<BetterList<UIDrawCall*>>()), worldToLocal(Matrix4x4::get_identity()),
      drawCallClipRange(0.0f, 0.0f, 1.0f, 1.0f), onClipMove(nullptr), mAlpha(1.0f),
      mClipping(UIDrawCall::Clipping::None), mClipRange(0.0f, 0.0f, 300.0f, 200.0f), mClipSoftness(4.0f, 4.0f),
      mDepth(0), mSortingOrder(0), mRebuild(false), mResized(false), mClipOffset(0.0f, 0.0f), mCullTime(0.0f),
      mUpdateTime(0.0f), mMatrixFrame(-1), mAlphaFrameID(0), mLayer(-1), mMin(0.0f, 0.0f), mMax(0.0f, 0.0f),
      mHalfVaderOffset(false), mUpdateScroll(false), mOnRender(nullptr), mForced(false)
{
}

// Creates the list on first use and never returns null. Methods that touch `list` directly call
// this first in the same body.
BetterList<UIPanel*>* UIPanel::get_list()
{
    if (list == nullptr)
        list = ScriptNew<BetterList<UIPanel*>>();
    return list;
}

// Looks for the highest depth and goes one above it, so gaps are not filled: depths -5 and 3 give
// 4. With no panels listed the answer is 0.
int32_t UIPanel::get_nextUnusedDepth()
{
    BetterList<UIPanel*>* panels = get_list();
    if (panels->size == 0)
        return 0;
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
    // Starting this low lets negative depths count: -5 and -2 give -1.
    int32_t highest = -2147483647 - 1;
    for (int32_t i = 0; i < panels->size; ++i)
        highest = Mathf::Max(highest, (*panels->buffer)[i]->get_depth());
    // Nothing lies above the highest depth there is: one more would wrap round to the lowest and
    // put the new panel under all others.
    return highest == INT32_MAX ? highest : highest + 1;
}

// The new depth is stored before sorting, since the comparison reads mDepth. Without the sort the
// frame pass would go on numbering render queues in the old order.
void UIPanel::set_depth(int32_t value)
{
    if (mDepth != value)
    {
        mDepth = value;
        SortPanels(get_list());
    }
}

void UIPanel::set_alpha(float value)
{
    // Clamped before the comparison, so setting 1.5 on a panel already at 1 changes nothing and
    // dirties nothing.
    const float a = Mathf::Clamp01(value);
    if (mAlpha != a)
    {
        mAlphaFrameID = -1;
        // Makes UpdateWidgets work out visibility again even for widgets that have not moved;
        // otherwise a panel faded to 0 or back would keep its widgets' old visibility.
        mResized = true;
        mAlpha = a;
        SetDirty();
    }
}

// Pushes the new order to the existing draw calls at once instead of waiting for the next late
// update.
void UIPanel::set_sortingOrder(int32_t value)
{
    if (mSortingOrder != value)
    {
        mSortingOrder = value;
        UpdateDrawCalls();
    }
}

// Judged by the anchor camera alone: with no camera, or a perspective one, the answer is false,
// and UpdateDrawCalls then uses the plain world position without the draw call offset.
bool UIPanel::get_usedForUI()
{
    Camera* cam = get_anchorCamera();
    return PanelLive(cam) && cam->get_orthographic();
}

UIPanel::Vector3 UIPanel::get_drawCallOffset()
{
    Camera* cam = get_anchorCamera();
    if (mHalfVaderOffset && PanelLive(cam) && cam->get_orthographic())
    {
        // For a window height of 720 and an orthographic size of 1, m is 1/720, about 0.00139, and
        // the batches shift by that much left and up.
        const float m = (1.0f / GetWindowSize().y) / cam->get_orthographicSize();
        return Vector3(-m, m, 0.0f);
    }
    return Vector3::get_zero();
}

// Lower depth sorts first. Equal depths are settled by instance ID, so two panels at depth 3 keep
// the same order from one sort to the next. A missing panel, or a panel compared with itself,
// gives 0.
int32_t UIPanel::CompareFunc(UIPanel* a, UIPanel* b)
{
    if (a == b || !PanelLive(a) || !PanelLive(b))
        return 0;
    if (a->mDepth < b->mDepth)
        return -1;
    if (a->mDepth > b->mDepth)
        return 1;
    return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
}

// Asks for a refill of the existing batches, not a rebuild: the widgets stay in the draw calls
// they have, and the next UpdateSelf writes them again.
void UIPanel::SetDirty()
{
    for (int32_t i = 0; i < drawCalls->size; ++i)
        (*drawCalls->buffer)[i]->isDirty = true;
    Invalidate(true);
}

void UIPanel::Invalidate(bool includeChildren)
{
    // No frame has the number -1, so the next CalculateFinalAlpha works the value out afresh
    // instead of returning the cached one.
    mAlphaFrameID = -1;
    UIRect::Invalidate(includeChildren);
}

// Multiplies the alphas up the chain of parents: 0.5 under a parent whose final alpha is 0.5 gives
// 0.25. The result is kept for the frame, so many widgets asking in one pass cost one walk up; a
// change within the frame is seen only once the stamp is reset.
float UIPanel::CalculateFinalAlpha(int32_t frameID)
{
    if (mAlphaFrameID != frameID)
    {
        mAlphaFrameID = frameID;
        UIRect* pt = get_parent();
        finalAlpha = PanelLive(pt) ? pt->CalculateFinalAlpha(frameID) * mAlpha : mAlpha;
    }
    return finalAlpha;
}

// Redraws without waiting for the next frame. Resetting the shared frame stamp lets LateUpdate run
// again in the same frame, and calling it on the first listed panel runs the pass for all panels,
// though the rebuild flag is set on this one alone.
void UIPanel::Refresh()
{
    mRebuild = true;
    mUpdateFrame = -1;
    if (get_list()->size > 0)
        (*list->buffer)[0]->LateUpdate();
}

void UIPanel::WaitForStart(RevazErevav::ScriptBehaviour* component)
{
    if (mWaitingStart == nullptr)
        mWaitingStart = ScriptNew<BetterList<RevazErevav::ScriptBehaviour*>>();
    mWaitingStart->Add(component);
}

void UIPanel::StopWaitingForStart(RevazErevav::ScriptBehaviour* component)
{
    if (mWaitingStart != nullptr)
        mWaitingStart->Remove(component);
}

void UIPanel::StartWaiting()
{
    // A start may switch more on: those wait in the emptied list and are started in turn.
    while (mWaitingStart != nullptr && mWaitingStart->size > 0)
    {
        if (mStarting == nullptr)
            mStarting = ScriptNew<BetterList<RevazErevav::ScriptBehaviour*>>();
        // Swapped before the walk, so a component added by a start goes into the other list and
        // not into the one being read. The two lists trade places each round and are reused.
        std::swap(mWaitingStart, mStarting);
        for (int32_t i = 0; i < mStarting->size; ++i)
        {
            RevazErevav::ScriptBehaviour* component = (*mStarting->buffer)[i];
            // A component destroyed while it waited is passed over.
            if (!PanelLive(component))
                continue;
            if (UIRect* rect = ScriptViewAs<UIRect>(component))
                rect->StartBeforeDrawing();
            else if (UILocalize* localize = ScriptViewAs<UILocalize>(component))
                localize->StartBeforeDrawing();
        }
        mStarting->Clear();
    }
}

// Inserts the widget at its sorted place, so the list needs no full sort, and then looks for a
// batch that can take it.
void UIPanel::AddWidget(UIWidget* w)
{
    mUpdateScroll = true;
    if (widgets->size == 0)
        widgets->Add(w);
    else if (UIWidget::PanelCompareFunc(w, (*widgets->buffer)[0]) == -1)
        widgets->Insert(0, w);
    else
    {
        // Walks back from the end to the last widget that w does not sort before, and inserts
        // after it; equals therefore go behind those already there. With A, C, E in the list, D
        // passes E, stops at C (index 1) and goes in at 2. The branch above has ruled out a place
        // before the first widget, so the walk always finds one.
        for (int32_t i = widgets->size; i > 0;)
        {
            if (UIWidget::PanelCompareFunc(w, (*widgets->buffer)[--i]) == -1)
                continue;
            widgets->Insert(i + 1, w);
            break;
        }
    }
    FindDrawCall(w);
}

void UIPanel::RemoveWidget(UIWidget* w)
{
    if (widgets->Remove(w) && PanelLive(w->drawCall.Get()))
    {
        UIDrawCall* dc = w->drawCall.Get();
        const int32_t depth = w->get_depth();
        // A widget at either end of the batch's depth range may have been what set that range, so
        // the batches are built anew. With a range of 2 to 6, removing depth 4 only refills the
        // batch, while removing depth 6 rebuilds, even if another widget also lies at 6.
        if (depth == dc->depthStart || depth == dc->depthEnd)
            mRebuild = true;
        dc->isDirty = true;
        w->drawCall = nullptr;
    }
}

void UIPanel::SortWidgets()
{
    static auto* const s_Compare = ScriptDelegateCreate<BetterList<UIWidget*>::CompareFunc>(
        nullptr, PanelMethod(ScriptClassOf<UIWidget>(), "PanelCompareFunc"));
    widgets->Sort(s_Compare);
}

// Tries to put a widget into an existing batch without a rebuild. A batch may take depths from
// just after its predecessor's end to just before its successor's start: between one ending at 4
// and one starting at 12, it takes 5 to 11. Null means either that the widget is hidden or that a
// rebuild has been requested.
UIDrawCall* UIPanel::FindDrawCall(UIWidget* w)
{
    Material* mat = w->get_material();
    Texture* tex = w->get_mainTexture();
    Shader* shader = w->get_shader();
    const int32_t depth = w->get_depth();

    // The ranges are reckoned wide: next to a batch at the lowest (or highest) depth, one less (or
    // more) would wrap round and open the neighbour's range to every depth.
    for (int32_t i = 0; i < drawCalls->size; ++i)
    {
        UIDrawCall* dc = (*drawCalls->buffer)[i];
        const int64_t dcStart = i == 0 ? INT32_MIN : int64_t{(*drawCalls->buffer)[i - 1]->depthEnd} + 1;
        const int64_t dcEnd = i + 1 == drawCalls->size ? INT32_MAX : int64_t{(*drawCalls->buffer)[i + 1]->depthStart} - 1;
        if (dcStart > depth || dcEnd < depth)
            continue;
        if (PanelSame(dc->get_baseMaterial(), mat) && PanelSame(dc->get_mainTexture(), tex) && PanelSame(dc->get_shader(), shader))
        {
            // A hidden widget needs no batch, so a matching one is left untouched and no rebuild
            // is asked for.
            if (w->get_isVisible())
            {
                w->drawCall = dc;
                if (w->get_hasVertices())
                    dc->isDirty = true;
                return dc;
            }
            return nullptr;
        }
        // The depth belongs to a batch with another material, texture or shader. Fitting the
        // widget in could mean splitting that batch, which is left to the full rebuild.
        mRebuild = true;
        return nullptr;
    }
    // Reached when there are no batches, or when neighbours share the depth: with ranges 0 to 5
    // and 5 to 8, the first takes depths up to 4 and the second from 6, so depth 5 fits neither.
    mRebuild = true;
    return nullptr;
}

// Appends one widget's mesh to the batch. Normals and tangents are passed together or not at all,
// as UIGeometry raises an error for normals without tangents. The widget's render callback is
// gathered in mOnRender until the batch is finished.
void UIPanel::WriteWidget(UIWidget* w, UIDrawCall* dc)
{
    if (generateNormals)
        w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, dc->norms, dc->tans);
    else
        w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, nullptr, nullptr);
    if (w->get_onRender() != nullptr)
        mOnRender = ScriptDelegateCombine(mOnRender, w->get_onRender());
}

// Finishes a batch and resets the caller's variables through the references, so the next widget
// opens a new one. mOnRender is handed over and cleared; otherwise the next batch would also run
// this one's callbacks.
void UIPanel::CloseDrawCall(UIDrawCall*& dc, int32_t& count)
{
    drawCalls->Add(dc);
    dc->UpdateGeometry(count);
    dc->onRender = mOnRender;
    mOnRender = nullptr;
    count = 0;
    dc = nullptr;
}

// Destroys the old batches and walks the widgets in order, starting a new batch whenever material,
// texture or shader changes. Widgets using materials A, A, B, A give three batches, because moving
// the last one into the first batch would draw it before B.
void UIPanel::FillAllDrawCalls()
{
    for (int32_t i = 0; i < drawCalls->size; ++i)
        UIDrawCall::Destroy((*drawCalls->buffer)[i]);
    drawCalls->Clear();

    Material* mat = nullptr;
    Texture* tex = nullptr;
    Shader* sdr = nullptr;
    UIDrawCall* dc = nullptr;
    int32_t count = 0;

    for (int32_t i = 0; i < widgets->size; ++i)
    {
        UIWidget* w = (*widgets->buffer)[i];
        if (!w->get_isVisible() || !w->get_hasVertices())
        {
            // The batch it pointed to was destroyed above, so the reference is dropped along with
            // the skip.
            w->drawCall = nullptr;
            continue;
        }
        Material* mt = w->get_material();
        Texture* tx = w->get_mainTexture();
        Shader* sd = w->get_shader();
        if (!PanelSame(mat, mt) || !PanelSame(tex, tx) || !PanelSame(sdr, sd))
        {
            if (PanelLive(dc) && dc->verts->size != 0)
                CloseDrawCall(dc, count);
            mat = mt;
            tex = tx;
            sdr = sd;
        }
        // With no material, texture or shader there is nothing to draw with, so the widget gets no
        // batch.
        if (!PanelLive(mat) && !PanelLive(tex) && !PanelLive(sdr))
            continue;
        if (dc == nullptr)
        {
            dc = UIDrawCall::Create(this, mat, tex, sdr);
            dc->depthStart = w->get_depth();
            dc->depthEnd = dc->depthStart;
            dc->panel = this;
        }
        else
        {
            const int32_t depth = w->get_depth();
            // FindDrawCall and RemoveWidget rely on this range covering the depths of the batch's
            // widgets.
            if (depth < dc->depthStart)
                dc->depthStart = depth;
            if (depth > dc->depthEnd)
                dc->depthEnd = depth;
        }
        w->drawCall = dc;
        ++count;
        WriteWidget(w, dc);
    }
    // The loop closes a batch only when a different widget follows, so the last one is closed
    // here.
    if (PanelLive(dc) && dc->verts->size != 0)
        CloseDrawCall(dc, count);
}

// Writes again the widgets already assigned to this batch, leaving its place in the list and its
// depth range alone. False means that the batch is missing or ended up with no vertices, and
// UpdateSelf then destroys it.
bool UIPanel::FillDrawCall(UIDrawCall* dc)
{
    if (!PanelLive(dc))
        return false;
    // Cleared before the widgets are written, so a mark set during the writing survives to the
    // next update.
    dc->isDirty = false;
    int32_t count = 0;
    for (int32_t i = 0; i < widgets->size;)
    {
        UIWidget* w = (*widgets->buffer)[i];
        if (!PanelLive(w))
        {
            // The next widget moves into this slot, so the index must not advance.
            widgets->RemoveAt(i);
            continue;
        }
        if (w->drawCall.Get() == dc)
        {
            if (w->get_isVisible() && w->get_hasVertices())
            {
                ++count;
                WriteWidget(w, dc);
            }
            else
                w->drawCall = nullptr;
        }
        ++i;
    }
    if (dc->verts->size != 0)
    {
        dc->UpdateGeometry(count);
        dc->onRender = mOnRender;
        mOnRender = nullptr;
        return true;
    }
    return false;
}

// Scales the screen size by the root's factor for the current height: a factor of 0.5 turns 2560
// by 1440 into 1280 by 720. Without a root, the screen size is returned as it is.
UIPanel::Vector2 UIPanel::GetWindowSize()
{
    Vector2 size = RIRITools::get_screenSize();
    UIRoot* rt = get_root();
    if (PanelLive(rt))
        size = size * rt->GetVaderSizeAdjustment(Mathf::RoundToInt(size.y));
    return size;
}

UIPanel* UIPanel::Find(Transform* trans)
{
    return Find(trans, false, -1);
}

UIPanel* UIPanel::Find(Transform* trans, bool createIfMissing)
{
    return Find(trans, createIfMissing, -1);
}

// Without createIfMissing the result may be null. The shorter overloads come here with creation
// off and layer -1 unless told otherwise.
UIPanel* UIPanel::Find(Transform* trans, bool createIfMissing, int32_t layer)
{
    UIPanel* panel = RIRITools::FindInParents<UIPanel>(trans);
    if (!PanelLive(panel) && createIfMissing)
        panel = RIRITools::CreateUI(trans, false, layer);
    return panel;
}

void UIPanel::Awake()
{
    mGo = get_gameObject();
    mTrans = get_transform();
    // Windows players and editors on Direct3D 9 class devices sample vaders half a vader off.
    const int32_t platform = static_cast<int32_t>(RevazErevav::Application::get_platform());
    const bool windows = platform == 2 || platform == 10 || platform == 5 || platform == 7;
    if (windows && RevazErevav::SystemInfo::get_graphicsShaderLevel() < 40)
    {
        ScriptString* version = RevazErevav::SystemInfo::get_graphicsDeviceVersion();
        // Another graphics interface on the same platforms reports a version without this word and
        // gets no offset, as does a missing version string.
        mHalfVaderOffset = version != nullptr &&
                           ScriptRuntime::StringToUTF8(version).find("Direct3D") != std::string::npos;
    }
    else
        mHalfVaderOffset = false;
}

void UIPanel::OnEnable()
{
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    // Records the current layer now, so the first UpdateLayers does not take it for a change and
    // push it onto the children.
    OnStart();
    UIRect::OnEnable();
    // Reset a second time in case the base class's enabling brought the matrix up to date for this
    // frame.
    mMatrixFrame = -1;
}

void UIPanel::OnStart()
{
    mLayer = get_cachedGameObject()->get_layer();
}

void UIPanel::OnInit()
{
    UIRect::OnInit();
    // Must come before the test below, which gives a body only to a panel with no parent panel.
    FindParent();
    if (!PanelLive(get_rigidbody()) && !mParentPanel)
    {
        Camera* cam = get_anchorCamera();
        UICamera* uic = PanelLive(cam) ? cam->GetComponent<UICamera>() : nullptr;
        if (PanelLive(uic) && static_cast<int32_t>(uic->eventType) < 2)
        {
            auto* rb = get_cachedGameObject()->AddComponent<RevazErevav::Rigidbody>();
            // Kinematic and without gravity, so physics does not move the panel.
            rb->set_isKinematic(true);
            rb->set_useGravity(false);
        }
    }
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    // From here on the frame pass includes the panel; the sort puts it in its place by depth.
    get_list()->Add(this);
    SortPanels(list);
}

void UIPanel::OnDisable()
{
    const int32_t count = drawCalls->size;
    for (int32_t i = 0; i < count; ++i)
    {
        UIDrawCall* dc = (*drawCalls->buffer)[i];
        if (PanelLive(dc))
            UIDrawCall::Destroy(dc);
    }
    drawCalls->Clear();
    get_list()->Remove(this);
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    // The last panel to leave releases the shared draw calls and resets the frame stamp, so a
    // panel switched on later in the same frame can still run the pass.
    if (list->size == 0)
    {
        UIDrawCall::ReleaseAll();
        mUpdateFrame = -1;
    }
    UIRect::OnDisable();
}

void UIPanel::ParentHasChanged()
{
    UIRect::ParentHasChanged();
    FindParent();
}

// The search starts at the parent, since starting at this object would find the panel itself. A
// panel at the top of the hierarchy gets null.
void UIPanel::FindParent()
{
    Transform* parent = get_cachedTransform()->get_parent();
    mParentPanel = PanelLive(parent) ? RIRITools::FindInParents<UIPanel>(parent->get_gameObject()) : nullptr;
}

void UIPanel::LateUpdate()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // Each enabled panel receives this message, but the shared stamp lets only the first call in a
    // frame do the work.
    if (mUpdateFrame == frame)
        return;
    mUpdateFrame = frame;
    // Runs before the list is read, as a start may switch on further panels that should draw in
    // this frame.
    StartWaiting();

    // The counts are taken once, so panels that join during the pass wait for the next frame; a
    // panel that leaves (a widget's or panel's callback can switch one off) shortens the list, and
    // the pass stops at its end instead of reading the emptied slots.
    BetterList<UIPanel*>* panels = get_list();
    for (int32_t i = 0, imax = panels->size; i < imax && i < panels->size; ++i)
        (*panels->buffer)[i]->UpdateSelf();

    // Queue numbers are given out in a second pass because they depend on how many batches the
    // first one left. Automatic panels with 2 and 3 batches start at 3000 and 3002, and the next
    // starts at 3005.
    int32_t rq = 3000;
    for (int32_t i = 0, imax = panels->size; i < imax && i < panels->size; ++i)
    {
        UIPanel* p = (*panels->buffer)[i];
        if (p->renderQueue == RenderQueue::Automatic)
        {
            p->startingRenderQueue = rq;
            p->UpdateDrawCalls();
            rq += p->drawCalls->size;
        }
        else if (p->renderQueue == RenderQueue::StartAt)
        {
            p->UpdateDrawCalls();
            // A fixed start pushes later automatic panels above it, never below the number already
            // reached: a start of 3100 with 4 batches moves the next number to 3104.
            if (p->drawCalls->size != 0)
                rq = Mathf::Max(rq, p->startingRenderQueue + p->drawCalls->size);
        }
        else
        {
            p->UpdateDrawCalls();
            // All batches of an explicit panel share one queue number, so just one is reserved.
            if (p->drawCalls->size != 0)
                rq = Mathf::Max(rq, p->startingRenderQueue + 1);
        }
    }
}

// The order matters: the matrix and layer come first, then the widgets, whose update sets the
// rebuild and dirty flags that the batching below reads.
void UIPanel::UpdateSelf()
{
    mUpdateTime = RealTime::get_time();
    UpdateTransformMatrix();
    UpdateLayers();
    UpdateWidgets();

    if (mRebuild)
    {
        // Cleared before the fill, so a rebuild requested during it is kept for the next pass.
        mRebuild = false;
        FillAllDrawCalls();
    }
    else
    {
        for (int32_t i = 0; i < drawCalls->size;)
        {
            UIDrawCall* dc = (*drawCalls->buffer)[i];
            if (dc->isDirty && !FillDrawCall(dc))
            {
                // A batch left without vertices is destroyed and removed here; the next one moves
                // into its slot, so the index stays.
                UIDrawCall::Destroy(dc);
                drawCalls->RemoveAt(i);
                continue;
            }
            ++i;
        }
    }
    if (mUpdateScroll)
    {
        mUpdateScroll = false;
        UIScrollView* sv = GetComponent<UIScrollView>();
        if (RevazErevav::Object::op_Implicit(sv))
            sv->UpdateScrollbars();
    }
}

// Carries a changed layer to the child objects, and separately to the draw calls' own objects, so
// that the batches stay on the panel's layer.
void UIPanel::UpdateLayers()
{
    const int32_t layer = get_cachedGameObject()->get_layer();
    if (mLayer == layer)
        return;
    mLayer = layer;
    RIRITools::SetChildLayer(get_cachedTransform(), mLayer);
    ResetAnchors();
    for (int32_t i = 0; i < drawCalls->size; ++i)
        (*drawCalls->buffer)[i]->get_gameObject()->set_layer(mLayer);
}

void UIPanel::UpdateWidgets()
{
    // With culling switched off for dragging, widgets count as visible until the cull time passes:
    // a cull time of 10.5 still forces at an update time of 10.0. Entering or leaving this state
    // sets mResized, so visibility is worked out again both times.
    const bool forced = !cullWhileDragging && mCullTime > mUpdateTime;
    if (mForced != forced)
    {
        mForced = forced;
        mResized = true;
    }
    const bool clipped = get_hasCumulativeClipping();
    bool changed = false;

    // As with the panels: a widget switched off by a callback during the pass shortens the list.
    for (int32_t i = 0, imax = widgets->size; i < imax && i < widgets->size; ++i)
    {
        UIWidget* w = (*widgets->buffer)[i];
        if (w->panel.Get() != this || !w->get_enabled())
            continue;
        const int32_t frame = RevazErevav::Time::get_frameCount();
        // UpdateTransform stands first because || would skip it whenever mResized is set, and the
        // widget would miss its update.
        if (w->UpdateTransform(frame) || mResized)
        {
            // An alpha of 0.001 or less hides the widget, so a nearly faded one takes no space in
            // a batch.
            const bool vis = forced || w->CalculateCumulativeAlpha(frame) > 0.001f;
            w->UpdateVisibility(vis, forced || ((clipped || w->hideIfOffScreen) ? IsVisible(w) : true));
        }
        if (w->UpdateGeometry(frame))
        {
            changed = true;
            // A pending rebuild fills all batches anyway, so marking or searching for one would be
            // wasted.
            if (!mRebuild)
            {
                if (PanelLive(w->drawCall.Get()))
                    w->drawCall.Get()->isDirty = true;
                else
                    FindDrawCall(w);
            }
        }
    }
    // Called once per pass, however many widgets changed.
    if (changed && onGeometryUpdated != nullptr)
        onGeometryUpdated->Invoke();
    // Cleared after the loop because every widget in it reads the flag.
    mResized = false;
}

void UIPanel::UpdateDrawCalls()
{
    Transform* trans = get_cachedTransform();
    const bool isUI = get_usedForUI();

    if (mClipping != UIDrawCall::Clipping::None)
    {
        drawCallClipRange = get_finalClipRegion();
        // The region holds full sizes and the draw calls take half sizes: 300 by 200 becomes 150
        // by 100.
        drawCallClipRange.z *= 0.5f;
        drawCallClipRange.w *= 0.5f;
    }
    else
        drawCallClipRange = Vector4(0.0f, 0.0f, 0.0f, 0.0f);

    // A zero size means half the screen on that axis, so a screen 1920 wide gives 960. This serves
    // the unclipped case above and also a clip region of zero width or height.
    if (drawCallClipRange.z == 0.0f)
        drawCallClipRange.z = static_cast<float>(RevazErevav::Screen::get_width()) * 0.5f;
    if (drawCallClipRange.w == 0.0f)
        drawCallClipRange.w = static_cast<float>(RevazErevav::Screen::get_height()) * 0.5f;
    if (mHalfVaderOffset)
    {
        drawCallClipRange.x -= 0.5f;
        drawCallClipRange.y += 0.5f;
    }

    Vector3 pos;
    if (isUI)
    {
        Transform* parent = trans->get_parent();
        pos = trans->get_localPosition();
        if (PanelLive(parent))
            pos = parent->TransformPoint(pos);
        pos = pos + get_drawCallOffset();
    }
    else
        pos = trans->get_position();
    const RevazErevav::Quaternion rot = trans->get_rotation();
    const Vector3 scale = trans->get_lossyScale();

    const bool unclipped =
        mClipping == UIDrawCall::Clipping::None || mClipping == UIDrawCall::Clipping::ConstrainButDontClip;
    for (int32_t i = 0; i < drawCalls->size; ++i)
    {
        UIDrawCall* dc = (*drawCalls->buffer)[i];
        Transform* t = dc->get_cachedTransform();
        t->set_position(pos);
        t->set_rotation(rot);
        t->set_localScale(scale);
        // With a start of 3100, three batches get 3100, 3101 and 3102, but all get 3100 when the
        // queue is explicit.
        dc->set_renderQueue(renderQueue == RenderQueue::Explicit ? startingRenderQueue : startingRenderQueue + i);
        // Honoured only while the panel itself does not clip; otherwise the flag is held off.
        dc->alwaysOnScreen = alwaysOnScreen && unclipped;
        dc->set_sortingOrder(mSortingOrder);
        dc->clipTexture = mClipTexture;
    }
}

SCRIPT_DELEGATE_MEMBERS(UIPanelOnGeometryUpdated);
SCRIPT_DELEGATE_MEMBERS(UIPanelOnClippingMoved);

SCRIPT_ENUM_MEMBERS(UIPanel::RenderQueue)
{
    SCRIPT_ENUM_MEMBER(Automatic);
    SCRIPT_ENUM_MEMBER(StartAt);
    SCRIPT_ENUM_MEMBER(Explicit);
}

SCRIPT_MEMBERS(UIPanel)
{
    SCRIPT_FIELD(onGeometryUpdated).NotSerialized();
    SCRIPT_FIELD(showInPanelTool);
    SCRIPT_FIELD(generateNormals);
    SCRIPT_FIELD(widgetsAreStatic);
    SCRIPT_FIELD(cullWhileDragging);
    SCRIPT_FIELD(alwaysOnScreen);
    SCRIPT_FIELD(anchorOffset);
    SCRIPT_FIELD(softBorderPadding);
    SCRIPT_FIELD(renderQueue);
    SCRIPT_FIELD(startingRenderQueue);
    SCRIPT_FIELD(widgets).NotSerialized();
    SCRIPT_FIELD(drawCalls).NotSerialized();
    SCRIPT_FIELD(worldToLocal).NotSerialized();
    SCRIPT_FIELD(drawCallClipRange).NotSerialized();
    SCRIPT_FIELD(onClipMove).NotSerialized();
    // Private settings like this one are saved with the scene but kept out of the inspector;
    // working state is marked as not serialized.
    SCRIPT_FIELD(mClipTexture).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mAlpha).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mClipping).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mClipRange).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mClipSoftness).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mDepth).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSortingOrder).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mRebuild).Private().NotSerialized();
    SCRIPT_FIELD(mResized).Private().NotSerialized();
    SCRIPT_FIELD(mClipOffset).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mCullTime).Private().NotSerialized();
    SCRIPT_FIELD(mUpdateTime).Private().NotSerialized();
    SCRIPT_FIELD(mMatrixFrame).Private().NotSerialized();
    SCRIPT_FIELD(mAlphaFrameID).Private().NotSerialized();
    SCRIPT_FIELD(mLayer).Private().NotSerialized();
    SCRIPT_FIELD(mMin).Private().NotSerialized();
    SCRIPT_FIELD(mMax).Private().NotSerialized();
    SCRIPT_FIELD(mHalfVaderOffset).Private().NotSerialized();
    SCRIPT_FIELD(mUpdateScroll).Private().NotSerialized();
    SCRIPT_FIELD(mParentPanel).Private().NotSerialized();
    SCRIPT_FIELD(mOnRender).Private().NotSerialized();
    SCRIPT_FIELD(mForced).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_STATIC_FIELD(mUpdateFrame).Private();
    SCRIPT_STATIC_FIELD(mCorners).Private();
    SCRIPT_STATIC_FIELD(mWaitingStart).Private();
    SCRIPT_STATIC_FIELD(mStarting).Private();
    SCRIPT_METHOD(get_list);
    SCRIPT_METHOD(get_nextUnusedDepth);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_canBeAnchored).Virtual();
    SCRIPT_METHOD(get_alpha).Virtual();
    SCRIPT_METHOD(set_alpha).Virtual();
    SCRIPT_METHOD(get_sortingOrder);
    SCRIPT_METHOD(set_sortingOrder);
    SCRIPT_METHOD(get_halfVaderOffset);
    SCRIPT_METHOD(get_usedForUI);
    SCRIPT_METHOD(get_drawCallOffset);
    SCRIPT_METHOD(get_clipping);
    SCRIPT_METHOD(set_clipping);
    SCRIPT_METHOD(get_clipCount);
    SCRIPT_METHOD(get_hasClipping);
    SCRIPT_METHOD(get_hasCumulativeClipping);
    SCRIPT_METHOD(get_clipsChildren);
    SCRIPT_METHOD(get_parentPanel);
    SCRIPT_METHOD(get_clipOffset);
    SCRIPT_METHOD(set_clipOffset);
    SCRIPT_METHOD(get_clipTexture);
    SCRIPT_METHOD(set_clipTexture);
    SCRIPT_METHOD(get_baseClipRegion);
    SCRIPT_METHOD(set_baseClipRegion);
    SCRIPT_METHOD(get_clipRange);
    SCRIPT_METHOD(set_clipRange);
    SCRIPT_METHOD(get_finalClipRegion);
    SCRIPT_METHOD(get_clipSoftness);
    SCRIPT_METHOD(set_clipSoftness);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(GetViewSize);
    SCRIPT_METHOD(get_localCorners).Virtual();
    SCRIPT_METHOD(get_worldCorners).Virtual();
    SCRIPT_METHOD(GetSides).Virtual();
    // Overloaded methods are registered through a cast that picks one signature, since the bare
    // name would be ambiguous.
    builder.Method<static_cast<bool (UIPanel::*)(Vector3, Vector3, Vector3, Vector3)>(&UIPanel::IsVisible)>(
        "IsVisible");
    builder.Method<static_cast<bool (UIPanel::*)(Vector3)>(&UIPanel::IsVisible)>("IsVisible");
    builder.Method<static_cast<bool (UIPanel::*)(UIWidget*)>(&UIPanel::IsVisible)>("IsVisible");
    SCRIPT_METHOD(Affects);
    SCRIPT_METHOD(CalculateConstrainOffset).Virtual();
    builder.Method<static_cast<bool (UIPanel::*)(RevazErevav::Transform*, RevazErevav::Bounds&, bool)>(
        &UIPanel::ConstrainTargetToBounds)>("ConstrainTargetToBounds");
    builder.Method<static_cast<bool (UIPanel::*)(RevazErevav::Transform*, bool)>(&UIPanel::ConstrainTargetToBounds)>(
        "ConstrainTargetToBounds");
    SCRIPT_METHOD(SetRect).Virtual();
    // SortPanels finds this method by name, so the entry and the string there have to stay the
    // same.
    SCRIPT_METHOD(CompareFunc);
    SCRIPT_METHOD(SetDirty);
    SCRIPT_METHOD(Invalidate).Virtual();
    SCRIPT_METHOD(CalculateFinalAlpha).Virtual();
    SCRIPT_METHOD(RebuildAllDrawCalls);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(AddWidget);
    SCRIPT_METHOD(RemoveWidget);
    SCRIPT_METHOD(SortWidgets);
    SCRIPT_METHOD(FindDrawCall);
    SCRIPT_METHOD(FillAllDrawCalls);
    SCRIPT_METHOD(FillDrawCall);
    SCRIPT_METHOD(GetWindowSize);
    builder.Method<static_cast<UIPanel* (*)(Transform*)>(&UIPanel::Find)>("Find");
    builder.Method<static_cast<UIPanel* (*)(Transform*, bool)>(&UIPanel::Find)>("Find");
    builder.Method<static_cast<UIPanel* (*)(Transform*, bool, int32_t)>(&UIPanel::Find)>("Find");
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(ParentHasChanged).Virtual();
    SCRIPT_METHOD(OnStart).Virtual();
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnAnchor).Virtual();
}
