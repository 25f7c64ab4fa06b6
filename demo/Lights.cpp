// The demo's four lights: grey along the view axis, yellow and green beside the cube,
// and a spot from below. Positions are taken in the modelview matrix of the moment.
#include "Unit1.h"

#include <GL/gl.h>

void TForm1::SetupLights() {
    SetupLight1();
    SetupLights2And3();
    SetupLight4();
}

void TForm1::SetupLight1() {
    const GLfloat diffuse[] = {0.5f, 0.5f, 0.5f, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHT1);
}

void TForm1::SetupLights2And3() {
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
}

void TForm1::SetupLight4() {
    const GLfloat position[] = {0, -10, 10, 1};
    const GLfloat diffuse[] = {0.3f, 0.3f, 0.3f, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT4, GL_POSITION, position);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT4, GL_SPECULAR, specular);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 60);
    glEnable(GL_LIGHT4);
}
