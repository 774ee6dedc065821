#pragma once
// The program's images, drawn at run time: the lamps, the logo, the application icon and the
// tool-bar buttons.

#include <QIcon>
#include <QPixmap>

// Bitmap by id (10 logo, 11 red lamp, 12 green lamp, 131 the five tool-bar images side by side);
// a null pixmap for an unknown id.
QPixmap LoadBitmap(unsigned id);
// Icon by id (3, the application); a null icon for an unknown id.
QIcon LoadIcon(unsigned id);
// The application icon drawn at `size` x `size` pixels (the desktop's icon theme wants several).
QPixmap AppIconImage(int size);
// What a picture control shows for `id`: the bitmap, or the icon at 32 x 32.
QPixmap LoadPicture(unsigned id);
// Image `index` (0..4) of tool bar 131, 16 x 15.
QPixmap ToolBarImage(int index);
