// The outlines of the eight PTZ direction marks: eight points on a circle
// and the arrow triangles built from them.
#pragma once

// Eight points (x, y) on a circle of radius r, clockwise from the top-left:
// (-b,-c), (0,-r), (b,-c), (r,0), (b,c), (0,r), (-b,c), (-r,0) with
// b = r / 1.5 and c = sqrt(r*r - b*b), truncated to ints; out holds 16 ints.
void directionOctagon(int r, int out[16]);

enum DirectionArrowKind { DirectionArrow_Up, DirectionArrow_Right, DirectionArrow_Down, DirectionArrow_Left };

// An arrow triangle of three consecutive octagon points (up 0-2, right 2-4,
// down 4-6, left 6-7-0) moved by the offset o: out[0] = out[1] = o, then the
// six coordinates each plus o; out holds 8 ints.
void directionArrow(DirectionArrowKind kind, int r, int o, int out[8]);
