// TScenik: a form that is an OpenGL 1.1 view. It owns the device and rendering contexts,
// the camera (two orbit angles, a distance and a pan), rotation inertia, the ambient
// light, fog and an optional room and axes; the mouse orbits, pans and zooms, Enter
// maximises, Esc closes and F1 shows the about box.
//
// A view of your own derives from it: it draws its scene in DrawScene, may add lights in
// SetupLights and extend the about box in ShowAbout, and sets the options below (FInertia,
// FFriction, FRoomColor, FShowInfo, FShowAxes) and the properties in its constructor, after
// this class's constructor has run. Its form resource (a static FormResource(), as in
// host/FormResource.h) gives the window's position, size and caption; without one the
// window is 640x480 where the window system puts it. The form's context is current on the
// GUI thread whenever its code runs: every hook, the key handler and the constructor may
// call GL and GLU. A program may show several views side by side.
#pragma once

#include "host/Forms.h"
#include "host/Timers.h"
#include "host/Wgl.h"
#include "host/Windows.h"

// The view is written in the host's names; it lives in scenik, and a file sees it in the
// global namespace too unless it defines SCENIK_NO_GLOBAL_HOST_NAMES (host/Namespace.h).
namespace scenik {
using namespace scenik::host;

// -1, 0 or +1; 0 also for a value that is not a number.
int Sign(double x);

class TScenik : public TForm {
public:
    // Creates the window, sets its pixel format, creates the rendering context and makes it
    // current, sets the viewport and the lighting, and captions the window with the OpenGL
    // version. A failure of the three GL steps shows a box and construction goes on.
    explicit TScenik(TComponent* Owner);
    ~TScenik() override;

    // Draws the whole frame and presents it; every change of what is seen ends here. With no
    // client area to show (minimised, or empty) it draws and presents nothing.
    virtual void RenderFrame();

    // The published properties. Each writer acts at once: it stores the value, re-applies
    // what depends on it and draws a frame (NieruchomyPokoj shows from the next frame).

    // Background colour, 0x00BBGGRR. Default 0 (black).
    TColor KolorTla() const { return FKolorTla; }
    void SetKolorTla(TColor value);
    // Ambient light level, kept within [0, 1] (NaN reads as 0); a write re-runs
    // SetupLighting. Default 0.3.
    float NatezenieSwiatlaOtoczenia() const { return FNatezenieSwiatlaOtoczenia; }
    void SetNatezenieSwiatlaOtoczenia(float value);
    // Draw a room fixed to the view around the scene, in FRoomColor. Default false.
    bool NieruchomyPokoj() const { return FNieruchomyPokoj; }
    void SetNieruchomyPokoj(bool value) { FNieruchomyPokoj = value; }
    // Fog: the context's GL_FOG switch itself, white and linear from 0 to 100. Default off.
    bool Mgla() const { return GetMgla(); }
    bool GetMgla() const;
    void SetMgla(bool value);

protected:
    // The hooks a derived form overrides.

    // Draws the scene, in immediate mode, under the camera: the modelview matrix holds the
    // eye's distance, the pan and the two orbit angles; the room and the fixed axes are
    // already drawn, and the scene's own axes are drawn after it, in the matrix it leaves.
    // Called by every frame once the derived form's constructor has begun, with the state
    // SetupLighting leaves: lighting and colour material on (glColor sets ambient and
    // diffuse), blending on, the depth test on.
    virtual void DrawScene() = 0;
    // The about box, for F1. Default: a box captioned "TScenik" with AboutText(); an
    // override may add its own lines to that text.
    virtual void ShowAbout();
    // The lighting state: ambient model, colour material, blending and fog parameters, then
    // SetupLights. Runs at start-up, on every resize or maximise toggle and on every write
    // of NatezenieSwiatlaOtoczenia; rarely overridden.
    virtual void SetupLighting();
    // The form's own lights (GL_LIGHT0 to GL_LIGHT7: colours, position, glEnable), each time
    // SetupLighting runs. A position is taken in the scene as the camera at start shows it
    // (kStartDistance from the orbit centre, unturned, unmoved), whatever the camera does
    // later, and the lights stay fixed to the eye: load the identity first for eye
    // coordinates. Default: none, only the ambient level lights the scene.
    virtual void SetupLights();

    void WndProc(TMessage& Message) override;

    bool SetupPixelFormat(HDC dc);
    void SetupViewport();
    void ToggleMaximized();
    void DrawAxes(float length);
    void DrawRoom(float halfSize, float depth);
    void InertiaTimerTick(TObject* Sender);
    void ShowCameraInfo();
    // The text of the about box: "Scenik 1.1", a line on the view, the OpenGL and GLU
    // versions. A derived form's ShowAbout may extend it.
    AnsiString AboutText() const;
    // Makes this view's rendering context current if another view's is: a program may show
    // several views, each drawing into its own context. The view does it itself in its
    // window procedure (the key handler included), frames, viewport, lighting and property
    // writers; a derived form calls it first in code of its own that calls GL outside
    // those (a tick of a timer of its own that does more than RenderFrame). Where the context
    // is current already it issues no call.
    void SelectContext() const;

    HDC FDC = nullptr;
    HGLRC FRC = nullptr;
    TColor FKolorTla = 0;
    int FMouseDownX = 0;
    int FMouseDownY = 0;
    float FCameraPhi = 0;
    float FCameraTheta = 0;
    // The eye's distance from the orbit centre at start; the lights are placed from there.
    static constexpr float kStartDistance = 10.0f;
    float FCameraR = kStartDistance;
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
    // Options without a property: a derived form sets them in its constructor, and
    // nothing changes them afterwards.
    // A flick with the left button keeps the scene turning after the release (read at
    // each release).
    bool FInertia = true;
    TTimer* FInertiaTimer = nullptr;
    // How quickly a flick's turn slows down: taken off the speed at each 10 ms tick of the
    // inertia timer. 0 or less: the turn never stops.
    float FFriction = 0.3f;
    float FNatezenieSwiatlaOtoczenia = 0.3f;
    bool FMaximized = false;
    // Minimised by a system command: nothing to show until a paint or a size of another kind
    // says the window is back. On Windows its client area is empty too; on Qt it keeps its
    // size, and this is what tells.
    bool FMinimized = false;
    bool FNieruchomyPokoj = false;
    // Colour of the room that NieruchomyPokoj draws, 0x00BBGGRR (blue).
    TColor FRoomColor = 0xFF0000;
    // Write the camera, the inertia speed and the ambient level into the caption as they
    // change.
    bool FShowInfo = false;
    // Draw the coordinate axes, a unit long: white fixed to the view's centre, light blue
    // in the scene's own frame.
    bool FShowAxes = false;

private:
    void Press(LPARAM lParam);
    void DragStep(WPARAM wParam, LPARAM lParam);
    void LeftRelease();
    void RightRelease();
    void Zoom(WPARAM wParam);
    void KeyDown(WPARAM key);
    void SystemCommand(WPARAM command);

    void ClaimContext();
    void ViewCreated();
    bool LastViewGoes();

    // Until the constructor has finished, a virtual call would reach this class's own
    // versions, and DrawScene has none: frames asked for before then are not drawn.
    bool FSceneReady = false;
    // The constructor has tried to make the context current: from then on it is this
    // view's to select.
    bool FContextTried = false;
};

} // namespace scenik

#ifndef SCENIK_NO_GLOBAL_HOST_NAMES
using namespace scenik;
#endif
