// What a change does to the codeplug beyond what it was pointed at, named
// row by row: every reference one record holds to another that the change
// removed or altered (one-touch calls, call types and text messages; a
// channel's contact, RX group list, scan list and Auto Scan; list members
// and scan priority channels), every list it emptied (and so removed), and
// every field a record made anew with another kind took by default because
// the input did not give it.
//
// The rule compares the codeplug as `show` prints it before and after the
// change, so a reference the radio's pages repair when they open (a
// one-touch entry whose call is gone) counts as it shows. Every operation
// that may drop a reference (apply, import, paste, the tree's Delete, the
// pages) names its changes through it, so each is named once and in the
// same words.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"
#include "Records.h"

// What a change was pointed at, by English section title as `show` prints
// it ("Channels / Channel 3").
struct ChangeScope {
  // The rows it was given: title and English label ("2" for a text message).
  std::set<std::pair<std::string, std::string>> rows;
  // The records it deleted itself.
  std::set<std::string> removed;
  // The records it made anew with another kind.
  std::set<std::string> remade;
};

// One line for each change beyond the scope, in `show` order:
// "[Channels / Channel 2]: TX / Contact Name = Call5: changed to "None"",
// "[Scan Lists / List 1]: Members = CH2(P): removed",
// "[Scan Lists / List 2]: deleted: no member is left",
// "[Contacts / Call 1]: Call ID = 100: takes the default "1": the input does not give it".
std::vector<BiString> namedChanges(const ImageBytes& before, const ImageBytes& after, const ChangeScope& scope);

// The English title of a record's section ("Contacts / Call 5").
std::string recordSectionTitle(RecordTable table, int number);

// The operations of the pages that may drop a reference, each naming what
// it did beyond the row it was pointed at.
struct NamedChange {
  bool emptied = false;            // a list left without members (and removed)
  std::vector<BiString> named;
};
// The list page's Remove: `list` 0-based, `member` the call or channel number.
// The list itself, emptied, is not named: the page still shows it.
NamedChange removeListMember(ImageBytes& image, RecordTable table, int list, int member);
// The text messages page's Delete: the one-touch entries keep their messages.
std::vector<BiString> removeTextMessage(ImageBytes& image, int index);
// A one-touch entry's call picked on the buttons page.
std::vector<BiString> pickOneTouchCall(ImageBytes& image, int entry, int call);
