// The framework's utilities (lookups by interface, hierarchy paths, files, type ids,
// rectangles) and the presenter life cycle, on objects made by the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "Classes/Darev/WWWConnection.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvDrawChildColliderGizmos.h"
#include "Game/Framework/CvTypeId.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/MBGenericViewCreatorPresenter.h"
#include "Game/Framework/MBGenericViewPlacementPresenter.h"
#include "Game/Framework/Rect3D.h"
#include "Game/Framework/ValueChangeTypes.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace FrameworkTests
{
// A presenter that counts its binding steps; its sub-presenters report their unbinding.
class CountingPresenter : public MBPresenter
{
    SCRIPT_CLASS(CountingPresenter, MBPresenter, kGameAssemblyName, "FrameworkTests", "CountingPresenter")
public:
    // The object's name is part of the line, so the unbinding test can tell Main, First and Second
    // apart in the shared report.
    void DoBind() override { g_FrameworkReport.push_back("DoBind " + Framework::Utf8(get_gameObject()->get_name())); }
    void DoUnbind() override
    {
        g_FrameworkReport.push_back("DoUnbind " + Framework::Utf8(get_gameObject()->get_name()));
    }
    // Records no name, so the owner of a ReleaseView line follows only from its place in the
    // report. The base is not called from here.
    void ReleaseView() override { g_FrameworkReport.push_back("ReleaseView"); }
};

// A view without behaviour of its own; the tests look only at whether one exists, which one it is
// and where it hangs.
class ProbeView : public MBView
{
    SCRIPT_CLASS(ProbeView, MBView, kGameAssemblyName, "FrameworkTests", "ProbeView")
};

class CreatingPresenter : public PresenterTypes<MBGenericViewCreatorPresenter, NoModel, ProbeView>
{
    // The script base is named as MBGenericViewCreatorPresenter. The PresenterTypes layer between
    // them fixes the view type, which is why TypedView gives a ProbeView without a cast.
    SCRIPT_CLASS(CreatingPresenter, MBGenericViewCreatorPresenter, kGameAssemblyName, "FrameworkTests",
                 "CreatingPresenter")
};

class FindingPresenter : public PresenterTypes<MBGenericViewComponentPresenter, NoModel, ProbeView>
{
    SCRIPT_CLASS(FindingPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "FrameworkTests",
                 "FindingPresenter")
};

// A placement whose managed object is a ProbeView on a child it makes on first need.
class ProbePlacement : public RevazErevav::ScriptBehaviour, public virtual GenericObjectPlacement
{
    SCRIPT_CLASS(ProbePlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests", "ProbePlacement")
public:
    // Creates on demand, so a caller may ask for the object without calling EnsureCreated first.
    ScriptObject* get_ManagedObject() override
    {
        EnsureCreated();
        return placed;
    }
    void EnsureCreated() override
    {
        // Repeated calls keep the first view; without this check each get_ManagedObject would add
        // another "Placed" child.
        if (placed != nullptr)
            return;
        auto* child = ScriptNew<RevazErevav::GameObject>(Framework::Text("Placed"));
        // The child hangs below the placement's own object, which is the parent the placement test
        // expects of the view.
        child->get_transform()->set_parent(get_transform());
        placed = child->AddComponent<ProbeView>();
    }
    // Clears only the pointer: the "Placed" child stays in the hierarchy, and the next
    // EnsureCreated makes a new one.
    void Delete() override { placed = nullptr; }

    ProbeView* placed = nullptr;
};

class PlacingPresenter : public PresenterTypes<MBGenericViewPlacementPresenter, NoModel, ProbeView>
{
    SCRIPT_CLASS(PlacingPresenter, MBGenericViewPlacementPresenter, kGameAssemblyName, "FrameworkTests",
                 "PlacingPresenter")
};

// A scene presenter that refuses every place.
class RefusingScenePresenter : public PresenterTypes<ScenePresenter, NoModel, EmptyView>
{
    SCRIPT_CLASS(RefusingScenePresenter, ScenePresenter, kGameAssemblyName, "FrameworkTests", "RefusingScenePresenter")
public:
    // This false is the answer GoToPlace passes on once initialisation is complete; before that
    // the caller gets true.
    bool DoGoTo(Corvane::App::Place*) override { return false; }
};

namespace
{
using RevazErevav::GameObject;
using UtilitiesAndPresentersTest = FrameworkLevelsTest;

// Makes a named object; with a null parent it stays a root of the hierarchy.
GameObject* MakeObject(const char* name, GameObject* parent = nullptr)
{
    auto* object = ScriptNew<GameObject>(Framework::Text(name));
    if (parent != nullptr)
        object->get_transform()->set_parent(parent->get_transform());
    return object;
}
}

// Builds Foo/Bar/Baz with a presenter on Foo and on Baz but none on Bar, so each lookup shows
// whether it looks at the object itself, below it or above it.
TEST_F(UtilitiesAndPresentersTest, LookupsFindComponentsByInterfaceAndPathsNameTheHierarchy)
{
    GameObject* root = MakeObject("Foo");
    GameObject* child = MakeObject("Bar", root);
    GameObject* grandchild = MakeObject("Baz", child);
    auto* presenter = grandchild->AddComponent<CountingPresenter>();
    // A nearer wrong answer for the search below Foo: if that search included its starting point,
    // it would return this presenter instead of the one on Baz.
    root->AddComponent<CountingPresenter>();

    EXPECT_EQ(CvUtils::GetComponent<Presenter>(grandchild), static_cast<Presenter*>(presenter)) << "by interface";
    // Bar has presenters both above and below it and still gives null: this lookup reads one
    // object only, and a missing component is not an error.
    EXPECT_EQ(CvUtils::GetComponent(child, ScriptClassOf<Presenter>()), nullptr);
    EXPECT_EQ(CvUtils::GetComponentInChildren(root->get_transform(), ScriptClassOf<Presenter>()),
              static_cast<RevazErevav::Component*>(presenter))
        << "the transform's own component is never the answer";
    // The ancestor search also leaves out its starting point. Foo has a presenter but no parent,
    // so the result is null.
    EXPECT_EQ(CvUtils::GetAncestor(root->get_transform(), ScriptClassOf<Presenter>()), nullptr);

    EXPECT_EQ(Framework::Utf8(CvUtils::FullName(grandchild)), "Foo/Bar/Baz");
    // The starting ancestor is not part of the path: from Bar to Baz gives "Baz", not "Bar/Baz",
    // and from Bar to itself gives an empty text.
    EXPECT_EQ(Framework::Utf8(CvUtils::FullNameFrom(grandchild->get_transform(), child->get_transform())), "Baz");
    EXPECT_EQ(Framework::Utf8(CvUtils::FullNameFrom(child->get_transform(), child->get_transform())), "");
}

TEST_F(UtilitiesAndPresentersTest, FilesBecomeAddressesOfThemselvesAndAreReplacedWhole)
{
    const std::string path = m_Folder / "50% off #1?.bin";
    // The percent sign must itself be escaped, or "50% off" would read as a broken escape; a bare
    // # would start a fragment and a bare ? a query. The folder part is expected unchanged, so the
    // test relies on its path holding no character that needs escaping.
    EXPECT_EQ(Framework::Utf8(CvUtils::FileToUrl(Framework::Text(path))),
              "file://" + m_Folder.Path() + "/50%25%20off%20%231%3F.bin");

    ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(3);
    // Fills the array with the bytes of "abc".
    for (int32_t i = 0; i < 3; ++i)
        (*bytes)[i] = static_cast<uint8_t>('a' + i);
    ASSERT_TRUE(CvUtils::WriteBinary(Framework::Text(path), bytes));
    // The second write is shorter on purpose: one zero byte over "abc". Overwriting in place
    // without truncating would leave three bytes, the zero followed by "bc".
    ASSERT_TRUE(CvUtils::WriteBinary(Framework::Text(path), ScriptNewArray<uint8_t>(1)));
    std::ifstream written(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // Built by count because a literal holding only a zero character would convert to an empty
    // string.
    EXPECT_EQ(content, std::string(1, '\0')) << "the old content is gone";
    EXPECT_FALSE(std::ifstream(path + ".tmp").good()) << "no temporary file is left";

    ConsoleCapture console;
    // The "missing" folder is not created by this test, so the file cannot be opened. The failure
    // is expected as false plus a console message, not as an exception.
    EXPECT_FALSE(CvUtils::WriteBinary(Framework::Text(m_Folder / "missing/file.bin"), bytes));
    EXPECT_NE(console.Text().find("CvUtils::WriteBinary could not write"), std::string::npos);
}

// The host's connection and its engine side, pumped as the host does each frame.
TEST_F(UtilitiesAndPresentersTest, AFileIsDownloadedFromItsOwnAddress)
{
    DarevHostCallbacks previous = GetDarevHostCallbacks();
    // Works on a copy, so entries that InstallWWWConnectionCallbacks does not set keep their
    // previous values.
    DarevHostCallbacks callbacks = previous;
    InstallWWWConnectionCallbacks(callbacks);
    SetDarevHostCallbacks(callbacks);
    {
        // Lives in an inner scope so that it is destroyed, after the download is disposed, while
        // the connection callbacks are still installed.
        RecordingHostInterface engine;
        const std::string path = m_Folder / "saved game #2.bin";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the download starts. The space and # in the name make the address depend on the
        // escaping.
        std::ofstream(path, std::ios::binary) << "slot";
        RevazErevav::WWW* download = CvUtils::FileToWWW(Framework::Text(path));
        // A steady clock is not moved by changes to the system time, and the limit turns a stuck
        // download into a failed assertion instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!download->get_isDone() && std::chrono::steady_clock::now() < deadline)
            PumpUrlConnections(5);
        ASSERT_TRUE(download->get_isDone());
        // Success is a null error, not an empty text.
        EXPECT_EQ(download->get_error(), nullptr);
        EXPECT_EQ(Framework::Utf8(download->get_text()), "slot");
        download->Dispose();
    }
    SetDarevHostCallbacks(previous);
}

TEST_F(UtilitiesAndPresentersTest, TextsTypeIdsAndRectangles)
{
    // NotEmpty also trims the caller's text: blanks and tabs alone become empty and give false,
    // while " x y " becomes "x y", keeping its inner blank.
    ScriptString* blanks = Framework::Text("  \t ");
    EXPECT_FALSE(CvUtils::NotEmpty(blanks));
    EXPECT_EQ(Framework::Utf8(blanks), "");
    ScriptString* padded = Framework::Text(" x y ");
    EXPECT_TRUE(CvUtils::NotEmpty(padded));
    EXPECT_EQ(Framework::Utf8(padded), "x y");

    // Ids compare without regard to case and ignore the display name, so "Sword" equals "sword"
    // shown as "Blade". Equal ids must also hash alike, or a hashed lookup would miss them.
    // Without a display name the id itself is shown.
    auto* sword = ScriptNew<CvTypeId>(Framework::Text("Sword"));
    auto* other = ScriptNew<CvTypeId>(Framework::Text("sword"), Framework::Text("Blade"));
    EXPECT_TRUE(sword->Equals(other));
    EXPECT_EQ(sword->GetHashCode(), other->GetHashCode());
    EXPECT_EQ(Framework::Utf8(sword->get_DisplayName()), "Sword");

    Corvane::Util::Rect3D rect = Corvane::Util::Rect3D::FromRectangle(RevazErevav::Rect(0.0f, 0.0f, 4.0f, 2.0f));
    EXPECT_FLOAT_EQ(rect.get_width(), 4.0f);
    EXPECT_FLOAT_EQ(rect.get_height(), 2.0f);
    // Changes the rectangle in place: 4 by 2 scaled by two becomes 8 by 4.
    rect.MultFast(RevazErevav::Matrix4x4::Scale(RevazErevav::Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_FLOAT_EQ(rect.get_width(), 8.0f);
    EXPECT_FLOAT_EQ(rect.get_height(), 4.0f);

    // Here the old value comes first and the change second: 10 + (-3) = 7. The value update below
    // takes them the other way round.
    EXPECT_EQ(ScriptNew<IntValueChangedEvent>(10, -3)->get_newVal(), 7);
    // Value updates name the change first; a handler receives the sender and the record.
    auto* update = ScriptNew<ValueUpdatedEventArgs<int32_t>>(-3, 10);
    EXPECT_EQ(update->get_DeltaVal(), -3);
    EXPECT_EQ(update->get_BeforeVal(), 10);
    EXPECT_EQ(Framework::TypeNameOf(update), "ValueUpdatedEventArgs`1");
    // Static because the handler becomes a plain function pointer through the unary plus and so
    // cannot capture a local variable.
    static int32_t s_Received = 0;
    CvCallback* handler = ValueUpdatedEventHandler<int32_t>::Make(
        +[](const CvCallback&, ScriptObject* sender, ValueUpdatedEventArgs<int32_t>* args) {
            // With a sender the sum is 10 + (-3) = 7; a lost sender would show as -1.
            s_Received = sender != nullptr ? args->get_BeforeVal() + args->get_DeltaVal() : -1;
        });
    // The record also serves as sender, since the handler only checks that the sender is not null.
    ValueUpdatedEventHandler<int32_t>::Invoke(handler, update, update);
    EXPECT_EQ(s_Received, 7);

    // Whatever interfaces this machine has: none, or upper-case hex that does not open with "0000".
    const std::string address = Framework::Utf8(CvUtils::GetMacAddress());
    // An empty address passes both checks: nothing is found in it, and a reverse search limited to
    // position 0 works as a "starts with" test that yields npos.
    EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
    EXPECT_NE(address.rfind("0000", 0), 0u) << address;
}

// Gizmos draw nothing outside an editor: what shows here is that the walk over the boxes and
// other colliders below the component reads each one's shape without raising.
TEST_F(UtilitiesAndPresentersTest, ColliderGizmosWalkEveryColliderBelowTheirObject)
{
    GameObject* rig = MakeObject("Rig");
    auto* gizmos = rig->AddComponent<CvDrawChildColliderGizmos>();
    EXPECT_EQ(gizmos->m_color, RevazErevav::Color(0.0f, 1.0f, 0.0f, 1.0f));
    MakeObject("Box", rig)->AddComponent<RevazErevav::BoxCollider>();
    // Ball sits two levels below the rig, so a walk over direct children alone would miss it.
    MakeObject("Ball", MakeObject("Arm", rig))->AddComponent<RevazErevav::SphereCollider>();
    // Confirms the set-up first; without colliders below the rig, drawing without an exception
    // would prove nothing.
    ASSERT_EQ(rig->GetComponentsInChildren<RevazErevav::Collider>()->GetLength(), 2);
    EXPECT_NO_THROW(gizmos->OnDrawGizmos());
}

TEST_F(UtilitiesAndPresentersTest, BindingRunsOnceAndUnbindingReleasesSubpresentersLastFirst)
{
    auto* presenter = MakeObject("Main")->AddComponent<CountingPresenter>();
    auto* first = MakeObject("First")->AddComponent<CountingPresenter>();
    auto* second = MakeObject("Second")->AddComponent<CountingPresenter>();
    Presenter* main = presenter;
    main->Unbind();
    EXPECT_TRUE(g_FrameworkReport.empty()) << "never bound: nothing to undo";

    main->Bind();
    main->Bind();
    // The sub-presenters need binding of their own, because Unbind on a presenter that was never
    // bound reports nothing, as shown above for Main.
    static_cast<Presenter*>(first)->Bind();
    static_cast<Presenter*>(second)->Bind();
    // The null between the two is allowed and leaves no trace in the report below.
    presenter->AddSubpresenterBinding({first, nullptr, second});
    // Drops the DoBind lines, so the comparison covers the unbinding alone.
    g_FrameworkReport.clear();
    main->Unbind();
    // Main runs its own DoUnbind first, then Second, added last, unbinds and releases its view,
    // then First does the same, and Main's view goes last. Main's DoUnbind therefore still runs
    // while its sub-presenters are bound.
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"DoUnbind Main", "DoUnbind Second", "ReleaseView",
                                                           "DoUnbind First", "ReleaseView", "ReleaseView"}));
    EXPECT_FALSE(main->get_isBound());
    EXPECT_TRUE(presenter->GetSubpresenterBindings(false)->empty());
}

TEST_F(UtilitiesAndPresentersTest, ACreatorPresenterMakesAFreshViewAtEveryResetAndAFinderWarnsWithoutOne)
{
    GameObject* prefab = MakeObject("ViewPrefab");
    ProbeView* prefabView = prefab->AddComponent<ProbeView>();
    GameObject* holder = MakeObject("Menu");
    auto* creator = holder->AddComponent<CreatingPresenter>();
    creator->set_ViewPrefab(prefabView);
    Presenter* presenter = creator;

    // Reset copies the prefab's object, and the new view hangs below the presenter's own object,
    // not beside the prefab.
    presenter->Reset();
    ProbeView* first = creator->TypedView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_transform()->get_parent(), holder->get_transform());
    EXPECT_EQ(first->get_Presenter(), nullptr) << "the presenter sits on the parent, which this view does not ask";
    // A second Reset does not reuse the view: the old one is destroyed and another takes its
    // place.
    presenter->Reset();
    EXPECT_NE(creator->TypedView(), first);
    EXPECT_FALSE(Framework::IsAlive(first)) << "destroyed at once";
    presenter->Bind();
    // Unbinding gives up the view as well, so the creator holds none until it makes another.
    presenter->Unbind();
    EXPECT_FALSE(creator->HasView());

    // Without a view anywhere: the CreateView warning, then Init's, once each.
    auto* finder = MakeObject("Lonely")->AddComponent<FindingPresenter>();
    ConsoleCapture console;
    static_cast<Presenter*>(finder)->Reset();
    // Compares the first match of the whole warning with the last match of its opening words; a
    // second warning would push the last match further on.
    EXPECT_EQ(console.Text().find("[Lonely] FindingPresenter::CreateView unable to create a view of any type. Is view "
                                  "placement component missing?"),
              console.Text().rfind("[Lonely] FindingPresenter::CreateView unable"));
    EXPECT_NE(console.Text().find("[Lonely] FindingPresenter::Init failed to create view!"), std::string::npos)
        << console.Text();

    // A view that is inactive by itself is shown by Go.
    GameObject* viewObject = MakeObject("LonelyView");
    finder->set_View(viewObject->AddComponent<ProbeView>());
    viewObject->SetActive(false);
    static_cast<Presenter*>(finder)->Go();
    EXPECT_TRUE(viewObject->get_activeSelf());
}

TEST_F(UtilitiesAndPresentersTest, AStoredComponentOfAnotherClassGivesNoViewAndLeavesNoCopy)
{
    // A placement presenter whose stored placement is its own transform finds the real one.
    GameObject* placing = MakeObject("Placing");
    placing->AddComponent<ProbePlacement>();
    auto* placer = placing->AddComponent<PlacingPresenter>();
    placer->m_viewPlacement = placing->get_transform();
    // The view comes from ProbePlacement, whose EnsureCreated makes the "Placed" child under this
    // same object, hence the parent checked below.
    static_cast<Presenter*>(placer)->Reset();
    ASSERT_NE(placer->TypedView(), nullptr);
    EXPECT_EQ(placer->TypedView()->get_transform()->get_parent(), placing->get_transform());

    // A creator whose stored prefab is a component of an object without a view makes no view and
    // keeps no copy of that object, reset after reset.
    auto* creator = MakeObject("Creating")->AddComponent<CreatingPresenter>();
    creator->set_ViewPrefab(MakeObject("Plain")->get_transform());
    // Counted after "Plain" and "Creating" exist, so any difference later comes from the resets
    // alone.
    const int32_t objects = RevazErevav::Object::FindObjectsOfType<GameObject>()->GetLength();
    static_cast<Presenter*>(creator)->Reset();
    // A copy left behind at each reset would raise the count by two here.
    static_cast<Presenter*>(creator)->Reset();
    EXPECT_FALSE(creator->HasView());
    EXPECT_EQ(RevazErevav::Object::FindObjectsOfType<GameObject>()->GetLength(), objects);
}

TEST_F(UtilitiesAndPresentersTest, AnInitialisedScenePresenterAnswersARefusedChangeWithFalse)
{
    AppStartup::appStarted = true;
    auto* presenter = MakeObject("Title")->AddComponent<RefusingScenePresenter>();
    auto* title = ScriptNew<Corvane::App::IndexedScenePlace>(Framework::Text("TITLE"), 3);
    EXPECT_TRUE(presenter->HasPlace(title)) << "names only, at any index";
    // DoGoTo refuses every place, so this true means only that the request was accepted for later.
    EXPECT_TRUE(static_cast<Corvane::App::PlaceController*>(presenter)->GoToPlace(title)) << "deferred: true";
    presenter->MarkInitComplete();
    // After MarkInitComplete the request reaches DoGoTo at once and its refusal comes back to the
    // caller.
    EXPECT_FALSE(static_cast<Corvane::App::PlaceController*>(presenter)->GoToPlace(title));
    // A refused place must not become the current one, neither from the deferred request nor from
    // the direct one.
    EXPECT_EQ(presenter->get_currentPlace(), nullptr);
}
}

SCRIPT_MEMBERS(FrameworkTests::CountingPresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::ProbeView)
{
}

SCRIPT_MEMBERS(FrameworkTests::CreatingPresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::FindingPresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::RefusingScenePresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::ProbePlacement)
{
    // ProbePlacement adds an interface in its own base list, so it names it to the builder too;
    // the other bodies here are empty because those classes declare no fields or interfaces of
    // their own.
    builder.Interface<GenericObjectPlacement>();
}

SCRIPT_MEMBERS(FrameworkTests::PlacingPresenter)
{
}
