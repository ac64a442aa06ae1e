/*
 * Turns a gathered FramePlan into OpenGL calls. Camera passes draw into an off-screen picture or a
 * render texture, overlays and the fade go over the picture, and Present copies it to the window.
 * Textures, meshes and render textures carry their own GL state, which is made or refreshed when a
 * draw needs it and is tied to one renderer through a shared graveyard of names to delete. Mesh
 * draws pick a program built for the features they use, and pass uniforms reach a program when it
 * is next bound. The GL context must be current, and Present shows black until Draw has finished a
 * frame.
 */
#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// GL names whose owners (textures, meshes) died; deleted at the next frame, with the context
// current. Once the renderer is gone the graveyard is too, and late deaths delete nothing.
struct Graveyard {
    // One list per kind of object, because GL deletes each kind with its own call.
    std::vector<GLuint> textures, buffers, vertexArrays, framebuffers, renderbuffers;
};

// What was last uploaded for one texture and how it is sampled. TextureName compares these fields
// with the texture to choose between doing nothing, setting parameters again and uploading the
// pixels.
struct GLTextureState {
    GLuint name = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    // Does two jobs: it finds the graveyard at death, and it identifies the renderer the name
    // belongs to. A state whose owner is another renderer, or one that is gone, is treated as
    // missing.
    std::weak_ptr<Graveyard> owner;
    // May run wherever the last reference to the texture state is dropped, so it makes no GL call
    // and only queues the name. Bury does the deleting later.
    ~GLTextureState() {
        if (auto g = owner.lock()) g->textures.push_back(name);
    }
};

// The buffers of one mesh and the version they were filled from. The three names are made together
// by MeshOf and live until the state dies, while a version change only refills them.
struct GLMeshState {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // per sub-mesh: first index, count
    std::weak_ptr<Graveyard> owner;
    // The weak owner fails to lock once the renderer is gone, and then the names are simply
    // dropped.
    ~GLMeshState() {
        if (auto g = owner.lock()) {
            g->vertexArrays.push_back(vao);
            g->buffers.push_back(vbo);
            g->buffers.push_back(ibo);
        }
    }
};

// A framebuffer with its colour texture and optional depth buffer. Render textures hold one
// through their gpuState, and the renderer holds one directly for the screen. The screen's owner
// is never set, so its destructor does nothing and DestroyTarget must free it.
struct GLTargetState {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::weak_ptr<Graveyard> owner;
    ~GLTargetState() {
        if (auto g = owner.lock()) {
            g->framebuffers.push_back(fbo);
            g->textures.push_back(color);
            // Depth is optional, so 0 here means the target was made without a depth buffer.
            if (depth) g->renderbuffers.push_back(depth);
        }
    }
};

// The interleaved vertex as the GPU reads it, 12 + 12 + 8 + 4 = 36 bytes. Its offsets are given to
// GL in MeshOf, so a changed field needs the matching attribute call and shader location changed
// too.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// What differs between the copies in one instanced call, 29 floats or 116 bytes each. The matrices
// are stored column by column, because a matrix attribute takes one location per column: model 4
// to 7, normal 8 to 10, colour 11.
struct InstanceData {
    float model[16];
    float normal[9];
    float color[4];
};

// A corner of a billboard, the sky or the fade, 24 bytes. Four in a row make one quad, and the
// shared index buffer relies on that grouping.
struct QuadVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
};

// The attribute locations are fixed here and must match those set in MeshOf and DrawMeshes.
// uMainTexST scales by xy and then shifts by zw: with (2, 2, 0.5, 0), the coordinate (1, 1)
// becomes (2.5, 2). The fog distance is the straight line to the eye and not the depth, so turning
// the camera on the spot does not change an object's fog.
const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix, its normal matrix and the tint.
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainTexST;
invariant gl_Position;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vViewDistance;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    vWorldPosition = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor * iColor;
    vViewDistance = length(view.xyz);
    gl_Position = uProjection * view;
}
)";

// The mesh fragment program's body. Every feature a draw may use (texture, lighting, water, fog,
// the light counts) is a constant the program is built with (see MeshVariant): a software
// rasteriser runs both sides of a branch, so a feature left out must cost no instruction.
const char* kMeshFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vViewDistance;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uDirectionalDirection[2];
uniform vec3 uDirectionalColor[2];
uniform vec4 uLocalPositionRange[8];
uniform vec3 uLocalColor[8];
uniform vec4 uLocalSpot[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uHorizon;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTexture, vUV) * vColor;
#else
    vec4 base = vColor;  // a white texture: every texel is 1
#endif
    vec3 rgb = base.rgb;
#if WATER
    {
        // Seen from above the water shows its own colour; toward grazing views the horizon's.
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorldPosition);
        float facing = clamp(abs(dot(n, toEye)), 0.0, 1.0);
        rgb = mix(rgb, uHorizon, pow(1.0 - facing, 2.0));
    }
#endif
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient;
#if DIRECTIONAL_COUNT > 0
    for (int i = 0; i < DIRECTIONAL_COUNT; ++i)
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
#endif
#if LOCAL_COUNT > 0
    for (int i = 0; i < LOCAL_COUNT; ++i) {
        vec3 toLight = uLocalPositionRange[i].xyz - vWorldPosition;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d / uLocalPositionRange[i].w, 0.0, 1.0);
        float attenuation = fade * fade;
        if (uLocalSpot[i].w > -1.5) {
            float c = dot(-l, uLocalSpot[i].xyz);
            attenuation *= smoothstep(uLocalSpot[i].w, mix(uLocalSpot[i].w, 1.0, 0.2), c);
        }
        light += uLocalColor[i] * max(dot(n, l), 0.0) * attenuation;
    }
#endif
    rgb = rgb * light + uEmission;
#endif
#if FOG
    float f = clamp((vViewDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// What one mesh draw needs of the fragment program; each combination is its own program, built
// the first time a draw asks for it.
struct MeshVariant {
    // The defaults are only a starting point: DrawMeshes sets each of these fields before it asks
    // for a program.
    bool textured = true, lit = true, water = false, fog = false;
    int directional = 0;  // 0..2
    int local = 0;        // 0..8
    // Packs the variant into one map key: the four switches in bits 0 to 3, the directional count
    // in bits 4 and 5, the local count from bit 6. Textured and lit with one directional and three
    // local lights gives 3 + 16 + 192 = 211. A new field needs bits of its own, or two different
    // variants would share a program.
    uint32_t Key() const {
        return (textured ? 1u : 0u) | (lit ? 2u : 0u) | (water ? 4u : 0u) | (fog ? 8u : 0u) |
               static_cast<uint32_t>(directional) << 4 | static_cast<uint32_t>(local) << 6;
    }
    // GLSL wants the version directive before anything else, so it leads here and the shared body
    // carries none. The defines follow, so that the body's #if lines see them.
    std::string Source() const {
        return "#version 330 core\n#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define LIT " +
               std::to_string(lit ? 1 : 0) + "\n#define WATER " + std::to_string(water ? 1 : 0) + "\n#define FOG " +
               std::to_string(fog ? 1 : 0) + "\n#define DIRECTIONAL_COUNT " + std::to_string(directional) +
               "\n#define LOCAL_COUNT " + std::to_string(local) + "\n" + kMeshFragmentShader;
    }
};

// The depth-only pass: the mesh program's position, computed the same way (invariant), so the
// colour pass meets exactly the depths this one wrote.
const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uView;
uniform mat4 uProjection;
invariant gl_Position;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
}
)";

// Writes no colour. The depth of each fragment is stored by the fixed part of the pipeline, so an
// empty main is enough.
const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// Serves all quad drawing, with one matrix in place of model, view and projection. The sky passes
// identity and gives clip positions directly, the overlays pass a pixel projection, and the
// billboards pass the camera's.
const char* kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uMVP * vec4(aPosition, 1.0);
}
)";

// The tint multiplies texel and vertex colour, so a white tint leaves both as they are.
const char* kQuadFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor * uTint; }
)";

// The same for quads without a texture (sky, fade): no texel to fetch.
const char* kPlainQuadFragmentShader = R"(#version 330 core
in vec4 vColor;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vColor * uTint; }
)";

// Returns a shader the caller must delete, or 0 with the compiler's log in `error`. On success
// `error` is left untouched.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed so that the text is a valid string even if GL writes nothing. A longer log is cut
        // to fit.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A program from a compiled vertex shader (kept: it may serve several programs) and fragment source.
GLuint LinkWith(GLuint vs, const char* fragment, const char* what) {
    std::string error;
    // A vertex shader that failed earlier arrives as 0. The fragment shader is then not compiled,
    // and the failure is reported below with an empty log.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        Log::Error(std::string("The ") + what + " shader did not compile: " + error);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The vertex shader belongs to the caller and may be linked again, so it is detached and not
    // deleted.
    glDetachShader(p, vs);
    // The fragment shader is still attached, so GL only marks it here and frees it together with
    // the program.
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("The ") + what + " shader did not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// For programs that share their vertex shader with no other. The shader is deleted once the link
// has been tried, whether that worked or not.
GLuint Link(const char* vertex, const char* fragment, const char* what) {
    std::string error;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        Log::Error(std::string("The ") + what + " shader did not compile: " + error);
        return 0;
    }
    GLuint p = LinkWith(vs, fragment, what);
    glDeleteShader(vs);
    return p;
}

// A linked variant with its uniform locations and a record of what its uniforms hold. Uniform
// values belong to the program object and survive switching to another program, which is why
// remembering them saves uploads. The locations are unset until Locate runs, so they may be used
// only when id is not 0.
struct MeshProgram {
    GLuint id = 0;
    GLint view, projection, mainTexST, texture, emission, ambient;
    GLint directionalDirection, directionalColor;
    GLint localPositionRange, localColor, localSpot;
    GLint fogColor, fogRange;
    GLint horizon, cameraPosition;
    // Compared with passSerial, which is at least 1 once a pass has begun, so 0 marks a program
    // that has taken no pass yet.
    uint64_t passStamp = 0;    // the pass whose uniforms it holds
    // All bits set stands for nothing uploaded. A real mask is cut to its low eight bits, so it
    // can never equal this.
    uint32_t localMask = ~0u;  // the pass's local lights now in its uniforms
    // A uniform that the variant's code does not use has location -1, and GL silently ignores
    // writes to -1. That lets UseMeshProgram set the fog or light uniforms without asking which
    // features the program has.
    void Locate() {
        auto u = [this](const char* n) { return glGetUniformLocation(id, n); };
        view = u("uView");
        projection = u("uProjection");
        mainTexST = u("uMainTexST");
        texture = u("uTexture");
        emission = u("uEmission");
        ambient = u("uAmbient");
        directionalDirection = u("uDirectionalDirection");
        directionalColor = u("uDirectionalColor");
        localPositionRange = u("uLocalPositionRange");
        localColor = u("uLocalColor");
        localSpot = u("uLocalSpot");
        fogColor = u("uFogColor");
        fogRange = u("uFogRange");
        horizon = u("uHorizon");
        cameraPosition = u("uCameraPosition");
    }
};

// The program of the depth-only pass. It needs just the two camera matrices, since the model
// matrix comes from the instance data.
struct DepthProgram {
    GLuint id = 0;
    GLint view, projection;
    void Locate() {
        view = glGetUniformLocation(id, "uView");
        projection = glGetUniformLocation(id, "uProjection");
    }
};

// Used for both the textured and the plain quad program. In the plain one `texture` is -1, as its
// shader has no sampler.
struct QuadProgram {
    GLuint id = 0;
    GLint mvp, texture, tint;
    void Locate() {
        mvp = glGetUniformLocation(id, "uMVP");
        texture = glGetUniformLocation(id, "uTexture");
        tint = glGetUniformLocation(id, "uTint");
    }
};

// Goes through the engine's own conversion and then lays the bytes out as r, g, b, a, the order
// the vertex attributes read.
void ToBytes(const Color& c, uint8_t out[4]) {
    Color32 b = static_cast<Color32>(c);
    out[0] = b.r;
    out[1] = b.g;
    out[2] = b.b;
    out[3] = b.a;
}

// A property from the renderer's overrides, else the material.
Color ColorProperty(const DrawItem& item, const std::string& name, const Color& fallback) {
    // The override is asked first, so one object can differ from others with the same material.
    // The item's material must not be null, for it is used without a check.
    if (item.block && item.block->HasColor(name)) return item.block->GetColor(name);
    if (item.material->properties().HasColor(name)) return item.material->GetColor(name);
    return fallback;
}

// The tint: "_Color", or the particle shaders' "_TintColor" (0.5 grey is neutral).
Color TintOf(const DrawItem& item) {
    // Presence decides, not value: a "_Color" set to white still wins over a "_TintColor" on the
    // same item. Only with neither present is the tint plain white.
    if ((item.block && item.block->HasColor("_Color")) || item.material->properties().HasColor("_Color"))
        return ColorProperty(item, "_Color", Color::white());
    if ((item.block && item.block->HasColor("_TintColor")) || item.material->properties().HasColor("_TintColor"))
        return ColorProperty(item, "_TintColor", Color::gray()) * 2.0f;
    return Color::white();
}

// Null means neither the override nor the material names a texture. DrawQuads then takes the
// program without a sampler, and DrawMeshes takes the untextured variant.
const Texture* MainTextureOf(const DrawItem& item) {
    if (item.block && item.block->HasTexture("_MainTex")) return item.block->GetTexture("_MainTex").get();
    return item.material->properties().GetTexture("_MainTex").get();
}

// Scale in x and y, offset in z and w. The fallback (1, 1, 0, 0) leaves the texture coordinates
// unchanged.
Vector4 MainTexSTOf(const DrawItem& item) {
    if (item.block && item.block->HasVector("_MainTex_ST")) return item.block->GetVector("_MainTex_ST");
    return item.material->properties().GetVector("_MainTex_ST", Vector4(1, 1, 0, 0));
}

// Sets blending completely for the next draws, so callers need not know what the draw before them
// left behind.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Colour and alpha are blended by separate rules. Additive leaves the target's alpha alone.
    // Alpha blending builds up coverage: a source alpha of 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// PR_GL_PROFILE=N in the environment: every N frames, log per pass the GPU time (timer queries),
// the fragments that passed the depth test over the pixels the pass covers, and the draw calls.
// The queries are read back at once, so the frame stalls: a measuring aid only.
struct PassProfile {
    // Sums over the frames measured since the last report. They are divided by `frames` only when
    // printed.
    double ms = 0, fragments = 0, pixels = 0, draws = 0, triangles = 0, uploads = 0;
    int frames = 0;
};

// Begin and End bracket a stretch of drawing, and Split closes one stretch and opens the next.
// With `every` at 0 each of these returns at once and no query objects exist.
struct Profiler {
    int every = 0;
    int frames = 0;
    // The first query times the GPU, the second counts the samples that pass. Both are reused for
    // each stretch, which is possible because End reads their results before Begin starts them
    // again.
    GLuint queries[2] = {0, 0};
    std::map<std::string, PassProfile> passes;
    // The running totals at Begin. End subtracts them, so a stretch is charged only with what it
    // added.
    int drawsBefore = 0, trianglesBefore = 0, uploadsBefore = 0;

    Profiler() {
        // Text that is not a number reads as 0 and a negative number is raised to 0, and both
        // leave profiling off.
        if (const char* v = std::getenv("PR_GL_PROFILE")) every = std::max(0, std::atoi(v));
        if (every) glGenQueries(2, queries);
    }
    // Needs a matching End before it is called again, since GL allows one active query per target.
    // `stats` may be null, as in Present, and the counts then stay 0.
    void Begin(const RenderStats* stats) {
        if (!every) return;
        drawsBefore = stats ? stats->drawCalls : 0;
        trianglesBefore = stats ? stats->triangles : 0;
        uploadsBefore = stats ? stats->textureUploads + stats->meshUploads : 0;
        // The two queries have different targets, so they may run at the same time.
        glBeginQuery(GL_TIME_ELAPSED, queries[0]);
        glBeginQuery(GL_SAMPLES_PASSED, queries[1]);
    }
    void End(const std::string& what, double pixels, const RenderStats* stats) {
        if (!every) return;
        glEndQuery(GL_SAMPLES_PASSED);
        glEndQuery(GL_TIME_ELAPSED);
        // Asking for the result waits until the GPU has finished the stretch. Timer results are in
        // nanoseconds, so dividing by 1e6 gives milliseconds.
        GLuint64 ns = 0, samples = 0;
        glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &ns);
        glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &samples);
        PassProfile& p = passes[what];
        p.ms += static_cast<double>(ns) / 1e6;
        p.fragments += static_cast<double>(samples);
        p.pixels += pixels;
        p.draws += stats ? stats->drawCalls - drawsBefore : 0;
        p.triangles += stats ? stats->triangles - trianglesBefore : 0;
        p.uploads += stats ? stats->textureUploads + stats->meshUploads - uploadsBefore : 0;
        ++p.frames;
    }
    // Ends the running measurement as `pass`'s `part` and starts the next: a pass measured in its
    // parts. The name is made only while profiling: this runs several times a frame.
    void Split(const CameraPass& pass, const char* part, double pixels, const RenderStats* stats) {
        if (!every) return;
        End((pass.camera ? pass.camera->gameObject()->name() : std::string("?")) + ": " + part, pixels, stats);
        Begin(stats);
    }
    // Counts presented frames and reports at each multiple of `every`: with 60, at frames 60, 120
    // and so on. Present calls it after its own measurement has ended, so the copy to the window
    // is part of the report.
    void FrameDone() {
        if (!every || ++frames % every) return;
        for (auto& [what, p] : passes) {
            char line[512];
            // Each figure is the mean per measured frame. Fragments per pixel is a ratio of the
            // two sums instead, guarded for a stretch that covered no pixels.
            std::snprintf(line, sizeof line, "gl pass %-32s %7.3f ms  %5.2f fragments/pixel  %8.0f pixels  %5.1f draws  %7.0f triangles  %4.1f uploads  (%d)",
                          what.c_str(), p.ms / p.frames, p.pixels > 0 ? p.fragments / p.pixels : 0.0, p.pixels / p.frames,
                          p.draws / p.frames, p.triangles / p.frames, p.uploads / p.frames, p.frames);
            Log::Info(line);
        }
        // Each report starts from nothing, so it describes only the frames since the one before.
        passes.clear();
    }
};

}  // namespace

// The GL objects and scratch memory of one renderer. The scratch vectors keep their capacity from
// frame to frame, so a steady scene soon stops allocating.
struct GLRenderer::Impl {
    Profiler profiler;
    // Set as the constructor's last step. While it is false, drawing and reading back return
    // without touching the GL objects.
    bool ok = false;
    // The renderer holds the lasting reference, and GPU states hold weak ones. Its address also
    // serves as this renderer's identity when a state is checked.
    std::shared_ptr<Graveyard> graveyard = std::make_shared<Graveyard>();
    std::map<uint32_t, MeshProgram> meshPrograms;  // by MeshVariant::Key; id 0: did not build
    GLuint meshVertexShader = 0;                    // shared by every mesh program
    // Borrowed from the plan being drawn and replaced at each pass by SetPassUniforms. They are
    // not cleared after a frame, so no mesh may be drawn before that call.
    const CameraPass* currentPass = nullptr;        // whose uniforms the mesh programs take
    const FramePlan* currentPlan = nullptr;
    // Raised at each pass. A program whose stamp differs holds the uniforms of an earlier pass.
    uint64_t passSerial = 0;
    DepthProgram depth;
    QuadProgram quad;
    QuadProgram plainQuad;  // DrawQuads without a texture
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;  // particles and the fade
    size_t quadIndexCapacity = 0;                 // quads the index buffer holds
    GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    GLTargetState screen;  // the virtual screen's picture
    // True once a frame has been completed in the current screen picture. A resize clears it,
    // because the new picture has no defined content yet.
    bool frameReady = false;
    bool reportedError = false;
    // Where draws and uploads are counted. It is set only during Draw and DrawOffscreen, and the
    // draw helpers use it without a check, so they must not be called outside those two.
    RenderStats* stats = nullptr;
    GLuint instanceVbo = 0;
    std::vector<InstanceData> instances;
    std::vector<QuadVertex> quadScratch;
    std::vector<UIVertex> overlayVertices;
    std::vector<uint32_t> overlayIndices;

    // Deletes the names left behind by dead textures, meshes and targets. It needs the context
    // current, so it runs at the start of Draw and in the destructor and not when the owners die.
    void Bury() {
        Graveyard& g = *graveyard;
        if (!g.textures.empty()) glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
        if (!g.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
        if (!g.vertexArrays.empty()) glDeleteVertexArrays(static_cast<GLsizei>(g.vertexArrays.size()), g.vertexArrays.data());
        if (!g.framebuffers.empty()) glDeleteFramebuffers(static_cast<GLsizei>(g.framebuffers.size()), g.framebuffers.data());
        if (!g.renderbuffers.empty())
            glDeleteRenderbuffers(static_cast<GLsizei>(g.renderbuffers.size()), g.renderbuffers.data());
        // The lists must be emptied: GL may hand a freed name out again, and deleting it a second
        // time would destroy the new object.
        g = Graveyard();
    }

    // Fills `t` with new GL objects and leaves its framebuffer, texture and renderbuffer bound, so
    // callers bind what they need afterwards. Old names in `t` are overwritten, not deleted. The
    // size must be at least 1 by 1.
    static void CreateTarget(GLTargetState& t, int width, int height, int depthBits) {
        t.width = width;
        t.height = height;
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists here. GL's default minifying filter wants mipmaps, and with it the
        // texture would count as incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        // With 0 bits there is no depth buffer, and DrawPass then draws the sky first. From 1 to
        // 16 bits gives a 16-bit buffer and anything above gives 24, so a request for 32 also gets
        // 24.
        if (depthBits > 0) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                                  height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        // The failure is logged and the target is kept, so the caller still gets a state with
        // names in it.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("A render target of " + std::to_string(width) + "x" + std::to_string(height) +
                       " could not be made complete");
    }

    // Deletes at once instead of through the graveyard, so the context must be current. Zeroing
    // the names makes a second call harmless.
    void DestroyTarget(GLTargetState& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t.fbo = t.color = t.depth = 0;
    }

    // Makes the screen picture match the plan's size, and at an unchanged size costs only a
    // comparison. Sizes below 1, such as those of a minimised window, are raised to 1 because a
    // target needs at least one pixel.
    void EnsureScreen(int width, int height) {
        width = std::max(1, width);
        height = std::max(1, height);
        if (screen.fbo && screen.width == width && screen.height == height) return;
        DestroyTarget(screen);
        CreateTarget(screen, width, height, 24);
        frameReady = false;
    }

    // Returns the GL target of a render texture, making a new one if there is none, if it belongs
    // to another renderer or if the size has changed. The result is owned by `rt` and is valid
    // until its gpuState is replaced.
    GLTargetState* TargetOf(RenderTexture& rt) {
        auto* state = static_cast<GLTargetState*>(rt.gpuState.get());
        if (state && state->owner.lock() == graveyard && state->width == rt.width() && state->height == rt.height())
            return state;
        auto fresh = std::make_shared<GLTargetState>();
        CreateTarget(*fresh, rt.width(), rt.height(), rt.depth());
        fresh->owner = graveyard;
        // Replacing the pointer may drop the last reference to the old state, whose destructor
        // then queues its names for the next Bury.
        rt.gpuState = fresh;
        return fresh.get();
    }

    // The GL texture to sample for `t` (uploading it if new or changed); white for null.
    GLuint TextureName(const Texture* t) {
        if (!t) t = Texture::White().get();
        // Must come before the cast further down: a render texture keeps a GLTargetState in the
        // same untyped pointer where other textures keep a GLTextureState. Reading one as the
        // other would give a meaningless name.
        if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
            auto* state = static_cast<GLTargetState*>(rt->gpuState.get());
            if (state && state->owner.lock() == graveyard) return state->color;
            return TextureName(Texture::White().get());  // never drawn into yet
        }
        auto* state = static_cast<GLTextureState*>(t->gpuState.get());
        // A fresh state starts at size 0 by 0, so the comparison below sees a difference for a
        // texture of real size and uploads it.
        if (!state || state->owner.lock() != graveyard) {
            auto fresh = std::make_shared<GLTextureState>();
            glGenTextures(1, &fresh->name);
            fresh->owner = graveyard;
            t->gpuState = fresh;
            state = fresh.get();
        }
        // The usual case is that nothing differs, and then no GL call is made at all. When
        // something does, the texture is bound to the active unit and stays bound.
        if (state->version != t->version() || state->width != t->width() || state->height != t->height() ||
            state->filter != t->filterMode || state->wrap != t->wrapMode) {
            glBindTexture(GL_TEXTURE_2D, state->name);
            if (state->version != t->version() || state->width != t->width() || state->height != t->height()) {
                // Rows are tightly packed, with no padding between them.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                // A texture without pixels still gets storage of its size, at least 1 by 1, with
                // undefined content.
                const void* data = t->GetPixels32().empty() ? nullptr : t->GetPixels32().data();
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, t->width()), std::max(1, t->height()), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, data);
                // The mipmapped filter below needs the smaller levels, and they must be rebuilt
                // after each upload or distant surfaces would show the old picture.
                if (t->filterMode == FilterMode::Bilinear) glGenerateMipmap(GL_TEXTURE_2D);
                if (stats) ++stats->textureUploads;
            } else if (t->filterMode == FilterMode::Bilinear && state->filter != FilterMode::Bilinear) {
                // The pixels are current but were uploaded under another filter, so no smaller
                // levels were made for them. Without this step the mipmapped filter would find the
                // texture incomplete.
                glGenerateMipmap(GL_TEXTURE_2D);
            }
            const bool bilinear = t->filterMode == FilterMode::Bilinear;
            // Smaller levels are blended only for bilinear textures. Any other filter mode gets
            // the nearest texel in both directions.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
            GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            state->version = t->version();
            state->width = t->width();
            state->height = t->height();
            state->filter = t->filterMode;
            state->wrap = t->wrapMode;
        }
        return state->name;
    }

    // Returns the mesh's GL state, creating it on first use by this renderer and refilling the
    // buffers when the mesh's version has moved on. The vertex array is left bound when either
    // happens, but not otherwise, so DrawMeshes binds it itself.
    GLMeshState* MeshOf(const Mesh& m) {
        auto* state = static_cast<GLMeshState*>(m.gpuState.get());
        if (!state || state->owner.lock() != graveyard) {
            auto fresh = std::make_shared<GLMeshState>();
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glGenBuffers(1, &fresh->ibo);
            fresh->owner = graveyard;
            // The vertex array has to be bound first: the index buffer binding and the attribute
            // layout below are recorded in it.
            glBindVertexArray(fresh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, color));
            // Locations 4 to 11 are the per-instance matrix columns and tint. A divisor of 1
            // advances them once per instance instead of once per vertex. Their pointers are not
            // set here, because the instance buffer is filled and attached at each draw.
            for (GLuint a = 4; a < 12; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            m.gpuState = fresh;
            state = fresh.get();
        }
        if (state->version != m.version()) {
            const auto& pos = m.vertices();
            const auto& nor = m.normals();
            const auto& uv = m.uv();
            const auto& col = m.colors32();
            std::vector<MeshVertex> v(pos.size());
            for (size_t i = 0; i < pos.size(); ++i) {
                MeshVertex& o = v[i];
                o.position[0] = pos[i].x;
                o.position[1] = pos[i].y;
                o.position[2] = pos[i].z;
                // A mesh may have fewer normals, texture coordinates or colours than positions.
                // The gaps become an upward normal, (0, 0) and opaque white, so a short array is
                // never read past its end and an uncoloured mesh keeps its tint.
                Vector3 n = i < nor.size() ? nor[i] : Vector3(0, 1, 0);
                o.normal[0] = n.x;
                o.normal[1] = n.y;
                o.normal[2] = n.z;
                Vector2 t = i < uv.size() ? uv[i] : Vector2(0, 0);
                o.uv[0] = t.x;
                o.uv[1] = t.y;
                Color32 c = i < col.size() ? col[i] : Color32(255, 255, 255, 255);
                o.color[0] = c.r;
                o.color[1] = c.g;
                o.color[2] = c.b;
                o.color[3] = c.a;
            }
            std::vector<uint32_t> indices;
            state->ranges.clear();
            for (int s = 0; s < m.subMeshCount(); ++s) {
                const auto& tri = m.GetTriangles(s);
                // The sub-meshes' indices are laid end to end in one buffer. Two of 36 and 6
                // indices give the ranges (0, 36) and (36, 6).
                state->ranges.emplace_back(static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(tri.size()));
                indices.insert(indices.end(), tri.begin(), tri.end());
            }
            // Binding the vertex array also brings back its own index buffer. Without it the index
            // upload below would go into whichever vertex array was bound last.
            glBindVertexArray(state->vao);
            glBindBuffer(GL_ARRAY_BUFFER, state->vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            state->version = m.version();
            if (stats) ++stats->meshUploads;
        }
        return state;
    }

    // Quads 0..count-1 as two triangles each.
    void EnsureQuadIndices(size_t quads) {
        // The pattern is the same for all quads, so one buffer serves any number up to its
        // capacity and is rebuilt only to grow.
        if (quads <= quadIndexCapacity) return;
        // Grows to the request, to 1024 or to double the old capacity, whichever is largest. Ten
        // quads give 1024, then 1025 give 2048. The doubling keeps a slowly growing particle
        // system from rebuilding the buffer at each step.
        size_t capacity = std::max<size_t>(quads, std::max<size_t>(1024, quadIndexCapacity * 2));
        std::vector<uint32_t> idx(capacity * 6);
        for (size_t q = 0; q < capacity; ++q) {
            // Each quad has four vertices of its own, so quad 1 gets the indices 4, 5, 6 and 4, 6,
            // 7. The two triangles share the diagonal from its first corner to its third.
            uint32_t b = static_cast<uint32_t>(q * 4);
            uint32_t* o = &idx[q * 6];
            o[0] = b;
            o[1] = b + 1;
            o[2] = b + 2;
            o[3] = b;
            o[4] = b + 2;
            o[5] = b + 3;
        }
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        quadIndexCapacity = capacity;
    }

    // Uploads and draws a list of quads in one call. Depth, culling and blending are left as the
    // caller set them. Each group of four vertices is a quad, in order round its edge, and a null
    // texture selects the program without a sampler.
    void DrawQuads(const std::vector<QuadVertex>& vertices, const Matrix4x4& mvp, const Texture* texture,
                   const Color& tint) {
        size_t quads = vertices.size() / 4;
        if (quads == 0) return;
        EnsureQuadIndices(quads);
        const QuadProgram& program = texture ? quad : plainQuad;
        glUseProgram(program.id);
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.data());
        glUniform4f(program.tint, tint.r, tint.g, tint.b, tint.a);
        if (texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureName(texture));
        }
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        // Giving the buffer new storage at each draw lets the driver keep the old data for draws
        // still waiting, instead of stalling until they finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
        stats->triangles += static_cast<int>(quads * 2);
    }

    // The mesh programs take this pass's uniforms when next used.
    void SetPassUniforms(const CameraPass& pass, const FramePlan& plan) {
        // Only notes the pass and raises the serial. Each program fetches the values in
        // UseMeshProgram, so a variant the pass never uses costs no uploads. `pass` and `plan`
        // must outlive the pass's mesh draws.
        currentPass = &pass;
        currentPlan = &plan;
        ++passSerial;
    }

    // The shader arrays hold two directional lights, so further ones in the pass are left out.
    int DirectionalCount(const CameraPass& pass) const {
        return static_cast<int>(std::min<size_t>(2, pass.directionalLights.size()));
    }

    // The program for `v`, built on first use and bound, with the current pass's uniforms.
    MeshProgram* UseMeshProgram(const MeshVariant& v) {
        // The pointer returned stays valid as other variants are added, because std::map does not
        // move its entries.
        auto [it, fresh] = meshPrograms.try_emplace(v.Key());
        MeshProgram& p = it->second;
        // A variant that fails to build stays in the map with id 0. It is therefore compiled and
        // reported once, and later draws that ask for it are skipped.
        if (fresh) {
            const std::string source = v.Source();
            p.id = LinkWith(meshVertexShader, source.c_str(), "mesh");
            if (p.id) p.Locate();
        }
        if (!p.id) return nullptr;
        glUseProgram(p.id);
        // Runs once per program and pass. The constructor builds its first program before there is
        // a pass, and the null checks cover that case.
        if (p.passStamp != passSerial && currentPass && currentPlan) {
            const CameraPass& pass = *currentPass;
            const FramePlan& plan = *currentPlan;
            p.passStamp = passSerial;
            // The same mask can mean different lights in the new pass, so the old upload must not
            // be trusted.
            p.localMask = ~0u;  // nothing uploaded for this pass yet
            glUniformMatrix4fv(p.view, 1, GL_FALSE, pass.view.data());
            glUniformMatrix4fv(p.projection, 1, GL_FALSE, pass.projection.data());
            glUniform1i(p.texture, 0);
            glUniform3f(p.ambient, plan.ambient.r, plan.ambient.g, plan.ambient.b);
            // Unused entries stay zero. The whole arrays are sent, and the program reads only as
            // many lights as it was built for.
            float dirDir[6] = {}, dirColor[6] = {};
            const int nd = DirectionalCount(pass);
            for (int i = 0; i < nd; ++i) {
                const LightInfo& l = pass.directionalLights[static_cast<size_t>(i)];
                // The shader takes a plain dot product with this vector, so any length other than
                // 1 would scale the light.
                Vector3 d = l.direction.normalized();
                dirDir[i * 3] = d.x, dirDir[i * 3 + 1] = d.y, dirDir[i * 3 + 2] = d.z;
                dirColor[i * 3] = l.color.r, dirColor[i * 3 + 1] = l.color.g, dirColor[i * 3 + 2] = l.color.b;
            }
            glUniform3fv(p.directionalDirection, 2, dirDir);
            glUniform3fv(p.directionalColor, 2, dirColor);
            glUniform3f(p.fogColor, plan.fogColor.r, plan.fogColor.g, plan.fogColor.b);
            glUniform2f(p.fogRange, plan.fogStart, plan.fogEnd);
            glUniform3f(p.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
        }
        return &p;
    }

    // Packs the lights chosen by `mask` into the first slots, because the program loops over its
    // first LOCAL_COUNT entries and knows no mask. Mask 0b1010 puts lights 1 and 3 into slots 0
    // and 1, matching a program built for two. Neighbouring draws with the same lights skip the
    // upload.
    void UploadLocalLights(MeshProgram& program, const CameraPass& pass, uint32_t mask) {
        if (mask == program.localMask) return;
        program.localMask = mask;
        float posRange[32] = {}, color[24] = {}, spot[32] = {};
        int nl = 0;
        for (size_t i = 0; i < pass.localLights.size() && i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            const LightInfo& l = pass.localLights[i];
            posRange[nl * 4] = l.position.x, posRange[nl * 4 + 1] = l.position.y, posRange[nl * 4 + 2] = l.position.z;
            // The shader fades by the square of 1 - distance / range: at 5 units from a light of
            // range 10, that is 0.5 squared, or 0.25 of its strength.
            posRange[nl * 4 + 3] = l.range;
            color[nl * 3] = l.color.r, color[nl * 3 + 1] = l.color.g, color[nl * 3 + 2] = l.color.b;
            Vector3 d = l.direction.normalized();
            spot[nl * 4] = d.x, spot[nl * 4 + 1] = d.y, spot[nl * 4 + 2] = d.z;
            // The value -2 lies below any cosine, and the shader takes anything under -1.5 to mean
            // no cone. For a spot with 0.5 here, light rises from nothing at a cosine of 0.5 to
            // full at 0.6, a fifth of the way to the axis.
            spot[nl * 4 + 3] = l.type == LightType::Spot ? l.cosHalfAngle : -2.0f;
            ++nl;
        }
        glUniform4fv(program.localPositionRange, 8, posRange);
        glUniform3fv(program.localColor, 8, color);
        glUniform4fv(program.localSpot, 8, spot);
    }

    // One instanced call for a run of draws sharing mesh, sub-mesh and material.
    // depthOnly: the depth pass (the depth program is bound; only positions matter, nothing counted).
    void DrawMeshes(const CameraPass& pass, const std::vector<DrawItem>& items, const DrawBatch& batch,
                    bool depthOnly = false) {
        // The first item speaks for the run: mesh, texture, emission and lights are read from it
        // alone. Only the matrices and the tint come from each item.
        const DrawItem& first = items[batch.first];
        GLMeshState* state = MeshOf(*first.mesh);
        // A sub-mesh index the mesh does not have draws nothing.
        if (first.subMesh < 0 || first.subMesh >= static_cast<int>(state->ranges.size())) return;
        auto [firstIndex, count] = state->ranges[static_cast<size_t>(first.subMesh)];
        if (count == 0) return;
        instances.resize(batch.count);
        for (size_t k = 0; k < batch.count; ++k) {
            const DrawItem& item = items[batch.first + k];
            InstanceData& d = instances[k];
            std::copy(item.model.m.begin(), item.model.m.end(), d.model);
            // The depth program reads positions and the model matrix only, so working out an
            // inverse for each object is put off to the colour pass. That pass fills the instance
            // array again from the start.
            if (depthOnly) continue;
            // Normals go through the inverse transpose (a flattened object keeps some normal).
            Matrix4x4 nm = std::fabs(item.model.determinant()) > 1e-12f ? item.model.inverse().transpose() : item.model;
            // Stored column by column, as the three vector attributes of the normal matrix expect.
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r) d.normal[c * 3 + r] = nm(r, c);
            Color tint = TintOf(item);
            d.color[0] = tint.r, d.color[1] = tint.g, d.color[2] = tint.b, d.color[3] = tint.a;
        }
        if (!depthOnly) {
            const Shader& shader = *first.material->shader();
            const Texture* texture = MainTextureOf(first);
            MeshVariant v;
            // White multiplies to no change, so a white texture is treated as none and the fetch
            // is saved.
            v.textured = texture && texture != Texture::White().get();
            v.lit = shader.lit();
            v.water = shader.water();
            v.fog = currentPlan && currentPlan->fog;
            // Unlit shaders read no lights. Forcing both counts to 0 lets them share one program
            // however many lights the scene has.
            v.directional = v.lit ? DirectionalCount(pass) : 0;
            // Eight slots exist in the shader, hence the low eight bits. Their number of set bits
            // is the count the program is built for.
            const uint32_t lights = v.lit ? first.lights & 0xffu : 0;  // a batch shares its lights
            v.local = std::popcount(lights);
            MeshProgram* program = UseMeshProgram(v);
            if (!program) return;
            // Without a texture the coordinates are not used, so the scale and offset need not be
            // set.
            if (v.textured) {
                Vector4 st = MainTexSTOf(first);
                glUniform4f(program->mainTexST, st.x, st.y, st.z, st.w);
            }
            // Set at each draw, because materials that use the same variant share the program, and
            // the value from the draw before would otherwise remain.
            Color emission = ColorProperty(first, "_EmissionColor", Color::black());
            glUniform3f(program->emission, emission.r, emission.g, emission.b);
            if (v.water) {
                Color horizon = ColorProperty(first, "_horizonColor", Color::white());
                glUniform3f(program->horizon, horizon.r, horizon.g, horizon.b);
            }
            if (v.local > 0) UploadLocalLights(*program, pass, lights);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureName(texture));
        }
        glBindVertexArray(state->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                     GL_STREAM_DRAW);
        // An attribute pointer remembers the buffer bound at the time of the call, so these follow
        // the binding of the instance buffer. They are stored in the mesh's own vertex array. Each
        // column of the model matrix starts 16 bytes after the one before.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  (void*)(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  (void*)(offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)offsetof(InstanceData, color));
        // The start is given in bytes, so index 36 lies at 36 * 4 = 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.count));
        if (depthOnly) return;
        ++stats->drawCalls;
        // A mesh of 36 indices drawn 10 times counts 36 / 3 * 10 = 120 triangles.
        stats->triangles += static_cast<int>(count / 3 * batch.count);
    }

    // Builds one quad per particle in world space and sends them all in a single call. Blending
    // and culling are set beforehand by DrawPass.
    void DrawParticles(const DrawItem& item, const CameraPass& pass) {
        const ParticleSystem& ps = *item.particles;
        quadScratch.clear();
        quadScratch.reserve(ps.particles().size() * 4);
        const Vector3 right = pass.right, up = pass.up;
        for (const Particle& p : ps.particles()) {
            Vector3 c = ps.WorldPosition(p);
            float h = ps.SizeOf(p) * 0.5f;
            uint8_t col[4];
            ToBytes(ps.ColorOf(p), col);
            Vector3 r = right * h, u = up * h;
            if (ps.lengthScale > 0) {
                // A streak along the motion, turned to face the camera about that line.
                const Vector3 v = ps.WorldVelocity(p);
                const Vector3 side = Vector3::Cross(v, pass.position - c);
                // A particle at rest, or one moving straight at or away from the camera, gives no
                // usable side direction. It keeps the ordinary camera-facing square set above.
                if (v.sqrMagnitude() > 1e-8f && side.sqrMagnitude() > 1e-8f) {
                    // Stretches the length only. With size 0.2 and a length scale of 5, h is 0.1,
                    // so the streak is 1.0 long and 0.2 wide.
                    u = v.normalized() * (h * ps.lengthScale);
                    r = side.normalized() * h;
                }
            }
            AppendBillboard(c - r - u, c - r + u, c + r + u, c + r - u, col);
        }
        DrawQuads(quadScratch, pass.projection * pass.view, MainTextureOf(item), TintOf(item));
    }

    // One camera-facing quad into the scratch list: corners from bottom left round to bottom right,
    // the whole texture across it, one colour.
    void AppendBillboard(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const uint8_t col[4]) {
        // The corner order has to agree with the texture coordinates below and with the index
        // pattern, which splits the quad from `a` to `c`.
        const Vector3 corners[4] = {a, b, c, d};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            QuadVertex v;
            v.position[0] = corners[k].x;
            v.position[1] = corners[k].y;
            v.position[2] = corners[k].z;
            v.uv[0] = uvs[k][0];
            v.uv[1] = uvs[k][1];
            std::copy(col, col + 4, v.color);
            quadScratch.push_back(v);
        }
    }

    // A single billboard, built like a particle's. The position, size and colour are those the
    // flare reports for this moment.
    void DrawFlare(const DrawItem& item, const CameraPass& pass) {
        const LensFlare& f = *item.flare;
        const Vector3 c = f.position();
        const float h = f.shownSize() * 0.5f;
        uint8_t col[4];
        ToBytes(f.shownColor(), col);
        const Vector3 right = pass.right * h, up = pass.up * h;
        quadScratch.clear();
        AppendBillboard(c - right - up, c - right + up, c + right + up, c + right - up, col);
        DrawQuads(quadScratch, pass.projection * pass.view, MainTextureOf(item), TintOf(item));
    }

    // A world canvas: its 2D list in the canvas's plane through the canvas's transform, seen from
    // both sides. Clips are in canvas units, not screen pixels, so world canvases draw unclipped.
    void DrawWorldCanvas(const DrawItem& item, const CameraPass& pass) {
        const DrawList2D& list = *item.canvas;
        // An empty list has nothing to upload, and returning here also leaves the program binding
        // alone.
        if (list.vertices().empty() || list.indices().empty()) return;
        UploadUIQuads(pass.projection * pass.view * item.model, list.vertices(), list.indices());
        for (const DrawCommand2D& c : list.commands()) {
            // A command that reaches past the list's indices is skipped, as the GPU would
            // otherwise read beyond the buffer.
            if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices().size()) continue;
            // The buffers hold this one list, so its indices and vertices both start at 0.
            DrawUICommand(c, 0, 0);
        }
    }

    // The quad program set for 2D lists through `mvp`, and `vertices`/`indices` in the UI buffers.
    void UploadUIQuads(const Matrix4x4& mvp, const std::vector<UIVertex>& vertices, const std::vector<uint32_t>& indices) {
        // Leaves the program, the vertex array and texture unit 0 ready for the DrawUICommand
        // calls that follow. Nothing else may bind a program or vertex array in between.
        glUseProgram(quad.id);
        glUniformMatrix4fv(quad.mvp, 1, GL_FALSE, mvp.data());
        // The same program draws tinted particles, so the tint has to be put back to white.
        glUniform4f(quad.tint, 1, 1, 1, 1);
        glUniform1i(quad.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UIVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
    }

    // One command of an uploaded list: its list's indices start at `firstIndex` and its vertices
    // at `baseVertex` in the UI buffers.
    void DrawUICommand(const DrawCommand2D& c, size_t firstIndex, GLint baseVertex) {
        // Goes to texture unit 0, which UploadUIQuads made active. A command without a texture
        // gets the white one, so its vertex colours show unchanged.
        glBindTexture(GL_TEXTURE_2D, TextureName(c.texture));
        // The indices of a list count from its own first vertex. GL adds the base vertex to each,
        // so lists packed into one buffer need no rewriting.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                                 reinterpret_cast<void*>((firstIndex + c.firstIndex) * sizeof(uint32_t)), baseVertex);
        ++stats->drawCalls;
        stats->triangles += static_cast<int>(c.indexCount / 3);
    }

    // The sky behind everything: a gradient over the viewport from the horizon colour at the
    // view's horizon line up to the zenith colour. `behindDepth`: drawn after the opaque meshes at
    // the far plane, so only the pixels they left uncovered shade it; else first, without depth.
    void DrawSky(const CameraPass& pass, bool behindDepth) {
        // Where the horizon crosses the view: the pitch of the camera over its vertical field.
        const float pitch = std::asin(std::clamp(pass.forward.y, -1.0f, 1.0f));
        // Half the vertical field, in radians. A level camera puts the line at 0, the middle of
        // the view. With a 60 degree field, looking 30 degrees down gives +1, all horizon colour,
        // and looking 30 degrees up gives -1, where the blend fills the view.
        const float halfFov = pass.camera ? pass.camera->fieldOfView * 0.5f * Mathf::Deg2Rad : 0.5f;
        float horizon = std::clamp(-std::tan(pitch) / std::max(std::tan(halfFov), 1e-3f), -1.0f, 1.0f);
        // Parallel rays have no horizon line, so the blend is spread over the whole viewport.
        if (pass.camera && pass.camera->orthographic) horizon = -1;
        quadScratch.clear();
        auto add = [&](float x, float y, const Color& c) {
            QuadVertex v;
            // Positions are in clip space, with x and y from -1 to 1, and z = 1 is the far plane.
            v.position[0] = x, v.position[1] = y, v.position[2] = behindDepth ? 1.0f : 0.0f;
            v.uv[0] = v.uv[1] = 0.5f;
            ToBytes(c, v.color);
            quadScratch.push_back(v);
        };
        // Below the horizon line the horizon colour, above it the blend up to the zenith.
        add(-1, -1, pass.clearColor), add(-1, horizon, pass.clearColor), add(1, horizon, pass.clearColor),
            add(1, -1, pass.clearColor);
        // If the line lies at the top or bottom of the view, one of the two quads has no height
        // and covers no pixels.
        add(-1, horizon, pass.clearColor), add(-1, 1, pass.skyZenith), add(1, 1, pass.skyZenith),
            add(1, horizon, pass.clearColor);
        if (behindDepth) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);  // the far plane meets the cleared depth
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // The sky must not write depth, or at the far plane it would be one more surface for later
        // draws to be tested against.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Opaque);
        DrawQuads(quadScratch, Matrix4x4::identity(), nullptr, Color::white());
        // Restores depth writing but neither culling nor the depth test, which callers set again
        // themselves.
        glDepthMask(GL_TRUE);
    }

    // Draws one camera: clear, opaque meshes in two passes, sky, then transparent items.
    // Transparent items come last because they blend with what is already there. The function sets
    // the state it needs at the start and leaves depth writing on and the scissor test off.
    void DrawPass(const CameraPass& pass, const FramePlan& plan) {
        GLTargetState* target = &screen;
        if (pass.target) target = TargetOf(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        const Rect& r = pass.viewport;
        // Rounded outward, so a viewport starting at 10.5 begins at pixel 10 and a width of 99.2
        // becomes 100.
        GLint x = static_cast<GLint>(std::floor(r.x)), y = static_cast<GLint>(std::floor(r.y));
        GLsizei w = static_cast<GLsizei>(std::ceil(r.width)), h = static_cast<GLsizei>(std::ceil(r.height));
        glViewport(x, y, w, h);
        // Clearing ignores the viewport but obeys the scissor, so this keeps one camera's clear
        // from wiping what another drew elsewhere in the same target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        // Clearing also obeys the write masks. With depth writing off, the old depths would stay.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        switch (pass.clearFlags) {
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor:
                glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
        const double pixels = static_cast<double>(w) * h;
        // With a depth buffer the sky waits for the opaque meshes (see DrawSky).
        const bool skyLast = pass.sky && (target == &screen || target->depth != 0);
        if (pass.sky && !skyLast) DrawSky(pass, false);
        profiler.Split(pass, "clear", pixels, stats);
        // Has to come before the first mesh draw, which would otherwise take the camera and lights
        // of the pass before.
        SetPassUniforms(pass, plan);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Front faces decide more than culling: the fragment program flips the normal of faces
        // seen from behind.
        glFrontFace(GL_CW);  // meshes wind clockwise, seen from the front
        glDisable(GL_BLEND);
        if (!pass.opaqueBatches.empty()) {
            // Depth first, then colour where the depth is the nearest: each pixel runs the lit
            // shader about once, not once per layer of overlapping opaque meshes. The picture is
            // the same: of the fragments at the nearest depth the last drawn still wins (LEQUAL).
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glUseProgram(depth.id);
            glUniformMatrix4fv(depth.view, 1, GL_FALSE, pass.view.data());
            glUniformMatrix4fv(depth.projection, 1, GL_FALSE, pass.projection.data());
            for (const DrawBatch& b : pass.opaqueBatches) DrawMeshes(pass, pass.opaque, b, true);
            profiler.Split(pass, "opaque depth", pixels, stats);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // The nearest depths are already in place, so the colour pass needs only to test
            // against them.
            glDepthMask(GL_FALSE);
            for (const DrawBatch& b : pass.opaqueBatches) DrawMeshes(pass, pass.opaque, b);
            profiler.Split(pass, "opaque colour", pixels, stats);
        }
        if (skyLast) {
            DrawSky(pass, true);
            // DrawSky turned culling off, and the transparent meshes below expect it on.
            glEnable(GL_CULL_FACE);
            profiler.Split(pass, "sky", pixels, stats);
        }
        // Transparent items are hidden by nearer opaque ones but write no depth themselves, so one
        // does not cut out another that is drawn later behind or across it. It follows the sky,
        // which turns depth writing on again.
        glDepthMask(GL_FALSE);
        for (const DrawBatch& b : pass.transparentBatches) {
            const DrawItem& item = pass.transparent[b.first];
            // A transparent item whose shader does not blend (a raised queue) still blends by alpha.
            BlendMode mode = item.material->shader()->blendMode();
            SetBlend(mode == BlendMode::Opaque ? BlendMode::AlphaBlend : mode);
            if (item.particles || item.flare || item.canvas) {
                // Flat quads may be seen from either side, and a streak's side vector can turn its
                // winding round.
                glDisable(GL_CULL_FACE);
                if (item.flare) DrawFlare(item, pass);
                else if (item.canvas) DrawWorldCanvas(item, pass);
                else DrawParticles(item, pass);
                glEnable(GL_CULL_FACE);
            } else {
                DrawMeshes(pass, pass.transparent, b);
            }
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        // Notes the frame in which the texture was last drawn into.
        if (pass.target) pass.target->MarkRendered(Time::frameCount());
    }

    // Draws in screen pixels with the origin at the bottom left, straight onto the finished
    // picture. Depth is not used: what is drawn later covers what came before, and the fade comes
    // last so that it covers the overlays too.
    void DrawOverlays(const FramePlan& plan) {
        const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
        glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
        glViewport(0, 0, screen.width, screen.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::AlphaBlend);
        Matrix4x4 ortho = Matrix4x4::Ortho(0, W, 0, H, -1, 1);

        if (!plan.overlays.empty()) {
            // Every list into one buffer; each command then draws its range with the list's base.
            overlayVertices.clear();
            overlayIndices.clear();
            std::vector<std::pair<GLint, size_t>> bases;  // per list: base vertex, first index
            for (const OverlaySubmission& o : plan.overlays) {
                // Taken before the list is appended, so it is where the list begins. After a first
                // list of 8 vertices and 12 indices, the second gets (8, 12).
                bases.emplace_back(static_cast<GLint>(overlayVertices.size()), overlayIndices.size());
                overlayVertices.insert(overlayVertices.end(), o.list->vertices().begin(), o.list->vertices().end());
                overlayIndices.insert(overlayIndices.end(), o.list->indices().begin(), o.list->indices().end());
            }
            UploadUIQuads(ortho, overlayVertices, overlayIndices);
            for (size_t i = 0; i < plan.overlays.size(); ++i) {
                const DrawList2D& list = *plan.overlays[i].list;
                const uint32_t vertexCount = static_cast<uint32_t>(list.vertices().size());
                for (const DrawCommand2D& c : list.commands()) {
                    if (c.indexCount == 0) continue;
                    // A command reaching past its list's data would read another list's vertices.
                    if (c.firstIndex + c.indexCount > list.indices().size() || vertexCount == 0) continue;
                    if (c.clipped) {
                        glEnable(GL_SCISSOR_TEST);
                        // Rounded outward so that partly covered pixels stay visible: from 10.4 to
                        // 20.2 becomes 10 to 21, which is 11 pixels wide.
                        GLint x0 = static_cast<GLint>(std::floor(c.clip.xMin()));
                        GLint y0 = static_cast<GLint>(std::floor(c.clip.yMin()));
                        GLint x1 = static_cast<GLint>(std::ceil(c.clip.xMax()));
                        GLint y1 = static_cast<GLint>(std::ceil(c.clip.yMax()));
                        // GL rejects a negative width or height and would keep the previous clip.
                        // An inverted rectangle therefore becomes empty and hides its command.
                        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
                    } else {
                        glDisable(GL_SCISSOR_TEST);
                    }
                    DrawUICommand(c, bases[i].second, bases[i].first);
                }
            }
            // The last command may have left its clip on, and that would cut the fade down to the
            // same rectangle.
            glDisable(GL_SCISSOR_TEST);
        }

        if (plan.fadeColor.a > 0) {
            quadScratch.clear();
            const float corners[4][2] = {{0, 0}, {0, H}, {W, H}, {W, 0}};
            for (const auto& c : corners) {
                // White corners leave the colour to the tint. The texture coordinates are not read
                // by the plain program.
                QuadVertex v{{c[0], c[1], 0}, {0.5f, 0.5f}, {255, 255, 255, 255}};
                quadScratch.push_back(v);
            }
            DrawQuads(quadScratch, ortho, nullptr, plan.fadeColor);
        }
    }
};

// Builds the programs first and the buffers only if all of them linked. If one fails, ok() stays
// false and the GL names still at 0 are harmless to the destructor, since GL ignores 0 when
// deleting.
GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    std::string error;
    m.meshVertexShader = Compile(GL_VERTEX_SHADER, kMeshVertexShader, error);
    if (!m.meshVertexShader) Log::Error("The mesh shader did not compile: " + error);
    // Every feature at once: a program that builds shows that each of its parts does.
    MeshVariant all;
    // This also puts the fullest program in the map, so a draw that needs each feature and all the
    // lights finds it ready.
    all.textured = all.lit = all.water = all.fog = true;
    all.directional = 2;
    all.local = 8;
    const bool meshOk = m.meshVertexShader && m.UseMeshProgram(all);
    m.quad.id = Link(kQuadVertexShader, kQuadFragmentShader, "quad");
    m.plainQuad.id = Link(kQuadVertexShader, kPlainQuadFragmentShader, "plain quad");
    m.depth.id = Link(kDepthVertexShader, kDepthFragmentShader, "depth");
    if (!meshOk || !m.quad.id || !m.plainQuad.id || !m.depth.id) return;
    // Locations exist only after a successful link, so they are looked up past the check.
    m.depth.Locate();
    m.quad.Locate();
    m.plainQuad.Locate();

    glGenBuffers(1, &m.instanceVbo);
    glGenVertexArrays(1, &m.quadVao);
    glGenBuffers(1, &m.quadVbo);
    glGenBuffers(1, &m.quadIbo);
    // While this vertex array is bound, it records the index buffer and the layout of QuadVertex.
    // Drawing later needs only the array bound and the buffers refilled.
    glBindVertexArray(m.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.quadIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, color));

    glGenVertexArrays(1, &m.overlayVao);
    glGenBuffers(1, &m.overlayVbo);
    glGenBuffers(1, &m.overlayIbo);
    glBindVertexArray(m.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.overlayIbo);
    glEnableVertexAttribArray(0);
    // Two components only: GL supplies 0 for the missing z, which puts 2D lists in the plane z =
    // 0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), (void*)offsetof(UIVertex, color));
    // Unbound so that a later index buffer binding cannot change the overlay's vertex array by
    // accident.
    glBindVertexArray(0);
    m.ok = true;
}

// Must run with the context still current. Names already in the graveyard are deleted first, and
// the graveyard itself goes with impl_ afterwards, so resources that die later find no owner.
GLRenderer::~GLRenderer() {
    Impl& m = *impl_;
    m.Bury();
    // The screen has no owner to queue its names, so it is freed directly.
    m.DestroyTarget(m.screen);
    GLuint vaos[2] = {m.quadVao, m.overlayVao};
    GLuint buffers[5] = {m.quadVbo, m.quadIbo, m.overlayVbo, m.overlayIbo, m.instanceVbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(5, buffers);
    for (auto& [key, program] : m.meshPrograms)
        if (program.id) glDeleteProgram(program.id);
    if (m.meshVertexShader) glDeleteShader(m.meshVertexShader);
    if (m.quad.id) glDeleteProgram(m.quad.id);
    if (m.plainQuad.id) glDeleteProgram(m.plainQuad.id);
    if (m.depth.id) glDeleteProgram(m.depth.id);
    if (m.profiler.every) glDeleteQueries(2, m.profiler.queries);
    // Textures and meshes still alive keep stale GPU state; it no longer matches any renderer,
    // so a later one uploads them afresh.
}

bool GLRenderer::ok() const { return impl_->ok; }

// Draws a whole frame into the screen picture and shows nothing: Present does that. Passes run in
// plan order, so a camera that fills a texture must come before the one that shows it. Draw and
// triangle counts start again at 0, while upload counts are added to what `stats` already holds.
void GLRenderer::Draw(const FramePlan& plan, RenderStats& stats) {
    Impl& m = *impl_;
    if (!m.ok) return;
    // Count what was really drawn, call by call.
    stats.drawCalls = 0;
    stats.triangles = 0;
    m.stats = &stats;
    m.Bury();
    // May create a new target and leave it bound, so it comes before the bind below.
    m.EnsureScreen(static_cast<int>(plan.screenSize.x), static_cast<int>(plan.screenSize.y));
    // What no camera covers is black.
    glBindFramebuffer(GL_FRAMEBUFFER, m.screen.fbo);
    // These undo whatever the last frame or other GL code left, because the scissor and the masks
    // would limit the clear.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m.screen.width, m.screen.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (size_t i = 0; i < plan.passes.size(); ++i) {
        const CameraPass& pass = plan.passes[i];
        m.profiler.Begin(&stats);
        m.DrawPass(pass, plan);
        std::string what = std::to_string(i) + " " + (pass.camera ? pass.camera->gameObject()->name() : "?") +
                           (pass.target ? " (texture)" : "");
        // DrawPass has split off its earlier parts by now, so this stretch is what came after the
        // last split, mainly the transparent items.
        m.profiler.End(what, static_cast<double>(pass.viewport.width * pass.viewport.height), &stats);
    }
    m.profiler.Begin(&stats);
    m.DrawOverlays(plan);
    m.profiler.End("overlays and fade", static_cast<double>(m.screen.width) * m.screen.height, &stats);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.frameReady = true;
    // `stats` belongs to the caller and may be gone after this call.
    m.stats = nullptr;
    // Checked until the first error and then not again, so a fault that recurs in each frame gives
    // one line in the log and not thousands.
    if (!m.reportedError) {
        GLenum e = glGetError();
        if (e != GL_NO_ERROR) {
            m.reportedError = true;
            Log::Warning("OpenGL reported error " + std::to_string(e) + " while drawing a frame");
        }
    }
}

// Draws the plan's passes into their own targets and then reads `target` back to the CPU. Overlays
// and the fade are not drawn, and the graveyard is left for the next Draw.
bool GLRenderer::DrawOffscreen(const FramePlan& plan, RenderTexture& target) {
    Impl& m = *impl_;
    if (!m.ok) return false;
    // The draw helpers need somewhere to count. These counts are dropped, so the frame's
    // statistics are not disturbed.
    RenderStats scratch;
    m.stats = &scratch;
    for (const CameraPass& pass : plan.passes) m.DrawPass(pass, plan);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.stats = nullptr;
    return ReadPixels(target);
}

// Copies the last finished picture into the window, scaled to fit with black bars where the shapes
// differ. It can be called again without a new Draw and shows the same picture.
void GLRenderer::Present(int drawableWidth, int drawableHeight) {
    Impl& m = *impl_;
    m.profiler.Begin(nullptr);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would limit the blit as well as the clear.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    // With nothing finished yet, the window is made black instead of showing undefined content.
    if (!m.ok || !m.frameReady) {
        glClear(GL_COLOR_BUFFER_BIT);
        m.profiler.End("present (clear and blit)", static_cast<double>(drawableWidth) * drawableHeight, nullptr);
        return;
    }
    Letterbox box = Letterbox::Fit(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight),
                                   static_cast<float>(m.screen.width), static_cast<float>(m.screen.height));
    // GL's window origin is the bottom left; the box is symmetric, so its y is the same either way.
    GLint x0 = static_cast<GLint>(std::lround(box.picture.x)), y0 = static_cast<GLint>(std::lround(box.picture.y));
    GLint x1 = static_cast<GLint>(std::lround(box.picture.xMax())), y1 = static_cast<GLint>(std::lround(box.picture.yMax()));
    // Only the bars need clearing; a picture that fills the window overwrites every pixel.
    if (x0 > 0 || y0 > 0 || x1 < drawableWidth || y1 < drawableHeight) glClear(GL_COLOR_BUFFER_BIT);
    // At its own size the picture is a plain copy: filtering would sample each pixel at its centre
    // and give the same colours for far more work.
    const bool sameSize = x1 - x0 == m.screen.width && y1 - y0 == m.screen.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.screen.fbo);
    glBlitFramebuffer(0, 0, m.screen.width, m.screen.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.profiler.End("present (clear and blit)", static_cast<double>(drawableWidth) * drawableHeight, nullptr);
    m.profiler.FrameDone();
}

// Returns a new CPU texture of the last finished picture, or null if there is none. It reads the
// picture at its own size, without the bars or scaling of the window.
std::shared_ptr<Texture> GLRenderer::CaptureFrame() {
    Impl& m = *impl_;
    if (!m.ok || !m.frameReady) return nullptr;
    auto t = std::make_shared<Texture>(m.screen.width, m.screen.height);
    // Mesa's software driver on a surfaceless display can hand back an older picture unless
    // the queue is drained first (seen after blits to the window); reads are rare, so wait.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.screen.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The texture was made with the screen's size, so its pixel array has room for each of the
    // rows written. GL delivers the bottom row first.
    glReadPixels(0, 0, m.screen.width, m.screen.height, GL_RGBA, GL_UNSIGNED_BYTE, t->MutablePixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The screen is opaque, whatever alpha the cameras cleared to.
    for (Color32& p : t->MutablePixels()) p.a = 255;
    // Comes after the last change to the pixels, so that it covers both the read and the alpha.
    t->Apply();
    return t;
}

// Copies a target's picture into the texture's own pixels and returns false only if the renderer
// never started up. Alpha is kept as drawn, unlike in CaptureFrame.
bool GLRenderer::ReadPixels(RenderTexture& target) {
    Impl& m = *impl_;
    if (!m.ok) return false;
    // Makes a target if there is none for this renderer and size. It can change the framebuffer
    // binding, so it must come before the bind below.
    GLTargetState* state = m.TargetOf(target);
    glFinish();  // see CaptureFrame
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, target.MutablePixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

}  // namespace engine
