// The peer's view: the demo's projection, lighting and frame issued straight to OpenGL,
// with the same camera, drag, inertia and animation arithmetic, so that it draws the
// same frames with the same calls. No host layer, no form, no messages.
#pragma once

struct PeerView {
    // Viewport, projection, depth test and lighting for a client area.
    void SetupViewport(int width, int height);
    void SetupLighting();
    // One frame up to the flush; the window swaps.
    void Draw();

    void Press(int x, int y);
    // A move with the left button alone; the frame that follows shows it.
    void LeftDrag(int x, int y);
    // Commits the drag; true when the inertia should start.
    bool LeftRelease();
    // One wheel event: 10 % further away for a turn away from the user, closer for one
    // towards.
    void Zoom(int delta);
    // Advances the turn after the caller drew the frame; false once it has stopped.
    bool InertiaAdvance(double intervalMs);
    void InertiaTurn(double intervalMs);
    void AnimationStep();
    // Camera, drag and object back to their start-up values.
    void ResetCamera();

    unsigned background = 0;
    unsigned roomColor = 0xFF0000;
    bool room = false;
    bool axes = false;
    float ambient = 0.5f;
    float friction = 0.3f;

    float cameraR = 10, cameraPhi = 0, cameraTheta = 0, dragPhi = 0, dragTheta = 0;
    float cameraX = 0, cameraY = 0, dragX = 0, dragY = 0;
    float rotY = 0, rotX = 0, posX = 0, posY = 0, posZ = 0;
    int downX = 0, downY = 0, lastX = 0, lastY = 0;
    float speedPhi = 0, speedTheta = 0;

private:
    void DrawRoom(float h, float d);
    void DrawAxes(float length);
    void DrawCube(float size);
    void SetupLights();
};
