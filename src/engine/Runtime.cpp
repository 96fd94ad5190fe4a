/*
 * Runs the game frame by frame: Step moves the clocks, then runs fixed steps, starts, updates,
 * sequences, tweens, late updates, drawing, destruction, saving and a requested scene load.
 * Components enter through RegisterComponent, wake at once or in a batch, and join the sorted
 * update lists when they start. Destroy just marks and queues; ApplyDestroys calls back and frees,
 * so the raw pointers in the lists stay good until then. Thread-local variables tell static
 * accessors and awaiters which runtime and sequence they belong to. Exceptions from game callbacks
 * are logged, and the frame goes on.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Tween.h"

namespace ws {

// One started coroutine chain. root holds the outermost coroutine, while leaf is the innermost
// one, where the next step resumes.
struct Runtime::SequenceRecord {
    SequenceId id = 0;
    Component* owner = nullptr;
    // Tested before owner is used: its object pointer is null once the component is gone.
    std::shared_ptr<Anchor> ownerAnchor;
    Sequence root;
    std::coroutine_handle<> leaf;
    WaitRequest wait;
    // Measured on the game clock or the realtime clock, depending on wait.kind; other kinds ignore
    // it.
    double wakeAt = 0.0;
    // The first frame number in which the sequence may go on.
    std::uint64_t readyFrame = 0;
    // True while the coroutine is on the call stack. The erase passes keep such a record, as
    // freeing it would destroy a coroutine in the middle of its step.
    bool running = false;
    // Stopping sets this mark; the record itself is freed by a later erase pass.
    bool stopped = false;
};

namespace {

// A runtime created while another is current takes over, and puts the earlier one back when it is
// destroyed.
thread_local Runtime* currentRuntime = nullptr;

// The sequence being stepped; the awaiters record their wait on it.
struct SequenceContext {
    Runtime* runtime = nullptr;
    // Points to a Runtime::SequenceRecord; SequenceHooks casts it back.
    void* record = nullptr;
};
thread_local SequenceContext currentSequence;

enum class FramePhase { Outside, Main, EndOfFrame };
// RecordWait reads this to learn whether this frame's end-of-frame pass is still to come.
thread_local FramePhase currentPhase = FramePhase::Outside;

}  // namespace

// ---------------------------------------------------------------------------
// Awaiters: they run inside a sequence step and say when to resume it.

struct SequenceHooks {
    // Both functions do nothing when no sequence is being stepped, since the record is null then.
    static void RecordWait(const WaitRequest& request, std::coroutine_handle<> leaf);
    static void SetLeaf(std::coroutine_handle<> leaf);
};

void WaitAwaiter::await_suspend(std::coroutine_handle<> self) const {
    // self is the coroutine that waits, so a wait inside a nested sequence later resumes that one
    // and not the root.
    SequenceHooks::RecordWait(request, self);
}

// Awaiting a nested sequence stores the outer coroutine as its continuation and makes the inner
// one the leaf. Returning the inner handle starts it at once, in the same step and without growing
// the stack.
std::coroutine_handle<> Sequence::Awaiter::await_suspend(std::coroutine_handle<> outer) noexcept {
    inner.promise().continuation = outer;
    SequenceHooks::SetLeaf(inner);
    return inner;
}

// A finished nested sequence hands over to its awaiter in the same step, so returning costs no
// frame. Without a continuation this is the root: the no-op coroutine gives control back to
// ResumeRecord, which then finds the root done.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    std::coroutine_handle<> next = self.promise().continuation;
    if (!next) return std::noop_coroutine();
    SequenceHooks::SetLeaf(next);
    return next;
}

// ---------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options)
    : headless_(options.headless),
      store_(std::make_unique<ProgressStore>(options.storeBackend ? std::move(options.storeBackend)
                                                                  : std::make_unique<MemoryStoreBackend>())),
      random_(options.seed),
      tweens_(std::make_unique<TweenSystem>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<InputState>()),
      application_(std::make_unique<ApplicationState>(options.dataDirectory, options.headless)),
      audio_(std::make_unique<AudioState>()),
      renderSettings_(std::make_unique<RenderSettingsState>()) {
    // Done after the members are built, so their constructors still see the previous runtime as
    // the current one.
    previous_ = currentRuntime;
    currentRuntime = this;
}

Runtime::~Runtime() {
    // Quitting: every object gets its disable and destroy callbacks, then the store is saved.
    for (auto& object : objects_)
        if (!object->Parent()) Destroy(*object);
    // Runs while services, tweens and the store still exist, because OnDisable and OnDestroy may
    // use them.
    ApplyDestroys();
    sequences_.clear();
    tweens_.reset();
    context_.ClearServices();
    // Comes after the services are cleared, so anything they write on their way out is saved too.
    if (store_) store_->Commit();
    // This runtime stays current up to here, so the callbacks above can call Runtime::Current().
    currentRuntime = previous_;
}

Runtime& Runtime::Current() {
    if (!currentRuntime) throw std::logic_error("no game runtime exists on this thread");
    return *currentRuntime;
}

Runtime* Runtime::CurrentOrNull() {
    return currentRuntime;
}

namespace {
// Called inside a catch block: reports the exception in flight.
void ReportCurrentException(std::string_view where) {
    try {
        // A bare throw raises the handled exception again so it can be sorted by type. Outside a
        // catch block it would end the program.
        throw;
    } catch (const std::exception& error) {
        Log::Exception(where, error);
    } catch (...) {
        Log::Error("Exception in " + std::string(where) + ": unknown error");
    }
}
}  // namespace

// Returns false if the call threw; the exception is logged and goes no further.
bool Runtime::Guard(std::string_view where, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (...) {
        ReportCurrentException(where);
    }
    return false;
}

// Has to be called from a catch block, as the report rethrows the exception in flight.
void Runtime::ReportHookFailure(const Component& component, const char* hook) {
    ReportCurrentException(component.TypeName() + "." + hook);
}

void Runtime::CallGuarded(Component& component, const char* hook, void (Component::*method)()) {
    CallHook(component, hook, [&] { (component.*method)(); });
}

// ---------------------------------------------------------------------------
// Objects

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
    // Objects are held by pointer, so the returned reference stays valid when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.SetParent(parent, false);
    return object;
}

GameObject& Runtime::Instantiate(const ObjectTemplate& build, GameObject* parent) {
    // Above zero, RegisterComponent collects components instead of waking them. Awake then sees
    // the whole object the template built, not half of it.
    ++wakeBatchDepth_;
    GameObject& root = CreateObject("Instance", parent);
    // If the template throws, what it had built so far is kept and woken below.
    Guard("Instantiate", [&] { build(root); });
    // Just the outermost level wakes components: a template run inside another template or a scene
    // builder leaves its components to the outer batch.
    if (--wakeBatchDepth_ == 0) {
        std::vector<Component*> batch;
        // Swapped out because an Awake may instantiate more objects, whose components would
        // otherwise be added to the list being walked.
        batch.swap(wakeBatch_);
        for (Component* component : batch) {
            // Cleared right before its own turn. If an earlier callback activates the object of a
            // later component, WakeComponent skips that one as pending, and batch order holds.
            component->wakePending_ = false;
            if (component->owner_->activeInHierarchy()) WakeComponent(*component);
        }
    }
    return root;
}

void Runtime::RegisterComponent(Component& component) {
    // RunStarts compares this with the frame number to put Start off to a later frame.
    component.createdFrame_ = time_.frameCount;
    // The update lists are sorted by this number, so a component that starts late still runs in
    // its place by creation.
    component.order_ = nextComponentOrder_++;
    components_.push_back(&component);
    ++structureEpoch_;
    component.owner_->TouchSubtree();
    // A new component joins the registries that exist; one requested later finds it by scanning
    // components_.
    for (Registry& registry : registries_)
        if (registry.matches(&component)) registry.members.push_back(&component);
    // With no batch open it wakes now, unless its object is inactive; then OnObjectActivated wakes
    // it when the object is shown.
    if (wakeBatchDepth_ > 0) {
        component.wakePending_ = true;
        wakeBatch_.push_back(&component);
    } else if (component.owner_->activeInHierarchy()) {
        WakeComponent(component);
    }
}

// May be called again and again: awoken_ limits Awake to one run, and enableCalled_ keeps OnEnable
// and OnDisable alternating. Awake also runs on a disabled component, as long as its object is
// active.
void Runtime::WakeComponent(Component& component) {
    if (component.wakePending_ || component.IsDestroyRequested()) return;
    if (!component.awoken_) {
        // Set before the call, so an Awake that leads back here doesn't run a second time.
        component.awoken_ = true;
        CallGuarded(component, "Awake", &Component::Awake);
    }
    // Tested after Awake, which may have disabled the component, hidden its object or asked for
    // its destruction.
    if (component.enabled_ && component.owner_->activeInHierarchy() && !component.enableCalled_ &&
        !component.IsDestroyRequested()) {
        component.enableCalled_ = true;
        CallGuarded(component, "OnEnable", &Component::OnEnable);
        if (!component.started_) QueueStart(component);
    }
}

void Runtime::QueueStart(Component& component) {
    // Without this flag, a component switched off and on before its Start would be queued twice.
    if (component.startQueued_) return;
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

namespace {
// Depth first, with a parent before its children.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.Children()) CollectSubtree(*child, out);
}

// Components of the subtree in tree order; with activeOnly, those of objects active in the hierarchy.
void CollectComponents(GameObject& root, bool activeOnly, std::vector<Component*>& out) {
    if (!activeOnly || root.activeInHierarchy())
        for (const auto& component : root.Components()) out.push_back(component.get());
    for (GameObject* child : root.Children()) CollectComponents(*child, activeOnly, out);
}
}  // namespace

// A callback run by an activation may activate another object, so each nesting depth has
// its own list; the lists are kept, so showing and hiding things allocates nothing.
std::vector<Component*>& Runtime::LeaseScratch() {
    if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
    std::vector<Component*>& list = scratch_[scratchDepth_++];
    list.clear();
    return list;
}

void Runtime::OnObjectActivated(GameObject& root) {
    std::vector<Component*>& toWake = LeaseScratch();
    struct Release {
        // The destructor lowers the depth on any way out. Leases end in reverse order, so a nested
        // activation can't take a list still in use.
        std::size_t& depth;
        ~Release() { --depth; }
    } release{scratchDepth_};
    CollectComponents(root, true, toWake);
    // The object is tested again at each turn, since an earlier callback may have hidden it.
    for (std::size_t i = 0; i < toWake.size(); ++i)
        if (toWake[i]->owner_->activeInHierarchy()) WakeComponent(*toWake[i]);
}

void Runtime::OnObjectDeactivated(GameObject& root) {
    std::vector<Component*>& affected = LeaseScratch();
    struct Release {
        std::size_t& depth;
        ~Release() { --depth; }
    } release{scratchDepth_};
    // Passing false takes in inactive objects too; enableCalled_ then tells which components are
    // owed an OnDisable.
    CollectComponents(root, false, affected);
    for (std::size_t i = 0; i < affected.size(); ++i) {
        Component* component = affected[i];
        // Applies to disabled components as well: ComponentEnabledChanged leaves sequences
        // running, so they may still have some.
        StopSequencesOf(*component);
        if (component->enableCalled_) {
            // Cleared first, so an OnDisable that hides or disables again isn't called twice.
            component->enableCalled_ = false;
            CallGuarded(*component, "OnDisable", &Component::OnDisable);
        }
    }
}

void Runtime::ComponentEnabledChanged(Component& component) {
    if (component.enabled_) {
        // On an inactive object nothing happens yet; OnEnable follows when the object is
        // activated.
        if (component.owner_->activeInHierarchy()) WakeComponent(component);
    } else if (component.enableCalled_) {
        component.enableCalled_ = false;
        CallGuarded(component, "OnDisable", &Component::OnDisable);
    }
}

// The object lives on until ApplyDestroys, though the Find functions skip it from now on. A second
// request does nothing.
void Runtime::Destroy(Object& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    ++structureEpoch_;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        gameObject->TouchSubtree();
    else if (auto* component = dynamic_cast<Component*>(&object); component && component->owner_)
        component->owner_->TouchSubtree();
    // Queued by anchor, so an entry whose object has gone reads as null and is skipped.
    destroyQueue_.push_back(object.GetAnchor());
}

void Runtime::Destroy(Object& object, double delaySeconds) {
    if (delaySeconds <= 0.0) return Destroy(object);
    // Counted on the game clock, so a time scale of zero holds it back. Asked at time 2.0 with a
    // delay of 1.5, it falls due at 3.5.
    delayedDestroys_.push_back({object.GetAnchor(), time_.time + delaySeconds});
}

// The mark goes on the root because a scene load tests roots and takes down whole trees. Calling
// this on a child therefore keeps its entire tree.
void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    root->dontDestroyOnLoad = true;
}

// Searches in creation order and returns the first match, so with duplicate names the oldest
// active object wins.
GameObject* Runtime::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && !object->IsDestroyRequested() && object->name == name)
            return object.get();
    return nullptr;
}

GameObject* Runtime::FindIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->IsDestroyRequested() && object->name == name) return object.get();
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && !object->IsDestroyRequested() && object->tag == tag)
            return object.get();
    return nullptr;
}

// The pointers hold until ApplyDestroys frees the objects, so don't keep them across frames
// without a handle.
std::vector<GameObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && !object->IsDestroyRequested() && object->tag == tag)
            out.push_back(object.get());
    return out;
}

// Runs the farewell callbacks only; the memory is freed later by ApplyDestroys.
void Runtime::DestroyComponentNow(Component& component) {
    StopSequencesOf(component);
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        CallGuarded(component, "OnDisable", &Component::OnDisable);
    }
    // Pairs OnDestroy with Awake: a component whose object was never active gets neither.
    if (component.awoken_) CallGuarded(component, "OnDestroy", &Component::OnDestroy);
}

void Runtime::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* node : subtree) {
        // The whole subtree is marked before the first callback runs, so a callback that calls
        // Destroy on any part of it changes nothing.
        node->destroyRequested_ = true;
        for (const auto& component : node->Components()) component->destroyRequested_ = true;
    }
    for (GameObject* node : subtree)
        for (const auto& component : node->Components()) DestroyComponentNow(*component);
    // Detached so the parent drops its child pointer before the child is freed, and a parent
    // destroyed later in this pass doesn't collect the subtree again.
    if (object.Parent()) object.SetParent(nullptr, true);
}

// Works in three stages: run the callbacks, take the doomed pointers out of the lists, then free.
// Delayed requests that have come due join the queue first.
void Runtime::ApplyDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // The tolerance absorbs rounding in the summed clock: for an entry due at 1.0, a clock of
        // 0.9999999999 is enough.
        if (time_.time + 1e-9 >= delayedDestroys_[i].at) {
            if (Object* target = delayedDestroys_[i].target->object) Destroy(*target);
            // Erasing moves the next entry into position i, so i advances in the other branch
            // alone.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (destroyQueue_.empty()) return;
    ++structureEpoch_;
    std::vector<GameObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    // Destroy callbacks may destroy more; keep going until nothing is asked for.
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<Anchor>> queue;
        // Swapped out because callbacks push onto destroyQueue_, which could move the entries
        // under the loop.
        queue.swap(destroyQueue_);
        for (const auto& anchor : queue) {
            Object* target = anchor->object;
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
                doomedObjects.push_back(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*component);
                doomedComponents.push_back(component);
            }
        }
    }
    // Forget every pointer before anything is freed. Components of doomed objects go
    // with their object; a component destroyed on its own is removed from its owner.
    std::vector<Component*> loneComponents;
    // Sorted out after the callbacks, since one of them may have doomed the owner as well.
    for (Component* component : doomedComponents)
        if (!component->owner_->IsDestroyRequested()) loneComponents.push_back(component);
    auto gone = [&](const Component* c) {
        return c->owner_->IsDestroyRequested() ||
               std::find(loneComponents.begin(), loneComponents.end(), c) != loneComponents.end();
    };
    std::erase_if(components_, gone);
    std::erase_if(updateList_, gone);
    std::erase_if(lateUpdateList_, gone);
    std::erase_if(fixedUpdateList_, gone);
    for (Registry& registry : registries_) std::erase_if(registry.members, gone);
    std::erase_if(pendingStarts_, gone);
    std::erase_if(wakeBatch_, gone);
    // The anchor is tested before owner is read, because owner dangles once the component is gone.
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceRecord>& record) {
        return !record->running &&
               (record->stopped || !record->ownerAnchor->object || record->owner->IsDestroyRequested());
    });
    for (Component* component : loneComponents) {
        auto& list = component->owner_->components_;
        std::erase_if(list,
                      [&](const std::unique_ptr<Component>& owned) { return owned.get() == component; });
    }
    // DestroyNow marked the descendants too, so a subtree is freed together with its root.
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& object) { return object->IsDestroyRequested(); });
}

// ---------------------------------------------------------------------------
// Scenes

void Runtime::LoadScene(int index) {
    // There is one slot: of two requests in a frame, for scenes 2 and then 3, scene 3 is loaded.
    // Step does it after the destroys and the commit.
    pendingScene_ = index;
}

void Runtime::LoadSceneNow(int index) {
    // The flag is also set during a scene load, so a builder or Awake that calls this gets the
    // postponed load too.
    if (inFrame_) {
        Log::Error("LoadSceneNow(" + std::to_string(index) +
                   ") was asked for inside a frame; the scene loads at the end of the frame instead");
        LoadScene(index);
        return;
    }
    PerformSceneLoad(index);
}

void Runtime::PerformSceneLoad(int index) {
    const SceneBuilder* found = context_.FindScene(index);
    // Looked up before anything is destroyed, so an unknown index leaves the present scene
    // standing.
    if (!found) {
        Log::Error("Scene " + std::to_string(index) + " couldn't be loaded because it is not in the build");
        return;
    }
    // The callbacks of a load (OnDestroy of the old scene, Awake of the new) may not start another now.
    struct Busy {
        bool& flag;
        // The old value is put back rather than false, since Step calls this with the flag already
        // set.
        bool saved;
        explicit Busy(bool& f) : flag(f), saved(std::exchange(f, true)) {}
        ~Busy() { flag = saved; }
    } const busy(inFrame_);
    for (auto& object : objects_)
        if (!object->Parent() && !object->dontDestroyOnLoad) Destroy(*object);
    // Applied at once, so the old objects have had their OnDestroy and are freed before the
    // builder makes new ones.
    ApplyDestroys();
    tweens_->EndUntied();
    store_->Housekeeping();
    // Changed between the two scenes: during the old scene's OnDestroy it still holds the old
    // index, during the new scene's Awake the new one.
    activeScene_ = index;
    ++sceneLoads_;
    // The scene wakes as one batch, so an Awake can find objects the builder created after its
    // own.
    ++wakeBatchDepth_;
    const SceneBuilder builder = *found;  // a builder may register scenes
    Guard("scene " + std::to_string(index), [&] { builder(*this); });
    if (--wakeBatchDepth_ == 0) {
        std::vector<Component*> batch;
        batch.swap(wakeBatch_);
        // Here the flags are cleared up front, unlike in Instantiate: an Awake that activates
        // another object of the scene wakes it immediately. Its own turn then repeats nothing, as
        // WakeComponent remembers what was called.
        for (Component* component : batch) component->wakePending_ = false;
        for (Component* component : batch)
            if (!component->IsDestroyRequested() && component->owner_->activeInHierarchy())
                WakeComponent(*component);
    }
}

// ---------------------------------------------------------------------------
// Timed sequences

void SequenceHooks::SetLeaf(std::coroutine_handle<> leaf) {
    if (auto* record = static_cast<Runtime::SequenceRecord*>(currentSequence.record)) record->leaf = leaf;
}

void SequenceHooks::RecordWait(const WaitRequest& request, std::coroutine_handle<> leaf) {
    auto* record = static_cast<Runtime::SequenceRecord*>(currentSequence.record);
    if (!record || !currentSequence.runtime) return;
    const TimeState& clock = currentSequence.runtime->Clock();
    record->leaf = leaf;
    record->wait = request;
    // Even a wait of zero seconds lasts until a later frame: asked in frame 10, it is ready from
    // frame 11.
    record->readyFrame = clock.frameCount + 1;
    switch (request.kind) {
        case WaitKind::Scaled:
            record->wakeAt = clock.time + request.seconds;
            break;
        case WaitKind::Realtime:
            record->wakeAt = clock.realtime + request.seconds;
            // This clock runs on at time scale zero, but stands still in a paused frame.
            break;
        case WaitKind::EndOfFrame:
            // During the main phase the end-of-frame pass is still ahead, so the wait can end in
            // this very frame. Asked during that pass, it ends in the next frame's.
            if (currentPhase == FramePhase::Main) record->readyFrame = clock.frameCount;
            break;
        default:
            break;
    }
}

// Runs the first step before returning, so the id may belong to a sequence that is already
// finished. Zero means nothing was started: the sequence was empty, or its owner inactive or
// doomed.
SequenceId Runtime::StartSequence(Component& owner, Sequence sequence) {
    if (!sequence.Valid()) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroyRequested()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                     "' is inactive!");
        return 0;
    }
    auto record = std::make_unique<SequenceRecord>();
    record->id = nextSequenceId_++;
    record->owner = &owner;
    record->ownerAnchor = owner.GetAnchor();
    // Read before the next line moves the sequence away.
    record->leaf = sequence.RawHandle();
    record->root = std::move(sequence);
    // Refers to the record, not to its slot in the vector, which may grow when the first step
    // starts further sequences.
    SequenceRecord& ref = *record;
    sequences_.push_back(std::move(record));
    const SequenceId id = ref.id;
    ResumeRecord(ref);
    return id;
}

void Runtime::ResumeRecord(SequenceRecord& record) {
    // Saved because a step may start another sequence, whose first step then runs inside this one.
    const SequenceContext saved = currentSequence;
    currentSequence = {this, &record};
    record.running = true;
    // The old wait is dropped; the awaiter reached in this step writes the new one.
    record.wait = {};
    {
        RunningScope running(*this, record.ownerAnchor->object ? record.owner : nullptr);
        record.leaf.resume();  // the promise keeps a step's exception; resuming does not throw
    }
    record.running = false;
    currentSequence = saved;
    FinishRecordIfDone(record);
}

void Runtime::FinishRecordIfDone(SequenceRecord& record) {
    auto root = record.root.RawHandle();
    if (!root.done()) return;
    // Marked instead of erased, since ResumeSequences may be in the middle of walking the list.
    record.stopped = true;
    if (root.promise().error) {
        try {
            // The promise kept the exception; throwing it again gives ReportCurrentException one
            // in flight to read.
            std::rethrow_exception(root.promise().error);
        } catch (...) {
            const std::string owner =
                record.ownerAnchor->object ? record.owner->TypeName() : "destroyed component";
            ReportCurrentException(owner + " sequence");
        }
    }
}

// Since this just sets a mark, a sequence may stop itself: its current step runs on to the next
// wait and is not resumed. An unknown id does nothing.
void Runtime::StopSequence(SequenceId id) {
    for (auto& record : sequences_)
        if (record->id == id) record->stopped = true;
}

void Runtime::StopSequencesOf(const Component& owner) {
    for (auto& record : sequences_)
        if (record->owner == &owner) record->stopped = true;
}

// Stopped records can stay in the list until the next erase pass, so they are left out of the
// count.
std::size_t Runtime::RunningSequenceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(),
                      [](const auto& record) { return !record->stopped && record->ownerAnchor->object; }));
}

void Runtime::ResumeSequences(bool endOfFramePhase) {
    currentPhase = endOfFramePhase ? FramePhase::EndOfFrame : FramePhase::Main;
    // The count is fixed first: sequences started during the loop have had their first step
    // already and are left for a later pass. Access by index still works if the vector grows.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceRecord& record = *sequences_[i];
        if (record.stopped || record.running || !record.ownerAnchor->object) continue;
        if (time_.frameCount < record.readyFrame) continue;
        const WaitKind kind = record.wait.kind;
        // The two passes of a frame share the list: the second takes end-of-frame waits, the first
        // the other kinds.
        if ((kind == WaitKind::EndOfFrame) != endOfFramePhase) continue;
        // A wait of 0.5 from time 2.0 has wakeAt 2.5. With frames of 0.2 the clock reads 2.2, 2.4,
        // 2.6, and the sequence goes on at 2.6.
        if (kind == WaitKind::Scaled && time_.time + 1e-9 < record.wakeAt) continue;
        if (kind == WaitKind::Realtime && time_.realtime + 1e-9 < record.wakeAt) continue;
        ResumeRecord(record);
    }
    // Erased after the loop, so the indexes above stay right.
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceRecord>& record) {
        return !record->running && (record->stopped || !record->ownerAnchor->object);
    });
    // LateUpdate and drawing come between the passes and count as main, so an end-of-frame wait
    // begun there ends in the same frame.
    currentPhase = FramePhase::Main;
}

// ---------------------------------------------------------------------------
// The frame

void Runtime::RunFixedSteps() {
    // Counting whole steps keeps the clock exact: summing 0.02 drifts. The frame's
    // delta is capped (maximumDeltaTime), which bounds the steps of one frame.
    const auto due = static_cast<std::uint64_t>(std::floor(time_.time / time_.fixedDeltaTime + 1e-9));
    // Time::DeltaTime reads this flag to choose its answer; the destructor clears it even when
    // something throws.
    struct FixedStepFlag {
        TimeState& clock;
        explicit FixedStepFlag(TimeState& c) : clock(c) { clock.inFixedStep = true; }
        ~FixedStepFlag() { clock.inFixedStep = false; }
    };
    // Steps are counted from the start of the runtime. With a step of 0.02 and the clock going
    // from 0.05 to 0.09, due is 4 and 2 are done, so two run.
    while (fixedSteps_ < due) {
        ++fixedSteps_;
        time_.fixedTime = static_cast<double>(fixedSteps_) * time_.fixedDeltaTime;
        const FixedStepFlag flag(time_);
        // FixedUpdate goes first, so what it sets takes effect in the physics step right after it.
        RunUpdates(&Component::FixedUpdate, kFixedUpdateHook, "FixedUpdate");
        physics_->Step(static_cast<float>(time_.fixedDeltaTime));
    }
}

void Runtime::RunStarts() {
    std::vector<Component*> pending;
    // Swapped out because a Start may wake and queue other components, which then wait for a later
    // frame.
    pending.swap(pendingStarts_);
    for (Component* component : pending) {
        // A component created in frame 5 starts in frame 6 at the earliest, even if a FixedUpdate
        // made it just before this pass.
        if (component->createdFrame_ >= time_.frameCount && !component->started_ &&
            !component->IsDestroyRequested()) {
            pendingStarts_.push_back(component);  // still queued
            continue;
        }
        // A component deactivated before its Start leaves the queue; its next OnEnable queues it again.
        component->startQueued_ = false;
        if (component->started_ || component->IsDestroyRequested() || !component->IsActiveAndEnabled())
            continue;
        component->started_ = true;
        // Joined before Start is called, so the first Update follows in the same frame even if
        // Start throws.
        AddToHookLists(*component);
        CallGuarded(*component, "Start", &Component::Start);
    }
}

void Runtime::AddToHookLists(Component& component) {
    auto insert = [&](std::vector<Component*>& list, std::uint8_t hookBit) {
        // A set bit keeps the component out of that list, so dispatching the hook spends no time
        // on it.
        if (component.hooksAbsent_ & hookBit) return;
        // Starts mostly come in creation order: the new one goes at the end.
        auto at = list.end();
        // Finds the place by creation order: with 1, 4 and 7 in the list, number 5 goes in before
        // 7.
        if (!list.empty() && list.back()->order_ > component.order_)
            at = std::upper_bound(list.begin(), list.end(), component.order_,
                                  [](std::uint64_t order, const Component* c) { return order < c->order_; });
        list.insert(at, &component);
    };
    insert(updateList_, kUpdateHook);
    insert(lateUpdateList_, kLateUpdateHook);
    insert(fixedUpdateList_, kFixedUpdateHook);
}

// A list changes only as components start (RunStarts) or go (ApplyDestroys), never
// during a dispatch; whether one is enabled and active is read as its turn comes,
// as a callback earlier in the loop may have changed it.
template <void (Component::*Method)()>
void Runtime::Dispatch(const std::vector<Component*>& list, const char* hook) {
    Component* const saved = runningComponent_;
    // The bounds are read once, which relies on the rule above: an insertion during the loop could
    // leave both pointers dangling.
    Component* const* at = list.data();
    Component* const* const end = at + list.size();
    for (; at != end; ++at) {
        Component* component = *at;
        if (!component->enabled_ || !component->owner_->activeInHierarchy()) continue;
        runningComponent_ = component;  // as CallHook, without a save and restore per call
        // The try is inside the loop, so one component that throws doesn't keep the rest from
        // running.
        try {
            (component->*Method)();
        } catch (...) {
            ReportHookFailure(*component, hook);
        }
    }
    runningComponent_ = saved;
}

// Turns the method pointer into a template argument, so Dispatch is built separately for each
// hook. A method that doesn't match its bit runs nothing.
void Runtime::RunUpdates(void (Component::*method)(), std::uint8_t hookBit, const char* hook) {
    if (hookBit == kUpdateHook && method == &Component::Update)
        Dispatch<&Component::Update>(updateList_, hook);
    else if (hookBit == kLateUpdateHook && method == &Component::LateUpdate)
        Dispatch<&Component::LateUpdate>(lateUpdateList_, hook);
    else if (hookBit == kFixedUpdateHook && method == &Component::FixedUpdate)
        Dispatch<&Component::FixedUpdate>(fixedUpdateList_, hook);
}

// The first request for a type scans the existing components; from then on RegisterComponent and
// ApplyDestroys keep the list current. It includes disabled components, and doomed ones until they
// are freed, so callers filter where it matters.
const std::vector<Component*>& Runtime::RegistryOf(const std::type_info& type,
                                                   bool (*matches)(Component*)) const {
    for (const Registry& registry : registries_)
        if (*registry.type == type) return registry.members;
    Registry& added = registries_.emplace_back(Registry{&type, matches, {}});
    for (Component* component : components_)
        if (matches(component)) added.members.push_back(component);
    return added.members;
}

bool Runtime::Paused() const {
    return application_->paused;
}

void Runtime::RunServiceTicks() {
    // A tick may add another (a service made by a service); those run from the next frame.
    const std::size_t count = serviceTicks_.size();
    // Removals are put off until the loop is over, so the indexes in it stay right.
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < count; ++i) {
        struct Call {
            Runtime* runtime;
            std::size_t index;
            // Stays true when the tick throws, so a failing tick is called again in the next
            // frame.
            bool keep = true;
        } call{this, i};
        // One pointer captured: the guard's std::function keeps it inline, so a steady
        // frame allocates nothing.
        Guard("service tick", [c = &call] { c->keep = c->runtime->serviceTicks_[c->index](*c->runtime); });
        if (!call.keep) gone.push_back(i);
    }
    // Goes from the back: with 1 and 3 to remove, erasing 3 first leaves index 1 correct.
    for (auto index = gone.rbegin(); index != gone.rend(); ++index)
        serviceTicks_.erase(serviceTicks_.begin() + static_cast<std::ptrdiff_t>(*index));
}

// Under a full-window advertisement the game stands where it was: no clock moves, no
// component, sequence or tween runs, nothing is destroyed or loaded. What the service
// posts still runs (its callbacks may well touch the game), the front-end draws the
// covering window and the store saves what those callbacks wrote.
void Runtime::RunPausedFrame() {
    // Posted callbacks and drawing that ask for the delta now see no time passing.
    time_.deltaTime = 0.0;
    time_.unscaledDeltaTime = 0.0;
    for (auto& work : posts_.TakeAll()) Guard("posted callback", work);
    if (drawHook_) Guard("draw", drawHook_);
    store_->Commit();
    input_->EndFrame();
}

void Runtime::Step(double realDeltaSeconds) {
    struct FrameFlags {  // also when something escapes
        bool& inFrame;
        explicit FrameFlags(bool& flag) : inFrame(flag) {
            inFrame = true;
            currentPhase = FramePhase::Main;
        }
        ~FrameFlags() {
            inFrame = false;
            currentPhase = FramePhase::Outside;
        }
    };
    const FrameFlags frame(inFrame_);
    // Advances in paused frames too, unlike the clocks further down.
    time_.wallTime += realDeltaSeconds;
    // Keys pressed under a covering window are the viewer's, not the player's: the frame's
    // input is taken, paused or not, so none of it reaches the game when it resumes.
    input_->BeginFrame();
    // Comes before the pause test, so ticks go on during a pause, and a change one makes to it
    // counts in this frame.
    RunServiceTicks();
    if (application_->paused) {
        RunPausedFrame();
        inFrame_ = false;
        if (endHook_) Guard("end of frame", endHook_);
        return;
    }
    // Paused frames aren't counted, so a sequence waiting for the next frame waits out the pause.
    ++time_.frameCount;
    for (auto& work : posts_.TakeAll()) Guard("posted callback", work);

    time_.unscaledDeltaTime = realDeltaSeconds;
    // The cap comes before the scale: a frame of 1.0 seconds with a cap of 0.1 and a scale of 2
    // moves the game clock by 0.2.
    time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    // Neither capped nor scaled, so after a long frame it gets ahead of the game clock.
    time_.realtime += realDeltaSeconds;

    RunFixedSteps();
    RunStarts();
    RunUpdates(&Component::Update, kUpdateHook, "Update");
    // Sequences and tweens run between Update and LateUpdate, so LateUpdate sees where they have
    // moved things.
    ResumeSequences(false);
    tweens_->Step(static_cast<float>(time_.deltaTime), static_cast<float>(time_.unscaledDeltaTime));
    RunUpdates(&Component::LateUpdate, kLateUpdateHook, "LateUpdate");
    if (drawHook_) Guard("draw", drawHook_);
    ResumeSequences(true);
    ApplyDestroys();
    // Follows the destroys, so what an OnDestroy writes is saved in the same frame.
    store_->Commit();
    input_->EndFrame();
    currentPhase = FramePhase::Outside;
    if (pendingScene_) {
        const int index = *pendingScene_;
        // Emptied before the load, so a LoadScene called while the new scene is set up is kept for
        // the next frame, not wiped.
        pendingScene_.reset();
        PerformSceneLoad(index);
    }
    inFrame_ = false;  // the frame's work is done: the end hook may load a scene at once
    if (endHook_) Guard("end of frame", endHook_);
}

void Runtime::Invoke(Component& target, std::string operation, double delaySeconds) {
    // The call comes later, when the component may be gone; the handle then gives null where a
    // captured pointer would dangle.
    Handle<Component> handle(target);
    tweens_
        ->DelayedCall(static_cast<float>(delaySeconds),
                      [handle, operation] {
                          Component* component = handle.TryGet();
                          if (!component) return;
                          // The name is looked up when the call is due, so an unknown operation
                          // shows up as a warning then, not when Invoke is called.
                          if (!component->GetOperations().Invoke(operation, {}))
                              Log::Warning("Trying to Invoke method: " + component->TypeName() + "." +
                                           operation + " couldn't be called.");
                      })
        .BindTo(target.gameObject());
}

// ---------------------------------------------------------------------------
// Time and random accessors of the current runtime

float Time::DeltaTime() {
    const TimeState& clock = Runtime::Current().Clock();
    // With a step of 0.02 and a frame of 0.016, FixedUpdate reads 0.02 and Update reads 0.016.
    return static_cast<float>(clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Runtime::Current().Clock().unscaledDeltaTime);
}
float Time::TimeScale() {
    return static_cast<float>(Runtime::Current().Clock().timeScale);
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes zero, which stops the game clock. Set during Update, it counts from
    // the next frame, as this frame's delta is already worked out.
    Runtime::Current().Clock().timeScale = std::max(0.0f, scale);
}
float Time::TimeSinceStart() {
    // A float gets coarse as time grows: past 16384 seconds, neighbouring values are about 0.002
    // apart. The precise form returns the double unchanged.
    return static_cast<float>(Runtime::Current().Clock().time);
}
double Time::TimeSinceStartPrecise() {
    return Runtime::Current().Clock().time;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().Clock().realtime);
}
double Time::RealtimePrecise() {
    return Runtime::Current().Clock().realtime;
}
float Time::FixedTime() {
    return static_cast<float>(Runtime::Current().Clock().fixedTime);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(Runtime::Current().Clock().fixedDeltaTime);
}
std::uint64_t Time::FrameCount() {
    return Runtime::Current().Clock().frameCount;
}

int Random::Range(int min, int maxExclusive) {
    // The three functions share the runtime's one generator, seeded from its options, so an added
    // call shifts the numbers later callers get.
    return Runtime::Current().Random().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Runtime::Current().Random().Range(min, max);
}
float Random::Value() {
    return Runtime::Current().Random().Value();
}

}  // namespace ws
