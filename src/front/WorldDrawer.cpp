#include "front/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Sky.h"
#include "engine/TerrainRenderer.h"
#include "front/Frustum.h"
#include "front/MaterialEffects.h"
#include "front/Sprites.h"

namespace ws::front {
namespace {

Vec3 ToVec3(const Color& c) {
    return Vec3(c.r, c.g, c.b);
}

// An animal whose bounding radius covers fewer pixels than this is drawn with less detail.
constexpr float kFarModelPixels = 60.0f;
// Below this radius an animal is a few dozen pixels across: one mesh of very low detail.
constexpr float kTinyModelPixels = 16.0f;
// Through the scope detail goes by distance as the open view (this wide) would see it:
// the zoom would otherwise draw the whole herd at full detail, dearer than the open
// view, where the glass is meant to cost less.
constexpr float kOpenViewFieldOfView = 60.0f;

// The material's scrolling offset: the main texture's, else the water's.
Vec2 UvOffset(const Material& material) {
    // The first property present wins, even if its offset is zero; later names are then not looked
    // at.
    for (const char* property : {"_MainTex", "_WaterNormal", "_BumpMap", "_Foam"}) {
        const auto found = material.textureOffsets.find(property);
        if (found != material.textureOffsets.end()) return found->second;
    }
    return Vec2(0.0f);
}

// The latest made sky of the scene that is shown, if any.
const Sky* ActiveSky(Runtime& runtime) {
    const Sky* found = nullptr;
    for (const Sky* sky : runtime.FindComponents<Sky>())
        if (sky->IsActiveAndEnabled()) found = sky;
    return found;
}

// Scales the fog already in the view, so the fog settings must be copied in first and the clear
// colour taken afterwards. A scale of 2 doubles the start and end distances and halves the
// density, so both kinds of fog stretch by the same factor. The floor of 0.01 keeps the division
// of the density away from zero.
void ApplySky(const Sky& sky, float time, ViewState& view) {
    view.sky.enabled = true;
    view.skyZenith = ToVec3(sky.zenith);
    view.skyHorizon = ToVec3(sky.horizon);
    view.fog.color *= ToVec3(sky.haze);
    const float scale = std::max(sky.fogDistanceScale, 0.01f);
    view.fog.start *= scale;
    view.fog.end *= scale;
    view.fog.density /= scale;
    view.sky.sunDirection = sky.sunDirection;
    view.sky.sunColor = ToVec3(sky.sunColor);
    view.sky.sunSize = sky.sunSize;
    view.sky.cloudCover = sky.cloudCover;
    view.sky.cloudColor = ToVec3(sky.cloudColor);
    view.sky.cloudDrift = Vec2(time * 0.004f, time * 0.0017f);
    view.sky.horizonKind = static_cast<int>(sky.horizonKind);
    view.sky.horizonColor = ToVec3(sky.horizonColor);
    view.sky.horizonDegrees = sky.horizonDegrees;
    view.sky.seed = sky.seed;
}

}  // namespace

// The camera looks along its own +Z while glm's projections look along -Z, so the last step
// mirrors Z: a point 10 units ahead becomes z = -10. World is built from position and rotation
// alone, so a scale on the camera's transform has no effect on the view.
Mat4 WorldDrawer::ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 WorldDrawer::ProjectionMatrix(const Camera& camera, float aspect, float farPlane) {
    return Projection(camera.orthographic, camera.orthographic ? camera.orthographicSize : camera.fieldOfView,
                      aspect, camera.nearClipPlane, farPlane);
}

Mat4 WorldDrawer::Projection(bool orthographic, float fovOrSize, float aspect, float nearPlane,
                             float farPlane) {
    // Near is clamped before far, because far is measured from it. The gap of at least 0.01 keeps
    // both projections from dividing by zero.
    nearPlane = std::max(nearPlane, 0.01f);
    farPlane = std::max(farPlane, nearPlane + 0.01f);
    if (orthographic) {
        // The size is half the visible height: 5 at an aspect of 2 shows 10 units by 20.
        return glm::ortho(-fovOrSize * aspect, fovOrSize * aspect, -fovOrSize, fovOrSize, nearPlane,
                          farPlane);
    }
    // The angle is vertical and in degrees; the clamp keeps the tangent of its half away from zero
    // and infinity.
    return glm::perspective(glm::radians(std::clamp(fovOrSize, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

// The walk starts at the parent, so an object is not under itself, and a null ancestor gives
// false.
bool WorldDrawer::IsUnder(const GameObject& object, const GameObject* ancestor) {
    for (const GameObject* at = object.Parent(); at; at = at->Parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

const GameObject* WorldDrawer::CameraObjectOf(const Light& light) {
    const GameObject& object = light.gameObject();
    if (object.GetComponent<Camera>()) return &object;
    const GameObject* parent = object.Parent();
    return parent && parent->GetComponent<Camera>() ? parent : nullptr;
}

void WorldDrawer::SetLights(Runtime& runtime, const Camera& camera, ViewState& view) const {
    std::vector<Light*> all = runtime.FindComponents<Light>(true);
    const GameObject* self = &camera.gameObject();
    const bool ownLights = std::any_of(all.begin(), all.end(),
                                       [&](const Light* light) { return CameraObjectOf(*light) == self; });
    // A camera's own lights light its view alone and no other camera's.
    std::erase_if(all, [&](const Light* light) {
        const GameObject* owner = CameraObjectOf(*light);
        return ownLights ? owner != self : owner != nullptr;
    });
    const RenderSettingsState& settings = runtime.RenderSettings();
    view.ambient = ToVec3(settings.ambientLight);
    if (all.empty()) {
        // A scene without any light still shows its shapes: a default sun.
        view.lightDirection = Vec3(0.35f, -0.8f, 0.45f);
        view.lightColor = Vec3(0.8f, 0.78f, 0.72f);
        return;
    }
    view.lightColor = Vec3(0.0f);
    float best = -1.0f;
    Vec3 extra(0.0f);
    for (const Light* light : all) {
        if (!light->IsActiveAndEnabled() || light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            if (light->intensity > best) {
                if (best > 0.0f) extra += view.lightColor * 0.3f;
                best = light->intensity;
                view.lightDirection = light->transform().Forward();
                view.lightColor = ToVec3(light->color) * light->intensity * 0.85f;
            } else {
                extra += ToVec3(light->color) * light->intensity * 0.25f;
            }
        } else {
            // Point and spot lights only lift the ambient a little (a flickering lamp shows).
            extra += ToVec3(light->color) * std::min(light->intensity, 2.0f) * 0.08f;
        }
    }
    view.ambient += extra;
}

// The object itself is asked first, then its ancestors, so the nearest pose map decides; without
// one the pose is Idle.
Pose WorldDrawer::NamedPose(const GameObject& object) {
    // The template puts the pose map next to the animator, on the model's object or
    // on one it hangs under.
    for (const GameObject* at = &object; at; at = at->Parent())
        if (const PoseMap* map = at->GetComponent<PoseMap>()) return map->Current();
    return Pose::Idle;
}

// Answers from what PoseFor last stored, so an object that was not drawn as an animal within the
// last few frames gives nullopt.
std::optional<Pose> WorldDrawer::PoseDrawn(const GameObject& object) const {
    const auto found = animals_.find(object.InstanceId());
    if (found == animals_.end()) return std::nullopt;
    return found->second.pose;
}

// Advances the animal's state by one frame and derives the drawn pose from it. Speed comes from
// the change of position since the last advance, horizontally, so dropping or climbing does not
// swing the legs; a first sighting has no earlier position and counts as standing still.
ModelPose WorldDrawer::PoseFor(const GameObject& object, const Model& model, float deltaTime, float scale) {
    AnimalState& state = animals_[object.InstanceId()];
    // Every camera of a frame shows the same pose; the first to draw the model advances it.
    if (state.seenFrame == frame_) return state.drawn;
    const Vec3 position = object.transform.Position();
    float speed = 0.0f;
    if (state.hasPosition && deltaTime > 0.0f) {
        speed =
            glm::length(Vec3(position.x - state.lastPosition.x, 0.0f, position.z - state.lastPosition.z)) /
            deltaTime;
    }
    state.lastPosition = position;
    state.hasPosition = true;
    state.seenFrame = frame_;
    state.pose = NamedPose(object);
    const bool running = state.pose == Pose::Run;
    const bool walking = state.pose == Pose::Walk;
    const bool dead = state.pose == Pose::Dead;

    // Movement alone swings the legs too: a model carried along by its herd walks.
    const float worldLeg = std::max(model.legLength * scale, 0.05f);
    // Full swing is reached at 2.5 leg lengths a second: with legs of 0.8, a speed of 1 gives 0.5
    // and 2 gives 1. The named poses below then set a minimum, and death overrides both.
    float targetWeight = std::clamp(speed / (worldLeg * 2.5f), 0.0f, 1.0f);
    if (running) targetWeight = std::max(targetWeight, 0.8f);
    if (walking) targetWeight = std::max(targetWeight, 0.4f);
    if (dead) targetWeight = 0.0f;
    // Closes part of the gap per frame, about 13% at 16 ms. The cap at 1 makes a long frame land
    // on the target instead of overshooting it.
    state.weight += (targetWeight - state.weight) * std::min(deltaTime * 8.0f, 1.0f);
    const float stride = std::max(speed, running ? worldLeg * 3.0f : walking ? worldLeg * 1.2f : 0.0f);
    // The wrap is at 64 whole turns, so the sine of the phase does not jump there, and the value
    // stays small enough to keep its float precision. Dividing by the leg length makes short legs
    // step faster at the same speed.
    state.phase = std::fmod(state.phase + deltaTime * stride / worldLeg * 1.6f, 6.2831853f * 64.0f);
    // Falling takes 0.6 seconds and getting up again half a second.
    state.fallen = dead ? std::min(state.fallen + deltaTime / 0.6f, 1.0f)
                        : std::max(state.fallen - deltaTime * 2.0f, 0.0f);

    // Seconds spent standing; moving or dying sets it back to zero, which also lifts the head
    // through settle.
    state.still = state.weight < 0.15f && !dead ? state.still + deltaTime : 0.0f;

    ModelPose& pose = state.drawn;
    pose.gaitPhase = state.phase;
    pose.gaitWeight = state.weight;
    // An animal that has just stopped stands alert a moment; then, each on its own
    // rhythm, a few seconds head down and a look round.
    const float rhythm = state.still * 0.45f + static_cast<float>(object.InstanceId() % 97) * 0.61f;
    // Zero for the first 2 seconds of standing, then rising to full at 3.5 seconds.
    const float settle = std::clamp((state.still - 2.0f) / 1.5f, 0.0f, 1.0f);
    // Zero while the sine is below 0.1 and full from 0.6 up, so the head rests at both ends. One
    // round takes about 14 seconds (2 pi / 0.45).
    const float down = std::clamp((std::sin(rhythm) - 0.1f) * 2.0f, 0.0f, 1.0f);
    pose.headDown = settle * down;
    // The factor 1 - down keeps the head from turning while it is fully lowered.
    pose.headTurn = settle * (1.0f - down) * 0.45f * std::sin(rhythm * 1.7f + 1.3f);
    // Ease in, so the corpse tips slowly then drops.
    pose.fallen = state.fallen * state.fallen;
    return pose;
}

// Rounds the edges and takes the size as their difference, so neighbouring viewports meet without
// a gap or overlap. At a width of 101, two halves become 0 to 51 and 51 to 101; rounding the
// widths themselves would give 51 twice. A rectangle wholly outside the window ends up with no
// area.
PixelRect WorldDrawer::ViewportPixels(const ViewportRect& rect, int width, int height) {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const auto at = [](float f, int size) {
        return static_cast<int>(std::lround(f * static_cast<float>(size)));
    };
    PixelRect pixels;
    pixels.x = at(x0, width);
    pixels.y = at(y0, height);
    pixels.width = std::max(at(x1, width) - pixels.x, 0);
    pixels.height = std::max(at(y1, height) - pixels.y, 0);
    return pixels;
}

float WorldDrawer::DetailPixelsPerUnit(const Camera& camera, int viewportHeight) {
    const float fieldOfView =
        camera.scopeMask ? std::max(camera.fieldOfView, kOpenViewFieldOfView) : camera.fieldOfView;
    return 0.5f * static_cast<float>(viewportHeight) /
           std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

WorldFrameInfo WorldDrawer::Draw(Runtime& runtime, SceneRenderer& renderer, int width, int height,
                                 float poseDeltaTime) {
    ++frame_;
    WorldFrameInfo info;
    info.viewWidth = width;
    info.viewHeight = height;
    const std::vector<Camera*> cameras = Camera::AllByDepth();
    if (cameras.empty()) {
        ViewState view;
        view.clear = ClearMode::Colour;
        view.clearColor = Vec3(0.08f, 0.09f, 0.1f);
        renderer.Begin(view, {0, 0, width, height});
        renderer.End();
    }
    // The markers over the picture follow the topmost camera that shows the world
    // across the whole window (a bullet's flight rather than the blanked main view).
    int leadRank = -1;
    for (Camera* camera : cameras) {
        const PixelRect viewport = ViewportPixels(camera->rect, width, height);
        if (viewport.width <= 0 || viewport.height <= 0) continue;
        const Mat4 viewProjection = DrawCamera(runtime, renderer, *camera, viewport, poseDeltaTime, info);
        ++info.camerasDrawn;
        const bool whole = viewport.width == width && viewport.height == height;
        const int rank = (camera->cullingMask != 0 ? 2 : 0) + (whole ? 1 : 0);
        if (rank >= leadRank) {
            leadRank = rank;
            info.hasCamera = true;
            info.fieldOfView = camera->fieldOfView;
            info.viewProjection = viewProjection;
        }
        if (camera->scopeMask) {
            info.scoped = true;
            info.scopeViewport = camera->rect;
            info.scopeFieldOfView = camera->fieldOfView;
            info.scopeReticle = camera->scopeReticle;
        }
    }
    renderer.EndFrame();
    skyTime_ += poseDeltaTime;
    terrain_.Collect(renderer);
    std::erase_if(animals_, [this](const auto& entry) { return entry.second.seenFrame + 2 < frame_; });
    return info;
}

Mat4 WorldDrawer::DrawCamera(Runtime& runtime, SceneRenderer& renderer, const Camera& camera,
                             const PixelRect& viewport, float poseDeltaTime, WorldFrameInfo& info) {
    ViewState view;
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    const RenderSettingsState& settings = runtime.RenderSettings();
    const float farPlane = camera.farClipPlane;
    view.view = ViewMatrix(camera);
    view.projection = ProjectionMatrix(camera, aspect, farPlane);
    view.cameraPosition = camera.transform().Position();
    view.fog.enabled = settings.fog;
    view.fog.mode = static_cast<int>(settings.fogMode);
    view.fog.color = ToVec3(settings.fogColor);
    view.fog.start = settings.fogStartDistance;
    view.fog.end = settings.fogEndDistance;
    view.fog.density = settings.fogDensity;
    const Sky* sky = ActiveSky(runtime);
    if (sky) ApplySky(*sky, skyTime_, view);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky gradient needs a horizon; an orthographic view shows the fog colour.
            view.clear = camera.orthographic ? ClearMode::Colour : ClearMode::Sky;
            view.clearColor = view.fog.color;
            break;
        case CameraClearFlags::SolidColor:
            view.clear = ClearMode::Colour;
            view.clearColor = ToVec3(camera.backgroundColor);
            break;
        case CameraClearFlags::DepthOnly:
            view.clear = ClearMode::DepthOnly;
            break;
        case CameraClearFlags::Nothing:
            view.clear = ClearMode::Nothing;
            break;
    }
    const bool scoped = camera.scopeMask;
    if (scoped)
        view.scopeMaskRadius =
            Sprites::ScopeRadius(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    SetLights(runtime, camera, view);
    if (sky && sky->ambient.a > 0.0f) view.ambient += ToVec3(sky->ambient) - ToVec3(settings.ambientLight);
    const Mat4 viewProjection = view.projection * view.view;
    renderer.Begin(view, viewport);
    if (camera.cullingMask == 0) {
        renderer.End();  // a camera blanked out while another one shows the scene
        return viewProjection;
    }

    const Frustum frustum(viewProjection);
    // Beyond this the fog has swallowed a model whole: drawing it would change no pixel.
    float fogHidesBeyond = std::numeric_limits<float>::max();
    if (view.fog.enabled) {
        if (view.fog.mode == 0) {
            fogHidesBeyond = std::max(view.fog.end, view.fog.start);
        } else if (view.fog.density > 0.0f) {
            const float depth = view.fog.mode == 1 ? 5.5f : std::sqrt(5.5f);  // fog factor below 1/250
            fogHidesBeyond = depth / view.fog.density;
        }
    }
    const float deltaTime = poseDeltaTime;
    const float pixelsPerUnitAtOne = DetailPixelsPerUnit(camera, viewport.height);
    const GameObject* cameraObject = &camera.gameObject();
    std::vector<std::pair<int, MeshInstance>> viewModel;

    for (MeshRenderer* meshRenderer : runtime.FindComponents<MeshRenderer>()) {
        const GameObject& object = meshRenderer->gameObject();
        const int layer = std::clamp(object.layer, 0, 31);
        if (((camera.cullingMask >> layer) & 1u) == 0) {
            ++info.objectsCulled;
            continue;
        }
        int modelIndex = library_.Find(meshRenderer->mesh);
        if (modelIndex < 0) {
            if (unknownMeshes_[meshRenderer->mesh]++ == 0) {
                Log::Warning("Front-end has no model named \"" + meshRenderer->mesh + "\"; drawing a cube");
            }
            modelIndex = library_.Find("cube");
        }
        const Mat4 world = object.transform.LocalToWorld();
        const Vec3 position(world[3]);
        const float scale = object.transform.LossyScaleMax();
        const bool inHand = IsUnder(object, cameraObject);
        const float distance = glm::distance(position, view.cameraPosition);
        if (const Model& full = library_.Get(modelIndex); full.far >= 0 && !camera.orthographic) {
            const float pixels = full.radius * scale * pixelsPerUnitAtOne / std::max(distance, 0.01f);
            if (full.tiny >= 0 && pixels < std::max(kTinyModelPixels, full.tinyBelowPixels)) {
                modelIndex = full.tiny;
            } else if (pixels < kFarModelPixels) {
                modelIndex = full.far;  // small on screen: the lighter version
            }
        }
        const Model& model = library_.Get(modelIndex);
        if (!inHand) {
            const float layerDistance = camera.layerCullDistances[static_cast<std::size_t>(layer)];
            const float radius = model.radius * scale;
            if ((layerDistance > 0.0f && distance > layerDistance) || distance - radius > farPlane ||
                distance - radius > fogHidesBeyond || !frustum.SphereVisible(position, radius)) {
                ++info.objectsCulled;
                continue;
            }
        } else if (scoped) {
            continue;  // the weapon is out of sight while looking through the scope
        }
        ++info.objectsDrawn;
        MeshInstance instance;
        const Material& material = *meshRenderer->material;
        instance.color = Vec4(material.color.r, material.color.g, material.color.b, material.color.a);
        instance.color = MaterialEffects::Shade(material, instance.color);
        instance.uv = Vec4(UvOffset(material), 1.0f, 1.0f);
        ModelPose pose;
        Mat4 base = world;
        if (model.animal) {
            pose = PoseFor(object, model, deltaTime, scale);
            base = world * ModelLibrary::FallTransform(model, pose.fallen);
        }
        if (const float sink = MaterialEffects::DissolveSink(material); sink > 0.0f)
            base = glm::translate(Mat4(1.0f), Vec3(0.0f, -sink * model.radius * scale, 0.0f)) * base;
        for (const ModelPart& part : model.parts) {
            instance.model = base * ModelLibrary::PartTransform(model, part, pose);
            if (inHand) {
                viewModel.emplace_back(part.mesh, instance);
            } else {
                renderer.Submit(part.mesh, instance);
            }
        }
    }
    if ((camera.cullingMask & 1u) != 0 && !camera.orthographic)
        info.objectsDrawn += terrain_.Submit(runtime, renderer, view.cameraPosition, frustum,
                                             std::min(farPlane, fogHidesBeyond));
    if (!viewModel.empty()) {
        // The weapon in hand first, in its own depth range in front of the world's and
        // with a near plane close to the eye: the ground and models behind it then
        // fail the depth test instead of being shaded and painted over.
        ViewState hand = view;
        hand.projection = Projection(false, camera.fieldOfView, aspect, 0.01f, 50.0f);
        hand.fog.enabled = false;
        renderer.FlushOverlay(hand, viewModel);
    }
    renderer.Flush();
    shadows_.Draw(runtime, camera, view, frustum, std::min(farPlane, fogHidesBeyond));
    renderer.End();
    return viewProjection;
}

}  // namespace ws::front
