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

// Besides the strip itself, it is drawn at twice and three times its size.
constexpr int kTreeIconScales = 3;

// The whole strip, white already masked out.
const QPixmap& treeIconStrip();
// The strip drawn at `scale` (1 to kTreeIconScales) times its size.
const QPixmap& scaledTreeIconStrip(int scale);
// One picture of the strip, the same when selected and unselected, in
// every size the strip is drawn at, so a screen at 200 % shows it sharp.
QIcon treeIcon(int index);
