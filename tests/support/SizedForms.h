// A form class of a test's own designed size: the base's form resource with Width and
// Height replaced (the default resource when the base has none). Small forms draw cheap
// frames; a 0 width or height gives an empty client area from the start.
#pragma once

#include "host/Forms.h"

template <class Base, int Width, int Height> class Sized : public Base {
public:
    using Base::Base;

    static const TFormResource& FormResource() {
        static const TFormResource resource = [] {
            const TFormResource* designed = FormResourceOf<Base>();
            TFormResource copy = designed ? *designed : TFormResource{};
            copy.Width = Width;
            copy.Height = Height;
            return copy;
        }();
        return resource;
    }
};
