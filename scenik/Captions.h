// The status texts the view writes into its caption.
#pragma once

#include "host/SysUtils.h"

// "Natezenie oswietlenia otoczenia: N%" for an intensity within [0, 1].
AnsiString AmbientText(float intensity);
// "Szybkosc obrotow: Phi=..., Theta=..." for the inertia speeds.
AnsiString SpeedText(float speedPhi, float speedTheta);
// "Kamera: R=..., Phi=..., Theta=..., X=..., Y=..." with the angles as whole degrees.
AnsiString CameraText(float r, float phi, float theta, float x, float y);
