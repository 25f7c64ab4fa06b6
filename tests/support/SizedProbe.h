// A bare view whose form resource has a size chosen by the test, so its constructor sets
// up the viewport for that client area (without a window manager, client = outer size).
#pragma once

#include "tests/support/ProbeForms.h"

class SizedProbe : public ScenikProbe {
public:
    using ScenikProbe::ScenikProbe;

    // The resource the next SizedProbe is built with.
    static TFormResource& NextResource() {
        static TFormResource resource = [] {
            TFormResource r;
            r.Name = "SizedProbe";
            r.Left = 40;
            r.Top = 30;
            return r;
        }();
        return resource;
    }
    static const TFormResource& FormResource() { return NextResource(); }
    static void NextSize(int width, int height) {
        NextResource().Width = width;
        NextResource().Height = height;
    }
};
