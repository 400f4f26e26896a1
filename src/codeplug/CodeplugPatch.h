// The codeplug as text read back as a patch: the lines `keltra-cli show`
// prints, entered into an image row by row through the rules the editor
// pages use.
//
// - A row whose value reads as the image already shows it changes nothing.
// - The other rows are entered in their order. A row that cannot be entered
//   yet because it names something a later row makes (a channel a scan list
//   lists before the channel section creates it) is tried again after the
//   others, until the image no longer changes.
// - A section of a free record slot creates the record first, as the tree's
//   Add does.
// - Rows no page edits (Model Number …) are left alone with a warning when
//   their value differs.
// - Blank lines and lines starting with "#" are skipped; a trailing "\r" is
//   dropped; values are unescaped ("\\", "\n", "\xNN").
#pragma once
#include <string>
#include <vector>

#include "CodeplugImage.h"

struct PatchResult {
  // "line 12: Analog TOT (sec) = 605: the reason". Any error means the image
  // must not be used.
  std::vector<std::string> errors;
  // "line 3: Model Number = X: ...": rows left as they are.
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

// Enters the patch into `image`. On errors the image holds a partly entered
// state and must be thrown away.
PatchResult applyCodeplugPatch(ImageBytes& image, const std::string& text);

// A value as one line read back: "\\" "\n" "\xNN"; false on a malformed
// escape.
bool unescapeTextValue(const std::string& text, std::string& out);
