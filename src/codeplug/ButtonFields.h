// The side buttons and the one-touch entries, each field declared once
// (FieldDeclaration.h) over the codings of ButtonSettings.h: `show` rows,
// the `apply` rows and the Buttons page's lists are taken from these
// tables. The side buttons are record 0; the one-touch entries records 1..6.
#pragma once
#include "ButtonSettings.h"
#include "FieldDeclaration.h"

const FieldTable& sideButtonFields();   // Side Button 1 / Short Press, ... in `show` order
const FieldTable& oneTouchFields();     // Call, Call Type, Text Message

// Side button 0..1, one press.
const FieldDeclaration& sideButtonField(int button, Press press);
