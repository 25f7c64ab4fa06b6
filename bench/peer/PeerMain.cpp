// The peer as a program of its own: the demo's frame on a bare QGuiApplication, in the
// demo's client area at start-up (its form's designed place and size, which without a
// window manager is the client area). Optional arguments: x y width height of the window.
#include "PeerWindow.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    PeerWindow window;
    window.setTitle("Scenik peer");
    int geometry[4] = {193, 169, 870, 500};
    for (int i = 0; i < 4 && i + 1 < argc; ++i)
        geometry[i] = std::atoi(argv[i + 1]);
    window.setGeometry(geometry[0], geometry[1], geometry[2], geometry[3]);
    if (!window.Initialise()) {
        std::fprintf(stderr, "scenik_peer: no OpenGL context\n");
        return 1;
    }
    window.show();
    return QGuiApplication::exec();
}
