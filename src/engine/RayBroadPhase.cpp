// The ray queries' broad phase: colliders grouped by the object that carries them,
// a sphere round each group kept against the sizes and placements it came from, and
// the spheres placed and aimed once a pass, so the exact shapes are worked out only
// for the groups a ray may reach.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/ShapeTests.h"

namespace ws {
namespace {

using namespace shapes;

// How far a quaternion's rotation may stretch a vector. The game may write one that
// is not of unit length, and the matrices turn with it as it is: q = s * unit gives
// I + s^2 (R - I), no longer than |1 - s^2| + s^2.
float Stretch(const Quat& q) {
    const float n2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return n2 + std::abs(1.0f - n2);
}

// How far a transform's world matrix may stretch a vector, level by level.
float ChainStretch(const Transform* at) {
    float stretch = 1.0f;
    for (; at; at = at->Parent()) stretch *= MaxAbs(at->localScale) * Stretch(at->localRotation);
    return stretch;
}

Vec3 PlaceInParent(const Transform& t, const Vec3& local) {
    return t.localPosition + t.localRotation * (t.localScale * local);
}

// The smallest sphere round two spheres.
Vec4 Merge(const Vec4& a, const Vec4& b) {
    const Vec3 d = Vec3(b) - Vec3(a);
    const float distance = glm::length(d);
    if (distance + b.w <= a.w) return a;
    if (distance + a.w <= b.w) return b;
    const float radius = 0.5f * (distance + a.w + b.w);
    return Vec4(Vec3(a) + d * ((radius - a.w) / distance), radius);
}

enum ShapeKind : std::uint32_t { kOtherShape, kSphereShape, kCapsuleShape, kBoxShape };

ShapeKind KindOf(const Collider& collider) {
    if (dynamic_cast<const SphereCollider*>(&collider)) return kSphereShape;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return kCapsuleShape;
    if (dynamic_cast<const BoxCollider*>(&collider)) return kBoxShape;
    return kOtherShape;
}

// The built-in shapes' bounds are final, so a qualified call reads the same.
inline Vec4 BoundsOf(const Collider& collider, std::uint32_t kind) {
    switch (kind) {
        case kSphereShape:
            return static_cast<const SphereCollider&>(collider).SphereCollider::LocalBounds();
        case kCapsuleShape:
            return static_cast<const CapsuleCollider&>(collider).CapsuleCollider::LocalBounds();
        case kBoxShape:
            return static_cast<const BoxCollider&>(collider).BoxCollider::LocalBounds();
        default:
            return collider.LocalBounds();
    }
}
}  // namespace

// A collider's group is its object's parent, or the object itself at the top.
void PhysicsWorld::RebuildGroups() const {
    grouping_.clear();
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const GameObject& object = colliders_[i]->gameObject();
        const GameObject* anchor = object.Parent() ? object.Parent() : &object;
        grouping_.emplace_back(reinterpret_cast<std::uintptr_t>(anchor), i);
    }
    std::sort(grouping_.begin(), grouping_.end());
    groups_.clear();
    members_.clear();
    kinds_.assign(colliders_.size(), kOtherShape);
    for (std::size_t at = 0; at < grouping_.size();) {
        const std::uintptr_t key = grouping_[at].first;
        const auto first = static_cast<std::uint32_t>(members_.size());
        const GameObject* anchor = nullptr;
        for (; at < grouping_.size() && grouping_[at].first == key; ++at) {
            const Collider* collider = colliders_[grouping_[at].second];
            const GameObject& object = collider->gameObject();
            anchor = object.Parent() ? object.Parent() : &object;
            if (collider->shapeKind_ == ~std::uint32_t{0}) collider->shapeKind_ = KindOf(*collider);
            members_.push_back({collider, &object == anchor ? nullptr : &object.transform,
                                grouping_[at].second, collider->shapeKind_, Vec3(0.0f),
                                Quat(1.0f, 0.0f, 0.0f, 0.0f), Vec3(0.0f), Vec4(0.0f)});
            kinds_[grouping_[at].second] = members_.back().kind;
        }
        groups_.push_back({anchor, first, static_cast<std::uint32_t>(members_.size()) - first, false,
                           Vec4(0.0f), 0, Vec4(0.0f), 0.0f});
    }
    groupOf_.assign(colliders_.size(), 0);
    for (std::uint32_t g = 0; g < groups_.size(); ++g)
        for (std::uint32_t i = groups_[g].first; i < groups_[g].first + groups_[g].count; ++i)
            groupOf_[members_[i].index] = g;
    groupsStale_ = false;
    groupsEpoch_ = runtime_.StructureEpoch();
    placedAllPass_ = 0;
}

bool PhysicsWorld::Intersect(std::uint32_t index, const Ray& ray, float maxDistance, float inflate,
                             std::uint64_t pass, RaycastHit& hit) const {
    const Collider& collider = *colliders_[index];
    switch (kinds_[index]) {
        case kSphereShape:
            return SphereShapeHit(collider.Shape(pass), ray, maxDistance, inflate, hit);
        case kCapsuleShape:
            return CapsuleShapeHit(collider.Shape(pass), ray, maxDistance, inflate, hit);
        case kBoxShape:
            return BoxShapeHit(collider.Shape(pass), ray, maxDistance, inflate, hit);
        default:
            return collider.IntersectRay(ray, maxDistance, inflate, hit);
    }
}

void PhysicsWorld::ResolveBodies() const {
    const std::uint64_t epoch = runtime_.StructureEpoch();
    if (groupsStale_ || groupsEpoch_ != epoch) RebuildGroups();
    const GameObject* above = nullptr;
    Rigidbody* aboveBody = nullptr;
    for (const RayGroup& group : groups_) {
        Rigidbody* anchorBody = group.anchor->GetComponent<Rigidbody>();
        if (!anchorBody && group.anchor->Parent()) {
            if (group.anchor->Parent() != above) {
                above = group.anchor->Parent();
                aboveBody = above->GetComponentInParent<Rigidbody>();
            }
            anchorBody = aboveBody;
        }
        for (std::uint32_t i = group.first; i < group.first + group.count; ++i) {
            const GroupMember& member = members_[i];
            Rigidbody* body = member.own ? member.collider->gameObject().GetComponent<Rigidbody>() : nullptr;
            member.collider->body_ = body ? body : anchorBody;
            member.collider->bodyEpoch_ = epoch;
        }
    }
    bodiesEpoch_ = epoch;
}

bool PhysicsWorld::GroupBoundsCurrent(std::uint32_t index) const {
    const RayGroup& group = groups_[index];
    if (!group.known) return false;
    std::uint64_t differ = 0;
    for (std::uint32_t i = group.first; i < group.first + group.count; ++i) {
        const GroupMember& member = members_[i];
        if (const Transform* own = member.own)
            differ |= BitsDiffer(member.position, own->localPosition) |
                      BitsDiffer(member.rotation, own->localRotation) |
                      BitsDiffer(member.scale, own->localScale);
        differ |= BitsDiffer(member.bounds, BoundsOf(*member.collider, member.kind));
    }
    return differ == 0;
}

void PhysicsWorld::RefreshGroupBounds(std::uint32_t index) const {
    RayGroup& group = groups_[index];
    bool finite = true;
    for (std::uint32_t i = group.first; i < group.first + group.count; ++i) {
        GroupMember& member = members_[i];
        member.bounds = BoundsOf(*member.collider, member.kind);
        Vec4 sphere = member.bounds;
        if (member.own) {
            const Transform& own = *member.own;
            member.position = own.localPosition;
            member.rotation = own.localRotation;
            member.scale = own.localScale;
            sphere = Vec4(PlaceInParent(own, Vec3(sphere)),
                          sphere.w * MaxAbs(own.localScale) * Stretch(own.localRotation));
        }
        finite = finite && std::isfinite(sphere.x) && std::isfinite(sphere.y) && std::isfinite(sphere.z) &&
                 std::isfinite(sphere.w);
        group.bounds = i == group.first ? sphere : Merge(group.bounds, sphere);
    }
    // Nothing to cull by: every member is tried.
    if (!finite) group.bounds = Vec4(0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity());
    group.known = true;
}

// Only the placed spheres are read, and what the test below works out from the origin alone
// is kept for the rays of the pass that share it (a camera's, a bot's eye). Slack
// covers the rounding of the other path the exact shapes take.
void PhysicsWorld::KeepReachableGroups(const Ray& ray, float maxDistance, float inflate,
                                       std::uint64_t pass) const {
    const std::size_t count = placed_.size();
    // Side by side by coordinate and rounded up to whole blocks, so the loop below
    // runs several spheres at once.
    const std::size_t stride = (count + 7) / 8 * 8;
    if (aimedPass_ != pass || !SameBits(aimedOrigin_, ray.origin) || !SameBits(aimedInflate_, inflate)) {
        aimed_.assign(4 * stride, 0.0f);
        for (std::size_t g = 0; g < count; ++g) {
            const PlacedSphere& sphere = placed_[g];
            const Vec3 center(sphere.world);
            const Vec3 toCenter = center - ray.origin;
            const float slack = 1e-4f * (1.0f + sphere.magnitude + MaxAbs(toCenter));
            aimed_[g] = toCenter.x;
            aimed_[stride + g] = toCenter.y;
            aimed_[2 * stride + g] = toCenter.z;
            aimed_[3 * stride + g] = (sphere.world.w + inflate * 1.7321f) * 1.001f + slack;
        }
        aimedPass_ = pass;
        aimedOrigin_ = ray.origin;
        aimedInflate_ = inflate;
    }
    // A group is dropped only when the ray (or a sphere swept along it, of `inflate`)
    // surely misses its sphere within maxDistance: its nearest point to the centre
    // lies beyond the reach, or the sphere lies wholly beyond the end. Anything not
    // a number keeps the group. No branch: which group a ray passes is no pattern a
    // processor could guess.
    aimedKeep_.resize(stride);
    const float* __restrict xs = aimed_.data();
    const float* __restrict ys = xs + stride;
    const float* __restrict zs = ys + stride;
    const float* __restrict reaches = zs + stride;
    std::int32_t* __restrict keep = aimedKeep_.data();
    const float dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
    for (std::size_t g = 0; g < stride; ++g) {
        const float along = xs[g] * dx + ys[g] * dy + zs[g] * dz;
        const float nearest = along < 0.0f ? 0.0f : along;
        const float ox = xs[g] - dx * nearest, oy = ys[g] - dy * nearest, oz = zs[g] - dz * nearest;
        const float reach = reaches[g];
        const std::int32_t near = !(along - reach > maxDistance) ? 1 : 0;
        const std::int32_t close = !(ox * ox + oy * oy + oz * oz > reach * reach) ? 1 : 0;
        keep[g] = near * close;
    }
    // The kept groups in order, without a branch on each.
    if (aimedKept_.size() < count) aimedKept_.resize(count);
    std::uint32_t* kept = aimedKept_.data();
    std::size_t kepts = 0;
    for (std::size_t g = 0; g < count; ++g) {
        kept[kepts] = static_cast<std::uint32_t>(g);
        kepts += static_cast<std::size_t>(keep[g]);
    }
    aimedKeptCount_ = kepts;
}

// The group's sphere goes to the world through the anchor's own placement and its
// parent's kept matrix (shared by a herd's animals, so worked out once a query).
void PhysicsWorld::PlaceGroups(std::uint64_t pass) const {
    if (groupsStale_ || groupsEpoch_ != runtime_.StructureEpoch()) RebuildGroups();
    if (placedAllPass_ == pass) return;
    placed_.resize(groups_.size());
    aimedPass_ = 0;  // the spheres are placed again
    const Transform* lastParent = nullptr;
    const Mat4* parentWorld = nullptr;
    float parentStretch = 1.0f, parentOffset = 0.0f;
    for (std::uint32_t g = 0; g < groups_.size(); ++g) {
        RayGroup& group = groups_[g];
        if (group.placedPass != pass) {
            if (!GroupBoundsCurrent(g)) RefreshGroupBounds(g);
            const Transform& anchor = group.anchor->transform;
            Vec3 center = PlaceInParent(anchor, Vec3(group.bounds));
            float radius = group.bounds.w * MaxAbs(anchor.localScale) * Stretch(anchor.localRotation);
            float magnitude = MaxAbs(center) + radius;
            if (const Transform* parent = anchor.Parent()) {
                if (parent != lastParent) {
                    lastParent = parent;
                    parentWorld = &parent->LocalToWorld(pass);
                    parentStretch = ChainStretch(parent);
                    parentOffset = MaxAbs(Vec3((*parentWorld)[3]));
                }
                center = Vec3(*parentWorld * Vec4(center, 1.0f));
                radius *= parentStretch;
                magnitude = magnitude * parentStretch + parentOffset;
            }
            group.placedPass = pass;
            group.world = Vec4(center, radius);
            group.magnitude = magnitude;
        }
        placed_[g] = {group.world, group.magnitude};
    }
    placedAllPass_ = pass;
}

const std::vector<std::uint32_t>& PhysicsWorld::Reachable(const Ray& ray, float maxDistance, float inflate,
                                                          std::uint64_t pass) const {
    if (groupsStale_ || groupsEpoch_ != runtime_.StructureEpoch()) RebuildGroups();
    reachable_.clear();
    const bool cull = inflate >= 0.0f;  // a size that is not a number culls nothing
    auto list = [&](std::uint32_t g) {
        const RayGroup& group = groups_[g];
        for (std::uint32_t i = group.first; i < group.first + group.count; ++i)
            reachable_.push_back(members_[i].index);
    };
    if (cull) {
        PlaceGroups(pass);
        KeepReachableGroups(ray, maxDistance, inflate, pass);
        for (const std::uint32_t g : KeptGroups()) list(g);
    } else {
        for (std::uint32_t g = 0; g < groups_.size(); ++g) list(g);
    }
    std::sort(reachable_.begin(), reachable_.end());
    return reachable_;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& input, float maxDistance, std::uint32_t layerMask,
                                                 TriggerQuery triggers) const {
    Ray ray = input;
    if (glm::length(ray.direction) < kEpsilon) return {};
    ray.direction = glm::normalize(ray.direction);
    std::vector<RaycastHit> hits;
    const std::uint64_t pass = NextPass();
    for (const std::uint32_t index : Reachable(ray, maxDistance, 0.0f, pass)) {
        Collider* collider = colliders_[index];
        if (!Usable(*collider)) continue;
        if (triggers == TriggerQuery::Ignore && collider->isTrigger) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        if (!MayHit(ray, maxDistance, 0.0f, collider->IsBox(), collider->Shape(pass))) continue;
        RaycastHit hit;
        if (collider->IntersectRay(ray, maxDistance, 0.0f, hit)) {
            hit.collider = collider;
            hits.push_back(hit);
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           TriggerQuery triggers) const {
    return SphereCast(ray, 0.0f, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Ray& input, float radius, RaycastHit& hit, float maxDistance,
                              std::uint32_t layerMask, TriggerQuery triggers) const {
    return Cast(input, radius, hit, maxDistance, layerMask, triggers, NextPass());
}

bool PhysicsWorld::RaycastInPass(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                                 TriggerQuery triggers, std::uint64_t pass) const {
    return Cast(ray, 0.0f, hit, maxDistance, layerMask, triggers, pass != 0 ? pass : NextPass());
}

bool PhysicsWorld::Cast(const Ray& input, float radius, RaycastHit& hit, float maxDistance,
                        std::uint32_t layerMask, TriggerQuery triggers, std::uint64_t pass) const {
    Ray ray = input;
    if (glm::length(ray.direction) < kEpsilon) return false;
    ray.direction = glm::normalize(ray.direction);
    if (groupsStale_ || groupsEpoch_ != runtime_.StructureEpoch()) RebuildGroups();
    NearestHit nearest;
    nearest.best.distance = maxDistance;
    if (radius >= 0.0f) {
        // The groups the spheres let through, straight from their members, without
        // listing and sorting the colliders.
        PlaceGroups(pass);
        KeepReachableGroups(ray, maxDistance, radius, pass);
        for (const std::uint32_t g : KeptGroups())
            TryGroupMembers(groups_[g], ray, radius, layerMask, triggers, pass, nearest);
    } else {
        // A size that is not a number culls nothing.
        for (const RayGroup& group : groups_)
            TryGroupMembers(group, ray, radius, layerMask, triggers, pass, nearest);
    }
    if (nearest.found) hit = nearest.best;
    return nearest.found;
}

// The nearest hit is the one a plain test of every collider in index order keeps:
// the least distance, and of equal distances the collider of the highest index.
// A shape's distance does not depend on how far the ray is let go (that only
// decides whether it counts), so the order the groups come in changes only what
// is ruled out early.
void PhysicsWorld::TryGroupMembers(const RayGroup& group, const Ray& ray, float radius,
                                   std::uint32_t layerMask, TriggerQuery triggers, std::uint64_t pass,
                                   NearestHit& nearest) const {
    RaycastHit& best = nearest.best;
    for (std::uint32_t m = group.first; m < group.first + group.count; ++m) {
        const std::uint32_t index = members_[m].index;
        Collider* collider = colliders_[index];
        if (!Usable(*collider)) continue;
        if (triggers == TriggerQuery::Ignore && collider->isTrigger) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        if (!MayHit(ray, best.distance, radius, collider->IsBox(), collider->Shape(pass))) continue;
        RaycastHit candidate;
        if (!Intersect(index, ray, best.distance, radius, pass, candidate)) continue;
        if (nearest.found && (candidate.distance > best.distance ||
                              (candidate.distance == best.distance && index < nearest.index)))
            continue;
        candidate.collider = collider;
        best = candidate;
        nearest.index = index;
        nearest.found = true;
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    for (Collider* collider : colliders_) {
        if (!Usable(*collider)) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        if (glm::length(collider->ClosestPoint(center) - center) <= radius) out.push_back(collider);
    }
    return out;
}

}  // namespace ws
