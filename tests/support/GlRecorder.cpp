/*
 * Stands between the test executable and the GL and GLU libraries: it defines functions with the
 * libraries' own names, so the program's calls land here first. A wrapper turns its arguments into
 * text, hands that to the active recorder, then passes the unchanged arguments on to the real
 * function, so drawing goes on as usual. Buffer swaps and calls reported by the host reach the
 * same list through two observers that live as long as the recorder. With no recorder alive the
 * wrappers only forward. Tests then search the list by the start of a call's text.
 */
#include "GlRecorder.h"

#include "host/internal/Testing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <dlfcn.h>
#include <map>

namespace {

// Not owned: set by the constructor and cleared by the destructor. The text helpers and Record
// test it, so null switches recording off.
GlRecorder* gActive = nullptr;

// Nine significant digits tell any two floats apart, so 0.1f prints as 0.100000001, while a whole
// number such as 150 stays "150".
std::string Number(double value) {
    if (!gActive)
        return {}; // nothing records: no text to build
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The lookup goes by value alone, without knowing which parameter the value came from. A value not
// in the table prints as its decimal number, so a new enum must be added here before expected
// texts can use its name.
std::string Enum(GLenum value) {
    if (!gActive)
        return {}; // nothing records: no text to build
    static const std::map<GLenum, const char*> names = {
#define NAME(e) {e, #e}
        NAME(GL_LIGHTING),
        NAME(GL_COLOR_MATERIAL),
        NAME(GL_FRONT_AND_BACK),
        NAME(GL_AMBIENT_AND_DIFFUSE),
        NAME(GL_LIGHT_MODEL_AMBIENT),
        NAME(GL_BLEND),
        NAME(GL_SRC_ALPHA),
        NAME(GL_ONE_MINUS_SRC_ALPHA),
        NAME(GL_FOG_COLOR),
        NAME(GL_FOG_START),
        NAME(GL_FOG_END),
        NAME(GL_FOG_MODE),
        NAME(GL_FOG),
        NAME(GL_DEPTH_TEST),
        NAME(GL_PROJECTION),
        NAME(GL_MODELVIEW),
        NAME(GL_QUADS),
        NAME(GL_LINES),
        NAME(GL_LIGHT0),
        NAME(GL_LIGHT1),
        NAME(GL_LIGHT2),
        NAME(GL_LIGHT3),
        NAME(GL_LIGHT4),
        NAME(GL_LIGHT5),
        NAME(GL_LIGHT6),
        NAME(GL_LIGHT7),
        NAME(GL_POSITION),
        NAME(GL_DIFFUSE),
        NAME(GL_SPECULAR),
        NAME(GL_AMBIENT),
        NAME(GL_SPOT_CUTOFF),
        NAME(GL_SPOT_DIRECTION),
        NAME(GL_POINT_SMOOTH),
        NAME(GL_LINE_SMOOTH),
        NAME(GL_POLYGON_SMOOTH),
#undef NAME
    };
    const auto found = names.find(value);
    return found != names.end() ? found->second : Number(value);
}

// Only the exact pair of colour and depth gets names; another mask prints as a number, for example
// 16384 for GL_COLOR_BUFFER_BIT alone.
std::string Bits(GLbitfield mask) {
    if (!gActive)
        return {}; // nothing records: no text to build
    if (mask == (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT))
        return "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT";
    return Number(mask);
}

template <class... Args> std::string Call(const char* name, const Args&... args) {
    if (!gActive)
        return {}; // nothing records: no text to build
    std::string text = std::string(name) + "(";
    // The fold below runs left to right and puts a comma before each argument but the first:
    // "glColor3ub" with "0", "0" and "150" gives "glColor3ub(0, 0, 150)".
    bool first = true;
    ((text += (first ? "" : ", ") + args, first = false), ...);
    return text + ")";
}

// Reads `count` floats from the caller's array, so the count must not exceed what the parameter
// really has; the wrappers take it from ParameterCount.
std::string Vector(const GLfloat* values, int count) {
    if (!gActive)
        return {}; // nothing records: no text to build
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += (i ? ", " : "") + Number(values[i]);
    return text + "}";
}

// GL's vector calls pass no length, so the parameter name has to give it. GL_SPOT_DIRECTION has
// three values, and reading a fourth could run past the caller's array. A new vector parameter
// needs a case here, or only its first value is recorded.
int ParameterCount(GLenum pname) {
    switch (pname) {
    case GL_POSITION:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_AMBIENT:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_FOG_COLOR:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

void Record(std::string call) {
    if (gActive)
        gActive->Record(std::move(call));
}

// RTLD_NEXT searches the libraries loaded after the executable. A default lookup could find the
// wrapper itself, which would then call itself without end.
template <class F> F Next(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "GL recorder: no %s below the test executable\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(symbol);
}

} // namespace

// The static keeps the looked-up address, so the search runs once per function. The macro returns,
// so it must come last in a wrapper, after the recording.
#define FORWARD(name, ...)                                                                         \
    static const auto real = Next<decltype(&::name)>(#name);                                       \
    return real(__VA_ARGS__)

// One recorder at a time, since gActive holds a single pointer. Inside the lambdas `::Record`
// picks the free function; the plain name would find the member, which needs an object.
GlRecorder::GlRecorder() {
    gActive = this;
    FSwapObserver = HostTesting::AddSwapObserver([](HDC) { ::Record("SwapBuffers"); });
    FCallObserver = HostTesting::AddCallObserver([](const std::string& call) { ::Record(call); });
}

// The observers are removed by the handles kept from the constructor.
GlRecorder::~GlRecorder() {
    HostTesting::RemoveSwapObserver(FSwapObserver);
    HostTesting::RemoveCallObserver(FCallObserver);
    gActive = nullptr;
}

// Both ends are matched as prefixes and included in the result. In glBegin(GL_QUADS), glEnd(),
// SwapBuffers, asking for "glBegin" to "glEnd" gives the first two. One call may serve as both
// ends.
std::vector<std::string> GlRecorder::Between(const std::string& first,
                                             const std::string& last) const {
    for (std::size_t i = 0; i < FCalls.size(); ++i) {
        if (FCalls[i].rfind(first, 0) != 0)
            continue;
        for (std::size_t j = i; j < FCalls.size(); ++j)
            if (FCalls[j].rfind(last, 0) == 0)
                return {FCalls.begin() + i, FCalls.begin() + j + 1};
        // No `last` follows the first match, so none can follow a later one either.
        break;
    }
    return {};
}

// A prefix can cover several functions: "glColor3" counts glColor3f and glColor3ub, "glColor3f("
// only the former.
int GlRecorder::Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& call : FCalls)
        count += call.rfind(prefix, 0) == 0;
    return count;
}

extern "C" {

// C linkage gives these the library's plain symbol names, without which calls would not bind here.
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    Record(Call("glClearColor", Number(r), Number(g), Number(b), Number(a)));
    FORWARD(glClearColor, r, g, b, a);
}
void glClear(GLbitfield mask) {
    Record(Call("glClear", Bits(mask)));
    FORWARD(glClear, mask);
}
void glLoadIdentity() {
    Record("glLoadIdentity()");
    FORWARD(glLoadIdentity);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    Record(Call("glColor3f", Number(r), Number(g), Number(b)));
    FORWARD(glColor3f, r, g, b);
}
// Number takes a double, so the bytes print as numbers and not as characters.
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
    Record(Call("glColor3ub", Number(r), Number(g), Number(b)));
    FORWARD(glColor3ub, r, g, b);
}
void glBegin(GLenum mode) {
    Record(Call("glBegin", Enum(mode)));
    FORWARD(glBegin, mode);
}
void glEnd() {
    Record("glEnd()");
    FORWARD(glEnd);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    Record(Call("glNormal3f", Number(x), Number(y), Number(z)));
    FORWARD(glNormal3f, x, y, z);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Record(Call("glVertex3f", Number(x), Number(y), Number(z)));
    FORWARD(glVertex3f, x, y, z);
}
void glTexCoord2f(GLfloat s, GLfloat t) {
    Record(Call("glTexCoord2f", Number(s), Number(t)));
    FORWARD(glTexCoord2f, s, t);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Record(Call("glTranslatef", Number(x), Number(y), Number(z)));
    FORWARD(glTranslatef, x, y, z);
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    Record(Call("glRotatef", Number(angle), Number(x), Number(y), Number(z)));
    FORWARD(glRotatef, angle, x, y, z);
}
void glPushMatrix() {
    Record("glPushMatrix()");
    FORWARD(glPushMatrix);
}
void glPopMatrix() {
    Record("glPopMatrix()");
    FORWARD(glPopMatrix);
}
void glFlush() {
    Record("glFlush()");
    FORWARD(glFlush);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    Record(Call("glViewport", Number(x), Number(y), Number(w), Number(h)));
    FORWARD(glViewport, x, y, w, h);
}
void glMatrixMode(GLenum mode) {
    Record(Call("glMatrixMode", Enum(mode)));
    FORWARD(glMatrixMode, mode);
}
void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    Record(Call("glFrustum", Number(l), Number(r), Number(b), Number(t), Number(n), Number(f)));
    FORWARD(glFrustum, l, r, b, t, n, f);
}
void glEnable(GLenum cap) {
    Record(Call("glEnable", Enum(cap)));
    FORWARD(glEnable, cap);
}
void glDisable(GLenum cap) {
    Record(Call("glDisable", Enum(cap)));
    FORWARD(glDisable, cap);
}
// A query is recorded like any other call, and the caller gets the real answer.
GLboolean glIsEnabled(GLenum cap) {
    Record(Call("glIsEnabled", Enum(cap)));
    FORWARD(glIsEnabled, cap);
}
void glColorMaterial(GLenum face, GLenum mode) {
    Record(Call("glColorMaterial", Enum(face), Enum(mode)));
    FORWARD(glColorMaterial, face, mode);
}
void glLightModelfv(GLenum pname, const GLfloat* params) {
    Record(Call("glLightModelfv", Enum(pname), Vector(params, ParameterCount(pname))));
    FORWARD(glLightModelfv, pname, params);
}
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
    Record(Call("glLightfv", Enum(light), Enum(pname), Vector(params, ParameterCount(pname))));
    FORWARD(glLightfv, light, pname, params);
}
// A single value prints bare, as in "glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 60)", where glLightfv
// puts braces around its values.
void glLightf(GLenum light, GLenum pname, GLfloat param) {
    Record(Call("glLightf", Enum(light), Enum(pname), Number(param)));
    FORWARD(glLightf, light, pname, param);
}
void glBlendFunc(GLenum s, GLenum d) {
    Record(Call("glBlendFunc", Enum(s), Enum(d)));
    FORWARD(glBlendFunc, s, d);
}
void glFogfv(GLenum pname, const GLfloat* params) {
    Record(Call("glFogfv", Enum(pname), Vector(params, ParameterCount(pname))));
    FORWARD(glFogfv, pname, params);
}
void glFogf(GLenum pname, GLfloat param) {
    Record(Call("glFogf", Enum(pname), Number(param)));
    FORWARD(glFogf, pname, param);
}
void gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
               GLdouble ux, GLdouble uy, GLdouble uz) {
    Record(Call("gluLookAt", Number(ex), Number(ey), Number(ez), Number(cx), Number(cy), Number(cz),
                Number(ux), Number(uy), Number(uz)));
    FORWARD(gluLookAt, ex, ey, ez, cx, cy, cz, ux, uy, uz);
}

} // extern "C"
