// The OpenGL 3.3 core device: an SDL window (hidden for offscreen use) and its context, loaded with
// libepoxy. Every camera renders into a framebuffer (the screen's own or a render texture's);
// Present copies the screen framebuffer to the window.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/screen.h"
#include "engine/render/screen_overlay.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"

namespace fp::detail {
namespace {

// Set by Init and put back to "none" by the destructor, so GlRendererName can answer with no
// device alive.
std::string g_rendererName = "none";

// Attribute locations 0 to 3 must match the pointers set in Upload. Normals use the inverse
// transpose of the model matrix, so they stay perpendicular to the surface under uneven scaling.
// uTexST holds the texture scale in xy and the offset in zw: a u of 0.5 with scale 2 and offset
// 0.25 becomes 1.25.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

// Lighting, emission, fog and grading are applied in that order. A near-zero normal, which Upload
// writes for meshes without normals, is replaced by one taken from the screen derivatives of the
// position. Point lights fade with the square of the remaining range, so at half range a quarter
// is left. The fog factor is the share of surface colour that stays: linear fog from 10 to 110
// leaves half at distance 60. The arrays of 8 match the cap in SetLights, so change both together.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec4 uPointColor[8];
uniform vec3 uCamPos;
uniform int uFogMode;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform vec4 uGrade;  // temperature, saturation, brightness, contrast, as fractions
uniform float uGradeTint;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUV) * uColor * vColor;
  vec3 c = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (length(vNormal) < 0.001) n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    float y = n.y;
    vec3 amb = y >= 0.0 ? mix(uAmbEquator, uAmbSky, y) : mix(uAmbEquator, uAmbGround, -y);
    vec3 light = amb + uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist = length(d);
      float att = clamp(1.0 - dist / max(uPointPos[i].w, 0.001), 0.0, 1.0);
      light += uPointColor[i].rgb * max(dot(n, d / max(dist, 0.0001)), 0.0) * att * att;
    }
    c = c * light;
  }
  c += uEmission.rgb;
  if (uFogMode != 0) {
    float d = length(vWorld - uCamPos);
    float f = 1.0;
    if (uFogMode == 1) f = (uFog.z - d) / max(uFog.z - uFog.y, 0.0001);
    else if (uFogMode == 2) f = exp(-uFog.x * d);
    else f = exp(-(uFog.x * d) * (uFog.x * d));
    c = mix(uFogColor, c, clamp(f, 0.0, 1.0));
  }
  c *= vec3(1.0 + 0.5 * uGrade.x, 1.0 - 0.5 * uGradeTint, 1.0 - 0.5 * uGrade.x);
  float lum = dot(c, vec3(0.3, 0.59, 0.11));
  c = mix(vec3(lum), c, 1.0 + uGrade.y);
  c = ((c - 0.5) * (1.0 + uGrade.w) + 0.5) * (1.0 + uGrade.z);
  fragColor = vec4(max(c, vec3(0.0)), base.a);
}
)";

// Screen overlays: positions in pixels (origin lower-left), colour as normalised bytes. An
// alpha-only image (uAlphaOnly) is coverage on white.
const char* OVERLAY_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel image arrives in the red channel; uAlphaOnly turns it into white with that value
// as alpha, so the vertex colour alone decides the tint.
const char* OVERLAY_FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUV);
  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

// Returns 0 on failure with the driver's log in err, and leaves no shader object behind. GL never
// hands out 0 as a shader name, so callers can test the result directly.
GLuint Compile(GLenum type, const char* src, std::string& err) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    err = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The buffers of one mesh as last uploaded. The version tells Upload when they are out of date;
// ranges and modes run in parallel, both indexed by submesh.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  std::vector<std::pair<int, int>> ranges;  // per submesh: first index, count
  std::vector<GLenum> modes;
};

// A texture name with the version of the pixels it holds; a tex of 0 means nothing has been
// uploaded yet, whatever the version says.
struct GpuTexture {
  GLuint tex = 0;
  uint64_t version = 0;
};

// A framebuffer with its attachments. The colour part is a texture and not a renderbuffer so that
// a material can sample what a camera rendered; depth is never sampled here.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
};

// Owns the window, the context and the GL copies of engine objects. Meshes, textures and targets
// are uploaded or created when a draw first needs them and refreshed when their version or size
// differs. The methods that draw, present or read back make the context current first, while the
// destroy callbacks only queue names for a later FlushDead.
class GlBackend final : public RenderBackend {
 public:
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool visible = false;
  GLuint program = 0;
  GLuint overlayProgram = 0;
  GLuint overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
  // The overlay buffers' storage in bytes: kept from frame to frame and grown (doubled) only when a
  // batch needs more, so no frame allocates new storage (an offscreen context that never swaps
  // does not give orphaned storage back).
  size_t overlayVboBytes = 0, overlayEboBytes = 0;
  // Keyed by the pointer the overlay source supplies, so a source must keep one key per bitmap and
  // raise the version when the pixels change.
  std::unordered_map<const void*, GpuTexture> images;
  Target screen;
  // This map and the two below are keyed by object address. The destroy callbacks must erase
  // entries, or a new object at a reused address could be taken for the old one and drawn with its
  // data.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture*, GpuTexture> textures;
  std::unordered_map<const RenderTexture*, Target> targets;
  // Names whose owners are gone, waiting for FlushDead to delete them while the context is
  // current.
  std::vector<GLuint> deadBuffers, deadVaos, deadTextures, deadFbos, deadRenderbuffers;

  ~GlBackend() override {
    // Also runs after a failed Init, when only some members are set, hence the checks. GL objects
    // go first because deleting them needs the current context, then the context, then its window.
    if (context) {
      SDL_GL_MakeCurrent(window, context);
      for (auto& [m, g] : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
      }
      for (auto& [t, g] : textures) glDeleteTextures(1, &g.tex);
      for (auto& [k, g] : images) glDeleteTextures(1, &g.tex);
      for (auto& [t, g] : targets) FreeTarget(g);
      if (overlayVao) glDeleteVertexArrays(1, &overlayVao);
      if (overlayVbo) glDeleteBuffers(1, &overlayVbo);
      if (overlayEbo) glDeleteBuffers(1, &overlayEbo);
      if (overlayProgram) glDeleteProgram(overlayProgram);
      FreeTarget(screen);
      if (program) glDeleteProgram(program);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    g_rendererName = "none";
  }

  bool isGpu() const override { return true; }

  // On failure returns false with the reason in err and leaves what was already created to the
  // destructor.
  bool Init(bool vis, const std::string& title, int w, int h, bool fullScreen, std::string& err) {
    visible = vis;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      err = std::string("SDL video: ") + SDL_GetError();
      return false;
    }
    // The attributes must be set before the window is created, since SDL picks the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (vis ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    if (vis && fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
      err = std::string("SDL window: ") + SDL_GetError();
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      err = std::string("GL 3.3 core context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // Waits for the display's refresh on each swap; a hidden window never swaps, so it is left
    // alone.
    if (vis) SDL_GL_SetSwapInterval(1);
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    g_rendererName = r ? r : "OpenGL";
    program = Link(VERTEX_SHADER, FRAGMENT_SHADER, err);
    if (!program) return false;
    overlayProgram = Link(OVERLAY_VERTEX_SHADER, OVERLAY_FRAGMENT_SHADER, err);
    if (!overlayProgram) return false;
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glGenBuffers(1, &overlayEbo);
    overlayVboBytes = overlayEboBytes = 0;
    // The vertex array records the element buffer binding and, for each attribute, the array
    // buffer bound when its pointer is set. Both buffers are therefore bound first, and
    // DrawOverlay later needs only the vertex array for its layout.
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four bytes read as normalised values: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    MakeTarget(screen, w, h);
    return true;
  }

  // Compiles and links a program, or returns 0 with err set. The fragment shader is tried only if
  // the vertex shader compiled, so err keeps the first failure.
  static GLuint Link(const char* vsrc, const char* fsrc, std::string& err) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vsrc, err);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fsrc, err) : 0;
    if (!vs || !fs) {
      if (vs) glDeleteShader(vs);
      return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      err = "shader link failed";
      glDeleteProgram(p);
      return 0;
    }
    return p;
  }

  // Resets the struct after deleting, so a second call is harmless and a zero fbo means there is
  // no target.
  static void FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
  }

  // Replaces whatever the target held, so the old picture is lost on a resize. It ends with
  // framebuffer 0 bound, which is why callers bind the target's fbo after TargetFor and not
  // before.
  static void MakeTarget(Target& t, int w, int h) {
    FreeTarget(t);
    t.w = w;
    t.h = h;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with just the one level made here, sampling
    // the texture would give no valid picture without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Finds the target to draw into, the screen's own for null, and makes it again when its size no
  // longer matches. A resize therefore takes effect at the next use. The returned reference
  // survives later insertions, since unordered_map does not move its elements.
  Target& TargetFor(RenderTexture* rt) {
    if (!rt) {
      if (screen.w != Screen::width() || screen.h != Screen::height()) MakeTarget(screen, Screen::width(), Screen::height());
      return screen;
    }
    Target& t = targets[rt];
    if (t.w != rt->width() || t.h != rt->height() || !t.fbo) MakeTarget(t, rt->width(), rt->height());
    return t;
  }

  // Deletes the queued names in batches. It must run with the context current, so RenderCamera and
  // DrawOverlay call it right after making it so. The lists are cleared at once, because GL may
  // hand a deleted name out again and deleting it twice would hit the new owner.
  void FlushDead() {
    if (!deadBuffers.empty()) glDeleteBuffers(static_cast<GLsizei>(deadBuffers.size()), deadBuffers.data());
    if (!deadVaos.empty()) glDeleteVertexArrays(static_cast<GLsizei>(deadVaos.size()), deadVaos.data());
    if (!deadTextures.empty()) glDeleteTextures(static_cast<GLsizei>(deadTextures.size()), deadTextures.data());
    if (!deadFbos.empty()) glDeleteFramebuffers(static_cast<GLsizei>(deadFbos.size()), deadFbos.data());
    if (!deadRenderbuffers.empty()) glDeleteRenderbuffers(static_cast<GLsizei>(deadRenderbuffers.size()), deadRenderbuffers.data());
    deadFbos.clear();
    deadRenderbuffers.clear();
    deadBuffers.clear();
    deadVaos.clear();
    deadTextures.clear();
  }

  // Returns the mesh's buffers, filling them only when the version has moved or none exist. The
  // vao check matters on first use: a new entry has version 0, which could equal the mesh's own.
  GpuMesh& Upload(const Mesh& m) {
    GpuMesh& g = meshes[&m];
    if (g.version == m.version() && g.vao) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
    }
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& uv = m.uv();
    const auto& c = m.colors();
    std::vector<float> data;
    data.reserve(v.size() * 12);
    for (size_t i = 0; i < v.size(); ++i) {
      // Shorter or absent attribute arrays are filled in per vertex. A zero normal makes the
      // fragment shader derive one, and white leaves the material colour unchanged when
      // multiplied.
      Vector3 nn = i < n.size() ? n[i] : Vector3::zero();
      Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
      Color cc = i < c.size() ? c[i] : Color::white();
      data.insert(data.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, t.x, t.y, cc.r, cc.g, cc.b, cc.a});
    }
    std::vector<uint32_t> idx;
    g.ranges.clear();
    g.modes.clear();
    for (int s = 0; s < m.subMeshCount(); ++s) {
      const auto& ind = m.GetIndices(s);
      // All submeshes share one index buffer. With 36 and then 6 indices the ranges are {0, 36}
      // and {36, 6}; Draw turns the first number into a byte offset.
      g.ranges.emplace_back(static_cast<int>(idx.size()), static_cast<int>(ind.size()));
      for (int i : ind) idx.push_back(static_cast<uint32_t>(i));
      MeshTopology topo = m.GetTopology(s);
      g.modes.push_back(topo == MeshTopology::Lines ? GL_LINES
                        : topo == MeshTopology::LineStrip ? GL_LINE_STRIP
                        : topo == MeshTopology::Points ? GL_POINTS
                                                       : GL_TRIANGLES);
    }
    // Bound before the element buffer, because that binding is stored in the vertex array; the
    // other way round it would land in whichever one was bound before.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 m.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    // Twelve floats per vertex, 48 bytes: position at float 0, normal at 3, uv at 6, colour at 8.
    // The order must match the insert above.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    // Recorded last, once the data is in place, so the next call for an unchanged mesh returns
    // early.
    g.version = m.version();
    return g;
  }

  // Gives the GL name to sample for a texture. A render texture yields its target's colour image,
  // or white if no target has been made for it yet; a null or other kind of texture also becomes
  // white. An upload binds the texture as a side effect, so callers bind the returned name
  // themselves.
  GLuint TextureFor(const Texture* t) {
    const Texture* use = t;
    if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
      auto it = targets.find(rt);
      if (it != targets.end()) return it->second.color;
      use = Texture2D::whiteTexture().get();
    }
    auto* t2 = dynamic_cast<const Texture2D*>(use);
    if (!t2) t2 = Texture2D::whiteTexture().get();
    GpuTexture& g = textures[t2];
    if (g.tex && g.version == t2->version()) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t2->GetPixels32().data());
    GLint filter = t2->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = t2->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE
                 : t2->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                            : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t2->version();
    return g.tex;
  }

  // Looks only in the main program, which must be in use when the value is then set. A name the
  // linker dropped gives -1, which glUniform calls ignore.
  GLint U(const char* name) const { return glGetUniformLocation(program, name); }

  // Sends the lights, ambient colours, fog and grading for one camera. The main program must
  // already be in use, as RenderCamera ensures.
  void SetLights(const Camera& cam) {
    Vector3 sunDir(0, -1, 0);
    Color sun(0, 0, 0, 1);
    Light* best = RenderSettings::sun.get();
    // The sun from the settings counts only while it is enabled and directional; otherwise the
    // loop below starts without a candidate.
    if (best && (!best->isActiveAndEnabled() || best->type != LightType::Directional)) best = nullptr;
    std::vector<Vector4> pos, col;
    for (Light* l : Light::All()) {
      if (!l->isActiveAndEnabled() || !l->transform()) continue;
      int layerBit = 1;  // lights affect the default layers; culling by mask is applied per camera
      (void)layerBit;
      if (l->type == LightType::Directional) {
        // The strict comparison keeps the current candidate on a tie, while a brighter directional
        // light replaces even the sun from the settings.
        if (!best || l->intensity > best->intensity) best = l;
      } else if (pos.size() < 8) {
        Vector3 p = l->transform()->position();
        pos.emplace_back(p, l->range);
        Color c = l->color * l->intensity;
        col.emplace_back(c.r, c.g, c.b, 1.0f);
      }
    }
    if (best) {
      // The direction the light travels; the shader negates it to get the direction towards the
      // light. With no directional light the colour stays black, so the default direction has no
      // effect.
      sunDir = best->transform()->forward();
      sun = best->color * best->intensity;
    }
    glUniform3f(U("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(U("uSunColor"), sun.r, sun.g, sun.b);
    auto amb = [](const Color& c) { return c * RenderSettings::ambientIntensity; };
    Color sky = amb(RenderSettings::ambientSkyColor), eq = amb(RenderSettings::ambientEquatorColor),
          gr = amb(RenderSettings::ambientGroundColor);
    // With three equal colours the shader's blend by normal gives the same ambient light in each
    // direction.
    if (RenderSettings::ambientMode == AmbientMode::Flat) eq = gr = sky;
    glUniform3f(U("uAmbSky"), sky.r, sky.g, sky.b);
    glUniform3f(U("uAmbEquator"), eq.r, eq.g, eq.b);
    glUniform3f(U("uAmbGround"), gr.r, gr.g, gr.b);
    glUniform1i(U("uPointCount"), static_cast<GLint>(pos.size()));
    if (!pos.empty()) {
      // The vectors are handed over as one run of floats, which requires Vector4 to be exactly
      // four packed floats.
      glUniform4fv(U("uPointPos"), static_cast<GLsizei>(pos.size()), &pos[0].x);
      glUniform4fv(U("uPointColor"), static_cast<GLsizei>(col.size()), &col[0].x);
    }
    Vector3 cp = cam.transform() ? cam.transform()->position() : Vector3::zero();
    glUniform3f(U("uCamPos"), cp.x, cp.y, cp.z);
    // 0 turns fog off. Otherwise the enum's number goes straight to the shader, so its values must
    // keep agreeing with the branches on uFogMode there.
    glUniform1i(U("uFogMode"), RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
    glUniform4f(U("uFog"), RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, 0);
    glUniform3f(U("uFogColor"), RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
    const ColorGradingValues& g = RenderSettings::grading;
    // Percentages become fractions: a saturation of -100 arrives as -1, which makes the shader's
    // mix factor 0 and the picture grey.
    glUniform4f(U("uGrade"), g.temperature / 100.0f, g.saturation / 100.0f, g.brightness / 100.0f, g.contrast / 100.0f);
    glUniform1f(U("uGradeTint"), g.tint / 100.0f);
  }

  // Draws one camera's items into its target, inside its pixel rect. Drawing state is set afresh
  // here because Draw and DrawOverlay change it.
  void RenderCamera(Camera& cam, const DrawList& draws) override {
    SDL_GL_MakeCurrent(window, context);
    FlushDead();
    RenderTexture* rt = cam.targetTexture().get();
    Target& t = TargetFor(rt);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    Rect pr = cam.pixelRect();
    GLint x = static_cast<GLint>(pr.x), y = static_cast<GLint>(pr.y);
    GLsizei w = static_cast<GLsizei>(pr.width), h = static_cast<GLsizei>(pr.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box; without it, a camera covering half
    // the target would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Clearing obeys the depth mask too. The last transparent item of an earlier camera leaves it
    // off, and the depth buffer would then keep its old contents.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
      Color bg = cam.clearFlags == CameraClearFlags::Skybox ? RenderSettings::ambientSkyColor * 2.0f : cam.backgroundColor;
      if (cam.clearFlags == CameraClearFlags::Skybox) {
        // A sky material with a tint shows as that tint at its exposure; otherwise a plain day sky.
        const Material* sky = RenderSettings::skybox.get();
        if (sky && sky->HasProperty("_SkyTint")) {
          // A sky material without an exposure counts as exposure 1, leaving the tint as it is.
          const float exposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
          bg = sky->GetColor("_SkyTint") * exposure;
          bg.a = 1.0f;
        } else {
          bg = Color(0.55f, 0.7f, 0.9f, 1.0f);
        }
      }
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // our front faces wind clockwise on screen
    glUseProgram(program);
    Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // Passed without transposing, so the matrix array must be in column-major order.
    glUniformMatrix4fv(U("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(U("uTex"), 0);
    SetLights(cam);
    // Opaque first, then transparent (render queue >= 3000) back to front.
    std::vector<const DrawItem*> order;
    for (const auto& d : draws.items) order.push_back(&d);
    Vector3 cp = cam.transform() ? cam.transform()->position() : Vector3::zero();
    // An item without a material sorts as queue 2000, among the opaque ones.
    auto queue = [](const DrawItem* d) { return d->material ? d->material->renderQueue() : 2000; };
    // Opaque items go by queue number; transparent ones only by squared distance from the camera
    // to the model's origin, farthest first. Queues 2000 and 2450, then 3000 at distance 5 and
    // 3100 at distance 10, draw as 2000, 2450, 3100, 3000. The sort is stable, so ties keep the
    // order of the draw list.
    std::stable_sort(order.begin(), order.end(), [&](const DrawItem* a, const DrawItem* b) {
      int qa = queue(a), qb = queue(b);
      if ((qa >= 3000) != (qb >= 3000)) return qa < qb;
      if (qa >= 3000) return (a->model.GetPosition() - cp).sqrMagnitude() > (b->model.GetPosition() - cp).sqrMagnitude();
      return qa < qb;
    });
    for (const DrawItem* d : order) Draw(*d);
    // Left on, the scissor box would also cut the copy to the window in Present.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Draws one submesh. It relies on RenderCamera having bound the target, the main program and the
  // camera's uniforms.
  void Draw(const DrawItem& d) {
    const Material* mat = d.material;
    // One shared default material, made on the first draw and kept for the life of the process.
    static const std::shared_ptr<Material> fallback = Material::Create();
    if (!mat) mat = fallback.get();
    GpuMesh& g = Upload(*d.mesh);
    // The item may name a submesh the mesh no longer has; it is skipped and not read past the end
    // of ranges.
    if (d.submesh >= static_cast<int>(g.ranges.size())) return;
    auto [first, count] = g.ranges[static_cast<size_t>(d.submesh)];
    if (count == 0) return;
    ShaderKind kind = mat->shader()->kind();
    bool lit = kind == ShaderKind::Lit;
    bool transparent = mat->renderQueue() >= 3000;
    // Only lit materials hide their back faces; the other kinds show both sides.
    if (lit) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    // The queue decides this, not the shader kind, so an additive material below 3000 is drawn
    // opaque. Transparent items are still tested against depth but do not write it, so they cannot
    // hide other transparent items drawn after them.
    if (transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, kind == ShaderKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glUniformMatrix4fv(U("uModel"), 1, GL_FALSE, d.model.m);
    // _TintColor is used only by materials that lack _Color; with both present, the material's
    // main colour wins.
    Color c = mat->HasProperty("_TintColor") && !mat->HasProperty("_Color") ? mat->GetColor("_TintColor") : mat->color();
    glUniform4f(U("uColor"), c.r, c.g, c.b, c.a);
    Color e = mat->IsKeywordEnabled("_EMISSION") || mat->HasProperty("_EmissionColor") ? mat->GetColor("_EmissionColor") : Color(0, 0, 0, 0);
    glUniform4f(U("uEmission"), e.r, e.g, e.b, 0);
    glUniform1i(U("uLit"), lit ? 1 : 0);
    Vector2 sc = mat->mainTextureScale(), off = mat->mainTextureOffset();
    glUniform4f(U("uTexST"), sc.x, sc.y, off.x, off.y);
    // Chosen before TextureFor, whose uploads bind to the active unit; uTex reads unit 0.
    glActiveTexture(GL_TEXTURE0);
    auto tex = mat->mainTexture();
    glBindTexture(GL_TEXTURE_2D, TextureFor(tex ? tex.get() : Texture2D::whiteTexture().get()));
    glBindVertexArray(g.vao);
    // The last argument is a byte offset into the bound index buffer: a first index of 36 becomes
    // 144.
    glDrawElements(g.modes[static_cast<size_t>(d.submesh)], count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  }

  // A CPU bitmap handed in by an overlay source, uploaded again when its version changes.
  GLuint ImageFor(const OverlayImage& img) {
    GpuTexture& g = images[img.key];
    if (g.tex && g.version == img.version) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    // Rows are read as tightly packed. A one-channel image 5 pixels wide has 5 bytes a row, but
    // GL's default alignment of 4 would step 8 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (img.channels == 1)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE, img.pixels);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels);
    // Back to GL's default, so that later uploads do not inherit the setting.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = img.version;
    return g.tex;
  }

  // Writes the bytes to the bound buffer, growing its storage only when they do not fit.
  static void UploadOverlay(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) {
      // With 1000 bytes of storage, a need of 1200 grows it to 2000 and a need of 5000 to 5000.
      // The buffer keeps its name, so the overlay vertex array stays valid.
      capacity = std::max<size_t>(bytes, capacity * 2);
      glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  // Draws a batch over the screen's framebuffer without clearing it, so it must come after the
  // cameras whose picture it should cover. Commands run in order, and later ones land on top.
  void DrawOverlay(const OverlayBatch& batch) override {
    if (batch.vertices.empty() || batch.indices.empty()) return;
    SDL_GL_MakeCurrent(window, context);
    FlushDead();
    Target& t = TargetFor(nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.w, t.h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so that an opaque target stays opaque: source 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram);
    glUniform2f(glGetUniformLocation(overlayProgram, "uScreen"), static_cast<float>(t.w), static_cast<float>(t.h));
    glUniform1i(glGetUniformLocation(overlayProgram, "uTex"), 0);
    GLint alphaOnly = glGetUniformLocation(overlayProgram, "uAlphaOnly");
    // Must precede the element buffer binding below, which is stored in the bound vertex array.
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    UploadOverlay(GL_ARRAY_BUFFER, overlayVboBytes, batch.vertices.data(), batch.vertices.size() * sizeof(OverlayVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
    UploadOverlay(GL_ELEMENT_ARRAY_BUFFER, overlayEboBytes, batch.indices.data(), batch.indices.size() * sizeof(uint32_t));
    glActiveTexture(GL_TEXTURE0);
    const size_t indexTotal = batch.indices.size();
    for (const OverlayCommand& c : batch.commands) {
      if (c.indexCount == 0 || c.firstIndex >= indexTotal) continue;
      // Cuts a command at the end of the batch: with 100 indices, first 96 and count 12, only 4
      // are drawn. The storage can be larger than the batch, so reading on would pick up bytes
      // from earlier frames.
      GLsizei count = static_cast<GLsizei>(std::min<size_t>(c.indexCount, indexTotal - c.firstIndex));
      if (c.clipped) {
        // Rounds outwards so partly covered pixels are kept: a clip from 10.4 to 20.2 becomes 10
        // to 21.
        GLint x0 = static_cast<GLint>(std::floor(c.clipRect.x)), y0 = static_cast<GLint>(std::floor(c.clipRect.y));
        GLint x1 = static_cast<GLint>(std::ceil(c.clipRect.xMax())), y1 = static_cast<GLint>(std::ceil(c.clipRect.yMax()));
        // An empty clip draws nothing, and a negative size would be a GL error.
        if (x1 <= x0 || y1 <= y0) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
      } else {
        // Needed for each unclipped command, since the one before may have left its clip rect
        // active.
        glDisable(GL_SCISSOR_TEST);
      }
      bool alpha = false;
      // A texture takes precedence over a bitmap. A bitmap needs a key, pixels and a positive
      // size; failing that, white is bound and the vertex colour shows plainly.
      if (c.texture) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
      } else if (c.image.key && c.image.pixels && c.image.width > 0 && c.image.height > 0) {
        glBindTexture(GL_TEXTURE_2D, ImageFor(c.image));
        alpha = c.image.channels == 1;
      } else {
        glBindTexture(GL_TEXTURE_2D, TextureFor(Texture2D::whiteTexture().get()));
      }
      glUniform1i(alphaOnly, alpha ? 1 : 0);
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }
    // Undoes what the loop and the setup changed; the scissor box especially must not carry over
    // into Present's copy.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Present() override {
    if (!visible || !window) {
      // Offscreen nothing swaps, and a driver that is never told a frame is over keeps every
      // frame's commands and the storage they use: the frame ends here instead.
      if (window && context) {
        SDL_GL_MakeCurrent(window, context);
        glFinish();
      }
      return;
    }
    SDL_GL_MakeCurrent(window, context);
    int ww = 0, wh = 0;
    // The size in pixels, which on high-density displays can exceed the window's size; the copy
    // stretches the screen picture to fill it.
    SDL_GL_GetDrawableSize(window, &ww, &wh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.w, screen.h, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window);
  }

  // Copies a target's pixels back, the screen's for null, and reports its size in w and h. Rows
  // come bottom first, as GL reads them. The call waits for pending drawing to finish, so it is
  // costly within a frame.
  std::vector<Color32> ReadTarget(RenderTexture* rt, int& w, int& h) override {
    SDL_GL_MakeCurrent(window, context);
    Target& t = TargetFor(rt);
    w = t.w;
    h = t.h;
    std::vector<Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes four bytes per pixel straight into the vector, which requires Color32 to be exactly
    // red, green, blue and alpha bytes in that order.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return px;
  }

  void OnTextureDestroyed(Texture* t) override {
    // No GL calls here: this can run at exit after the context is gone; names are freed next frame.
    if (auto it = textures.find(t); it != textures.end()) {
      deadTextures.push_back(it->second.tex);
      textures.erase(it);
    }
    // A render texture's GL objects live in targets, not in textures, and all three names must be
    // queued before the entry that holds them is erased.
    if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
      if (auto it = targets.find(rt); it != targets.end()) {
        deadTextures.push_back(it->second.color);
        deadFbos.push_back(it->second.fbo);
        deadRenderbuffers.push_back(it->second.depth);
        targets.erase(it);
      }
    }
  }

  // Queues the names and makes no GL call, for the same reason as OnTextureDestroyed.
  void OnMeshDestroyed(const Mesh* m) override {
    if (auto it = meshes.find(m); it != meshes.end()) {
      deadVaos.push_back(it->second.vao);
      deadBuffers.push_back(it->second.vbo);
      deadBuffers.push_back(it->second.ebo);
      meshes.erase(it);
    }
  }

  // Adjusts only a visible window. The screen framebuffer is not touched here: TargetFor makes it
  // again once Screen reports the new size.
  void OnScreenResized(int w, int h, bool fullScreen) override {
    if (visible && window) {
      int cw = 0, ch = 0;
      SDL_GetWindowSize(window, &cw, &ch);
      // Asks for a new size only when it differs, so a resize that began at the window is not sent
      // back to it.
      if (cw != w || ch != h) SDL_SetWindowSize(window, w, h);
      SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
  }
};

}  // namespace

// Returns null with the reason in error when Init fails; the half-built backend is then destroyed
// and frees what it had created.
std::unique_ptr<RenderBackend> CreateGlBackend(bool visible, const std::string& title, int w, int h, bool fullScreen,
                                               std::string& error) {
  auto b = std::make_unique<GlBackend>();
  if (!b->Init(visible, title, w, h, fullScreen, error)) return nullptr;
  return b;
}

std::string GlRendererName() { return g_rendererName; }

}  // namespace fp::detail
