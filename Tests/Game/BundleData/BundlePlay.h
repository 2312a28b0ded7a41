// A few frames of play for the bundles' sweep of stored objects: a component case's bytes read
// into a fresh component on a fresh, active game object in the scene (with a transform, fresh
// copies of the other components of the game object it was stored on, and any the class and its
// script require; the components' other references still point into the bundle), checked and
// woken together as the engine wakes a loaded scene's objects, then run through
// three frames of the player loop on a test clock. What the awakening left of the component's
// stored floats is what the sweep checks (Tests/Support/StoredFieldSweep.h). After each frame the
// game object's transform and its renderers' bounds must be finite: what is not is a finding,
// "<class> transform ... from <field>" (NotFinite, which the sweep's test fails on); a child that
// play placed and left not finite is printed. A case that plays longer than a second is a failure.
// Script exceptions and logged errors are allowed and counted. Every game object the case made goes after it, and the game's singletons
// and globals that scripts set (the clock, the level's managers, the pools, the locator, the
// buses, the audio manager, the time scale) are cleared again; the constructor takes them and
// the destructor puts them back.
//
// BRAMBLETON_STORED_SWEEP_PLAY_SHARE (default 1) plays one component case in N, chosen by the
// case's hash (the others are read, woken and destroyed alone, as every other case is). A few
// cases whose play costs what their stored count asks for are not played; the summary names them
// with the reason.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Tests/Support/StoredFieldSweep.h"

namespace bundle_play
{
// The other components of the game object a component was stored on, as their file stores them
// (out of their hierarchy, as the swept objects are), by the swept object's name.
struct StoredSibling
{
    ClassID classID = 0;
    std::vector<uint8_t> bytes;
};
using StoredSiblings = std::map<std::string, std::vector<StoredSibling>>;

class ComponentPlay
{
public:
    ComponentPlay(StoredSweep::FieldSweep& sweep, const StoredSiblings& siblings);
    ~ComponentPlay();
    ComponentPlay(const ComponentPlay&) = delete;
    ComponentPlay& operator=(const ComponentPlay&) = delete;

    // The sweep's use: a component case played (of the share), any other read, woken and destroyed.
    void Use(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken);

    // "stored sweep: played P of C component cases (share 1 in N), E with script exceptions, L with
    // logged errors, slowest T ms: <case>", the cases not played and the children play placed that
    // it left not finite.
    void PrintSummary() const;
    size_t CasesPlayed() const { return m_Played; }
    // What play left not finite on the case's own game object (its transform, its bounds):
    // "<class> <what> from <field>", each once.
    const std::vector<std::string>& NotFinite() const { return m_NotFinite; }

private:
    void Play(ClassID classID, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* woken);
    void CheckFinite(InstanceID gameObject, bool skipOwnTransform, const char* className);
    static void NoteNotFinite(std::vector<std::string>& findings, const std::string& finding);

    struct Engine;
    StoredSweep::FieldSweep& m_Sweep;
    const StoredSiblings& m_Siblings;
    std::unique_ptr<Engine> m_Engine;
    uint32_t m_Share = 1;
    size_t m_ComponentCases = 0;
    size_t m_Played = 0;
    size_t m_WithExceptions = 0;
    size_t m_WithErrors = 0;
    long long m_SlowestMs = 0;
    std::string m_Slowest;
    std::vector<std::string> m_NotFinite;
    std::vector<std::string> m_ChildrenNotFinite;
};
}
