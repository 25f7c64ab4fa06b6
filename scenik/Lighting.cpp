// The standard lighting state: colour material, the ambient model, the derived form's
// lights, blending and the fog parameters. Fog itself is switched only by Mgla.
#include "Scenik.h"

#include <GL/gl.h>
#include <GL/glu.h>

void TScenik::SetupLighting() {
    SelectContext();
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const float level = FNatezenieSwiatlaOtoczenia;
    const GLfloat ambient[] = {level, level, level, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // The lights are placed as the camera at start sees the scene, whatever the last frame
    // left in the modelview matrix: a resize after a drag finds them where they were.
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(0, 0, kStartDistance, 0, 0, 0, 0, 1, 0);
    SetupLights();
    glPopMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLfloat fogColor[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 100.0f);
    glFogf(GL_FOG_MODE, GL_LINEAR);
}

void TScenik::SetupLights() {}
