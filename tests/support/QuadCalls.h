// Quads read back from recorded GL calls, to check a shape by its properties (where its
// corners lie, which way its normals point) rather than against a copy of its call list.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

struct Vec3 {
    double x = 0, y = 0, z = 0;
    double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

inline double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

struct Quad {
    Vec3 normal;
    std::array<Vec3, 4> corners;
    std::array<std::array<double, 2>, 4> texCoords{}; // (s, t) before each corner, if any
    int texCoordCount = 0;

    Vec3 Centroid() const {
        Vec3 c;
        for (const Vec3& p : corners) {
            c.x += p.x / 4;
            c.y += p.y / 4;
            c.z += p.z / 4;
        }
        return c;
    }
};

// The numbers between the parentheses of a recorded call such as "glVertex3f(1, -2, 3)".
inline std::vector<double> CallNumbers(const std::string& call) {
    std::vector<double> numbers;
    const std::size_t open = call.find('(');
    if (open == std::string::npos)
        return numbers;
    const char* text = call.c_str() + open + 1;
    while (*text && *text != ')') {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end == text)
            break;
        numbers.push_back(value);
        text = end;
        while (*text == ',' || *text == ' ')
            ++text;
    }
    return numbers;
}

inline bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The quads of a run from "glBegin(GL_QUADS)" to "glEnd()": a glNormal3f opens each quad,
// then each of its four corners is a glVertex3f, with an optional glTexCoord2f before it.
// `error` names the first call that does not fit that pattern.
inline std::vector<Quad> QuadsOf(const std::vector<std::string>& run, std::string* error) {
    std::vector<Quad> quads;
    error->clear();
    if (run.size() < 2 || run.front() != "glBegin(GL_QUADS)" || run.back() != "glEnd()") {
        *error = "not a glBegin(GL_QUADS) ... glEnd() run";
        return quads;
    }
    int corner = 4;
    for (std::size_t i = 1; i + 1 < run.size(); ++i) {
        const std::string& call = run[i];
        const std::vector<double> n = CallNumbers(call);
        if (StartsWith(call, "glNormal3f(") && n.size() == 3 && corner == 4) {
            quads.push_back({});
            quads.back().normal = {n[0], n[1], n[2]};
            corner = 0;
        } else if (StartsWith(call, "glTexCoord2f(") && n.size() == 2 && corner < 4 &&
                   quads.back().texCoordCount == corner) {
            quads.back().texCoords[corner] = {n[0], n[1]};
            ++quads.back().texCoordCount;
        } else if (StartsWith(call, "glVertex3f(") && n.size() == 3 && corner < 4) {
            quads.back().corners[corner++] = {n[0], n[1], n[2]};
        } else {
            *error = "unexpected " + call;
            return quads;
        }
    }
    if (corner != 4)
        *error = "a quad with fewer than four corners";
    return quads;
}

// How many coordinates two points differ in, beyond rounding.
inline int DifferingAxes(const Vec3& a, const Vec3& b) {
    int axes = 0;
    for (int axis = 0; axis < 3; ++axis)
        axes += std::fabs(a[axis] - b[axis]) > 1e-6;
    return axes;
}

// A unit vector along one axis: which axis (0, 1, 2), or -1 for any other vector.
inline int AxisOf(const Vec3& v) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(std::fabs(v[axis]) - 1) < 1e-6 && std::fabs(v[(axis + 1) % 3]) < 1e-6 &&
            std::fabs(v[(axis + 2) % 3]) < 1e-6)
            return axis;
    }
    return -1;
}
