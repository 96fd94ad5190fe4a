// The fixed step: bodies move, then the contact pass finds the pairs that touch
// (a sweep along x over the bounding spheres, then the exact overlap) and reports
// enter, stay and exit after the scan; the same for the 2D colliders.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/ShapeTests.h"

namespace ws {
namespace {
using namespace shapes;
}  // namespace

void PhysicsWorld::Step(float dt) {
    MoveBodies(dt);
    FindContacts();
    FindContacts2D();
}

void PhysicsWorld::MoveBodies(float dt) {
    moving_.assign(bodies_.begin(), bodies_.end());  // a move may enable or disable bodies
    for (Rigidbody* body : moving_) {
        if (body->isKinematic || !Usable(*body)) continue;
        if (body->useGravity) body->velocity.y -= 9.81f * dt;
        if (glm::length(body->velocity) > 0.0f) body->transform().Translate(body->velocity * dt);
    }
}

// Calls a contact hook, inside the guard, on every component of an object that is
// still usable when its turn comes (an earlier hook may disable or destroy it).
template <class Fn>
void PhysicsWorld::ForEachComponent(GameObject& object, const char* hook, Fn&& fn) {
    targets_.clear();
    for (const auto& component : object.Components())
        if (Usable(*component)) targets_.push_back(component.get());
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Component* component = targets_[i];
        if (Usable(*component)) runtime_.CallHook(*component, hook, [&] { fn(*component); });
    }
}

// Sort and sweep along x over the bounding spheres. Pairs without a body never
// touch anything, so a collider without one is only held against the bodies in
// the sweep. The pairs come out in the order of the all-pairs loop (by the index
// of the first, then of the second), which is the order the contacts are reported in.
void PhysicsWorld::DropStaticsFarFromBodies(std::uint64_t pass) {
    PlaceGroups(pass);
    bodySpheres_.clear();
    for (const ContactShape& shape : shapes_) {
        if (!shape.hasBody) continue;
        const ColliderShape& world = shape.collider->Shape(pass);
        bodySpheres_.emplace_back(world.center, world.radius);
    }
    // Once a group: its members are mostly asked about one after another.
    groupFar_.assign(groups_.size(), kUnknown);
    auto groupFar = [&](std::uint32_t g) {
        const RayGroup& group = groups_[g];
        const Vec3 center(group.world);
        for (const Vec4& body : bodySpheres_) {
            const Vec3 d = center - Vec3(body);
            // Slack so that rounding never drops a pair the exact test would keep.
            const float slack = 1e-4f * (1.0f + group.magnitude + MaxAbs(Vec3(body)) + body.w);
            const float reach = (group.world.w + body.w) * 1.001f + 1e-3f + slack;
            if (glm::dot(d, d) <= reach * reach) return kNear;
        }
        return kFar;
    };
    auto farFromBodies = [&](const ContactShape& shape) {
        if (shape.hasBody) return false;
        const std::uint32_t g = groupOf_[shape.index];
        if (groupFar_[g] == kUnknown) groupFar_[g] = groupFar(g);
        return groupFar_[g] == kFar;
    };
    std::erase_if(shapes_, farFromBodies);
}

void PhysicsWorld::FindCandidatePairs() {
    candidates_.clear();
    sweep_.clear();
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const ColliderShape& shape = *shapes_[i].shape;
        // Slack so that rounding never drops a pair the exact test would keep.
        const float slack = 1e-4f * (1.0f + std::abs(shape.center.x) + shape.radius);
        sweep_.push_back({shape.center.x - shape.radius - slack, shape.center.x + shape.radius + slack, i});
    }
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& a, const SweepEntry& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.shape < b.shape);
    });
    activeBodies_.clear();
    activeStatics_.clear();
    auto addPair = [&](std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        candidates_.emplace_back(a, b);
    };
    auto closeEnough = [&](std::uint32_t a, std::uint32_t b) {
        const ColliderShape& first = *shapes_[a].shape;
        const ColliderShape& second = *shapes_[b].shape;
        const Vec3 d = first.center - second.center;
        const float reach = (first.radius + second.radius) * 1.001f + 1e-3f;
        return glm::dot(d, d) <= reach * reach;
    };
    for (const SweepEntry& entry : sweep_) {
        auto expire = [&](std::vector<std::uint32_t>& active) {
            std::erase_if(active, [&](std::uint32_t index) { return sweep_[index].maxX < entry.minX; });
        };
        expire(activeBodies_);
        expire(activeStatics_);
        const std::uint32_t self = static_cast<std::uint32_t>(&entry - sweep_.data());
        for (std::uint32_t other : activeBodies_)
            if (closeEnough(entry.shape, sweep_[other].shape)) addPair(entry.shape, sweep_[other].shape);
        if (shapes_[entry.shape].hasBody) {
            for (std::uint32_t other : activeStatics_)
                if (closeEnough(entry.shape, sweep_[other].shape)) addPair(entry.shape, sweep_[other].shape);
            activeBodies_.push_back(self);
        } else {
            activeStatics_.push_back(self);
        }
    }
    std::sort(candidates_.begin(), candidates_.end());
}

namespace {
constexpr std::size_t kMostBodiesToDropStatics = 8;
}  // namespace

void PhysicsWorld::FindContacts() {
    now_.clear();
    events_.clear();
    exits_.clear();
    shapes_.clear();
    if (bodiesEpoch_ != runtime_.StructureEpoch()) ResolveBodies();
    std::size_t withBody = 0;
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        Collider* collider = colliders_[i];
        if (!Usable(*collider) || !collider->TakesContacts()) continue;
        const bool hasBody = collider->AttachedRigidbody() != nullptr;
        withBody += hasBody ? 1 : 0;
        shapes_.push_back({collider, nullptr, hasBody, collider->IsBox(), i});
    }
    if (withBody > 0) {
        const std::uint64_t pass = NextPass();
        // Every group against every body pays off for a few bodies among many still
        // shapes (a parked car on a hunting field); with many bodies the sweep below
        // is the cheaper way to the same pairs.
        if (withBody <= kMostBodiesToDropStatics) DropStaticsFarFromBodies(pass);
        for (ContactShape& shape : shapes_) shape.shape = &shape.collider->Shape(pass);
        FindCandidatePairs();
    } else {
        candidates_.clear();
    }
    auto byKey = [](const Touch& touch, const PairKey& key) { return touch.key < key; };
    auto wasTouching = [&](const PairKey& key) {
        const auto at = std::lower_bound(touching_.begin(), touching_.end(), key, byKey);
        return at != touching_.end() && at->key == key;
    };
    for (const auto& [i, j] : candidates_) {
        const ContactShape& first = shapes_[i];
        const ContactShape& second = shapes_[j];
        Collider* a = first.collider;
        Collider* b = second.collider;
        if (&a->gameObject() == &b->gameObject()) continue;
        if (!Overlap(*first.shape, first.isBox, *second.shape, second.isBox) || IsIgnored(*a, *b)) continue;
        const PairKey key = Key(*a, *b);
        now_.push_back({key, Handle<Collider>(a), Handle<Collider>(b)});
        const bool trigger = a->isTrigger || b->isTrigger;
        const bool touched = wasTouching(key);
        if (trigger)
            events_.push_back({a, b, touched ? 1 : 0});
        else if (!touched)
            events_.push_back({a, b, 2});
    }
    std::sort(now_.begin(), now_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    for (const Touch& touch : touching_) {
        const auto at = std::lower_bound(now_.begin(), now_.end(), touch.key, byKey);
        if (at == now_.end() || at->key != touch.key) exits_.emplace_back(touch.a, touch.b);
    }
    touching_.swap(now_);
    now_.clear();
    // Callbacks run after the scan so that they may move, enable or destroy freely.
    for (const ContactEvent& event : events_) {
        Handle<Collider> first(event.a), second(event.b);
        auto deliver = [&](Collider& self, Collider& other) {
            if (event.kind == 0)
                ForEachComponent(self.gameObject(), "OnTriggerEnter",
                                 [&](Component& c) { c.OnTriggerEnter(other); });
            else if (event.kind == 1)
                ForEachComponent(self.gameObject(), "OnTriggerStay",
                                 [&](Component& c) { c.OnTriggerStay(other); });
            else
                ForEachComponent(self.gameObject(), "OnCollisionEnter", [&](Component& c) {
                    c.OnCollisionEnter(Collision{&other, &other.gameObject(), Vec3(0.0f)});
                });
        };
        if (first && second) deliver(*first, *second);
        if (first && second) deliver(*second, *first);
    }
    // Exits of trigger pairs that stopped touching, while both are still there.
    for (const auto& exit : exits_) {
        // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
        const auto& first = exit.first;
        const auto& second = exit.second;
        if (!first || !second || !(first->isTrigger || second->isTrigger)) continue;
        ForEachComponent(first->gameObject(), "OnTriggerExit",
                         [&](Component& c) { c.OnTriggerExit(*second); });
        if (first && second)
            ForEachComponent(second->gameObject(), "OnTriggerExit",
                             [&](Component& c) { c.OnTriggerExit(*first); });
    }
    events_.clear();
    exits_.clear();
}

void PhysicsWorld::FindContacts2D() {
    now2D_.clear();
    events2D_.clear();
    exits2D_.clear();
    snapshot2D_.clear();
    hasBody2D_.clear();
    for (Collider2D* collider : colliders2D_) {
        if (!Usable(*collider)) continue;
        snapshot2D_.push_back(collider);
        hasBody2D_.push_back(collider->gameObject().GetComponentInParent<Rigidbody2D>() != nullptr);
    }
    auto byKey = [](const Touch2D& touch, const PairKey& key) { return touch.key < key; };
    auto touches = [&](const std::vector<Touch2D>& list, const PairKey& key) {
        const auto at = std::lower_bound(list.begin(), list.end(), key, byKey);
        return at != list.end() && at->key == key;
    };
    const std::vector<Collider2D*>& snapshot = snapshot2D_;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        for (std::size_t j = i + 1; j < snapshot.size(); ++j) {
            Collider2D* a = snapshot[i];
            Collider2D* b = snapshot[j];
            if (!hasBody2D_[i] && !hasBody2D_[j]) continue;
            const Vec2 d = glm::abs(a->Center() - b->Center());
            const Vec2 reach = a->HalfExtents() + b->HalfExtents();
            const bool circles = a->IsCircle() && b->IsCircle();
            const bool overlap = circles ? glm::length(a->Center() - b->Center()) <= reach.x
                                         : (d.x <= reach.x && d.y <= reach.y);
            if (!overlap) continue;
            const PairKey key = Key(*a, *b);
            now2D_.push_back({key, Handle<Collider2D>(a), Handle<Collider2D>(b)});
            if (a->isTrigger || b->isTrigger)
                events2D_.push_back(
                    {Handle<Collider2D>(a), Handle<Collider2D>(b), touches(touching2D_, key)});
        }
    }
    std::sort(now2D_.begin(), now2D_.end(), [](const Touch2D& x, const Touch2D& y) { return x.key < y.key; });
    for (const Touch2D& touch : touching2D_)
        if (!touches(now2D_, touch.key)) exits2D_.emplace_back(touch.a, touch.b);
    touching2D_.swap(now2D_);
    for (const Event2D& event : events2D_) {
        const char* hook = event.stay ? "OnTriggerStay2D" : "OnTriggerEnter2D";
        auto deliver = [&](Collider2D& self, Collider2D& other) {
            ForEachComponent(self.gameObject(), hook, [&](Component& c) {
                if (event.stay)
                    c.OnTriggerStay2D(other);
                else
                    c.OnTriggerEnter2D(other);
            });
        };
        if (event.a && event.b) deliver(*event.a, *event.b);
        if (event.a && event.b) deliver(*event.b, *event.a);
    }
    for (const auto& exit : exits2D_) {
        // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
        const auto& first = exit.first;
        const auto& second = exit.second;
        if (!first || !second || !(first->isTrigger || second->isTrigger)) continue;
        ForEachComponent(first->gameObject(), "OnTriggerExit2D",
                         [&](Component& c) { c.OnTriggerExit2D(*second); });
        if (first && second)
            ForEachComponent(second->gameObject(), "OnTriggerExit2D",
                             [&](Component& c) { c.OnTriggerExit2D(*first); });
    }
}

}  // namespace ws
