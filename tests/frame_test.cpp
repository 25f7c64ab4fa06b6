// The GL calls of one frame, recorded as they reach Mesa: the order with the default
// fields, with the room and the axes, the room's walls, the camera sums, and the scene
// hook being called exactly once per frame and never before the derived form exists.
#include "tests/support/GlRecorder.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QuadCalls.h"
#include "tests/support/TestEnvironment.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

Calls operator+(Calls left, const Calls& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// A quad that is one side of the box from `lo` to `hi`: four distinct corners of the box
// in one plane across its normal's axis, each side of the quad along an edge of the box.
// Gives the side as +-(axis + 1): -3 is the side at z = lo.z, +1 the one at x = hi.x.
int ExpectBoxSide(const Quad& quad, const Vec3& lo, const Vec3& hi) {
    const int axis = AxisOf(quad.normal);
    EXPECT_GE(axis, 0) << "the normal is a unit vector along an axis";
    for (const Vec3& corner : quad.corners)
        for (int a = 0; a < 3; ++a)
            EXPECT_TRUE(std::fabs(corner[a] - lo[a]) < 1e-5 || std::fabs(corner[a] - hi[a]) < 1e-5)
                << "coordinate " << a << " is " << corner[a];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DifferingAxes(quad.corners[i], quad.corners[(i + 1) % 4]), 1)
            << "corners " << i << " and " << (i + 1) % 4 << " are not joined by an edge";
    }
    EXPECT_EQ(DifferingAxes(quad.corners[0], quad.corners[2]), 2) << "a diagonal";
    if (axis < 0)
        return 0;
    for (const Vec3& corner : quad.corners)
        EXPECT_NEAR(corner[axis], quad.corners[0][axis], 1e-6) << "all in one plane";
    return std::fabs(quad.corners[0][axis] - lo[axis]) < 1e-5 ? -(axis + 1) : axis + 1;
}

std::vector<Quad> ExpectQuads(const Calls& run, std::size_t count) {
    std::string error;
    std::vector<Quad> quads = QuadsOf(run, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(quads.size(), count);
    return quads;
}

// The demo's cube with half edge s: six faces, one on each side of the box at +-s, their
// normals outwards, each corner of the cube on three faces, and each face's texture
// coordinates the corners of the unit square, its edges along the square's edges.
void ExpectCube(const Calls& run, float s) {
    const std::vector<Quad> faces = ExpectQuads(run, 6);
    std::set<int> sides;
    std::map<std::array<int, 3>, int> faceCorners;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "face " << i);
        const Quad& face = faces[i];
        sides.insert(ExpectBoxSide(face, {-s, -s, -s}, {s, s, s}));
        EXPECT_GT(Dot(face.normal, face.Centroid()), 0) << "the normal points outwards";
        for (const Vec3& c : face.corners)
            ++faceCorners[{c.x > 0, c.y > 0, c.z > 0}];
        ASSERT_EQ(face.texCoordCount, 4);
        for (int v = 0; v < 4; ++v) {
            const auto& st = face.texCoords[v];
            const auto& next = face.texCoords[(v + 1) % 4];
            EXPECT_TRUE((st[0] == 0 || st[0] == 1) && (st[1] == 0 || st[1] == 1))
                << "(" << st[0] << ", " << st[1] << ")";
            EXPECT_EQ((st[0] != next[0]) + (st[1] != next[1]), 1) << "texture edge " << v;
        }
    }
    EXPECT_EQ(sides, (std::set<int>{-3, -2, -1, 1, 2, 3})) << "one face on each side";
    EXPECT_EQ(faceCorners.size(), 8u);
    for (const auto& [corner, count] : faceCorners)
        EXPECT_EQ(count, 3) << "a corner on " << count << " faces";
}

// The room: the box from (-3, -3, -24.9) to (3, 3, 0) in eye coordinates, open on the
// eye's side (z = 0), its five walls' normals pointing inwards.
void ExpectRoom(const Calls& run) {
    const Vec3 lo{-3, -3, -24.9}, hi{3, 3, 0};
    const Vec3 centre{0, 0, -12.45};
    const std::vector<Quad> walls = ExpectQuads(run, 5);
    std::set<int> sides;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "wall " << i);
        const Quad& wall = walls[i];
        sides.insert(ExpectBoxSide(wall, lo, hi));
        const Vec3 c = wall.Centroid();
        EXPECT_GT(Dot(wall.normal, {centre.x - c.x, centre.y - c.y, centre.z - c.z}), 0)
            << "the normal points inwards";
        EXPECT_EQ(wall.texCoordCount, 0);
    }
    // Back (z = -24.9), left and right (x = -+3), floor and ceiling (y = -+3).
    EXPECT_EQ(sides, (std::set<int>{-3, -2, -1, 1, 2}));
}

// The calls with the corners of every glBegin(GL_QUADS) run left out: the order of a
// frame, the shapes being checked by their properties.
Calls WithoutQuadCorners(const Calls& calls) {
    Calls kept;
    bool inQuads = false;
    for (const std::string& call : calls) {
        if (call == "glEnd()")
            inQuads = false;
        if (!inQuads)
            kept.push_back(call);
        if (call == "glBegin(GL_QUADS)")
            inQuads = true;
    }
    return kept;
}

Calls Axes() {
    return {
        "glBegin(GL_LINES)",   "glVertex3f(0, 0, 0)", "glVertex3f(1, 0, 0)", "glVertex3f(0, 0, 0)",
        "glVertex3f(0, 1, 0)", "glVertex3f(0, 0, 0)", "glVertex3f(0, 0, 1)", "glEnd()"};
}

// The camera of the default fields: 10 units out, no pan, no turn.
const Calls kLookAt = {"gluLookAt(0, 0, 10, 0, 0, 0, 0, 1, 0)"};
const Calls kPanAndTurn = {"glTranslatef(0, 0, 0)", "glRotatef(0, 0, 1, 0)",
                           "glRotatef(0, 1, 0, 0)"};

const Calls kClear = {"glClearColor(0, 0, 0, 0)",
                      "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)", "glLoadIdentity()"};
const Calls kProbeScene = {"glColor3ub(1, 2, 3)"};
const Calls kPresent = {"glFlush()", "SwapBuffers"};
// The default room colour 0xFF0000 is pure blue.
const Calls kRoom = {"glColor3f(0, 0, 1)", "glBegin(GL_QUADS)", "glEnd()"};
const Calls kWorldAxes = Calls{"glColor3ub(255, 255, 255)"} + Axes();
const Calls kModelAxes = Calls{"glColor3ub(100, 100, 255)"} + Axes();

struct FrameCase {
    const char* name;
    std::function<void(ScenikProbe&)> set;
    Calls expected;
};

// Committed and in-progress values: R 7.5, X 1 + 0.25, Y -2 + 0.5, Phi 30 + 15, Theta -20 + 5.
void MoveCamera(ScenikProbe& form) {
    form.FCameraR = 7.5f;
    form.FCameraX = 1;
    form.FDragX = 0.25f;
    form.FCameraY = -2;
    form.FDragY = 0.5f;
    form.FCameraPhi = 30;
    form.FDragPhi = 15;
    form.FCameraTheta = -20;
    form.FDragTheta = 5;
}

const Calls kMovedCamera = {"gluLookAt(0, 0, 7.5, 0, 0, 0, 0, 1, 0)", "glTranslatef(1.25, -1.5, 0)",
                            "glRotatef(45, 0, 1, 0)", "glRotatef(-15, 1, 0, 0)"};

const std::vector<FrameCase> kFrames = {
    {"default fields", [](ScenikProbe&) {},
     kClear + kLookAt + kPanAndTurn + kProbeScene + kPresent},
    {"room", [](ScenikProbe& f) { f.SetNieruchomyPokoj(true); },
     kClear + kRoom + kLookAt + kPanAndTurn + kProbeScene + kPresent},
    {"axes", [](ScenikProbe& f) { f.FShowAxes = true; },
     kClear + kLookAt + kWorldAxes + kPanAndTurn + kProbeScene + kModelAxes + kPresent},
    {"room and axes",
     [](ScenikProbe& f) {
         f.SetNieruchomyPokoj(true);
         f.FShowAxes = true;
     },
     kClear + kRoom + kLookAt + kWorldAxes + kPanAndTurn + kProbeScene + kModelAxes + kPresent},
    {"committed and in-progress camera values", MoveCamera,
     kClear + kMovedCamera + kProbeScene + kPresent},
};

class Frame : public GuiTest {};

TEST_F(Frame, CallsInOrder) {
    for (const FrameCase& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        auto& form = MakeForm<ScenikProbe>();
        frame.set(form);
        GlRecorder recorder;
        form.RenderFrame();
        EXPECT_EQ(WithoutQuadCorners(recorder.Calls()), frame.expected);
        if (recorder.Count("glBegin(GL_QUADS)") > 0)
            ExpectRoom(recorder.Between("glBegin(GL_QUADS)", "glEnd()"));
        DestroyForm(form);
    }
}

TEST_F(Frame, NoColourBeforeTheCameraWithoutTheRoom) {
    auto& form = MakeForm<ScenikProbe>();
    GlRecorder recorder;
    form.RenderFrame();
    const Calls& calls = recorder.Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[2], "glLoadIdentity()");
    EXPECT_EQ(calls[3].rfind("gluLookAt(", 0), 0u) << calls[3];
    EXPECT_EQ(recorder.Count("glColor"), 1) << "only the scene's own colour";
    EXPECT_EQ(recorder.Count("glBegin"), 0) << "no room and no axes";
}

TEST_F(Frame, RoomWallsAtTheirPlaces) {
    // The back wall at (±3, ±3, -24.9), the sides from -24.9 to 0.
    auto& form = MakeForm<ScenikProbe>();
    form.SetNieruchomyPokoj(true);
    GlRecorder recorder;
    form.RenderFrame();
    const Calls room = recorder.Between("glBegin(GL_QUADS)", "glEnd()");
    ExpectRoom(room);
    EXPECT_EQ(room.size(), 1u + 5 * 5 + 1) << "a normal and four corners for each wall";
    // The room comes before the camera, so it stays fixed to the view.
    const Calls& calls = recorder.Calls();
    EXPECT_EQ(calls[3], "glColor3f(0, 0, 1)");
    EXPECT_EQ(calls[4], "glBegin(GL_QUADS)");
}

TEST_F(Frame, SceneDrawnExactlyOncePerFrame) {
    auto& form = MakeForm<ScenikProbe>();
    EXPECT_EQ(form.SceneCalls, 0) << "construction of the view draws no scene";
    form.FShowAxes = true;
    form.SetNieruchomyPokoj(true);
    GlRecorder recorder;
    for (int frame = 1; frame <= 3; ++frame) {
        form.RenderFrame();
        EXPECT_EQ(form.SceneCalls, frame);
        EXPECT_EQ(recorder.Count("glColor3ub(1, 2, 3)"), frame);
        EXPECT_EQ(recorder.Count("SwapBuffers"), frame);
    }
}

TEST_F(Frame, DemoFrameDrawsTheCubeUnderTheCamera) {
    auto& form = MakeForm<DemoProbe>();
    form.FRotY = 20;
    form.FRotX = -10;
    form.FPosX = 0.5f;
    form.FPosY = 0.25f;
    form.FPosZ = -1;
    GlRecorder recorder;
    form.RenderFrame();

    const Calls scene = {"glRotatef(20, 0, 1, 0)",      "glRotatef(-10, 1, 0, 0)",
                         "glTranslatef(0.5, 0.25, -1)", "glPushMatrix()",
                         "glColor3ub(0, 0, 150)",       "glBegin(GL_QUADS)"};
    const Calls expectedStart = kClear + kLookAt + kPanAndTurn + scene;
    const Calls& calls = recorder.Calls();
    ASSERT_GE(calls.size(), expectedStart.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + expectedStart.size()), expectedStart);
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
              (Calls{"glEnd()", "glPopMatrix()", "glFlush()", "SwapBuffers"}));
    const Calls unit = recorder.Between("glBegin(GL_QUADS)", "glEnd()");
    ExpectCube(unit, 1.0f);
    EXPECT_EQ(unit.size(), 1u + 6 * 9 + 1) << "a normal and four (s, t) and corners a face";
    EXPECT_EQ(recorder.Count("glColor3ub(0, 0, 150)"), 1);

    // The half edge scales every corner and nothing else.
    recorder.Clear();
    form.DrawCube(0.25f);
    ExpectCube(recorder.Calls(), 0.25f);
    const std::vector<Quad> small = ExpectQuads(recorder.Calls(), 6);
    const std::vector<Quad> large = ExpectQuads(unit, 6);
    for (std::size_t i = 0; i < small.size() && i < large.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "face " << i);
        EXPECT_EQ(AxisOf(small[i].normal), AxisOf(large[i].normal));
        EXPECT_EQ(Dot(small[i].normal, large[i].normal), 1.0);
        EXPECT_EQ(small[i].texCoords, large[i].texCoords);
        for (int v = 0; v < 4; ++v)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(small[i].corners[v][a], 0.25 * large[i].corners[v][a]);
    }
}

TEST_F(Frame, DemoConstructionDrawsThreeFramesWithTheScene) {
    GlRecorder recorder;
    MakeForm<DemoProbe>();
    EXPECT_EQ(recorder.Count("SwapBuffers"), 3);
    EXPECT_EQ(recorder.Count("glColor3ub(0, 0, 150)"), 3) << "each frame reaches the cube";
}

// A failure box runs a nested event loop inside the view's constructor. Frames asked
// for there, by paint and size messages, must not reach the derived form's scene: it
// does not exist yet.
TEST_F(Frame, FramesRequestedDuringTheBaseConstructorSkipTheScene) {
    HostTesting::SetFault(HostTesting::Fault::PixelFormat, true);
    int boxes = 0;
    bool sent = false;
    GlRecorder recorder;
    HostTesting::WatchModalBoxes([&](const HostTesting::ModalBox&) {
        ++boxes;
        auto* form = dynamic_cast<TForm*>(Application->FindComponent("Form1"));
        if (!form)
            return;
        form->Perform(WM_PAINT, 0, 0);
        form->Perform(WM_SIZE, 0, (500 << 16) | 870);
        sent = true;
    });
    MakeForm<DemoProbe>();
    HostTesting::WatchModalBoxes(nullptr);
    ASSERT_EQ(boxes, 1);
    ASSERT_TRUE(sent) << "the form under construction was not found by its name";
    // Only the demo constructor's own three frames reach the cube.
    EXPECT_EQ(recorder.Count("glColor3ub(0, 0, 150)"), 3);
}

} // namespace
