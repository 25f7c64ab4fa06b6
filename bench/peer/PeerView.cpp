/*
 * Draws the scene with fixed-function OpenGL and keeps the camera arithmetic behind it.
 * SetupViewport prepares projection and lights, and Draw builds each frame from the fields. Press,
 * LeftDrag and LeftRelease turn a mouse drag into angles plus a speed, which InertiaTurn and
 * InertiaAdvance then use up step by step. The OpenGL calls act on whichever context is current,
 * so the caller must choose it first.
 */
#include "PeerView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <limits>

namespace {

// One byte of the colour as 0 to 1. Draw takes red from shift 0, green from 8 and blue from 16, so
// 0xFF0000 is pure blue.
float Intensity(unsigned colour, int shift) {
    return static_cast<float>(((colour >> shift) & 0xFF) * (1.0 / 255.0));
}

// Corrects by one turn at most: 370 becomes 10 and -30 becomes 330, but 800 becomes 440.
float WrapOnce(float angle) {
    if (angle >= 360)
        angle -= 360;
    if (angle < 0)
        angle += 360;
    return angle;
}

int SignOf(double x) {
    if (x == 0 || std::isnan(x))
        return 0;
    return x > 0 ? 1 : -1;
}

// Texture coordinates first, then the position.
struct Corner {
    float s, t, x, y, z;
};
struct Face {
    float nx, ny, nz;
    Corner corners[4];
};
// Corners lie at -1 and 1, so DrawCube(1.0f) gives edges of length 2.
constexpr Face kCube[6] = {
    {0, 0, -1, {{1, 1, -1, -1, -1}, {1, 0, -1, 1, -1}, {0, 0, 1, 1, -1}, {0, 1, 1, -1, -1}}},
    {0, 0, 1, {{0, 1, -1, -1, 1}, {1, 1, 1, -1, 1}, {1, 0, 1, 1, 1}, {0, 0, -1, 1, 1}}},
    {1, 0, 0, {{0, 1, 1, -1, 1}, {0, 0, 1, 1, 1}, {1, 0, 1, 1, -1}, {1, 1, 1, -1, -1}}},
    {-1, 0, 0, {{1, 1, -1, -1, 1}, {1, 0, -1, 1, 1}, {0, 0, -1, 1, -1}, {0, 1, -1, -1, -1}}},
    {0, 1, 0, {{1, 1, -1, 1, 1}, {1, 0, 1, 1, 1}, {0, 0, 1, 1, -1}, {0, 1, -1, 1, -1}}},
    {0, -1, 0, {{1, 1, -1, -1, 1}, {1, 0, 1, -1, 1}, {0, 0, 1, -1, -1}, {0, 1, -1, -1, -1}}},
};

} // namespace

void PeerView::SetupViewport(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The horizontal field is fixed and the vertical one follows the shape of the window: 870 x
    // 500 gives an aspect of about 0.575 and a near plane from -0.0575 to 0.0575. A width of 0
    // would divide by zero, so the projection then stays the identity.
    if (width > 0) {
        const float aspect =
            static_cast<float>(static_cast<long double>(height) / static_cast<long double>(width));
        glFrustum(-0.1, 0.1, -0.1 * aspect, 0.1 * aspect, 0.3, 100);
    }
    // Draw loads and multiplies the current matrix without selecting one, so the modelview has to
    // be left selected here.
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    SetupLighting();
}

void PeerView::SetupLighting() {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    // Lets glColor set the material, without which the colours given in Draw would have no effect
    // under lighting.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat model[] = {ambient, ambient, ambient, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
    SetupLights();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only the fog's parameters; the caller switches it on. At a distance of 10 a pixel is 90 %
    // its own colour and 10 % white.
    const GLfloat fog[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 100.0f);
    glFogf(GL_FOG_MODE, GL_LINEAR);
}

// Light 1 gets no position and keeps OpenGL's default, a directional light along the z axis. The
// others have w = 1 and so stand at a point. OpenGL transforms a position by the modelview matrix
// current at the call, so the result depends on what that matrix holds.
void PeerView::SetupLights() {
    const GLfloat grey[] = {0.5f, 0.5f, 0.5f, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, grey);
    glEnable(GL_LIGHT1);
    const GLfloat position2[] = {-2, 0, 1, 1};
    const GLfloat yellow[] = {1, 1, 0, 1};
    glLightfv(GL_LIGHT2, GL_POSITION, position2);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, yellow);
    glEnable(GL_LIGHT2);
    const GLfloat position3[] = {2, 0, 1, 1};
    const GLfloat green[] = {0, 1, 0, 1};
    glLightfv(GL_LIGHT3, GL_POSITION, position3);
    glLightfv(GL_LIGHT3, GL_DIFFUSE, green);
    glEnable(GL_LIGHT3);
    const GLfloat position4[] = {0, -10, 10, 1};
    const GLfloat dim[] = {0.3f, 0.3f, 0.3f, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT4, GL_POSITION, position4);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, dim);
    glLightfv(GL_LIGHT4, GL_SPECULAR, white);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 60);
    glEnable(GL_LIGHT4);
}

void PeerView::Draw() {
    glClearColor(Intensity(background, 0), Intensity(background, 8), Intensity(background, 16), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Drawn before the camera is applied, so the room stays fixed to the viewer while the cube
    // turns.
    if (room) {
        glColor3f(Intensity(roomColor, 0), Intensity(roomColor, 8), Intensity(roomColor, 16));
        DrawRoom(3.0f, 24.9f);
    }
    gluLookAt(0, 0, cameraR, 0, 0, 0, 0, 1, 0);
    // These axes come before the turns and stand still; the second set below follows the cube.
    if (axes) {
        glColor3ub(255, 255, 255);
        DrawAxes(1.0f);
    }
    // The call issued last acts on the vertices first: the cube is moved to its position, turned
    // by its own rotation, then by the camera angles, and shifted last.
    glTranslatef(cameraX + dragX, cameraY + dragY, 0);
    glRotatef(cameraPhi + dragPhi, 0, 1, 0);
    glRotatef(cameraTheta + dragTheta, 1, 0, 0);
    glRotatef(rotY, 0, 1, 0);
    glRotatef(rotX, 1, 0, 0);
    glTranslatef(posX, posY, posZ);
    glPushMatrix();
    glColor3ub(0, 0, 150);
    DrawCube(1.0f);
    glPopMatrix();
    if (axes) {
        glColor3ub(100, 100, 255);
        DrawAxes(1.0f);
    }
    glFlush();
}

// Five inward-facing walls from z = -d to 0; the side towards the viewer is open.
void PeerView::DrawRoom(float h, float d) {
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glVertex3f(-h, -h, -d);
    glVertex3f(-h, h, -d);
    glVertex3f(h, h, -d);
    glVertex3f(h, -h, -d);
    glNormal3f(1, 0, 0);
    glVertex3f(-h, -h, -d);
    glVertex3f(-h, h, -d);
    glVertex3f(-h, h, 0);
    glVertex3f(-h, -h, 0);
    glNormal3f(-1, 0, 0);
    glVertex3f(h, -h, -d);
    glVertex3f(h, h, -d);
    glVertex3f(h, h, 0);
    glVertex3f(h, -h, 0);
    glNormal3f(0, -1, 0);
    glVertex3f(-h, h, -d);
    glVertex3f(h, h, -d);
    glVertex3f(h, h, 0);
    glVertex3f(-h, h, 0);
    glNormal3f(0, 1, 0);
    glVertex3f(-h, -h, -d);
    glVertex3f(h, -h, -d);
    glVertex3f(h, -h, 0);
    glVertex3f(-h, -h, 0);
    glEnd();
}

// Gives no normal, so the lines are lit with the last one set. After DrawCube that is the bottom
// face's, and reordering kCube would change their shade.
void PeerView::DrawAxes(float length) {
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(length, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, length, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, length);
    glEnd();
}

void PeerView::DrawCube(float size) {
    glBegin(GL_QUADS);
    for (const Face& face : kCube) {
        glNormal3f(face.nx, face.ny, face.nz);
        for (const Corner& c : face.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x * size, c.y * size, c.z * size);
        }
    }
    glEnd();
}

void PeerView::Press(int x, int y) {
    downX = lastX = x;
    downY = lastY = y;
    speedPhi = speedTheta = 0;
}

// The angle is measured from the press, one degree for five pixels, while the speed is the last
// move alone. Pressed at x = 100 and moved to 110, then 125, dragPhi is 5 and speedPhi 15.
void PeerView::LeftDrag(int x, int y) {
    dragPhi = static_cast<float>((x - downX) / 5.0);
    dragTheta = static_cast<float>((y - downY) / 5.0);
    speedPhi = static_cast<float>(x - lastX);
    speedTheta = static_cast<float>(y - lastY);
    lastX = x;
    lastY = y;
}

// Moves the drag into the camera angles, so the sum Draw uses shows the same view and the picture
// does not jump.
bool PeerView::LeftRelease() {
    cameraPhi = WrapOnce(cameraPhi + dragPhi);
    cameraTheta = WrapOnce(cameraTheta + dragTheta);
    dragPhi = dragTheta = 0;
    return speedPhi != 0 || speedTheta != 0;
}

void PeerView::Zoom(int delta) {
    const int direction = delta > 0 ? 1 : -1;
    const auto distance = static_cast<float>((direction / 10.0 + 1) * cameraR);
    // A distance that would overflow or shrink to almost zero is dropped and the old one kept; at
    // zero gluLookAt would have no direction to look in.
    if (std::isfinite(distance) && std::fabs(distance) >= std::numeric_limits<float>::min())
        cameraR = distance;
}

// A speed of 15 over 10 ms turns the view by 1.5 degrees.
void PeerView::InertiaTurn(double intervalMs) {
    cameraPhi = static_cast<float>(cameraPhi + intervalMs * speedPhi * 0.01);
    cameraTheta = static_cast<float>(cameraTheta + intervalMs * speedTheta * 0.01);
}

bool PeerView::InertiaAdvance(double intervalMs) {
    // Without friction the speed is left alone and the turn goes on until something else stops it.
    if (!(friction > 0))
        return true;
    auto dPhi = static_cast<float>(SignOf(speedPhi) * double(friction) * intervalMs * 0.01);
    auto dTheta = static_cast<float>(SignOf(speedTheta) * double(friction) * intervalMs * 0.01);
    // The loss is capped at the speed that is left, so friction cannot reverse the turn. At 0.3
    // and 10 ms each step takes off 0.03.
    if (std::fabs(speedPhi) < std::fabs(dPhi))
        dPhi = speedPhi;
    if (std::fabs(speedTheta) < std::fabs(dTheta))
        dTheta = speedTheta;
    speedPhi -= dPhi;
    speedTheta -= dTheta;
    // Both axes must be almost still before the turn ends.
    if (std::fabs(double(speedPhi)) < 0.01 && std::fabs(double(speedTheta)) < 0.01) {
        speedPhi = speedTheta = 0;
        return false;
    }
    return true;
}

void PeerView::AnimationStep() {
    rotY = static_cast<float>(rotY + 1.0);
    rotX = static_cast<float>(rotX + 0.1);
}

// The look (colours, room, axes, ambient, friction) is left as it was; Stage::Prepare sets room
// and axes itself afterwards.
void PeerView::ResetCamera() {
    cameraR = 10;
    cameraPhi = cameraTheta = dragPhi = dragTheta = 0;
    cameraX = cameraY = dragX = dragY = 0;
    rotY = rotX = posX = posY = posZ = 0;
    speedPhi = speedTheta = 0;
}
