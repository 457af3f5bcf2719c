#pragma once

#include "tracks/Colours.h"

namespace strandelia {

// The Okabe-Ito colours, made to tell categories apart for colour-blind eyes too, in the order
// new tracks take them. Blue comes first, the dark blue gene models are often drawn in: new-map
// gives it to the genes track (its alias gene). Each next one is the hue most unlike those before
// it, so the few tracks most maps have differ most; the near pairs, orange and vermillion, blue
// and sky blue, meet only from the fifth track on. Yellow is left out: on the map's white a
// feature one pixel wide in it can hardly be seen.
inline constexpr ColorValue kStarterColours[] = {
    0x00B27200,   // blue #0072B2
    0x00009FE6,   // orange #E69F00
    0x00739E00,   // bluish green #009E73
    0x00A779CC,   // reddish purple #CC79A7
    0x00005ED5,   // vermillion #D55E00
    0x00E9B456,   // sky blue #56B4E9
    kColorBlack,  // #000000
};

}  // namespace strandelia
