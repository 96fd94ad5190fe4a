// The lean limit of the window's hunting view: SDL2 and OpenGL 3.3 core with
// nothing else, drawing what the game's view holds at 1280x720 -- a sky strip
// first without depth, instanced models with the game's per-vertex fog shader,
// the textured ground plane last, and through the scope the black mask at the
// nearest depth with a scissor around the glass. The triangle, draw call and
// instance counts are given on the command line (bench.sh takes them from the
// game's own run of the same view), so the two draw the same amount.
// With --landscape the view is a wave level's: a sky of the same per-vertex
// gradient with the sun's glow and disc and a mountain silhouette round it, a
// rolling height field of the game's cell size in place of the plane (fine and
// textured near, coarse and untextured far, cut to the view's wedge and the fog's
// end, so hills rise over the sky at the sides and a ridge closes the far end),
// and a third of the instances as a herd, the rest as leaf masses on the hills
// and in a tree line. The terrain's own triangles come off the count the models get.
// With --ui FILE it then draws the interface of a frame the game recorded in
// that run (its vertices, indices, scissor boxes and texture sizes) the way the
// game's interface renderer does: one textured-colour program, alpha blending,
// a scissor and one draw per command, from buffers uploaded once, with a
// texture of the atlas's size and format (its texels are made up).
//
// usage: bench_bare_gl [--frames N] [--warmup N] [--triangles T] [--draws D]
//                      [--instances I] [--scoped] [--fog-end M] [--landscape] [--ui FILE]
//                      [--first-frame [--screenshot F]]
// --first-frame quits after the first frame; with --screenshot it first writes that
// frame to a PNG, as the game's --screenshot-at 0 does, so the two start-ups compare.
// Prints "bench WxH frames N: median X ms (F fps), p99 Y ms (G fps)" like the game.
#include <SDL.h>
#ifndef GL_GLEXT_PROTOTYPES
// Without this the header would declare the newer GL functions as pointer types alone. It must be
// set before the include, so that glCreateShader and the rest can be called by name with no
// loader.
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <string>
#include <unordered_map>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

#include "front/SceneShaders.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The segment counts here size the vertex strips and also enter the triangle sum in Scene::Init. A
// strip of n bands has (n + 1) * 2 vertices and n * 2 triangles: 32 bands make 66 vertices and 64
// triangles.
constexpr int kSkyBands = 32;
constexpr int kGroundCells = 24;
constexpr int kMaskSegments = 96;
constexpr int kDomeColumns = 30;  // the landscape sky's grid, as the game's
constexpr int kDomeRows = 16;
constexpr int kSunSides = 20;
constexpr int kHorizonSegments = 180;
constexpr float kEyeHeight = 1.7f;
constexpr float kOpenFieldOfView = 60.0f;
constexpr float kScopedFieldOfView = 15.0f;
// Scene::Draw maps its depths to 0.01 up to 1, which leaves the nearest hundredth of the depth
// buffer unused by the models, ground and mask.
constexpr double kHandDepthSlice = 0.01;

// The game's own shaders (light and fog per vertex, a texture read and a mix per pixel).
using ws::front::kFlatFragment;
using ws::front::kFlatVertex;
using ws::front::kHorizonFragment;
using ws::front::kHorizonVertex;
using ws::front::kMeshFragment;
using ws::front::kMeshPlainFragment;
using ws::front::kMeshVertex;
using ws::front::kSkyFragment;
using ws::front::kSkyVertex;

// The defaults describe an open view on the flat plane. An empty screenshot or ui path means that
// the feature is off, and a screenshot is written only together with firstFrame.
struct Options {
    int frames = 1200;
    int warmup = 120;
    int triangles = 6000;
    int draws = 7;
    int instances = 170;
    bool scoped = false;
    bool landscape = false;
    float fogEnd = 60.0f;
    bool firstFrame = false;
    std::string screenshot;
    std::string ui;
};

// Reads the arguments left to right, a later one overriding an earlier one. An unknown name or a
// missing value stops the program. Counts too low to draw with are raised further down instead of
// being refused.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value and moves i past it. The text goes through atof and
        // is then cast to the field's type, so 2.7 becomes 2 for an int, and text that is no
        // number becomes 0.
        auto number = [&](auto& out) {
            if (i + 1 >= argc) return false;
            out = static_cast<std::remove_reference_t<decltype(out)>>(std::atof(argv[++i]));
            return true;
        };
        bool ok = true;
        if (arg == "--frames")
            ok = number(o.frames);
        else if (arg == "--warmup")
            ok = number(o.warmup);
        else if (arg == "--triangles")
            ok = number(o.triangles);
        else if (arg == "--draws")
            ok = number(o.draws);
        else if (arg == "--instances")
            ok = number(o.instances);
        else if (arg == "--fog-end")
            ok = number(o.fogEnd);
        else if (arg == "--scoped")
            o.scoped = true;
        else if (arg == "--landscape")
            o.landscape = true;
        else if (arg == "--first-frame")
            o.firstFrame = true;
        else if (arg == "--screenshot" && i + 1 < argc)
            o.screenshot = argv[++i];
        else if (arg == "--ui" && i + 1 < argc)
            o.ui = argv[++i];
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "bench_bare_gl: bad option %s\n", arg.c_str());
            return false;
        }
    }
    // Written as a negated range so that a NaN, which atof accepts as text, is refused too. The
    // limit also bounds the landscape, whose far ground is built out to this distance.
    if (!(o.fogEnd > 1.0f && o.fogEnd < 5000.0f)) {
        std::fprintf(stderr, "bench_bare_gl: --fog-end must be between 1 and 5000 m\n");
        return false;
    }
    // One frame guarantees a sample to sort, and one instance keeps the division in Scene::Init
    // from dividing by zero. Three draws are the least for a plain view: sky, ground and one
    // model. A landscape or a scope needs more, and Init then still keeps one model draw.
    o.frames = std::max(o.frames, 1);
    o.draws = std::max(o.draws, 3);
    o.instances = std::max(o.instances, 1);
    return true;
}

// Returns 0 after printing the driver's log if compilation fails, since GL never gives 0 as the
// name of a real shader. Link relies on that to stop early.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        std::fprintf(stderr, "bench_bare_gl: shader: %s\n", info);
        return 0;
    }
    return shader;
}

// Gives a program, or 0 if a stage or the link fails. The shaders are marked for deletion while
// still attached, so GL keeps them as long as the program needs them and no one has to track them.
GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

// Eleven floats sent to the GPU as they lie in memory. Upload binds the members to attributes 0 to
// 3 in this order, so a change of type or size has to be made there and in the shaders as well.
struct Vertex {
    glm::vec3 position, normal, color;
    glm::vec2 uv;
};

// Six vec4s per copy, read by the shaders as attributes 4 to 9: the matrix takes 4 to 7, one
// column each, then color and uv. DrawGroup sets the pointers to them.
struct Instance {
    glm::mat4 model;
    glm::vec4 color, uv;
};

struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool textured = false;
};

// An ellipsoid of about `triangles` triangles, the shape most of an animal's parts have.
void Ellipsoid(int triangles, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // A grid of r rings and s segments has 2 * r * s triangles, and this picks s near twice r. For
    // 100 triangles, r is 5 and s is 10, which gives exactly 100. The minimums win for small
    // requests: 8 triangles become 2 rings by 3 segments, so 12.
    const int rings = std::max(2, static_cast<int>(std::sqrt(static_cast<double>(triangles) / 4.0)));
    const int segments = std::max(3, triangles / (2 * rings));
    // Both loops run one past the count. The first and last columns share a position but have u of
    // 0 and 1, so the texture does not run backwards across the seam. At the poles a whole row
    // falls on one point, and the flat triangles there still count towards the total.
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * 3.14159265f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * 6.2831853f;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            // The half-sizes are 0.5, 0.4 and 0.8 before the instance matrix scales them. The
            // normal stays the direction on the unit sphere, so its length is 1.
            vertices.push_back({n * glm::vec3(0.5f, 0.4f, 0.8f), n, glm::vec3(0.55f, 0.4f, 0.25f), {u, v}});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s);
            const auto b = a + static_cast<std::uint32_t>(segments + 1);
            // Wound counter-clockwise seen from outside, as the back-face culling in Scene::Draw
            // needs. Swapping two indices would show the inside of the body.
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

// A square of side 1 centred on the origin, which PlaceInstances scales to 300 m. Its 24 cells a
// side are then 12.5 m wide, and the 50 texture repeats come to one every 6 m. The triangles face
// up.
void Plane(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    for (int z = 0; z <= kGroundCells; ++z) {
        for (int x = 0; x <= kGroundCells; ++x) {
            const float fx = static_cast<float>(x) / kGroundCells - 0.5f;
            const float fz = static_cast<float>(z) / kGroundCells - 0.5f;
            vertices.push_back({{fx, 0.0f, fz},
                                {0, 1, 0},
                                glm::vec3(104, 134, 62) / 255.0f,
                                {(fx + 0.5f) * 50.0f, (fz + 0.5f) * 50.0f}});
        }
    }
    for (int z = 0; z < kGroundCells; ++z) {
        for (int x = 0; x < kGroundCells; ++x) {
            const auto a = static_cast<std::uint32_t>(z * (kGroundCells + 1) + x);
            const auto b = a + static_cast<std::uint32_t>(kGroundCells + 1);
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// The landscape's ground, metres above the eye's foot: a gentle roll on the field,
// hills rising on both sides and a ridge across the far end.
float LandHeight(float x, float z) {
    // The roll stays within 0.6 m. A side hill starts 30 m from the middle and is full at 120 m,
    // where it adds 4 to 10 m depending on z, and the ridge adds up to 14 m between z 150 and 230.
    // Squaring both ramps makes them leave the field without a crease. Land and PlaceInstances
    // both call this, which keeps the models on the ground.
    const float roll = 0.6f * std::sin(x * 0.05f) * std::sin(z * 0.04f + 0.7f);
    const float side = std::clamp((std::abs(x) - 30.0f) / 90.0f, 0.0f, 1.0f);
    const float ridge = std::clamp((z - 150.0f) / 80.0f, 0.0f, 1.0f);
    return roll + 10.0f * side * side * (0.7f + 0.3f * std::sin(z * 0.021f)) + 14.0f * ridge * ridge;
}

constexpr float kLandCell = 4.0f;           // the game's height-field spacing
constexpr float kLandFineWithin = 100.0f;   // textured, every cell; beyond: every other cell, plain
// With 60 degrees of height at 1280x720 the half width is about 45.7 degrees, and the sway of 2 m
// at 40 m adds about 2.9. That leaves some 3 degrees to spare. A wider view or a larger sway needs
// a larger angle here, or the ground's edge comes into sight.
constexpr float kLandWedgeDegrees = 52.0f;  // half the open view's width and its sway

// Cells of `step` x kLandCell metres over the part of the field the view can show,
// nearer than `within` (fine) or from there to `beyond` (coarse).
void Land(float step, float from, float to, std::vector<Vertex>& vertices,
          std::vector<std::uint32_t>& indices) {
    const float size = kLandCell * step;
    const float wedge = std::tan(glm::radians(kLandWedgeDegrees));
    // The normal comes from the height difference across one metre in x and in z, whatever the
    // cell size, so the fine and coarse grids agree at a shared point. The colour goes from green
    // at 4 m of height to brown at 14 m, and the texture repeats every 4 m.
    const auto vertex = [&](float x, float z) {
        const float e = 0.5f;
        const glm::vec3 n = glm::normalize(glm::vec3(LandHeight(x - e, z) - LandHeight(x + e, z), 2.0f * e,
                                                     LandHeight(x, z - e) - LandHeight(x, z + e)));
        const float high = std::clamp((LandHeight(x, z) - 4.0f) / 10.0f, 0.0f, 1.0f);
        const glm::vec3 color =
            glm::mix(glm::vec3(92, 130, 56) / 255.0f, glm::vec3(112, 96, 66) / 255.0f, high);
        vertices.push_back({{x, LandHeight(x, z), z}, n, color, glm::vec2(x, z) * 0.25f});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    };
    // Corners shared between cells, as the game's grid shares them.
    std::unordered_map<std::int64_t, std::uint32_t> made;
    const auto corner = [&](float x, float z) {
        // The key holds x in the upper half and z in the lower. Rounding is exact enough because
        // the corners lie on whole metres. The cast of z to 32 unsigned bits stops a negative z
        // from spreading its sign over the half that holds x.
        const std::int64_t key = (static_cast<std::int64_t>(std::lround(x)) << 32) ^
                                 static_cast<std::int64_t>(static_cast<std::uint32_t>(std::lround(z)));
        const auto found = made.find(key);
        if (found != made.end()) return found->second;
        const std::uint32_t index = vertex(x, z);
        made.emplace(key, index);
        return index;
    };
    // The grid starts 12 m behind the eye and spans 240 m to either side. Both step sizes start at
    // the same corner, so the coarse grid's corners fall on every second corner of the fine one.
    for (float z = -12.0f; z < to; z += size) {
        for (float x = -240.0f; x < 240.0f; x += size) {
            const float cx = x + size * 0.5f, cz = z + size * 0.5f;
            const float distance = std::sqrt(cx * cx + cz * cz);
            // Keeps a cell if it may touch the wedge, with one cell of margin on both sides. At cz
            // 50 and a size of 4 the limit is 54 * 1.28, about 69 m, so centres out to about 73 m
            // pass. Depth is held at 0 behind the eye, and the 16 m circle keeps the ground round
            // the feet.
            const bool inView = std::abs(cx) - size < (std::max(cz, 0.0f) + size) * wedge || distance < 16.0f;
            // Distance is measured from the origin to the cell's centre and the range is
            // half-open. If from is not below to, no cell passes and the lists stay as they were.
            if (!inView || distance < from || distance >= to) continue;
            const std::uint32_t a = corner(x, z), b = corner(x + size, z), c = corner(x, z + size),
                                d = corner(x + size, z + size);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

// Copies the lists into GPU buffers and records the layout in a vertex array. The caller may clear
// and reuse the lists at once, as glBufferData has taken its copy.
Mesh Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, bool textured) {
    Mesh mesh;
    mesh.textured = textured;
    mesh.indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    // The index buffer binding is stored in the vertex array bound above, so this must happen
    // while that array is bound. DrawGroup then gets the right indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The instance attributes are enabled here and advance once per copy, but they have no pointer
    // yet. DrawGroup sets it before a draw, because the offset depends on where the group starts
    // in the shared instance buffer.
    for (GLuint i = 4; i <= 9; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

GLuint NoiseTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> pixels(kSize * kSize);
    // A fixed start value gives the same texture on every run, so two runs draw the same pixels.
    std::uint32_t state = 1u;
    for (unsigned char& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        // Uses the upper bits, because the low bits of this kind of generator repeat after a few
        // steps. Six bits give 92 to 155: the first state is 1015568748, whose top byte is 60, so
        // the first texel is 152.
        pixel = static_cast<unsigned char>(92 + ((state >> 24) & 0x3F));
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows are packed one byte per texel, so GL must not expect padding to 4 bytes. The
    // default is put back for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Nearest within the nearest mip level reads a single texel per pixel. This filter needs the
    // full mip chain generated above; without it the texture would be incomplete and would not
    // sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// Nearest-rank percentile on a sorted copy, so the caller's order is kept. The result is a value
// that was really measured, never a blend: with 1200 samples, 0.99 gives the 1188th smallest and
// 0.5 the 600th. The rank is at least 1, and an empty list gives 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Builds the view's meshes and instance list once, then redraws them with moving data. Init needs
// a current GL context and must return true before Draw is called. The instance list is ordered by
// model draw with the ground as its last entry, and the draw code depends on that. The GL objects
// are not deleted here; they go with the context.
class Scene {
  public:
    explicit Scene(const Options& options) : options_(options) {}

    // The steps depend on each other. The ground comes first because its triangles are taken off
    // the models' share, modelDraws_ must be set before InstancesOf is used, and PlaceInstances
    // must run before the instance buffer is sized.
    bool Init() {
        mesh_ = Link(kMeshVertex, kMeshFragment);
        plain_ = Link(kMeshVertex, kMeshPlainFragment);
        sky_ = Link(kSkyVertex, kSkyFragment);
        flat_ = Link(kFlatVertex, kFlatFragment);
        horizon_ = Link(kHorizonVertex, kHorizonFragment);
        if (!mesh_ || !plain_ || !sky_ || !flat_ || !horizon_) return false;
        texture_ = NoiseTexture();
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        if (options_.landscape) {
            Land(1.0f, 0.0f, kLandFineWithin, vertices, indices);
            ground_ = Upload(vertices, indices, true);
            groundTriangles_ = static_cast<int>(indices.size() / 3);
            vertices.clear();
            indices.clear();
            // Nothing lies beyond the fog's end, as the game draws nothing there.
            Land(2.0f, kLandFineWithin, options_.fogEnd, vertices, indices);
            // With a fog end of 100 m or less, such as the default 60, the far ground has no
            // cells. The mesh then has an index count of 0, and its draw call is still issued and
            // counted.
            farGround_ = Upload(vertices, indices, false);
            groundTriangles_ += static_cast<int>(indices.size() / 3);
        } else {
            Plane(vertices, indices);
            ground_ = Upload(vertices, indices, true);
            groundTriangles_ = static_cast<int>(indices.size() / 3);
        }

        // What is left of the game's count after the sky, ground and mask goes to the
        // models, spread over the remaining draw calls as one mesh per call.
        const int skyTriangles = options_.landscape
                                     ? kDomeColumns * kDomeRows * 2 + kSunSides + kHorizonSegments * 2
                                     : kSkyBands * 2;
        // In the default plain view this is 64 for the sky and 1152 for the plane, so 1216, and
        // the mask would add 192. A landscape's sky takes 960 for the dome, 20 for the sun and 360
        // for the mountains.
        const int fixedTriangles =
            skyTriangles + groundTriangles_ + (options_.scoped ? kMaskSegments * 2 : 0);
        const int fixedDraws = FixedDraws();
        modelDraws_ = std::max(1, options_.draws - fixedDraws);
        // With the defaults, 7 draws less 2 fixed leave 5 for models, and 6000 - 1216 leaves 4784
        // triangles, or 28 for each of 170 instances. If the fixed parts already use up the count,
        // the models still get the minimum, and the total goes above what was asked.
        const int modelTriangles = std::max(options_.triangles - fixedTriangles, modelDraws_);
        const int perInstance = std::max(8, modelTriangles / options_.instances);
        // The models are equal in shape but have their own buffers, so a change of mesh costs what
        // it would with different models. The sum takes the triangles really made: 34 copies of 28
        // in 5 draws are 4760, so 5976 in all is reported for 6000 asked.
        for (int d = 0; d < modelDraws_; ++d) {
            vertices.clear();
            indices.clear();
            Ellipsoid(perInstance, vertices, indices);
            models_.push_back(Upload(vertices, indices, false));
            drawnTriangles_ += static_cast<int>(indices.size() / 3) * InstancesOf(d);
        }
        drawnTriangles_ += fixedTriangles;
        PlaceInstances();

        glGenBuffers(1, &instanceVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Reserves room for the whole list and leaves it unfilled, as Draw sends the contents each
        // frame with glBufferSubData. The list must not grow after this point, or that upload
        // would no longer fit.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
        // A sky vertex is five floats: x and y already in window clip coordinates, then the
        // colour. The vertex array remembers the buffer's name, so the draws can give that buffer
        // new storage later without setting the pointers again.
        glGenVertexArrays(1, &skyVao_);
        glBindVertexArray(skyVao_);
        glGenBuffers(1, &skyVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                              reinterpret_cast<void*>(2 * sizeof(float)));
        glGenVertexArrays(1, &horizonVao_);
        glBindVertexArray(horizonVao_);
        glGenBuffers(1, &horizonVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, horizonVbo_);
        // A mountain vertex is six floats, since it has a position in space that the view matrix
        // must turn.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glGenVertexArrays(1, &maskVao_);
        glBindVertexArray(maskVao_);
        glGenBuffers(1, &maskVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
        return true;
    }

    int DrawnTriangles() const { return drawnTriangles_; }
    // Counts the calls Draw makes, so it can exceed --draws when the fixed parts leave less than
    // one for the models.
    int DrawCalls() const { return modelDraws_ + FixedDraws(); }

    // Time in seconds is the one input that changes, so the same frame number gives the same
    // picture on every run. The sky and mask come first because they need their own depth state;
    // the lit meshes follow with the normal one.
    void Draw(float time) {
        const float fov = options_.scoped ? kScopedFieldOfView : kOpenFieldOfView;
        const glm::vec3 eye(0.0f, kEyeHeight, 0.0f);
        // The view sways a little, as a player's aim does, so nothing is cached frame to frame.
        const glm::vec3 target(std::sin(time * 0.7f) * 2.0f, kEyeHeight - 0.6f, 40.0f);
        const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
        const glm::mat4 projection =
            glm::perspective(glm::radians(fov), static_cast<float>(kWidth) / kHeight, 0.3f, 1000.0f);
        const glm::vec3 fog =
            options_.landscape ? glm::vec3(228, 214, 182) / 255.0f : glm::vec3(0.55f, 0.42f, 0.28f);

        glViewport(0, 0, kWidth, kHeight);
        // glClear obeys both the depth write mask and the scissor box, so writes must be on and
        // the box off for the whole window to be cleared.
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        // Through the scope, the part outside the scissor box is not drawn again after this, so
        // the clear colour itself has to be the black around the glass.
        glClearColor(options_.scoped ? 0.0f : fog.r, options_.scoped ? 0.0f : fog.g,
                     options_.scoped ? 0.0f : fog.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthRange(kHandDepthSlice, 1.0);
        // The glass has a radius of 0.46 of the height, 331.2 pixels. The box takes that rounded
        // up plus 2, so r is 334 and the box starts at 306, 26 with sides of 668. The margin keeps
        // the glass's edge inside the box.
        const float radius = std::min(kWidth, kHeight) * 0.46f;
        if (options_.scoped) {
            const int r = static_cast<int>(std::ceil(radius)) + 2;
            glEnable(GL_SCISSOR_TEST);
            glScissor(kWidth / 2 - r, kHeight / 2 - r, 2 * r, 2 * r);
        }
        if (options_.landscape) {
            DrawSkyDome(projection * view, fog);
            DrawHorizon(view, fov, fog);
        } else {
            DrawSky(projection * view, fog);
        }
        // After the sky, which ignores depth and would paint over it, and before the models, so
        // that their pixels behind the mask fail the depth test and are not shaded.
        if (options_.scoped) DrawMask(radius);

        const glm::mat4 viewProj = projection * view;
        // Uniforms belong to a program, so both get the same values. The order matters: mesh_
        // comes last and stays current, and the uTexture call after the loop acts on the current
        // program.
        for (GLuint program : {plain_, mesh_}) {
            glUseProgram(program);
            glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE,
                               glm::value_ptr(viewProj));
            glUniform3f(glGetUniformLocation(program, "uLightDir"), -0.35f, -0.77f, 0.53f);
            glUniform3f(glGetUniformLocation(program, "uLightColor"), 0.85f, 0.85f, 0.85f);
            glUniform3f(glGetUniformLocation(program, "uAmbient"), 0.45f, 0.45f, 0.5f);
            glUniform3fv(glGetUniformLocation(program, "uCameraPos"), 1, glm::value_ptr(eye));
            glUniform4f(glGetUniformLocation(program, "uFogColor"), fog.r, fog.g, fog.b, 0.0f);
            glUniform4f(glGetUniformLocation(program, "uFogParams"), 0.0f, options_.fogEnd, 0.01f, 1.0f);
        }
        glUniform1i(glGetUniformLocation(mesh_, "uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The sky turns the depth test and culling off and the mask sets GL_ALWAYS, so the state
        // for solid meshes is set anew each frame.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);

        // The models gallop on the spot: their instance data is sent every frame, as the game's is.
        for (std::size_t i = 0; i < instances_.size(); ++i) {
            // The height is worked out from the stored base and not added to the last one, so
            // rounding cannot make it drift. The index shifts the phase, so neighbours do not move
            // together. Column 3 of the matrix holds the translation.
            const float bob = 0.08f * std::sin(time * 9.0f + static_cast<float>(i));
            instances_[i].model[3].y = baseHeights_[i] + bob;
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                        instances_.data());
        // The groups lie one after another in the instance buffer. The counts from InstancesOf add
        // up to the number of instances, so after the loop first is the index of the ground's
        // entry at the end.
        std::size_t first = 0;
        for (int d = 0; d < modelDraws_; ++d) {
            const auto count = static_cast<std::size_t>(InstancesOf(d));
            DrawGroup(models_[static_cast<std::size_t>(d)], first, count);
            first += count;
        }
        // The plain far ground with the models, the textured near ground last, behind
        // what already covers it: the game's order.
        if (options_.landscape) DrawGroup(farGround_, instances_.size() - 1, 1);
        DrawGroup(ground_, instances_.size() - 1, 1);
        glBindVertexArray(0);
        // The scissor and depth range are put back for whatever draws next, which here is the
        // interface.
        glDisable(GL_SCISSOR_TEST);
        glDepthRange(0.0, 1.0);
    }

  private:
    // Splits the instances as evenly as whole numbers allow, the first draws taking the remainder:
    // 170 in 4 draws are 43, 43, 42 and 42. With fewer instances than draws the later ones get 0.
    int InstancesOf(int draw) const {
        const int base = options_.instances / modelDraws_, extra = options_.instances % modelDraws_;
        return base + (draw < extra ? 1 : 0);
    }

    // Sky and ground make 2. A landscape has the dome, the mountains, the far ground and the near
    // ground, so 4, and the scope's mask adds one. A new draw call in Draw has to be added here
    // too, or the model count and the report go wrong.
    int FixedDraws() const { return (options_.landscape ? 4 : 2) + (options_.scoped ? 1 : 0); }

    // A herd's worth of parts: clusters on a grid 26 to 50 m ahead, the ground plane last.
    void PlaceInstances() {
        // The herd is 24 animals in 3 rows of 8. Instances are dealt out one per animal in turn,
        // so an animal gains another part with every 24.
        const int herd = 24;
        // In a landscape a third of the instances are the herd's, the rest leaf masses
        // about the size of a crown: in belts on the hills and a line across the far end.
        const int herdInstances =
            options_.landscape ? std::max(1, options_.instances / 3) : options_.instances;
        for (int i = herdInstances; i < options_.instances; ++i) {
            const float k = static_cast<float>(i);
            // The sine of a large multiple of the index gives scattered but repeatable values from
            // 0 to 1, so the trees stand in the same places on every run.
            const float u = 0.5f + 0.5f * std::sin(k * 12.9898f), v = 0.5f + 0.5f * std::sin(k * 78.233f);
            glm::vec3 at;
            if (i % 3 == 0) {  // the tree line
                at = glm::vec3((u - 0.5f) * 200.0f, 0.0f, 150.0f + 30.0f * v);
            } else {
                // Odd and even indices go to opposite sides, 40 to 120 m out and 30 to 200 m
                // ahead, where the hills rise. A third of the indices go to the tree line instead,
                // 150 to 180 m ahead.
                at = glm::vec3((i % 2 ? 1.0f : -1.0f) * (40.0f + 80.0f * u), 0.0f, 30.0f + 170.0f * v);
            }
            // The centre sits 4.5 m above the ground. The ellipsoid's half height of 0.4 scaled by
            // 6 is 2.4 m, so the crown's underside is about 2.1 m up.
            at.y = LandHeight(at.x, at.z) + 4.5f;
            Instance instance;
            instance.model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(5.0f, 6.0f, 3.2f));
            instance.color = glm::vec4(0.5f, 0.9f, 0.45f, 1.0f);
            instance.uv = glm::vec4(0, 0, 1, 1);
            crowns_.push_back(instance);
            crownHeights_.push_back(at.y);
        }
        // For i = 30 the animal is 6, in column 6 of row 0, and the part is 1, which puts x at 2.5
        // * 3.2 plus 0.25, about 8.25 m. The sines and cosines of the part number spread an
        // animal's parts around its place.
        for (int i = 0; i < herdInstances; ++i) {
            const int animal = i % herd;
            const int column = animal % 8, row = animal / 8;
            const float part = static_cast<float>(i / herd);
            const glm::vec3 at((static_cast<float>(column) - 3.5f) * 3.2f + 0.3f * std::sin(part),
                               0.9f + 0.25f * std::cos(part * 1.7f),
                               28.0f + static_cast<float>(row) * 4.5f + 0.5f * std::sin(part * 2.3f));
            Instance instance;
            instance.model = glm::translate(glm::mat4(1.0f), at);
            instance.color = glm::vec4(1.0f);
            instance.uv = glm::vec4(0, 0, 1, 1);
            instances_.push_back(instance);
            // The land's height goes into the base height and not into the matrix, because Draw
            // overwrites the matrix's y each frame. The two lists must stay in step, one entry for
            // each instance.
            baseHeights_.push_back(at.y + (options_.landscape ? LandHeight(at.x, at.z) : 0.0f));
        }
        // Every model's copies together, as the game's instanced draws take them.
        instances_.insert(instances_.end(), crowns_.begin(), crowns_.end());
        baseHeights_.insert(baseHeights_.end(), crownHeights_.begin(), crownHeights_.end());
        Instance ground;
        // The landscape's vertices are already in metres and need no scaling, while the plane is a
        // unit square. The ground must be the last entry pushed, as Draw finds it at the end of
        // the list.
        ground.model = options_.landscape ? glm::mat4(1.0f)
                                          : glm::scale(glm::mat4(1.0f), glm::vec3(300.0f, 1.0f, 300.0f));
        ground.color = glm::vec4(1.0f);
        ground.uv = glm::vec4(0, 0, 1, 1);
        instances_.push_back(ground);
        baseHeights_.push_back(0.0f);
    }

    // Draws count copies of a mesh, starting at entry first of the shared instance buffer. GL 3.3
    // has no base-instance argument, so the start is given by moving the attribute pointers: first
    // = 34 shifts them by 34 whole instances.
    void DrawGroup(const Mesh& mesh, std::size_t first, std::size_t count) {
        glBindVertexArray(mesh.vao);
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // must be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        const std::size_t base = first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(
                4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, uv)));
        glUseProgram(mesh.textured ? mesh_ : plain_);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
    }

    void DrawSky(const glm::mat4& viewProj, const glm::vec3& horizon) {
        const glm::mat4 inverse = glm::inverse(viewProj);
        // Turns a window height into the slope of the view ray there: the point is taken back into
        // space on the near and far planes, and the difference is made unit length. Its y is the
        // sine of the angle above the horizontal.
        auto directionY = [&](float ndcY) {
            const glm::vec4 farPoint = inverse * glm::vec4(0.0f, ndcY, 1.0f, 1.0f);
            const glm::vec4 nearPoint = inverse * glm::vec4(0.0f, ndcY, -1.0f, 1.0f);
            return glm::normalize(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w).y;
        };
        constexpr float kBelowHorizon = -0.035f;
        // The limit of -0.035 is about 2 degrees below the horizontal, so the sky reaches slightly
        // under the horizon and leaves no gap above distant ground. If even the top edge looks
        // lower than that, there is no sky to draw.
        if (directionY(1.0f) < kBelowHorizon) return;
        float bottom = -1.0f;
        if (directionY(-1.0f) < kBelowHorizon) {
            // Halving finds the window height of that limit, given that the ray rises with the
            // window height, as it does for an upright camera. Twenty steps narrow the range of 2
            // to about 0.000002, far less than a pixel. The low end is used, so the strip errs
            // downwards.
            float low = -1.0f, high = 1.0f;
            for (int i = 0; i < 20; ++i) {
                const float mid = 0.5f * (low + high);
                (directionY(mid) < kBelowHorizon ? low : high) = mid;
            }
            bottom = low;
        }
        const glm::vec3 zenith(0.30f, 0.52f, 0.85f);
        std::vector<float> strip;
        strip.reserve((kSkyBands + 1) * 10);
        for (int i = 0; i <= kSkyBands; ++i) {
            const float y = bottom + (1.0f - bottom) * static_cast<float>(i) / kSkyBands;
            // The square root makes the colour change fastest near the horizon: a ray whose y is
            // 0.25 is already half way to the zenith colour. Rays below the horizontal keep the
            // plain horizon colour.
            const glm::vec3 color = glm::mix(horizon, zenith, std::sqrt(std::max(directionY(y), 0.0f)));
            strip.insert(strip.end(),
                         {-1.0f, y, color.r, color.g, color.b, 1.0f, y, color.r, color.g, color.b});
        }
        // With depth off and nothing written to it, the sky leaves the cleared far depth in place,
        // so later meshes cover it wherever they fall. Writing is turned on again below, as the
        // mask and models need it.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky_);
        glBindVertexArray(skyVao_);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
        // New storage each frame lets the driver hand out fresh memory while the GPU may still be
        // reading the last frame's strip.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, (kSkyBands + 1) * 2);
        glDepthMask(GL_TRUE);
    }

    // The landscape's sky: the gradient and the sun's glow worked out per vertex of a
    // grid over the part of the window above the horizon, and the sun's disc.
    void DrawSkyDome(const glm::mat4& viewProj, const glm::vec3& haze) {
        const glm::mat4 inverse = glm::inverse(viewProj);
        auto ray = [&](float x, float y) {
            const glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
            return glm::normalize(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w);
        };
        constexpr float kBelowHorizon = -0.035f;
        // Takes the higher of the left and right edges, so the cut is placed where both have gone
        // below the limit, even if the view were tilted.
        auto upAt = [&](float y) { return std::max(ray(-1.0f, y).y, ray(1.0f, y).y); };
        if (upAt(1.0f) < kBelowHorizon) return;
        float bottom = -1.0f;
        if (upAt(-1.0f) < kBelowHorizon) {
            float low = -1.0f, high = 1.0f;
            for (int i = 0; i < 20; ++i) {
                const float mid = 0.5f * (low + high);
                (upAt(mid) < kBelowHorizon ? low : high) = mid;
            }
            bottom = low;
        }
        const glm::vec3 zenith = glm::vec3(90, 140, 205) / 255.0f, sunColor = glm::vec3(1.0f, 0.93f, 0.77f);
        const glm::vec3 sun = glm::normalize(glm::vec3(0.2f, 0.55f, 0.8f));
        // Two powers of the cosine to the sun make the glow: the 48th a tight bright ring, the 6th
        // a wide faint one. Looking straight at the sun they add 0.43 of its colour. Directions
        // facing away are held at 0 so that an even power cannot light the opposite sky.
        auto colour = [&](const glm::vec3& dir) {
            const float up = std::max(dir.y, 0.0f);
            glm::vec3 c = glm::mix(haze, zenith, std::sqrt(up));
            const float toSun = std::max(glm::dot(dir, sun), 0.0f);
            return c + sunColor * (std::pow(toSun, 48.0f) * 0.35f + std::pow(toSun, 6.0f) * 0.08f);
        };
        std::vector<float> triangles;
        triangles.reserve(kDomeColumns * kDomeRows * 30 + kSunSides * 15);
        // Appends one whole vertex. The grid has no index list, so a corner used by several
        // triangles is worked out again for each of them.
        auto corner = [&](int r, int c) {
            const float x = -1.0f + 2.0f * static_cast<float>(c) / kDomeColumns;
            const float y = bottom + (1.0f - bottom) * static_cast<float>(r) / kDomeRows;
            const glm::vec3 col = colour(ray(x, y));
            triangles.insert(triangles.end(), {x, y, col.r, col.g, col.b});
        };
        for (int r = 0; r < kDomeRows; ++r)
            for (int c = 0; c < kDomeColumns; ++c) {
                corner(r, c), corner(r, c + 1), corner(r + 1, c + 1);
                corner(r, c), corner(r + 1, c + 1), corner(r + 1, c);
            }
        const glm::vec4 clip = viewProj * glm::vec4(sun * 100.0f, 1.0f);
        // A w of 0 or less means the sun is behind the eye, and dividing by it would mirror the
        // disc into view. A disc ahead but outside the window is still sent, and clipping drops
        // it.
        if (clip.w > 0.0f) {
            const glm::vec2 center = glm::vec2(clip) / clip.w;
            const float radius = 0.035f;
            const glm::vec3 disc = sunColor * 1.15f;
            for (int i = 0; i < kSunSides; ++i) {
                const float a0 = 6.2831853f * static_cast<float>(i) / kSunSides,
                            a1 = 6.2831853f * static_cast<float>(i + 1) / kSunSides;
                // The factor 1.78 is the window's width over its height. It makes the disc round
                // in pixels: 0.035 of 640 and 0.0623 of 360 are both about 22.4.
                const glm::vec2 p[3] = {center,
                                        center + radius * glm::vec2(std::cos(a0), std::sin(a0) * 1.78f),
                                        center + radius * glm::vec2(std::cos(a1), std::sin(a1) * 1.78f)};
                for (const glm::vec2& q : p)
                    triangles.insert(triangles.end(), {q.x, q.y, disc.r, disc.g, disc.b});
            }
        }
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky_);
        glBindVertexArray(skyVao_);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)),
                     triangles.data(), GL_STREAM_DRAW);
        // Five floats make a vertex. The dome has 2880 vertices and the sun 60, which are the 980
        // triangles that Init counts for them.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size() / 5));
        glDepthMask(GL_TRUE);
    }

    // Mountains round the eye, through the view's turn only, over the sky without depth.
    void DrawHorizon(const glm::mat4& view, float fov, const glm::vec3& haze) {
        constexpr float kRadius = 1000.0f;
        const glm::vec3 top = glm::mix(haze, glm::vec3(150, 130, 104) / 255.0f, 0.6f);
        std::vector<float> strip;
        strip.reserve((kHorizonSegments + 1) * 12);
        // The foot of the mountains lies 2 degrees below the horizontal, about where the dome is
        // cut off, and has the haze colour, so the lower edge blends with the fog.
        const float below = glm::radians(-2.0f);
        for (int i = 0; i <= kHorizonSegments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kHorizonSegments;
            // One minus the absolute sine gives sharp crests with rounded valleys: 8 large ones
            // round the circle and 18 small. At a = 0 the sum is 0.12 + 0.55 + 0.006, so the rise
            // is about 2.7 degrees, and the highest possible is 3.7. Whole-number frequencies make
            // the ring close without a step.
            const float peaks = 1.0f - std::abs(std::sin(a * 4.0f)),
                        small = 1.0f - std::abs(std::sin(a * 9.0f + 1.0f));
            const float rise = glm::radians(4.0f) *
                               std::clamp(0.12f + 0.55f * peaks * peaks + 0.25f * small * small, 0.0f, 1.0f);
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 high = dir * std::cos(rise) * kRadius + glm::vec3(0, std::sin(rise) * kRadius, 0);
            const glm::vec3 low =
                dir * std::cos(below) * kRadius + glm::vec3(0, std::sin(below) * kRadius, 0);
            strip.insert(strip.end(), {low.x, low.y, low.z, haze.r, haze.g, haze.b, high.x, high.y, high.z,
                                       top.r, top.g, top.b});
        }
        glm::mat4 turn = view;
        // Clearing the translation keeps the mountains centred on the eye, so they never come
        // nearer.
        turn[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        // The far plane is at four times the ring's radius. The view's own projection ends at 1000
        // m, exactly where the ring stands, and would clip it.
        const glm::mat4 viewProj =
            glm::perspective(glm::radians(fov), static_cast<float>(kWidth) / kHeight, 0.3f, kRadius * 4.0f) *
            turn;
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(horizon_);
        glUniformMatrix4fv(glGetUniformLocation(horizon_, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProj));
        glBindVertexArray(horizonVao_);
        glBindBuffer(GL_ARRAY_BUFFER, horizonVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, (kHorizonSegments + 1) * 2);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    // Draws a ring from the glass's edge outwards as one strip. The outer radius is twice the
    // window's diagonal, so the corners are well covered, and the scissor box limits what is
    // filled.
    void DrawMask(float radius) {
        const float w = kWidth, h = kHeight;
        const float far = 2.0f * std::sqrt(w * w + h * h);
        std::vector<float> strip;
        strip.reserve((kMaskSegments + 1) * 4);
        for (int i = 0; i <= kMaskSegments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kMaskSegments;
            const float cx = std::cos(a), cy = std::sin(a);
            // Pixels from the centre become clip coordinates by dividing by half the window's
            // size. The radius of 331.2 is 0.5175 across and 0.92 up, a circle on the screen.
            strip.insert(strip.end(), {cx * radius * 2.0f / w, cy * radius * 2.0f / h, cx * far * 2.0f / w,
                                       cy * far * 2.0f / h});
        }
        glUseProgram(flat_);
        glDisable(GL_CULL_FACE);
        // GL writes no depth while the depth test is off, so the test is on with a rule that
        // always passes. The mask then covers the sky and leaves its depth behind to hold back the
        // models.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glBindVertexArray(maskVao_);
        glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, (kMaskSegments + 1) * 2);
    }

    // A reference, so the options must live as long as the scene; main declares them first.
    const Options& options_;
    GLuint mesh_ = 0, plain_ = 0, sky_ = 0, flat_ = 0, horizon_ = 0, texture_ = 0;
    GLuint instanceVbo_ = 0, skyVao_ = 0, skyVbo_ = 0, maskVao_ = 0, maskVbo_ = 0;
    GLuint horizonVao_ = 0, horizonVbo_ = 0;
    Mesh ground_, farGround_;
    // Crowns are gathered here so that PlaceInstances can append them after the herd. They are not
    // read after that.
    std::vector<Instance> crowns_;
    std::vector<float> crownHeights_;
    std::vector<Mesh> models_;
    std::vector<Instance> instances_;
    // Runs parallel to instances_: entry i is the resting height of instance i, and Draw adds the
    // movement to it.
    std::vector<float> baseHeights_;
    int modelDraws_ = 1;
    int groundTriangles_ = 0;
    int drawnTriangles_ = 0;
};

// Positions are in pixels from the window's top left corner. The shader scales them to clip space
// and turns y over: 0, 0 becomes -1, 1 and 640, 360 becomes the centre.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x * 2.0 / uScreen.x - 1.0, 1.0 - aPosition.y * 2.0 / uScreen.y, 0.0, 1.0);
}
)";

// The texel multiplies the vertex colour in every channel. With white texels the colour passes
// unchanged and the texture's alpha acts as the coverage.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

// One frame of the game's interface, read from the file its benchmark run wrote
// (the layout is the one the game's interface renderer saves: "WSUIFRM1", then
// 4-byte fields) and drawn again every frame.
class UiReplay {
  public:
    // Reads and checks the whole file without touching GL, so it can run before the window exists.
    // On failure it fills error and may leave part of a frame in the members, so the object must
    // not be used then. Fields are copied in the machine's own byte order.
    bool Load(const std::string& file, std::string& error) {
        std::ifstream stream(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set and stops here. An empty one gets
        // through and is refused by the length test that follows.
        if (!stream.good() && !stream.eof()) return Fail(error, file + ": cannot be read");
        if (bytes_.size() < 8 || std::memcmp(bytes_.data(), "WSUIFRM1", 8) != 0)
            return Fail(error, file + ": not an interface frame");
        at_ = 8;
        std::uint32_t width = 0, height = 0, vertices = 0, indices = 0, commands = 0, textures = 0;
        if (!Read(width) || !Read(height) || !Read(vertices) || !Read(indices) || !Read(commands) ||
            !Read(textures))
            return Fail(error, file + ": cut short");
        if (width != kWidth || height != kHeight)
            return Fail(error,
                        file + ": recorded at " + std::to_string(width) + "x" + std::to_string(height));
        // Each count must fit in what is left of the file before anything is sized by it.
        const std::size_t left = bytes_.size() - at_;
        // The first tests divide what is left, so a huge count is refused before it is multiplied.
        // Then the parts must add up exactly, with no spare bytes. One texture, 4 vertices, 6
        // indices and 1 command need 8 + 80 + 12 + 32 = 132 bytes.
        if (textures > left / 8 || vertices > left / 20 || indices > left / 2 || commands > left / 32 ||
            std::size_t{textures} * 8 + std::size_t{vertices} * 20 + std::size_t{indices} * 2 +
                    std::size_t{commands} * 32 !=
                left)
            return Fail(error, file + ": its counts do not match its size");
        // From here the results of Read can be ignored, because the sizes were matched above and
        // the reads cannot run out.
        for (std::uint32_t t = 0; t < textures; ++t) {
            std::uint32_t w = 0, h = 0;
            Read(w);
            Read(h);
            if (w == 0 || h == 0 || w > 8192 || h > 8192) return Fail(error, file + ": bad texture size");
            textureSizes_.push_back({static_cast<int>(w), static_cast<int>(h)});
        }
        vertexBytes_.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                            bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + std::size_t{vertices} * 20));
        at_ += std::size_t{vertices} * 20;
        indices_.resize(indices);
        // Copied with memcpy because the position in the file need not suit a 16-bit type. The
        // size test avoids handing over a null pointer when there are no indices.
        if (indices) std::memcpy(indices_.data(), bytes_.data() + at_, std::size_t{indices} * 2);
        at_ += std::size_t{indices} * 2;
        for (std::uint32_t c = 0; c < commands; ++c) {
            Command command;
            for (int& b : command.box) {
                std::int32_t v = 0;
                Read(v);
                b = v;
            }
            Read(command.first);
            Read(command.count);
            Read(command.baseVertex);
            Read(command.texture);
            const bool boxOk = command.box[0] >= 0 && command.box[1] >= 0 && command.box[2] > 0 &&
                               command.box[3] > 0 && command.box[0] + command.box[2] <= kWidth &&
                               command.box[1] + command.box[3] <= kHeight;
            // The test of first comes before the subtraction, which would otherwise wrap round in
            // unsigned arithmetic. With 6 indices, first = 3 and count = 3 pass, while first = 3
            // and count = 6 do not.
            if (!boxOk || command.texture >= textures || command.count % 3 != 0 || command.first > indices ||
                command.count > indices - command.first)
                return Fail(error, file + ": bad command " + std::to_string(c));
            // Checks the vertex that each index really reaches, so the GPU never reads outside the
            // buffer. The sum is made in 64 bits so that a large base vertex cannot wrap to a
            // small number.
            for (std::uint32_t i = command.first; i < command.first + command.count; ++i)
                if (std::uint64_t{indices_[i]} + command.baseVertex >= vertices)
                    return Fail(error, file + ": command " + std::to_string(c) + " reads past the vertices");
            triangles_ += static_cast<int>(command.count / 3);
            commands_.push_back(command);
        }
        bytes_.clear();
        return true;
    }

    // Call after Load has succeeded and with a GL context current. The geometry does not change
    // between frames, so it is uploaded once and Draw sends no data.
    bool Init() {
        program_ = Link(kUiVertex, kUiFragment);
        if (!program_) return false;
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_.size()), vertexBytes_.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)), indices_.data(),
                     GL_STATIC_DRAW);
        // A vertex is 20 bytes: two floats of position, two of texture coordinates at 8, and four
        // colour bytes at 16. GL_TRUE turns the bytes 0 to 255 into 0 to 1 for the shader.
        constexpr GLsizei kStride = 20;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(16));
        glBindVertexArray(0);
        // One texture per recorded size and in the same order, so a command's texture number
        // indexes this list directly.
        for (const auto& size : textureSizes_) textures_.push_back(Texture(size.first, size.second));
        glUseProgram(program_);
        glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(kWidth),
                    static_cast<float>(kHeight));
        glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
        glUseProgram(0);
        return true;
    }

    int Triangles() const { return triangles_; }
    int DrawCalls() const { return static_cast<int>(commands_.size()); }

    // Replays the commands in their recorded order, which matters because blended layers depend on
    // what is beneath them. It does nothing if no frame was loaded, so main can call it in any
    // case.
    void Draw() {
        if (commands_.empty()) return;
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Colour is blended by the source alpha, while the alpha channel uses a factor of one so
        // that coverage builds up instead of being multiplied by itself.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        // No valid texture has this number, since Load checked each against the texture count, so
        // the first command always binds one. After that a bind is skipped when the texture stays
        // the same.
        std::uint32_t bound = ~0u;
        for (const Command& c : commands_) {
            // The box goes to GL as it was stored. glScissor counts y from the bottom of the
            // window, unlike the vertex positions, which count from the top.
            glScissor(c.box[0], c.box[1], c.box[2], c.box[3]);
            if (c.texture != bound) {
                glBindTexture(GL_TEXTURE_2D, textures_[c.texture]);
                bound = c.texture;
            }
            // The base vertex is added to each 16-bit index by GL, so a frame can hold more than
            // 65536 vertices. The start is given in bytes, hence the factor of 2 on first.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_SHORT,
                                     reinterpret_cast<void*>(std::size_t{c.first} * sizeof(std::uint16_t)),
                                     static_cast<GLint>(c.baseVertex));
        }
        glBindVertexArray(0);
        // Scene::Draw does not set the blend state itself, so blending left on here would carry
        // over into the next frame's models.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

  private:
    // box is x, y, width and height in pixels. first and count are in indices, baseVertex is added
    // to each index, and texture is a place in the texture list. In the file it takes 32 bytes, in
    // this order.
    struct Command {
        int box[4] = {};
        std::uint32_t first = 0, count = 0, baseVertex = 0, texture = 0;
    };

    static bool Fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }

    template <typename T>
    bool Read(T& value) {
        // at_ moves only past bytes that were checked, so it never exceeds the size and the
        // subtraction cannot wrap. A failed read leaves both the value and the position alone.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }

    // An atlas's size and format, linear and clamped as the game's is: white with a
    // pattern of coverage in alpha, as glyphs give.
    static GLuint Texture(int width, int height) {
        std::vector<unsigned char> pixels(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
        // Blocks of 3 by 5 texels step through alpha 0, 85, 170 and 255. At x = 4, y = 5 the sum
        // is 2, so alpha is 170, and at x = 7, y = 10 it is 4, which wraps to 0.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                           4 +
                       3] = static_cast<unsigned char>(((x / 3 + y / 5) % 4) * 85);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The texture has one level, and GL's default minifying filter expects mip levels. Without
        // this line it would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }

    std::vector<char> bytes_;
    std::size_t at_ = 0;
    std::vector<std::pair<int, int>> textureSizes_;
    std::vector<char> vertexBytes_;
    std::vector<std::uint16_t> indices_;
    std::vector<Command> commands_;
    std::vector<GLuint> textures_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int triangles_ = 0;
};

// Reads the frame just drawn, so it must be called before the swap, after which the back buffer's
// contents are undefined. Returns false if the PNG cannot be written.
bool Screenshot(const std::string& file) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(kWidth) * 3;
    // GL gives the bottom row first and PNG wants the top row first, so the rows are copied in
    // reverse order.
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &pixels[static_cast<std::size_t>(kHeight - 1 - y) * row], row);
    return stbi_write_png(file.c_str(), kWidth, kHeight, 3, flipped.data(), kWidth * 3) != 0;
}

}  // namespace

// Exits with 2 for bad options or a bad interface file, and with 1 when SDL, GL or the screenshot
// fails.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    UiReplay ui;
    if (!options.ui.empty()) {
        std::string error;
        if (!ui.Load(options.ui, error)) {
            std::fprintf(stderr, "bench_bare_gl: %s\n", error.c_str());
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_bare_gl: %s\n", SDL_GetError());
        return 1;
    }
    // These must be set before the window and context are made, as SDL reads them at that time.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_bare_gl: %s\n", SDL_GetError());
        return 1;
    }
    // Asks for swaps that do not wait for the display, since otherwise its refresh rate would set
    // the frame time.
    SDL_GL_SetSwapInterval(0);
    int status = 0;
    {
        Scene scene(options);
        if (!scene.Init() || (!options.ui.empty() && !ui.Init())) {
            status = 1;
        } else {
            std::vector<double> samples;
            samples.reserve(static_cast<std::size_t>(options.frames));
            const std::uint64_t frequency = SDL_GetPerformanceFrequency();
            int frame = 0;
            bool quit = false;
            // The loop counts samples and not frames, so with the defaults it draws 120 + 1200 =
            // 1320 frames. A quit event ends it early, and the report then covers what was
            // measured so far.
            while (!quit && static_cast<int>(samples.size()) < options.frames) {
                // The time runs from before the events are read until the swap returns, so it
                // covers both draws and the handover to the driver.
                const std::uint64_t start = SDL_GetPerformanceCounter();
                SDL_Event event;
                while (SDL_PollEvent(&event))
                    if (event.type == SDL_QUIT) quit = true;
                // The scene's clock goes by frame number at 60 a second and not by real time, so a
                // fast and a slow run draw the same views.
                scene.Draw(static_cast<float>(frame) / 60.0f);
                ui.Draw();
                if (options.firstFrame && !options.screenshot.empty() && !Screenshot(options.screenshot))
                    status = 1;
                SDL_GL_SwapWindow(window);
                // Leaves before a sample is stored, and the report below is skipped, so a
                // first-frame run prints no timing.
                if (options.firstFrame) break;
                const double seconds =
                    static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
                // Warm-up frames are drawn and timed like the others but not kept. With a warm-up
                // of 120, the 121st frame gives the first sample.
                if (++frame > options.warmup) samples.push_back(seconds);
            }
            if (!options.firstFrame) {
                // The frame rates are the inverse of these times, so the p99 rate is that of the
                // slow frames. If the window was closed during the warm-up there are no samples,
                // both times are 0, and the tests for zero print a rate of 0.
                const double median = Percentile(samples, 0.5), p99 = Percentile(samples, 0.99);
                std::printf(
                    "bench %dx%d frames %zu: median %.2f ms (%.0f fps), p99 %.2f ms (%.0f fps), %d draw "
                    "calls, "
                    "%d triangles, %d interface draw calls, %d interface triangles\n",
                    kWidth, kHeight, samples.size(), median * 1000.0, median > 0.0 ? 1.0 / median : 0.0,
                    p99 * 1000.0, p99 > 0.0 ? 1.0 / p99 : 0.0, scene.DrawCalls(), scene.DrawnTriangles(),
                    ui.DrawCalls(), ui.Triangles());
            }
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
