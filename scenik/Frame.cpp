// One whole frame: background, the room fixed to the view, camera, axes, scene, swap.
#include "Scenik.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr float kRoomHalfSize = 3.0f;
constexpr float kRoomDepth = 24.9f;
constexpr float kAxisLength = 1.0f;

// Maps 0 to 0.0 and 255 to 1.0, the range GL expects of float colours; 51 gives 0.2.
float Intensity(unsigned char byte) {
    return static_cast<float>(byte * (1.0 / 255.0));
}

} // namespace

void TScenik::RenderFrame() {
    // Sizes and property changes can ask for a frame before the constructor has finished;
    // FSceneReady holds them off until then.
    if (!FSceneReady || FMinimized || ClientWidth() <= 0 || ClientHeight() <= 0)
        return;
    SelectContext();
    glClearColor(Intensity(RedOf(FKolorTla)), Intensity(GreenOf(FKolorTla)),
                 Intensity(BlueOf(FKolorTla)), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The camera calls below multiply onto the matrix, so without this reset each frame would add
    // to the last one's. The room is drawn before them and so ignores zoom, pan and rotation.
    glLoadIdentity();
    if (FNieruchomyPokoj) {
        glColor3f(Intensity(RedOf(FRoomColor)), Intensity(GreenOf(FRoomColor)),
                  Intensity(BlueOf(FRoomColor)));
        DrawRoom(kRoomHalfSize, kRoomDepth);
    }
    gluLookAt(0, 0, FCameraR, 0, 0, 0, 0, 1, 0);
    // Drawn before pan and rotation, these axes stay put while the second set below moves with the
    // scene.
    if (FShowAxes) {
        glColor3ub(255, 255, 255);
        DrawAxes(kAxisLength);
    }
    // GL applies the last transform first: vertices turn by Theta, then Phi, then shift, so
    // panning follows the screen whatever the rotation. An unfinished drag is only added here: Phi
    // 30 with a 50-pixel drag (10 degrees) shows 40.
    glTranslatef(FCameraX + FDragX, FCameraY + FDragY, 0);
    glRotatef(FCameraPhi + FDragPhi, 0, 1, 0);
    glRotatef(FCameraTheta + FDragTheta, 1, 0, 0);
    DrawScene();
    if (FShowAxes) {
        glColor3ub(100, 100, 255);
        // These use the matrix as DrawScene leaves it, so a scene that changes it without
        // restoring it displaces them.
        DrawAxes(kAxisLength);
    }
    glFlush();
    SwapBuffers(FDC);
}

// An open box in eye coordinates, each wall's normal pointing inwards.
void TScenik::DrawRoom(float h, float d) {
    // The side at z = 0, where the eye is, stays open. Seen from inside, the walls are not all
    // wound the same way, so enabling face culling would drop some of them.
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1); // back
    glVertex3f(-h, -h, -d);
    glVertex3f(-h, h, -d);
    glVertex3f(h, h, -d);
    glVertex3f(h, -h, -d);
    glNormal3f(1, 0, 0); // left
    glVertex3f(-h, -h, -d);
    glVertex3f(-h, h, -d);
    glVertex3f(-h, h, 0);
    glVertex3f(-h, -h, 0);
    glNormal3f(-1, 0, 0); // right
    glVertex3f(h, -h, -d);
    glVertex3f(h, h, -d);
    glVertex3f(h, h, 0);
    glVertex3f(h, -h, 0);
    glNormal3f(0, -1, 0); // ceiling
    glVertex3f(-h, h, -d);
    glVertex3f(h, h, -d);
    glVertex3f(h, h, 0);
    glVertex3f(-h, h, 0);
    glNormal3f(0, 1, 0); // floor
    glVertex3f(-h, -h, -d);
    glVertex3f(h, -h, -d);
    glVertex3f(h, -h, 0);
    glVertex3f(-h, -h, 0);
    glEnd();
}

// Sets neither colour nor normal: the lines take whatever is current.
void TScenik::DrawAxes(float length) {
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(length, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, length, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, length);
    glEnd();
}
