// TKolumna: a view of its own on TScenik, a lit sphere on a column. It uses every way in
// that TScenik offers a derived form: the scene (DrawScene), its own lights (SetupLights),
// an about box that extends the view's text (ShowAbout), and, in the constructor, the
// options without a property and the published properties.
#pragma once

#include <scenik/Scenik.h>
#include <scenik/host/Forms.h>

#include <GL/glu.h>

#include <memory>

class TKolumna : public TScenik {
public:
    explicit TKolumna(TComponent* Owner);
    static const TFormResource& FormResource();

protected:
    void DrawScene() override;
    void SetupLights() override;
    void ShowAbout() override;

private:
    std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> FQuadric;
};

extern TKolumna* Kolumna;
