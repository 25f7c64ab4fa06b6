#pragma once

#include "host/SysUtils.h"

#include <GL/gl.h>

// The text of a GL or GLU string query; empty when there is none (no current context).
inline AnsiString GlText(const GLubyte* text) {
    return text ? AnsiString(reinterpret_cast<const char*>(text)) : AnsiString();
}
