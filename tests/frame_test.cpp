// The GL calls of one frame, recorded as they reach Mesa: the order with the default
// fields, with the room and the axes, the room's walls, the camera sums, and the scene
// hook being called exactly once per frame and never before the derived form exists.
#include "tests/support/CallText.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

Calls operator+(Calls left, const Calls& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The room with half size h and depth d: walls in order, normal first, corners in order.
Calls Room(float h, float d) {
    struct Wall {
        float n[3];
        float corners[4][3];
    };
    const Wall walls[] = {
        {{0, 0, 1}, {{-h, -h, -d}, {-h, h, -d}, {h, h, -d}, {h, -h, -d}}}, // back
        {{1, 0, 0}, {{-h, -h, -d}, {-h, h, -d}, {-h, h, 0}, {-h, -h, 0}}}, // left
        {{-1, 0, 0}, {{h, -h, -d}, {h, h, -d}, {h, h, 0}, {h, -h, 0}}},    // right
        {{0, -1, 0}, {{-h, h, -d}, {h, h, -d}, {h, h, 0}, {-h, h, 0}}},    // ceiling
        {{0, 1, 0}, {{-h, -h, -d}, {h, -h, -d}, {h, -h, 0}, {-h, -h, 0}}}, // floor
    };
    Calls calls = {"glBegin(GL_QUADS)"};
    for (const Wall& wall : walls) {
        calls.push_back(CallOf("glNormal3f", {wall.n[0], wall.n[1], wall.n[2]}));
        for (const auto& c : wall.corners)
            calls.push_back(CallOf("glVertex3f", {c[0], c[1], c[2]}));
    }
    calls.push_back("glEnd()");
    return calls;
}

// The demo's cube with half edge s: each face's normal, then (s, t) and a corner for
// each of its four vertices, face by face.
Calls Cube(float s) {
    struct Vertex {
        float s, t, x, y, z;
    };
    struct Face {
        float n[3];
        Vertex v[4];
    };
    const Face faces[] = {
        {{0, 0, -1}, {{1, 1, -s, -s, -s}, {1, 0, -s, s, -s}, {0, 0, s, s, -s}, {0, 1, s, -s, -s}}},
        {{0, 0, 1}, {{0, 1, -s, -s, s}, {1, 1, s, -s, s}, {1, 0, s, s, s}, {0, 0, -s, s, s}}},
        {{1, 0, 0}, {{0, 1, s, -s, s}, {0, 0, s, s, s}, {1, 0, s, s, -s}, {1, 1, s, -s, -s}}},
        {{-1, 0, 0}, {{1, 1, -s, -s, s}, {1, 0, -s, s, s}, {0, 0, -s, s, -s}, {0, 1, -s, -s, -s}}},
        {{0, 1, 0}, {{1, 1, -s, s, s}, {1, 0, s, s, s}, {0, 0, s, s, -s}, {0, 1, -s, s, -s}}},
        {{0, -1, 0}, {{1, 1, -s, -s, s}, {1, 0, s, -s, s}, {0, 0, s, -s, -s}, {0, 1, -s, -s, -s}}},
    };
    Calls calls = {"glBegin(GL_QUADS)"};
    for (const Face& face : faces) {
        calls.push_back(CallOf("glNormal3f", {face.n[0], face.n[1], face.n[2]}));
        for (const Vertex& v : face.v) {
            calls.push_back(CallOf("glTexCoord2f", {v.s, v.t}));
            calls.push_back(CallOf("glVertex3f", {v.x, v.y, v.z}));
        }
    }
    calls.push_back("glEnd()");
    return calls;
}

Calls Axes(float length) {
    return {"glBegin(GL_LINES)",
            CallOf("glVertex3f", {0, 0, 0}),
            CallOf("glVertex3f", {length, 0, 0}),
            CallOf("glVertex3f", {0, 0, 0}),
            CallOf("glVertex3f", {0, length, 0}),
            CallOf("glVertex3f", {0, 0, 0}),
            CallOf("glVertex3f", {0, 0, length}),
            "glEnd()"};
}

// The part of a frame that places the camera, pan and rotations, from the field values.
struct Camera {
    float r = 10, x = 0, dragX = 0, y = 0, dragY = 0;
    float phi = 0, dragPhi = 0, theta = 0, dragTheta = 0;
};

Calls LookAt(const Camera& c) {
    return {CallOf("gluLookAt", {0, 0, c.r, 0, 0, 0, 0, 1, 0})};
}

Calls PanAndTurn(const Camera& c) {
    return {CallOf("glTranslatef",
                   {static_cast<float>(c.x + c.dragX), static_cast<float>(c.y + c.dragY), 0}),
            CallOf("glRotatef", {static_cast<float>(c.phi + c.dragPhi), 0, 1, 0}),
            CallOf("glRotatef", {static_cast<float>(c.theta + c.dragTheta), 1, 0, 0})};
}

const Calls kClear = {"glClearColor(0, 0, 0, 0)",
                      "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)", "glLoadIdentity()"};
const Calls kProbeScene = {"glColor3ub(1, 2, 3)"};
const Calls kPresent = {"glFlush()", "SwapBuffers"};
// The default room colour 0xFF0000 is pure blue.
const Calls kRoom = Calls{"glColor3f(0, 0, 1)"} + Room(3.0f, 24.9f);
const Calls kWorldAxes = Calls{"glColor3ub(255, 255, 255)"} + Axes(1.0f);
const Calls kModelAxes = Calls{"glColor3ub(100, 100, 255)"} + Axes(1.0f);

struct FrameCase {
    const char* name;
    std::function<void(ScenikProbe&)> set;
    Calls expected;
};

void SetCamera(ScenikProbe& form, const Camera& c) {
    form.FCameraR = c.r;
    form.FCameraX = c.x;
    form.FDragX = c.dragX;
    form.FCameraY = c.y;
    form.FDragY = c.dragY;
    form.FCameraPhi = c.phi;
    form.FDragPhi = c.dragPhi;
    form.FCameraTheta = c.theta;
    form.FDragTheta = c.dragTheta;
}

const Camera kMoved = {.r = 7.5f,
                       .x = 1,
                       .dragX = 0.25f,
                       .y = -2,
                       .dragY = 0.5f,
                       .phi = 30,
                       .dragPhi = 15,
                       .theta = -20,
                       .dragTheta = 5};

const std::vector<FrameCase> kFrames = {
    {"default fields", [](ScenikProbe&) {},
     kClear + LookAt({}) + PanAndTurn({}) + kProbeScene + kPresent},
    {"room", [](ScenikProbe& f) { f.SetNieruchomyPokoj(true); },
     kClear + kRoom + LookAt({}) + PanAndTurn({}) + kProbeScene + kPresent},
    {"axes", [](ScenikProbe& f) { f.FShowAxes = true; },
     kClear + LookAt({}) + kWorldAxes + PanAndTurn({}) + kProbeScene + kModelAxes + kPresent},
    {"room and axes",
     [](ScenikProbe& f) {
         f.SetNieruchomyPokoj(true);
         f.FShowAxes = true;
     },
     kClear + kRoom + LookAt({}) + kWorldAxes + PanAndTurn({}) + kProbeScene + kModelAxes +
         kPresent},
    {"committed and in-progress camera values", [](ScenikProbe& f) { SetCamera(f, kMoved); },
     kClear + LookAt(kMoved) + PanAndTurn(kMoved) + kProbeScene + kPresent},
};

class Frame : public GuiTest {};

TEST_F(Frame, CallsInOrder) {
    for (const FrameCase& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        auto& form = MakeForm<ScenikProbe>();
        frame.set(form);
        GlRecorder recorder;
        form.RenderFrame();
        EXPECT_EQ(recorder.Calls(), frame.expected);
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
    // The worked example: the back wall at (±3, ±3, -24.9), the sides from -24.9 to 0.
    auto& form = MakeForm<ScenikProbe>();
    form.SetNieruchomyPokoj(true);
    GlRecorder recorder;
    form.RenderFrame();
    const Calls room = recorder.Between("glBegin(GL_QUADS)", "glEnd()");
    ASSERT_EQ(room.size(), 1u + 5 * 5 + 1);
    EXPECT_EQ(recorder.Count("glNormal3f"), 5);
    EXPECT_EQ(recorder.Count("glVertex3f"), 20);
    const std::string d = CallNumber(24.9f);
    EXPECT_EQ(room[1], "glNormal3f(0, 0, 1)");
    EXPECT_EQ(room[2], "glVertex3f(-3, -3, -" + d + ")");
    EXPECT_EQ(room[4], "glVertex3f(3, 3, -" + d + ")");
    EXPECT_EQ(room[9], "glVertex3f(-3, 3, 0)"); // the left wall reaches the eye's plane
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
    const Calls expectedStart = kClear + LookAt({}) + PanAndTurn({}) + scene;
    const Calls& calls = recorder.Calls();
    ASSERT_GE(calls.size(), expectedStart.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + expectedStart.size()), expectedStart);
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
              (Calls{"glEnd()", "glPopMatrix()", "glFlush()", "SwapBuffers"}));
    EXPECT_EQ(recorder.Between("glBegin(GL_QUADS)", "glEnd()"), Cube(1.0f));
    EXPECT_EQ(recorder.Count("glColor3ub(0, 0, 150)"), 1);

    // The half edge scales every corner and nothing else.
    recorder.Clear();
    form.DrawCube(0.25f);
    EXPECT_EQ(recorder.Calls(), Cube(0.25f));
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
