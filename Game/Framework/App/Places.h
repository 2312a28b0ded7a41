// Places (Corvane.App): named locations of the application, backed by a scene of the build and
// optionally carrying named parameters; the place history; and the event raised on the game's
// bus whenever the application controller is asked to go to a place.
#pragma once

#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::App
{
// Not derived from ScriptObject: code holding a Place* goes through FrameworkObjectOf to get the
// object that Equals takes.
struct Place
{
    SCRIPT_VIRTUAL_INTERFACE(Place, kGameAssemblyName, "Corvane.App", "Place")
public:
    virtual ~Place() = default;
    virtual ScriptString* get_placeName() = 0;
    virtual bool IsSamePlace(Place* p) = 0;
    virtual int32_t get_paramCount() = 0;
    // Null when the place has no parameters.
    virtual ScriptArrayOf<ScriptString*>* get_paramNames() = 0;
    virtual ScriptObject* GetParam(ScriptString* name) = 0;
    // AbstractPlace returns itself, so several parameters can be set in one chained expression.
    virtual Place* SetParam(ScriptString* name, ScriptObject* val) = 0;
    // The object operations places override.
    virtual bool Equals(ScriptObject* other) = 0;
    virtual ScriptString* ToString() = 0;
};

// Place is a virtual base here and in AbstractPlace, so a class deriving from both holds one
// Place, and AbstractPlace's overrides serve the ScenePlace side too. With plain bases there would
// be two, and converting to Place* would be ambiguous.
struct ScenePlace : virtual Place
{
    SCRIPT_VIRTUAL_INTERFACE(ScenePlace, kGameAssemblyName, "Corvane.App", "ScenePlace")
public:
    virtual void LoadScene() = 0;
    virtual RevazErevav::AsyncOperation* LoadSceneAsync() = 0;
};

// The text form of a place, "null" text for none.
std::string PlaceText(Place* place);

// Holds the name and parameters for the scene places. The scene itself takes no part in the
// comparison, so two places with the same name and parameters are the same even when they load
// different scenes.
class AbstractPlace : public ScriptObject, public virtual Place
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AbstractPlace, ScriptObject, kGameAssemblyName, "Corvane.App", "AbstractPlace")
public:
    explicit AbstractPlace(ScriptString* name);
    // Leaves placeName null and skips the lower-casing done by the other constructor.
    AbstractPlace() = default;

    bool Equals(ScriptObject* other) override;
    // Not part of Place, so it cannot be called through a Place*.
    int32_t GetHashCode();
    ScriptString* ToString() override;
    ScriptString* get_placeName() override { return placeName; }
    bool IsSamePlace(Place* p) override;
    int32_t get_paramCount() override { return m_params.Count(); }
    ScriptArrayOf<ScriptString*>* get_paramNames() override;
    ScriptObject* GetParam(ScriptString* name) override;
    Place* SetParam(ScriptString* name, ScriptObject* val) override;

    InsertionOrderedMap<ScriptString*, ScriptObject*, ScriptStringEqual> m_params;
    // Set by the first SetParam; while false, get_paramNames answers null instead of an empty
    // array.
    bool m_hasParams = false;
    // Lower case when given through the constructor; code assigning it directly must keep to that,
    // or names that differ in case stop matching.
    ScriptString* placeName = nullptr;
};

class IndexedScenePlace : public AbstractPlace, public virtual ScenePlace
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(IndexedScenePlace, AbstractPlace, kGameAssemblyName, "Corvane.App",
                                   "IndexedScenePlace")
public:
    IndexedScenePlace(ScriptString* name, int32_t sceneIx) : AbstractPlace(name), sceneIx(sceneIx) {}
    IndexedScenePlace() = default;
    ScriptString* ToString() override;
    void LoadScene() override;
    RevazErevav::AsyncOperation* LoadSceneAsync() override;

    // Goes to the level load as it is. The default constructor leaves 0, the start-up scene.
    int32_t sceneIx = 0;
};

class NamedScenePlace : public AbstractPlace, public virtual ScenePlace
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NamedScenePlace, AbstractPlace, kGameAssemblyName, "Corvane.App", "NamedScenePlace")
public:
    NamedScenePlace(ScriptString* placeName, ScriptString* sceneName) : AbstractPlace(placeName), sceneName(sceneName) {}
    NamedScenePlace() = default;
    void LoadScene() override;
    RevazErevav::AsyncOperation* LoadSceneAsync() override;

    // Kept as given, unlike the place name: ("Shop", "ShopScene") gives place "shop" and scene
    // "ShopScene".
    ScriptString* sceneName = nullptr;
};

// Stands for scene 1 under the name "home_screen". Separately made instances equal the shared one
// while their parameters match.
class HomeScreen : public IndexedScenePlace
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HomeScreen, IndexedScenePlace, kGameAssemblyName, "Corvane.App", "HomeScreen")
public:
    HomeScreen() : IndexedScenePlace(Framework::Text("home_screen"), 1) {}
    static HomeScreen* get_PLACE();
    // Made by the first get_PLACE call; parameters set on it are seen by later users too.
    static inline HomeScreen* PLACE = nullptr;
};

// The store behind PlaceHistory. With nothing stored, the in-memory version answers null to both
// pop and peek.
struct PlaceHistorySpi
{
    SCRIPT_VIRTUAL_INTERFACE(PlaceHistorySpi, kGameAssemblyName, "Corvane.App", "PlaceHistorySpi")
public:
    virtual ~PlaceHistorySpi() = default;
    virtual void PushPlace(Place* place) = 0;
    virtual Place* PopPlace() = 0;
    virtual Place* PeekPlace() = 0;
    virtual void ClearHistory() = 0;
    virtual ScriptVector<Place*> get_history() = 0;
};

// Keeps no places itself: pushed places live in the installed store, so replacing the store
// replaces the visible history.
class PlaceHistory : public ScriptObject
{
    SCRIPT_CLASS(PlaceHistory, ScriptObject, kGameAssemblyName, "Corvane.App", "PlaceHistory")
public:
    static PlaceHistorySpi* get_impl();
    static void set_impl(PlaceHistorySpi* value) { m_impl = value; }
    static void PushPlace(Place* place) { get_impl()->PushPlace(place); }
    static Place* PopPlace() { return get_impl()->PopPlace(); }
    static Place* PeekPlace() { return get_impl()->PeekPlace(); }
    static void ClearHistory() { get_impl()->ClearHistory(); }
    static ScriptVector<Place*> get_history() { return get_impl()->get_history(); }

    // Setting this back to null makes the next get_impl create a new, empty InMemPlaceHistory.
    static inline PlaceHistorySpi* m_impl = nullptr;
};

class InMemPlaceHistory : public ScriptObject, public virtual PlaceHistorySpi
{
    SCRIPT_CLASS(InMemPlaceHistory, ScriptObject, kGameAssemblyName, "Corvane.App", "InMemPlaceHistory")
public:
    void PushPlace(Place* place) override;
    Place* PopPlace() override;
    Place* PeekPlace() override;
    void ClearHistory() override { m_history.clear(); }
    ScriptVector<Place*> get_history() override { return m_history; }

    // Oldest first, current place last. PushPlace refuses null and a repeat of the last entry.
    ScriptVector<Place*> m_history;
};

}

// Raised on the game's bus with the place the application controller is asked to go to.
class PlaceChangedEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PlaceChangedEvent, ScriptObject, kGameAssemblyName, "", "PlaceChangedEvent")
public:
    explicit PlaceChangedEvent(Corvane::App::Place* p) : place(p) {}
    PlaceChangedEvent() = default;
    Corvane::App::Place* get_place() { return place; }

    // Null when the event comes from the default constructor.
    Corvane::App::Place* place = nullptr;
};
