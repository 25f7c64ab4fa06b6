// Angles that keep turning for ever.
#pragma once

// `angle` + `step` in single precision. An angle that has grown 2^22 steps away from zero
// first loses its whole turns: the view is the same, and single precision still adds the
// step as at least two units in the last place, so an endless turn never stalls.
float AdvanceEndlessly(float angle, double step);
