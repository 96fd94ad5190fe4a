#pragma once
// The runtime the game lives in: it owns every object, the scenes, the clocks,
// the timed sequences, the tweens, the store and the post queue, and runs the
// frame in the fixed order the game relies on:
//   services' ticks; post queue; advance time; fixed steps and contacts; Start;
//   Update; resume timed sequences; tweens and delayed calls; LateUpdate; draw;
//   end-of-frame waits; deferred destroys; store commit; requested scene load.
// While the application is paused a frame is only: services' ticks; post queue;
// draw; store commit.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/GameContext.h"
#include "engine/GameObject.h"
#include "engine/PostQueue.h"
#include "engine/ProgressStore.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

namespace ws {

class TweenSystem;
struct SequenceHooks;
class PhysicsWorld;
class InputState;
class ApplicationState;
class AudioState;
struct RenderSettingsState;

struct RuntimeOptions {
    bool headless = true;
    std::uint32_t seed = 1;
    std::filesystem::path dataDirectory;         // empty: nothing is written to disk
    std::unique_ptr<StoreBackend> storeBackend;  // null: memory only
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this thread's game; the most recently created one wins.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // --- objects -----------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds an object tree from a template and wakes it once it is complete.
    GameObject& Instantiate(const ObjectTemplate& build, GameObject* parent = nullptr);
    // Deferred to the end of the frame; children go too.
    void Destroy(Object& object);
    void Destroy(Object& object, double delaySeconds);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    // --- scenes ------------------------------------------------------------
    // Scene builders, templates and the game's services of this runtime.
    GameContext& Context() { return context_; }
    const GameContext& Context() const { return context_; }
    void RegisterScene(int index, SceneBuilder builder) { context_.RegisterScene(index, std::move(builder)); }
    bool HasScene(int index) const { return context_.HasScene(index); }
    // Deferred to the end of the frame.
    void LoadScene(int index);
    // Immediately, outside a frame (start-up and tests). Inside a frame the objects
    // being walked must stay, so the load is deferred as LoadScene's and logged as an error.
    void LoadSceneNow(int index);
    int ActiveSceneIndex() const { return activeScene_; }
    std::optional<int> PendingSceneLoad() const { return pendingScene_; }
    std::uint64_t SceneLoadCount() const { return sceneLoads_; }

    // --- the frame ---------------------------------------------------------
    void Step(double realDeltaSeconds);
    // Hook the front-end uses to draw between LateUpdate and the end-of-frame waits.
    void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    // Runs after everything else in a frame (the scenario runner checks there).
    void SetEndOfFrameHook(std::function<void()> hook) { endHook_ = std::move(hook); }
    TimeState& Clock() { return time_; }
    const TimeState& Clock() const { return time_; }
    // Inside a frame or a scene load.
    bool InFrame() const { return inFrame_; }
    // Changes whenever the tree or a component list changes (a parent set, a component
    // added or asked to go, an object asked to go), so lookups up the tree may be cached.
    std::uint64_t StructureEpoch() const { return structureEpoch_; }
    // The application is paused (ApplicationState::paused): frames pass without game time.
    bool Paused() const;

    // --- services' own frame work --------------------------------------------
    // A service's once-a-frame work on its own clock (TimeState::wallTime). It runs first in
    // every frame, paused or not, so a service can end the pause it started; a tick that
    // returns false is dropped (its service is gone).
    using ServiceTick = std::function<bool(Runtime&)>;
    void AddServiceTick(ServiceTick tick) { serviceTicks_.push_back(std::move(tick)); }

    // --- timed sequences ---------------------------------------------------
    SequenceId StartSequence(Component& owner, Sequence sequence);
    void StopSequence(SequenceId id);
    void StopSequencesOf(const Component& owner);
    std::size_t RunningSequenceCount() const;
    // Components that woke and wait for their Start.
    std::size_t PendingStartCount() const { return pendingStarts_.size(); }

    // --- services ----------------------------------------------------------
    ProgressStore& Store() { return *store_; }
    PostQueue& Posts() { return posts_; }
    RandomSource& Random() { return random_; }
    TweenSystem& Tweens() { return *tweens_; }
    PhysicsWorld& Physics() { return *physics_; }
    InputState& Input() { return *input_; }
    ApplicationState& Application() { return *application_; }
    AudioState& Audio() { return *audio_; }
    RenderSettingsState& RenderSettings() { return *renderSettings_; }
    bool Headless() const { return headless_; }

    // Runs a callback inside the guard: an exception becomes an exception report in the log.
    static bool Guard(std::string_view where, const std::function<void()>& call);
    // Runs one of a component's callbacks inside the guard, reported as "Type.hook";
    // tweens and delayed calls made meanwhile are tied to the component.
    template <class Call>
    void CallHook(Component& component, const char* hook, Call&& call);
    // The component whose callback is running, if any.
    Component* RunningComponent() const { return runningComponent_; }
    // Makes `component` the running one until the scope ends (null: none).
    class RunningScope {
      public:
        RunningScope(Runtime& runtime, Component* component)
            : runtime_(runtime), saved_(std::exchange(runtime.runningComponent_, component)) {}
        ~RunningScope() { runtime_.runningComponent_ = saved_; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

      private:
        Runtime& runtime_;
        Component* saved_;
    };
    // Calls a named operation after a delay (scaled time); a name with no operation logs a warning.
    void Invoke(Component& target, std::string operation, double delaySeconds);

  private:
    friend class GameObject;
    friend class Component;
    friend struct SequenceHooks;
    struct SequenceRecord;
    struct DelayedDestroy {
        std::shared_ptr<Anchor> target;
        double at;
    };

    void RegisterComponent(Component& component);
    void WakeObjectTree(GameObject& root);
    void WakeComponent(Component& component);
    std::vector<Component*>& LeaseScratch();
    void OnObjectActivated(GameObject& root);
    void OnObjectDeactivated(GameObject& root);
    void ComponentEnabledChanged(Component& component);
    void CallGuarded(Component& component, const char* hook, void (Component::*method)());
    static void ReportHookFailure(const Component& component, const char* hook);
    void QueueStart(Component& component);

    void RunFixedSteps();
    void RunStarts();
    void RunUpdates(void (Component::*method)(), std::uint8_t hookBit, const char* hook);
    template <void (Component::*Method)()>
    void Dispatch(const std::vector<Component*>& list, const char* hook);
    void AddToHookLists(Component& component);
    // Every live component that is a T, in creation order, kept as components come and go.
    struct Registry {
        const std::type_info* type;
        bool (*matches)(Component*);
        std::vector<Component*> members;
    };
    const std::vector<Component*>& RegistryOf(const std::type_info& type, bool (*matches)(Component*)) const;
    void ResumeSequences(bool endOfFramePhase);
    void ResumeRecord(SequenceRecord& record);
    void FinishRecordIfDone(SequenceRecord& record);
    void ApplyDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void PerformSceneLoad(int index);
    void RunServiceTicks();
    void RunPausedFrame();

    bool headless_;
    GameContext context_;
    TimeState time_;
    std::unique_ptr<ProgressStore> store_;
    PostQueue posts_;
    RandomSource random_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<ApplicationState> application_;
    std::unique_ptr<AudioState> audio_;
    std::unique_ptr<RenderSettingsState> renderSettings_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    // Started components whose class has the hook, in creation order.
    std::vector<Component*> updateList_, lateUpdateList_, fixedUpdateList_;
    mutable std::vector<Registry> registries_;
    std::uint64_t nextComponentOrder_ = 0;
    std::uint64_t structureEpoch_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<std::unique_ptr<SequenceRecord>> sequences_;
    std::vector<std::shared_ptr<Anchor>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    SequenceId nextSequenceId_ = 1;
    int wakeBatchDepth_ = 0;
    std::vector<Component*> wakeBatch_;
    int activeScene_ = -1;
    std::optional<int> pendingScene_;
    std::uint64_t sceneLoads_ = 0;
    bool inFrame_ = false;
    std::deque<std::vector<Component*>> scratch_;  // see LeaseScratch; a deque keeps leased lists in place
    std::size_t scratchDepth_ = 0;
    std::uint64_t fixedSteps_ = 0;  // fixed steps run so far: fixedTime is this many fixed deltas
    Component* runningComponent_ = nullptr;
    std::function<void()> drawHook_;
    std::function<void()> endHook_;
    std::vector<ServiceTick> serviceTicks_;
    Runtime* previous_ = nullptr;
};

// The current runtime's store, for brevity in game code.
inline ProgressStore& Store() {
    return Runtime::Current().Store();
}

template <class Call>
void Runtime::CallHook(Component& component, const char* hook, Call&& call) {
    RunningScope running(*this, &component);
    try {
        call();
    } catch (...) {
        ReportHookFailure(component, hook);
    }
}

template <class T>
std::vector<T*> Runtime::FindComponents(bool includeInactive) const {
    const std::vector<Component*>& members =
        RegistryOf(typeid(T), [](Component* component) { return dynamic_cast<T*>(component) != nullptr; });
    std::vector<T*> out;
    for (Component* component : members) {
        if (component->IsDestroyRequested()) continue;
        if (!includeInactive && !component->IsActiveAndEnabled()) continue;
        out.push_back(static_cast<T*>(component));
    }
    return out;
}

}  // namespace ws
