// The scene both views show, and the two cameras.
#include "Scena.h"

#include <GL/gl.h>

TWidokZPrzodu* WidokZPrzodu = nullptr;
TWidokZGory* WidokZGory = nullptr;

namespace {

// The height is both the cylinder's length and the y of its top, so each column ends on the floor
// at y 0.
struct Column {
    double x, z, height;
    unsigned char r, g, b;
};
constexpr Column kColumns[] = {
    {-1.2, 0.0, 1.6, 200, 40, 30},
    {0.0, -0.6, 2.2, 40, 160, 60},
    {1.2, 0.4, 1.0, 40, 80, 200},
};
constexpr double kColumnRadius = 0.35;
// Leaves a margin round the columns: the outermost reach 1.2 + 0.35 = 1.55 from the centre along
// x.
constexpr float kFloorHalfSize = 2.0f;

} // namespace

TScena::TScena(TComponent* Owner) : TScenik(Owner), FQuadric(gluNewQuadric(), gluDeleteQuadric) {
    // Set ahead of the property writes, since the ambient write already draws a frame.
    FShowAxes = true;
    SetKolorTla(0x201008);
    SetNatezenieSwiatlaOtoczenia(0.3f);
}

void TScena::DrawScene() {
    // Placed at every frame, under the camera: the light stays put in the scene as it turns.
    const GLfloat position[] = {2, 4, 3, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glColor3ub(90, 90, 90);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    glVertex3f(-kFloorHalfSize, 0, -kFloorHalfSize);
    glVertex3f(-kFloorHalfSize, 0, kFloorHalfSize);
    glVertex3f(kFloorHalfSize, 0, kFloorHalfSize);
    glVertex3f(kFloorHalfSize, 0, -kFloorHalfSize);
    glEnd();
    for (const Column& column : kColumns) {
        glPushMatrix();
        glTranslated(column.x, column.height, column.z);
        glRotated(90, 1, 0, 0); // a quadric's axis is z: turned to point down to the floor
        glColor3ub(column.r, column.g, column.b);
        gluCylinder(FQuadric.get(), kColumnRadius, kColumnRadius, column.height, 32, 1);
        glRotated(180, 1, 0, 0); // the top faces up
        gluDisk(FQuadric.get(), 0, kColumnRadius, 32, 1);
        glPopMatrix();
    }
}

// One white light above and in front of the scene, moving with it: DrawScene places it.
void TScena::SetupLights() {
    const GLfloat white[] = {0.8f, 0.8f, 0.8f, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glEnable(GL_LIGHT1);
}

TWidokZPrzodu::TWidokZPrzodu(TComponent* Owner) : TScena(Owner) {
    FCameraTheta = 15; // a little from above
    FCameraY = -0.8f;
    // TScena's constructor drew its frame before these camera values were set, so the view is
    // drawn again with them.
    RenderFrame();
    SetCaption("Dwa widoki: z przodu");
}

const TFormResource& TWidokZPrzodu::FormResource() {
    static const TFormResource resource = {
        .Name = "WidokZPrzodu", .Left = 40, .Top = 60, .Width = 480, .Height = 420};
    return resource;
}

TWidokZGory::TWidokZGory(TComponent* Owner) : TScena(Owner) {
    FCameraTheta = 90; // straight down
    FCameraR = 9;
    // Needed for the same reason as in TWidokZPrzodu: the earlier frame used the camera as it was
    // before.
    RenderFrame();
    SetCaption("Dwa widoki: z g\xF3ry");
}

const TFormResource& TWidokZGory::FormResource() {
    // Sits beside the front view, which spans x 40 to 520, with a gap of 20. The caption stays
    // empty until the constructor sets it.
    static const TFormResource resource = {
        .Name = "WidokZGory", .Left = 540, .Top = 60, .Width = 480, .Height = 420};
    return resource;
}
