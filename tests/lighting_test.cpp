// The lighting set-up: its calls in order with the base's empty hook and with the demo's
// four lights, and what GL holds afterwards (lights in eye coordinates, light model,
// colour material, blending, fog), also after resizes and changes by other code.
#include "tests/support/GlRecorder.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Compares as many components as `expected` has, at most the four that `actual` holds. A cut-off
// of {60} therefore checks one value and ignores the other three. The tolerance leaves room for
// float rounding when GL transforms a position.
void ExpectValues(const std::array<float, 4>& actual, const std::vector<float>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "component " << i;
}

struct LightParameter {
    GLenum light;
    GLenum pname;
    const char* what;
    std::vector<float> expected; // as many components as the parameter has
};

// The demo's lights right after start, positions in eye coordinates: the set-ups run
// after unmoved frames, 10 units behind the orbit centre.
const std::vector<LightParameter> kStartLights = {
    {GL_LIGHT1, GL_POSITION, "light 1 along the view axis", {0, 0, 1, 0}},
    {GL_LIGHT1, GL_DIFFUSE, "light 1 grey", {0.5f, 0.5f, 0.5f, 1}},
    {GL_LIGHT1, GL_SPECULAR, "light 1 no specular", {0, 0, 0, 1}},
    {GL_LIGHT1, GL_AMBIENT, "light 1 no ambient", {0, 0, 0, 1}},
    {GL_LIGHT2, GL_POSITION, "light 2 left of the cube", {-2, 0, -9, 1}},
    {GL_LIGHT2, GL_DIFFUSE, "light 2 yellow", {1, 1, 0, 1}},
    {GL_LIGHT3, GL_POSITION, "light 3 right of the cube", {2, 0, -9, 1}},
    {GL_LIGHT3, GL_DIFFUSE, "light 3 green", {0, 1, 0, 1}},
    {GL_LIGHT4, GL_POSITION, "light 4 below", {0, -10, 0, 1}},
    {GL_LIGHT4, GL_DIFFUSE, "light 4 dark grey", {0.3f, 0.3f, 0.3f, 1}},
    {GL_LIGHT4, GL_SPECULAR, "light 4 white specular", {1, 1, 1, 1}},
    {GL_LIGHT4, GL_SPOT_DIRECTION, "light 4 into the screen", {0, 0, -1}},
    {GL_LIGHT4, GL_SPOT_CUTOFF, "light 4 cut-off", {60}},
    {GL_LIGHT4, GL_SPOT_EXPONENT, "light 4 exponent", {0}},
    {GL_LIGHT4, GL_CONSTANT_ATTENUATION, "light 4 no attenuation", {1}},
};

// Reads the lights back from GL instead of from recorded calls, so it also covers values that no
// call sets. A view distance of 10 turns light 2's z of 1 into 1 - 10 = -9 and light 4's z of 10
// into 0.
void ExpectStartLights() {
    for (const LightParameter& p : kStartLights) {
        SCOPED_TRACE(p.what);
        ExpectValues(GetLight4(p.light, p.pname), p.expected);
    }
    // Light 0 differs from the others in having white diffuse and specular by default, so it would
    // brighten the scene if it were on.
    EXPECT_FALSE(IsEnabled(GL_LIGHT0));
    // GL numbers its lights consecutively, so the difference from GL_LIGHT0 is the light's index
    // in the failure message.
    for (GLenum light : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        EXPECT_TRUE(IsEnabled(light)) << "GL_LIGHT" << light - GL_LIGHT0;
    for (GLenum light : {GL_LIGHT5, GL_LIGHT6, GL_LIGHT7})
        EXPECT_FALSE(IsEnabled(light)) << "GL_LIGHT" << light - GL_LIGHT0;
}

// Checks the parameters and leaves out the GL_FOG switch, so the same helper serves with fog on
// and off. The density is GL's initial 1, which linear fog does not use.
void ExpectFogParameters() {
    ExpectValues(GetFog4(GL_FOG_COLOR), {1, 1, 1, 1});
    EXPECT_EQ(GetFloat1(GL_FOG_START), 0.0f);
    EXPECT_EQ(GetFloat1(GL_FOG_END), 100.0f);
    EXPECT_EQ(GetInteger1(GL_FOG_MODE), GL_LINEAR);
    EXPECT_EQ(GetFloat1(GL_FOG_DENSITY), 1.0f) << "the density is left as it was";
}

// Reads both factors besides the switch, so blending that came back with another blend function
// fails too.
void ExpectBlending() {
    EXPECT_TRUE(IsEnabled(GL_BLEND));
    EXPECT_EQ(GetInteger1(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(GetInteger1(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
}

// Light model, colour material, blending and fog parameters as the set-up leaves them.
void ExpectLightingState(float ambientLevel) {
    EXPECT_TRUE(IsEnabled(GL_LIGHTING));
    EXPECT_TRUE(IsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(GetInteger1(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(GetInteger1(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    ExpectValues(GetFloat4(GL_LIGHT_MODEL_AMBIENT), {ambientLevel, ambientLevel, ambientLevel, 1});
    ExpectBlending();
    ExpectFogParameters();
}

// Other values in everything the base's and the demo's set-ups set, so that what they set
// shows; fog switched on, which the set-up leaves alone.
void UnsetLighting() {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    const GLfloat dim[] = {0.05f, 0.1f, 0.15f, 0.2f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dim);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glFogfv(GL_FOG_COLOR, dim);
    glFogf(GL_FOG_START, 5);
    glFogf(GL_FOG_END, 50);
    glFogi(GL_FOG_MODE, GL_EXP);
    glEnable(GL_FOG);
    for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light) {
        glDisable(light);
        glLightfv(light, GL_DIFFUSE, dim);
    }
    const GLfloat position[] = {7, 8, 9, 1};
    for (GLenum light : {GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        glLightfv(light, GL_POSITION, position);
    glLightfv(GL_LIGHT4, GL_SPECULAR, dim);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 180);
}

// Resizes the form's real window and waits until the size message has been handled: its
// viewport, set up in the same handler just before the lighting, has the new size.
void ResizeWindow(TForm& form, int width, int height) {
    xtools::Resize(xtools::DefaultConnection(), HostTesting::NativeWindowId(form.Handle()), width,
                   height);
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        return form.ClientWidth() == width && form.ClientHeight() == height &&
               viewport == std::array<GLint, 4>{0, 0, width, height};
    }));
}

class Lighting : public GuiTest {};

TEST_F(Lighting, BaseSetupSetsTheStateWithTheEmptyHook) {
    auto& form = MakeForm<ScenikProbe>();
    UnsetLighting();
    GlRecorder recorder;
    form.SetupLighting();
    ExpectLightingState(0.3f);
    EXPECT_TRUE(IsEnabled(GL_FOG)) << "fog is switched only by Mgla";
    // The empty hook switches on no light and sets none.
    for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light)
        EXPECT_FALSE(IsEnabled(light)) << "GL_LIGHT" << light - GL_LIGHT0;
    EXPECT_EQ(recorder.Count("glLightf"), 0) << "glLightf and glLightfv";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Lighting, DemoSetupSetsItsFourLights) {
    auto& form = MakeForm<DemoProbe>();
    UnsetLighting();
    glTranslatef(1, 2, 3); // a modelview matrix the set-up must neither use nor leave changed
    const std::array<float, 16> modelview = GetMatrix(GL_MODELVIEW_MATRIX);
    GlRecorder recorder;
    form.SetupLighting();
    ExpectLightingState(0.5f);
    // Back as at start, the positions through the unmoved camera.
    ExpectStartLights();
    EXPECT_TRUE(IsEnabled(GL_FOG));
    // The lights' own matrix, pushed and popped around the hook.
    EXPECT_EQ(recorder.Count("glPushMatrix"), 1);
    EXPECT_EQ(recorder.Count("glLoadIdentity"), 1);
    EXPECT_EQ(recorder.Count("glPopMatrix"), 1);
    EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), modelview);
    EXPECT_EQ(recorder.Count("glMatrixMode"), 0);
    for (const char* other : {"GL_LIGHT0,", "GL_LIGHT5,", "GL_LIGHT6,", "GL_LIGHT7,"}) {
        EXPECT_EQ(recorder.Count(std::string("glLightfv(") + other), 0) << other;
        EXPECT_EQ(recorder.Count(std::string("glLightf(") + other), 0) << other;
    }
    EXPECT_EQ(recorder.Count("glLightfv(GL_LIGHT1, GL_POSITION"), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Lighting, StateAfterStart) {
    auto& form = MakeForm<DemoProbe>();
    {
        SCOPED_TRACE("constructed");
        // Checked before the form is shown, so the lights cannot depend on a first sizing.
        ExpectStartLights();
    }
    ShowAndWait(form); // the first sizing sets the lights up again, after unmoved frames
    {
        SCOPED_TRACE("shown");
        ExpectStartLights();
    }
    EXPECT_TRUE(IsEnabled(GL_LIGHTING));
    EXPECT_TRUE(IsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(GetInteger1(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(GetInteger1(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    ExpectValues(GetFloat4(GL_LIGHT_MODEL_AMBIENT), {0.5f, 0.5f, 0.5f, 1});
    // Neither this nor the shade model is in the set-up's call lists; both are expected at GL's
    // initial values.
    EXPECT_EQ(GetInteger1(GL_LIGHT_MODEL_TWO_SIDE), GL_FALSE);
    EXPECT_EQ(GetInteger1(GL_SHADE_MODEL), GL_SMOOTH);
    ExpectBlending();
    ExpectFogParameters();
    // The GL switch and the form's own flag must agree, although the fog parameters are already in
    // place.
    EXPECT_FALSE(IsEnabled(GL_FOG)) << "the demo starts without fog";
    EXPECT_FALSE(form.Mgla());
}

TEST_F(Lighting, DefaultLevelOfTheBase) {
    MakeForm<ScenikProbe>();
    ExpectValues(GetFloat4(GL_LIGHT_MODEL_AMBIENT), {0.3f, 0.3f, 0.3f, 1});
}

TEST_F(Lighting, FogSwitchSurvivesAResizeWithTheSameParameters) {
    // The pass with fog off shows that a set-up does not switch it on by itself. A new form for
    // each pass keeps the first setting out of the second.
    for (const bool fog : {true, false}) {
        SCOPED_TRACE(fog ? "fog on" : "fog off");
        auto& form = MakeForm<DemoProbe>();
        ShowAndWait(form);
        form.SetMgla(fog);
        ResizeWindow(form, 640, 400);
        EXPECT_EQ(IsEnabled(GL_FOG), fog);
        EXPECT_EQ(form.Mgla(), fog);
        ExpectFogParameters();
        DestroyForm(form);
    }
}

TEST_F(Lighting, BlendingAndLightsSwitchedOffComeBackOnTheNextSetup) {
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    // These direct GL calls bypass the form, so only a new set-up can undo them. The resize
    // triggers one.
    glDisable(GL_BLEND);
    for (GLenum light : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        glDisable(light);
    glEnable(GL_LIGHT0);
    ResizeWindow(form, 700, 450);
    ExpectBlending();
    for (GLenum light : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        EXPECT_TRUE(IsEnabled(light)) << "GL_LIGHT" << light - GL_LIGHT0;
    EXPECT_TRUE(IsEnabled(GL_LIGHT0)) << "light 0 is not the hook's: it stays as it was";

    // A change of the ambient level runs the set-up too.
    glDisable(GL_BLEND);
    glDisable(GL_LIGHT1);
    // 0.4 differs from the demo's 0.5, so the level really changes. The whole set-up has to run,
    // not just the ambient call, or blending and light 1 would stay off.
    form.SetNatezenieSwiatlaOtoczenia(0.4f);
    ExpectBlending();
    EXPECT_TRUE(IsEnabled(GL_LIGHT1));
}

// Positions are taken through the unmoved camera whatever the last frame turned, and kept
// in eye coordinates: each set-up puts them where the one at start did.
struct TurnCase {
    const char* what;
    void (*turn)(DemoProbe&);
};

// Both turns must lead to the same eye coordinates, because the view and the cube are each turned
// about Y before the shift of 10 units.
const std::vector<TurnCase> kTurns = {
    {"the view turned 90 degrees about Y", [](DemoProbe& f) { f.FCameraPhi = 90; }},
    {"the cube turned 90 degrees about Y", [](DemoProbe& f) { f.FRotY = 90; }},
};

TEST_F(Lighting, LightsArePlacedAsAtStartWhateverTheLastFrameTurned) {
    for (const TurnCase& turn : kTurns) {
        SCOPED_TRACE(turn.what);
        auto& form = MakeForm<DemoProbe>();
        turn.turn(form);
        form.RenderFrame();
        ExpectValues(GetLight4(GL_LIGHT2, GL_POSITION), {-2, 0, -9, 1});
        form.SetupLighting();
        // (-2, 0, 1), (2, 0, 1) and (0, -10, 10) seen from the eye 10 units out on z; under
        // the turn they would be (1, 0, -8), (1, 0, -12) and (10, -10, -10).
        ExpectValues(GetLight4(GL_LIGHT2, GL_POSITION), {-2, 0, -9, 1});
        ExpectValues(GetLight4(GL_LIGHT3, GL_POSITION), {2, 0, -9, 1});
        ExpectValues(GetLight4(GL_LIGHT4, GL_POSITION), {0, -10, 0, 1});
        // Light 1's direction and light 4's spot direction are never set: fixed to the eye.
        ExpectValues(GetLight4(GL_LIGHT1, GL_POSITION), {0, 0, 1, 0});
        ExpectValues(GetLight4(GL_LIGHT4, GL_SPOT_DIRECTION), {0, 0, -1});
        DestroyForm(form);
    }
}

} // namespace
