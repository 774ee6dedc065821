#pragma once
// Ids of the images, the menu and the tool bar.

enum : unsigned {
  kIconApp = 3,
  kBitmapLogo = 10,
  kBitmapLampRed = 11,
  kBitmapLampGreen = 12,
  kToolBarMain = 131,   // also the bitmap holding its five button images side by side
  kMenuMain = 143,
};
