// Construction and the cube scene of the demo form.
#include "Unit1.h"

#include <GL/gl.h>

TForm1* Form1 = nullptr;

// The base constructor has to finish first, because the lookup searches the components this form
// owns. A form resource without a TTimer called "Timer1" makes it throw, and construction ends
// there.
TForm1::TForm1(TComponent* Owner)
    : TScenik(Owner), Timer1(&ComponentByName<TTimer>(*this, "Timer1")) {
    SetKolorTla(0);
    // Cleared before the ambient write below, which draws a frame and would otherwise put its text
    // in the caption.
    FShowInfo = false;
    SetNatezenieSwiatlaOtoczenia(0.5f);
    SetMgla(false);
}

TForm1::~TForm1() = default;

void TForm1::DrawScene() {
    // OpenGL applies the last call to a vertex first: shift, then turn about x, then about y. With
    // FRotY 90 and FPosX 1 the cube's centre goes to (1, 0, 0) and ends at (0, 0, -1).
    glRotatef(FRotY, 0, 1, 0);
    glRotatef(FRotX, 1, 0, 0);
    glTranslatef(FPosX, FPosY, FPosZ);
    glPushMatrix();
    glColor3ub(0, 0, 150);
    DrawCube(1.0f);
    glPopMatrix();
}

namespace {

struct CubeVertex {
    float s, t, x, y, z;
};

struct CubeFace {
    float nx, ny, nz;
    CubeVertex vertices[4];
};

// A unit cube's faces: normal, then (s, t) and the corner's signs for each vertex.
constexpr CubeFace kCubeFaces[6] = {
    {0, 0, -1, {{1, 1, -1, -1, -1}, {1, 0, -1, 1, -1}, {0, 0, 1, 1, -1}, {0, 1, 1, -1, -1}}},
    {0, 0, 1, {{0, 1, -1, -1, 1}, {1, 1, 1, -1, 1}, {1, 0, 1, 1, 1}, {0, 0, -1, 1, 1}}},
    {1, 0, 0, {{0, 1, 1, -1, 1}, {0, 0, 1, 1, 1}, {1, 0, 1, 1, -1}, {1, 1, 1, -1, -1}}},
    {-1, 0, 0, {{1, 1, -1, -1, 1}, {1, 0, -1, 1, 1}, {0, 0, -1, 1, -1}, {0, 1, -1, -1, -1}}},
    {0, 1, 0, {{1, 1, -1, 1, 1}, {1, 0, 1, 1, 1}, {0, 0, 1, 1, -1}, {0, 1, -1, 1, -1}}},
    {0, -1, 0, {{1, 1, -1, -1, 1}, {1, 0, 1, -1, 1}, {0, 0, 1, -1, -1}, {0, 1, -1, -1, -1}}},
};

} // namespace

// The table holds corner signs, so size is half an edge: 1.0f gives a cube from -1 to 1.
void TForm1::DrawCube(float size) {
    glBegin(GL_QUADS);
    for (const CubeFace& face : kCubeFaces) {
        glNormal3f(face.nx, face.ny, face.nz);
        for (const CubeVertex& v : face.vertices) {
            glTexCoord2f(v.s, v.t);
            glVertex3f(v.x * size, v.y * size, v.z * size);
        }
    }
    glEnd();
}
