// The view's about text as its box shows it, written out: name and version, the
// description (its Windows-1250 letters as UTF-8), an empty line, and the versions of the
// driver of the context current when it is called.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

inline std::string DriverText(const GLubyte* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

inline std::string ExpectedAboutText() {
    return "Scenik 1.1\n"
           "Formularz z widokiem OpenGL i nawigacją myszą\n"
           "\n"
           "OpenGL, wersja " +
           DriverText(glGetString(GL_VERSION)) + "\nGLU, wersja " +
           DriverText(gluGetString(GLU_VERSION));
}
