// The references other records hold to a record that an import, a paste or
// a transfer makes anew with another kind: no page changes a record's kind,
// so the record is freed (which clears what names it) and added again, and
// the references are then given back where the new record can take them.
// Those it cannot take are named with the change's others
// (ReferenceChanges.h).
#pragma once
#include "CodeplugImage.h"
#include "Records.h"

// Gives the record at `index` (0-based), just made anew in `image`, the
// references that `before` (the image before it was freed) held to it:
// a channel its scan list memberships and priority, a call the channels'
// contacts and the RX group lists that hold it while it is a group call.
void keepReferences(ImageBytes& image, const ImageBytes& before, RecordTable table, int index);
