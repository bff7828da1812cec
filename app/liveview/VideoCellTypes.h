// The codes a video cell and its tool bars pass upward: the button that was
// clicked and the kind of a message for the cell.
#pragma once

#include <QMetaType>

// The cell buttons, as the cells, the grid and the grid's tool bar report them.
enum Btn_Type_EX {
  Btn_Stop = 0,     // close the video
  Btn_Record = 1,
  Btn_Capture = 2,  // snapshot
  Btn_Audio = 3
};

// What a message for a cell is: a title text or a text over the video.
enum WndMessage_type {
  WndMessage_Title = 3,
  WndMessage_Overlay = 4
};

Q_DECLARE_METATYPE(Btn_Type_EX)
Q_DECLARE_METATYPE(WndMessage_type)
