// The navigation tree's icon strip: 16 pictures of 24 x 24 pixels side by
// side, drawn by the program, white as the transparent colour.
#pragma once
#include <QIcon>
#include <QPixmap>

enum TreeIconIndex {
  kIconRadio = 0,
  kIconGeneral = 1,
  kIconButtons = 2,
  kIconScanLists = 3,
  kIconFolder = 4,
  kIconMessages = 5,
  kIconScanList = 6,
  kIconGroupCall = 7,
  kIconIndividualCall = 8,
  kIconDigitalChannel = 11,
  kIconAnalogChannel = 12,
  kIconRxGroupList = 13,
  kIconAllCall = 15,
};

constexpr int kTreeIconCount = 16;
constexpr int kTreeIconWidth = 24;
constexpr int kTreeIconHeight = 24;

// The whole strip, white already masked out.
const QPixmap& treeIconStrip();
// One picture of the strip, the same when selected and unselected.
QIcon treeIcon(int index);
