// TScenik: a form that is an OpenGL 1.1 view. It owns the device and rendering contexts,
// the camera (two orbit angles, a distance and a pan), rotation inertia, the ambient
// light, fog and an optional room and axes; the mouse orbits, pans and zooms. A derived
// form draws its scene in DrawScene and adds its lights in SetupLights.
#pragma once

#include "host/Forms.h"
#include "host/Timers.h"
#include "host/Wgl.h"
#include "host/Windows.h"

// -1, 0 or +1; 0 also for a value that is not a number.
int Sign(double x);

class TScenik : public TForm {
public:
    explicit TScenik(TComponent* Owner);
    ~TScenik() override;

    // Draws the whole frame and presents it; every change of what is seen ends here.
    virtual void RenderFrame();

    TColor KolorTla() const { return FKolorTla; }
    void SetKolorTla(TColor value);
    float NatezenieSwiatlaOtoczenia() const { return FNatezenieSwiatlaOtoczenia; }
    void SetNatezenieSwiatlaOtoczenia(float value);
    bool NieruchomyPokoj() const { return FNieruchomyPokoj; }
    void SetNieruchomyPokoj(bool value) { FNieruchomyPokoj = value; }
    bool Mgla() const { return GetMgla(); }
    bool GetMgla() const;
    void SetMgla(bool value);

protected:
    virtual void DrawScene() = 0;
    virtual void ShowAbout();
    virtual void SetupLighting();
    virtual void SetupLights();

    void WndProc(TMessage& Message) override;

    bool SetupPixelFormat(HDC dc);
    void SetupViewport();
    void ToggleMaximized();
    void DrawAxes(float length);
    void DrawRoom(float halfSize, float depth);
    void InertiaTimerTick(TObject* Sender);
    void ShowCameraInfo();
    // The text of the about box, which a derived form's ShowAbout may extend.
    AnsiString AboutText() const;

    HDC FDC = nullptr;
    HGLRC FRC = nullptr;
    TColor FKolorTla = 0;
    int FMouseDownX = 0;
    int FMouseDownY = 0;
    float FCameraPhi = 0;
    float FCameraTheta = 0;
    float FCameraR = 10.0f;
    float FDragPhi = 0;
    float FDragTheta = 0;
    float FCameraX = 0;
    float FCameraY = 0;
    float FDragX = 0;
    float FDragY = 0;
    int FLastMouseX = 0;
    int FLastMouseY = 0;
    float FSpeedPhi = 0;
    float FSpeedTheta = 0;
    bool FInertia = true;
    TTimer* FInertiaTimer = nullptr;
    float FFriction = 0.3f;
    float FNatezenieSwiatlaOtoczenia = 0.3f;
    bool FMaximized = false;
    bool FNieruchomyPokoj = false;
    TColor FRoomColor = 0xFF0000;
    bool FShowInfo = false;
    bool FShowAxes = false;

private:
    void Press(LPARAM lParam);
    void DragStep(WPARAM wParam, LPARAM lParam);
    void LeftRelease();
    void RightRelease();
    void Zoom(WPARAM wParam);
    void KeyDown(WPARAM key);
    void SystemCommand(WPARAM command);

    // Until the constructor has finished, a virtual call would reach this class's own
    // versions, and DrawScene has none: frames asked for before then are not drawn.
    bool FSceneReady = false;
};
