/*
 * Sends key presses through the host and marks each scene draw.
 */
#include "ProbeForms.h"

#include "host/internal/Testing.h"

#include <GL/gl.h>

void DemoProbe::PressKey(WORD key, TShiftState shift) {
    HostTesting::SendKeyDown(*this, key, shift);
}

void ScenikProbe::DrawScene() {
    ++SceneCalls;
    glColor3ub(1, 2, 3);
}
