// The scene, the lights and the about box of Kolumna.
#include "Kolumna.h"

#include <GL/gl.h>

TKolumna* Kolumna = nullptr;

namespace {

constexpr double kSphereRadius = 0.7;
constexpr double kSphereHeight = 0.6; // its centre above the origin
constexpr double kColumnRadius = 0.3;
constexpr double kColumnLength = 2.0;
constexpr double kPlinthRadius = 0.8;
constexpr double kPlinthHeight = 0.3;

} // namespace

// The options without a property are set after the TScenik constructor has run, before
// the properties: the ambient write below re-runs the lighting and draws the first frame.
TKolumna::TKolumna(TComponent* Owner)
    : TScenik(Owner), FQuadric(gluNewQuadric(), gluDeleteQuadric) {
    FShowAxes = true;
    FRoomColor = 0x5A7890; // 0x00BBGGRR: a warm grey-brown
    FShowInfo = true;      // camera and speed texts in the caption while it moves
    FFriction = 0.1f;      // a flick turns three times as long as the default
    SetKolorTla(0x301808);
    SetNieruchomyPokoj(true);
    SetNatezenieSwiatlaOtoczenia(0.25f);
    SetMgla(false);
    // Set last: with FShowInfo on, the ambient write above put its text in the caption.
    SetCaption("Przyk\xB3"
               "ad Scenik: kula na kolumnie");
}

void TKolumna::DrawScene() {
    GLUquadric* quadric = FQuadric.get();
    glPushMatrix();
    glTranslated(0, kSphereHeight, 0);
    const GLfloat shine[] = {0.8f, 0.8f, 0.8f, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, shine);
    glMaterialf(GL_FRONT, GL_SHININESS, 40);
    glColor3ub(200, 40, 30);
    gluSphere(quadric, kSphereRadius, 48, 32);
    const GLfloat matte[] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, matte);

    // The column stands under the sphere; a quadric's axis is z, turned here to point down.
    glTranslated(0, -kSphereRadius, 0);
    glRotated(90, 1, 0, 0);
    glColor3ub(215, 195, 150);
    gluCylinder(quadric, kColumnRadius, kColumnRadius, kColumnLength, 32, 1);
    glTranslated(0, 0, kColumnLength);
    glColor3ub(170, 160, 140);
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluDisk(quadric, 0, kPlinthRadius, 32, 1); // the plinth's top faces up, against z
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluCylinder(quadric, kPlinthRadius, kPlinthRadius, kPlinthHeight, 32, 1);
    glPopMatrix();
}

// Two lights fixed to the eye: a warm key light from the upper left and a cool fill from
// the right. Positions are taken in eye coordinates, whatever the camera does.
void TKolumna::SetupLights() {
    glPushMatrix();
    glLoadIdentity();
    const GLfloat keyDirection[] = {-1, 1, 1, 0};
    const GLfloat warm[] = {0.9f, 0.85f, 0.7f, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, keyDirection);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, warm);
    glLightfv(GL_LIGHT1, GL_SPECULAR, warm);
    glEnable(GL_LIGHT1);
    const GLfloat fillDirection[] = {1, -0.3f, 0.5f, 0};
    const GLfloat cool[] = {0.15f, 0.2f, 0.45f, 1};
    glLightfv(GL_LIGHT2, GL_POSITION, fillDirection);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, cool);
    glEnable(GL_LIGHT2);
    glPopMatrix();
}

void TKolumna::ShowAbout() {
    static const char kAbout[] = "\n\nPrzyk\xB3"
                                 "ad: kula na kolumnie z bry\xB3 GLU,\n"
                                 "dwa w\xB3"
                                 "asne \x9Cwiat\xB3"
                                 "a, osie i pok\xF3j.\n"
                                 "Obr\xF3\xE6 j\xB9 mysz\xB9 i pu\x9C\xE6: kr\xEA"
                                 "ci si\xEA d\xB3u\xBF"
                                 "ej ni\xBF w pokazie.";
    MessageBoxA(Handle(), (AboutText() + kAbout).c_str(), "Kolumna", MB_ICONINFORMATION);
}
