// TForm1, the demo's main form: a lit blue cube with four coloured lights, keyboard
// commands, an animation and a help text after the about box.
#pragma once

#include "host/Forms.h"
#include "host/Timers.h"
#include "scenik/Scenik.h"

class TForm1 : public TScenik {
public: // published: the form resource binds these by name
    TTimer* Timer1;
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);

public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;
    static const TFormResource& FormResource();

protected:
    void DrawScene() override;
    void ShowAbout() override;
    void SetupLights() override;

    void DrawCube(float size);
    void SetupLight1();
    void SetupLights2And3();
    void SetupLight4();

    float FRotY = 0;
    float FRotX = 0;
    float FPosX = 0;
    float FPosY = 0;
    float FPosZ = 0;
};

extern TForm1* Form1;
