/*
 * Runs the credits roll as two coroutines that share the presenter's fields. Play swaps the music,
 * puts the text back at the bottom and starts SequenceStep, which fades in and scrolls. Ok or
 * Cancel there, or Stop from outside, leads to EndStep, which asks for the earlier music, fades
 * out and calls back. Both steps read the fade's progress from m_creditsLabel. Start must have
 * filled m_creditLines before Scroll can make a line, and the visible flag itself is kept by the
 * title presenter.
 */
#include "Game/FrontEnd/CreditsPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/FrontEnd/TitleScenePresenter.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
CreditsPresenter& CreditsOf(FrameworkRoutine& routine)
{
    // Both routines are made with the presenter as self, so the cast holds for either step.
    return *static_cast<CreditsPresenter*>(routine.self);
}

// A time that is not finite fades at once too: NaN would leave the labels' alpha NaN, infinity
// would never fade in.
float FadeSeconds(CreditsPresenter& self)
{
    // Zero and negative times take the tiny value too, which keeps the callers' division finite: a
    // 0.016 s frame then gives a step of 1600, and the clamped alpha reaches its end at once. The
    // field itself is overwritten.
    if (!(self.m_fadeTime > 0.0f) || !std::isfinite(self.m_fadeTime))
        self.m_fadeTime = 0.00001f;
    return self.m_fadeTime;
}

float LabelAlpha(CreditsPresenter& self)
{
    // This label's alpha is the fade's only record of progress; there is no timer. The label must
    // therefore be set, although SetAlpha tolerates a null one.
    return Framework::Required(self.m_creditsLabel)->get_alpha();
}

bool OkOrCancelDown()
{
    return ButtonInput::GetButtonDown(ButtonCode::Ok) || ButtonInput::GetButtonDown(ButtonCode::Cancel);
}

// The fade in and the roll until Ok or Cancel; then the ending. The fade starts on the frame the
// menu closes: a pause before it would leave the screen blank between the menu and the roll. A
// press during the fade in (not the one that opened the roll, in its first frame) is kept and ends
// the roll once it has faded in, so a player who skips the credits early is not ignored.
bool SequenceStep(FrameworkRoutine& routine)
{
    CreditsPresenter& self = CreditsOf(routine);
    switch (routine.state)
    {
    // Clears what the previous run left, so that a second roll hides the menu and calls back
    // again.
    case 0:
        self.set_isVisible(true);
        self.m_rollStartFrame = SE::Time::get_frameCount();
        self.m_endAfterFadeIn = false;
        self.m_menuHidden = false;
        self.m_calledBack = false;
        [[fallthrough]];
    case 1:
        if (LabelAlpha(self) < 1.0f)
        {
            if (SE::Time::get_frameCount() != self.m_rollStartFrame && OkOrCancelDown())
                self.m_endAfterFadeIn = true;
            self.HideReplacedMenu();
            // Scroll comes before SetAlpha, so a line made in this frame gets the same alpha as
            // the others. With a fade time of 0.5 s, a frame of 0.05 s adds 0.1.
            self.Scroll();
            self.SetAlpha(std::clamp(LabelAlpha(self) + SE::Time::get_deltaTime() / FadeSeconds(self), 0.0f, 1.0f));
            return routine.Yield(1, ScriptNew<SE::WaitForEndOfFrame>());
        }
        [[fallthrough]];
    case 2:
        // The start frame is tested here as well, because a very short fade can reach full alpha
        // before the frame count has moved on.
        if (!self.m_endAfterFadeIn && (SE::Time::get_frameCount() == self.m_rollStartFrame || !OkOrCancelDown()))
        {
            self.HideReplacedMenu();
            self.Scroll();
            return routine.Yield(2, ScriptNew<SE::WaitForEndOfFrame>());
        }
        self.m_endAfterFadeIn = false;
        // The ending is a routine of its own, which Stop starts too; returning false finishes this
        // one.
        self.StartCoroutine(self.EndSequence());
        return false;
    default:
        return false;
    }
}

// The back sound and the earlier music, the fade out, then the flag off; the callback comes a frame
// before the fade ends, so the menu comes back as the roll fades away rather than after a blank frame.
bool EndStep(FrameworkRoutine& routine)
{
    CreditsPresenter& self = CreditsOf(routine);
    switch (routine.state)
    {
    case 0:
        // With nothing on screen there is nothing to end: no sound, no music change and no
        // callback.
        if (!self.get_isVisible())
            return false;
        self.m_ending = true;
        Corvane::Audio::AudioManager::PlayOneShot(self.m_menuBackSfx);
        if (ServiceLocator::get_isEnabled())
            if (auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>())
                music->PlayMusic(self.m_oldMusic, true, true);
        [[fallthrough]];
    case 1:
        // The fade goes down from whatever alpha the fade in had reached, so a Stop at 0.4 needs
        // only 0.4 of the fade time.
        if (LabelAlpha(self) > 0.0f)
        {
            const float step = SE::Time::get_deltaTime() / FadeSeconds(self);
            self.HideReplacedMenu();
            self.Scroll();
            self.SetAlpha(std::clamp(LabelAlpha(self) - step, 0.0f, 1.0f));
            if (LabelAlpha(self) > 0.0f)
            {
                // What is left will be gone in a step of this size, so this is the last visible
                // frame. With a step of 0.25 the alpha goes 1, 0.75, 0.5, 0.25, and the call comes
                // at 0.25.
                if (LabelAlpha(self) <= step)
                    self.CallBack();
                return routine.Yield(1, ScriptNew<SE::WaitForEndOfFrame>());
            }
        }
        [[fallthrough]];
    case 2:
        self.set_isVisible(false);
        self.m_ending = false;
        // Does nothing if the fade has already called back; it matters when the alpha drops to 0
        // without stopping at a last faint frame.
        self.CallBack();
        return false;
    default:
        return false;
    }
}

float Bottom(UILabel* label)
{
    return (*label->get_worldCorners())[0].y;
}
}

ScriptArrayOf<ScriptString*>* CreditsPresenter::SplitLines(ScriptString* text)
{
    const std::string all = Framework::Utf8(text);
    std::vector<std::string> lines;
    size_t start = 0;
    // The index runs one past the end so that the text after the last break is added too.
    // "A\r\nB\n" gives "A", "B" and an empty line, and an empty text gives one empty line. A "\r"
    // without "\n" stays in its line.
    for (size_t i = 0; i <= all.size(); ++i)
    {
        if (i == all.size())
            lines.push_back(all.substr(start));
        else if (all[i] == '\n')
        {
            lines.push_back(all.substr(start, i - start));
            start = i + 1;
        }
        else if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
        {
            lines.push_back(all.substr(start, i - start));
            start = i + 2;
            // Skips the "\n" of the pair, which would otherwise count as a second break.
            ++i;
        }
    }
    auto* result = ScriptNewArray<ScriptString*>(static_cast<int32_t>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = Framework::Text(lines[i]);
    return result;
}

bool CreditsPresenter::get_isVisible()
{
    return Framework::Required(m_scenePresenter)->get_creditsVisible();
}

void CreditsPresenter::set_isVisible(bool value)
{
    Framework::Required(m_scenePresenter)->set_creditsVisible(value);
}

void CreditsPresenter::Start()
{
    // Only the first presenter to start reads its text asset; later ones take the shared lines,
    // whatever their own source holds.
    if (s_creditsText == nullptr)
        s_creditsText = SplitLines(Framework::Required(m_creditsSource)->get_text());
    m_creditLines = s_creditsText;
    // SequenceStep fades in from the current alpha, so the labels must start at 0.
    SetAlpha(0.0f);
    ResetCreditTextToBottom();
}

void CreditsPresenter::Play(CvCallback* finishedCallback)
{
    if (ServiceLocator::get_isEnabled())
        if (auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>())
        {
            // Read before the credits music starts, or EndStep would bring back the credits' own
            // track.
            m_oldMusic = music->GetCurrentMusic();
            music->PlayMusic(m_creditsMusic, true, true);
        }
    ResetCreditTextToBottom();
    callback = finishedCallback;
    StartCoroutine(CreditsSequence());
}

void CreditsPresenter::Stop()
{
    // Stopped first, so that a running fade in cannot raise the alpha against the fade out or
    // start a second ending.
    StopAllCoroutines();
    StartCoroutine(EndSequence());
}

ScriptObject* CreditsPresenter::CreditsSequence()
{
    return FrameworkRoutine::Make(&SequenceStep, this);
}

ScriptObject* CreditsPresenter::EndSequence()
{
    return FrameworkRoutine::Make(&EndStep, this);
}

void CreditsPresenter::HideReplacedMenu()
{
    if (m_menuHidden || SE::Time::get_frameCount() == m_rollStartFrame)
        return;
    m_menuHidden = true;
    TitleScenePresenter* title = Framework::Required(m_scenePresenter);
    title->set_optionsVisible(false);
    if (title->get_startScreenVisible())
        title->set_startScreenVisible(false);
}

void CreditsPresenter::CallBack()
{
    if (m_calledBack)
        return;
    // Set before the call, so a callback that leads back here is not called twice.
    m_calledBack = true;
    // Keeps HideReplacedMenu from hiding the menu again during the rest of the fade.
    m_menuHidden = true;
    if (callback != nullptr)
        callback->Call<void>();
}

void CreditsPresenter::SetAlpha(float alpha)
{
    if (m_creditsTitleLabel != nullptr)
        m_creditsTitleLabel->set_alpha(alpha);
    if (m_creditsLabel != nullptr)
        m_creditsLabel->set_alpha(alpha);
    if (m_backButtonPanel != nullptr)
        m_backButtonPanel->set_alpha(alpha);
    // Lines carry their alpha in their colour, so red, green and blue are kept. Lines made after
    // the fade in keep the prefab's colour until the fade out.
    for (UILabel* line : m_creditLabelList)
    {
        SE::Color color = line->get_color();
        color.a = alpha;
        line->set_color(color);
    }
}

void CreditsPresenter::ResetCreditTextToBottom()
{
    if (m_creditsCamera == nullptr || m_creditsParentToScroll == nullptr)
        return;
    const SE::Vector3 bottom = m_creditsCamera->ViewportToWorldPoint(SE::Vector3(0.5f, 0.0f, 0.0f));
    const SE::Vector3 at = m_creditsParentToScroll->get_position();
    // Only x and y follow the camera's bottom centre; the text keeps its own depth.
    m_creditsParentToScroll->set_position(SE::Vector3(bottom.x, bottom.y, at.z));
    // The index goes back to 0 together with the emptied list; Scroll relies on the two being
    // reset as a pair.
    m_creditLineIndex = 0;
    while (!m_creditLabelList.empty())
    {
        SE::Object::Destroy(m_creditLabelList.back()->get_gameObject());
        m_creditLabelList.pop_back();
    }
}

void CreditsPresenter::InstantiateLineBelow(UILabel* above)
{
    // The corners and the centre come from the label's one corner array: the corner is copied
    // before the centre refills it.
    const SE::Vector3 corner = (*above->get_worldCorners())[0];
    const float x = above->get_worldCenter().x;
    auto* line = FrameworkViewAs<UILabel>(SE::Object::Instantiate(Framework::Required(m_creditsLabelPrefab)));
    SE::Transform* transform = line->get_transform();
    transform->set_parent(Framework::Required(m_creditsTitleLabel)->get_transform()->get_parent());
    transform->set_localScale(SE::Vector3::get_one());
    m_creditLabelList.push_back(line);
    // The caller must make sure that a line is left, as the index is not checked here.
    line->set_text((*m_creditLines)[m_creditLineIndex++]);
    // Set last and in world space, so that taking a new parent cannot shift the line.
    transform->set_position(SE::Vector3(x, corner.y, corner.z));
}

float CreditsPresenter::LastBottom()
{
    // The list must not be empty; Scroll makes a first line before it asks.
    return Bottom(m_creditLabelList.back());
}

void CreditsPresenter::Scroll()
{
    // A speed that is not finite holds the roll rather than sending it to infinity or NaN.
    const float speed = std::isfinite(m_scrollSpeed) ? m_scrollSpeed : 0.0f;
    if (m_creditsParentToScroll != nullptr)
        m_creditsParentToScroll->set_position(m_creditsParentToScroll->get_position() +
                                              SE::Vector3(0.0f, speed * SE::Time::get_deltaTime(), 0.0f));
    // Without a camera there is no screen to fill.
    if (m_creditsCamera == nullptr || m_creditLines == nullptr || m_creditLines->GetLength() == 0)
        return;
    const float top = m_creditsCamera->ViewportToWorldPoint(SE::Vector3(0.5f, 1.0f, 0.0f)).y;
    const float bottom = m_creditsCamera->ViewportToWorldPoint(SE::Vector3(0.5f, 0.0f, 0.0f)).y;
    // An empty list means that index 0 is next: the removal below stops at the last line, whose
    // bottom is not above the top, so only a reset empties the list.
    if (m_creditLabelList.empty())
        InstantiateLineBelow(Framework::Required(m_creditsTitleLabel));
    while (m_creditLineIndex < m_creditLines->GetLength() && LastBottom() > bottom)
        InstantiateLineBelow(m_creditLabelList.back());
    // Every line is out above the screen: the roll starts over from the bottom, until Ok or Cancel.
    if (LastBottom() > top)
    {
        ResetCreditTextToBottom();
        return;
    }
    // Lines are stored from top to bottom, so the loop can stop at the first one still on screen.
    // With the top at 1, bottoms of 1.02 and 0.98 lose only the first.
    while (!m_creditLabelList.empty() && Bottom(m_creditLabelList.front()) > top)
    {
        SE::Object::Destroy(m_creditLabelList.front()->get_gameObject());
        m_creditLabelList.erase(m_creditLabelList.begin());
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::CreditsPresenter)
{
    SCRIPT_FIELD(m_creditsCamera);
    SCRIPT_FIELD(m_creditsSource);
    SCRIPT_FIELD(m_creditsLabelPrefab);
    SCRIPT_FIELD(m_creditsLabel);
    SCRIPT_FIELD(m_creditsTitleLabel);
    SCRIPT_FIELD(m_creditsParentToScroll);
    SCRIPT_FIELD(m_backButton);
    SCRIPT_FIELD(m_backButtonPanel);
    SCRIPT_FIELD(m_scenePresenter);
    SCRIPT_FIELD(m_fadeTime);
    SCRIPT_FIELD(m_scrollSpeed);
    SCRIPT_FIELD(m_creditsMusic);
    SCRIPT_FIELD(m_menuBackSfx);
    // From here on the fields are the state of a run, filled in by Start, Play and the two steps,
    // and so are not serialized.
    SCRIPT_FIELD(callback).NotSerialized();
    SCRIPT_FIELD(m_oldMusic).NotSerialized();
    SCRIPT_FIELD(m_creditLines).NotSerialized();
    SCRIPT_FIELD(m_creditLineIndex).NotSerialized();
    SCRIPT_FIELD(m_ending).Private().NotSerialized();
    SCRIPT_FIELD(m_rollStartFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_endAfterFadeIn).Private().NotSerialized();
    SCRIPT_FIELD(m_menuHidden).Private().NotSerialized();
    SCRIPT_FIELD(m_calledBack).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(CreditsSequence);
    SCRIPT_METHOD(EndSequence);
}
