// One scene, two views of it: TScena draws three coloured columns on a floor and lights
// them; TWidokZPrzodu looks at it from the front, TWidokZGory from above. Each is a form of
// its own with its own window, rendering context and camera.
#pragma once

#include <scenik/Scenik.h>
#include <scenik/host/Forms.h>

#include <GL/glu.h>

#include <memory>

class TScena : public TScenik {
public:
    explicit TScena(TComponent* Owner);

protected:
    void DrawScene() override;
    void SetupLights() override;

private:
    std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> FQuadric;
};

class TWidokZPrzodu : public TScena {
public:
    explicit TWidokZPrzodu(TComponent* Owner);
    static const TFormResource& FormResource();
};

class TWidokZGory : public TScena {
public:
    explicit TWidokZGory(TComponent* Owner);
    static const TFormResource& FormResource();
};

extern TWidokZPrzodu* WidokZPrzodu;
extern TWidokZGory* WidokZGory;
