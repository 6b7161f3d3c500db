// The picture faces of the toolkit's push buttons, chosen by the button's id: a green check mark
// for OK, a red cross for Cancel, and so on, drawn by us in a square beside the label.
#pragma once

#include "win16/types.h"

namespace orv::controls {

enum class ButtonFace { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No, Help };

// The face of a button id: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 998 Help.
ButtonFace face_for_id(int id);
// Draws the picture in the square `box`.
void draw_face(HDC dc, ButtonFace face, const RECT& box);

} // namespace orv::controls
