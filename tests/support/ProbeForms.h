// Forms for tests: the demo form and a bare TScenik with their protected state opened up.
#pragma once

#include "demo/Unit1.h"
#include "scenik/Scenik.h"

// The demo form as the program creates it, with its fields and members reachable.
class DemoProbe : public TForm1 {
public:
    using TForm1::AboutText;
    using TForm1::DrawAxes;
    using TForm1::DrawCube;
    using TForm1::DrawRoom;
    using TForm1::InertiaTimerTick;
    using TForm1::SetupLighting;
    using TForm1::SetupViewport;
    using TForm1::ShowAbout;
    using TForm1::ShowCameraInfo;
    using TForm1::TForm1;
    using TForm1::Timer1Timer;
    using TForm1::ToggleMaximized;

    using TForm1::FCameraPhi;
    using TForm1::FCameraR;
    using TForm1::FCameraTheta;
    using TForm1::FCameraX;
    using TForm1::FCameraY;
    using TForm1::FDC;
    using TForm1::FDragPhi;
    using TForm1::FDragTheta;
    using TForm1::FDragX;
    using TForm1::FDragY;
    using TForm1::FFriction;
    using TForm1::FInertia;
    using TForm1::FInertiaTimer;
    using TForm1::FKolorTla;
    using TForm1::FLastMouseX;
    using TForm1::FLastMouseY;
    using TForm1::FMaximized;
    using TForm1::FMouseDownX;
    using TForm1::FMouseDownY;
    using TForm1::FPosX;
    using TForm1::FPosY;
    using TForm1::FPosZ;
    using TForm1::FRC;
    using TForm1::FRoomColor;
    using TForm1::FRotX;
    using TForm1::FRotY;
    using TForm1::FShowAxes;
    using TForm1::FShowInfo;
    using TForm1::FSpeedPhi;
    using TForm1::FSpeedTheta;

    // A key-down as the host delivers a real key: OnKeyDown, then the view's own keys.
    void PressKey(WORD key, TShiftState shift = {});
};

// TScenik with the empty lights hook of the base and a scene that marks where it runs.
class ScenikProbe : public TScenik {
public:
    using TScenik::DrawAxes;
    using TScenik::DrawRoom;
    using TScenik::InertiaTimerTick;
    using TScenik::SetupLighting;
    using TScenik::SetupViewport;
    using TScenik::ShowCameraInfo;
    using TScenik::TScenik;

    using TScenik::FCameraPhi;
    using TScenik::FCameraR;
    using TScenik::FCameraTheta;
    using TScenik::FCameraX;
    using TScenik::FCameraY;
    using TScenik::FDragPhi;
    using TScenik::FDragTheta;
    using TScenik::FDragX;
    using TScenik::FDragY;
    using TScenik::FFriction;
    using TScenik::FInertia;
    using TScenik::FInertiaTimer;
    using TScenik::FMaximized;
    using TScenik::FNieruchomyPokoj;
    using TScenik::FRoomColor;
    using TScenik::FShowAxes;
    using TScenik::FShowInfo;
    using TScenik::FSpeedPhi;
    using TScenik::FSpeedTheta;

    int SceneCalls = 0;

protected:
    // A marker call a recorder can find: glColor3ub(1, 2, 3).
    void DrawScene() override;
};
