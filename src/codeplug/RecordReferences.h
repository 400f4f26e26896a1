// The references other records hold to a record that an import, a paste or
// a transfer makes anew with another kind: no page changes a record's kind,
// so the record is freed (which clears what names it) and added again, and
// the references are then given back where the new record can take them.
#pragma once
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"
#include "Records.h"

// Gives the record at `index` (0-based), just made anew in `image`, the
// references that `before` (the image before it was freed) held to it:
// a channel its scan list memberships and priority, a call the channels'
// contacts and the RX group lists that hold it. Returns each reference it
// cannot give back.
struct DroppedReference {
  RecordTable holder;   // the record that held it
  int holderIndex;      // 0-based
  BiString reason;      // "[Rx Group Lists / List 2] no longer holds it: a list holds group calls only"
};
std::vector<DroppedReference> keepReferences(ImageBytes& image, const ImageBytes& before, RecordTable table, int index);
