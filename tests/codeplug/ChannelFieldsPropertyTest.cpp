// Every channel field entered three ways on random valid images of both
// models: through its declared rule (as a page's control enters it), as a
// cell of the Channels table and as an `apply` row. A value taken by one is
// taken by all and gives the same bytes; a value refused by one is refused
// by all with the same reason, in both languages.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ChannelFields.h"
#include "ChannelTexts.h"
#include "CodeplugPatch.h"
#include "FrequencyEncoding.h"
#include "MessagePlaces.h"
#include "OverviewTable.h"
#include "PatchRules.h"
#include "RandomImages.h"

namespace {

// The channel rule of `apply`, for the repairs a page makes when it opens.
const PatchSectionRule& channelRule() {
  for (const PatchSectionRule& rule : patchRules())
    if (rule.table == RecordTable::Channels) return rule;
  throw std::logic_error("no channel rule");
}

// A frequency text near the band: on the kHz grid, with digits the radio
// may not hold, out of the band, or with a decimal comma.
std::string randomFrequency(Random& r) {
  const int mhz = 400 + r.below(80);
  const int fraction = r.pick(std::vector<int>{0, 5000, 6250, 12500, 500000, 3, 30, 62, 625, 1234, r.below(1000000)});
  std::string text = std::to_string(mhz) + "." + std::to_string(1000000 + fraction).substr(1);
  if (r.chance(10)) text[3] = ',';
  if (r.chance(5)) text = std::to_string(mhz) + ".000030";   // below the radio's step
  return text;
}

std::string randomValue(Random& r, const FieldDeclaration& field, const ImageBytes& image, int language) {
  if (r.chance(30)) return r.pick(std::vector<std::string>{"X", "", "12,5", "None", "65", "Auto", "254.10"});
  switch (field.kind) {
    case FieldKind::Frequency: return randomFrequency(r);
    case FieldKind::Number: return r.chance(10) ? "Auto" : std::to_string(r.below(70));
    default: {
      const FieldItems items = fieldItems(field, image, language);
      return items.empty() ? std::string("X") : r.pick(items);
    }
  }
}

// The reason after "<label> = <value>: " of a message line.
std::string reasonOf(const std::string& line, const std::string& row, int language) {
  const std::size_t at = line.find(row);
  return at == std::string::npos ? line : line.substr(at + row.size() + std::string(messagePartEnd(language)).size());
}

struct Outcome {
  bool taken = false;
  std::string reason;
  ImageBytes image{};
};

TEST(ChannelFieldsProperty, EveryFieldTakesAndRefusesTheSameValuesWithTheSameReasonsEverywhere) {
  Random r{std::mt19937(35)};
  const std::vector<OverviewColumn>& columns = overviewColumns(RecordTable::Channels);
  std::map<std::string, int> takenOf, refusedOf;
  for (int round = 0; round < 40; ++round) {
    const Model model = round % 2 == 0 ? Model::V6k : Model::V6M;
    const ImageBytes start = randomImage(r, model);
    const std::vector<int> channels = numbersInUse(start, RecordTable::Channels);
    if (channels.empty()) continue;
    for (int trial = 0; trial < 60; ++trial) {
      const int number = r.pick(channels);
      const int language = r.below(2);
      const int column = r.below(static_cast<int>(columns.size()));
      const FieldDeclaration& field = *columns[static_cast<std::size_t>(column)].field;
      if (!overviewCellEditable(start, RecordTable::Channels, number - 1, column)) continue;
      const std::string value = randomValue(r, field, start, language);
      const std::string label = fieldLabel(field, language);
      const std::string row = label + " = " + value;
      SCOPED_TRACE(channelSectionTitle(number, 0) + ": " + row + (model == Model::V6k ? " (V6k)" : " (V6M)"));

      // The page: the record opened, then the value through the field's rule.
      // A value the field shows already is no entry: the table and `apply`
      // leave the record alone, as a page whose control shows it.
      Outcome page;
      page.image = start;
      channelRule().open(page.image, number);
      const ImageBytes opened = page.image;
      const std::string shown = fieldText(field, start, number, 0);
      const bool alreadyShown = value == shown || value == fieldText(field, start, number, 1) ||
                                (!value.empty() && sameValueInForm(field.form, value, shown));
      const RowEntry entry = alreadyShown ? entered() : enterField(field, page.image, number, value);
      page.taken = entry.kind == RowEntry::Entered;
      page.reason = entry.reason.in(language);
      if (alreadyShown) page.image = start;
      // A value the field takes must read back as given (a page's box then
      // shows what was typed).
      if (page.taken && fieldText(field, page.image, number, 0) != value &&
          fieldText(field, page.image, number, 1) != value && !sameValueInForm(field.form, value, fieldText(field, page.image, number, 0)))
        ADD_FAILURE() << "taken but reads " << fieldText(field, page.image, number, language);
      // A value the record holds already: `apply` opens nothing, no repair runs.
      if (page.taken && page.image == opened) page.image = start;

      Outcome cell;
      cell.image = start;
      const OverviewEntry tableEntry = enterOverviewCells(cell.image, RecordTable::Channels, {{number - 1, column, value}}, language);
      cell.taken = tableEntry.ok();
      if (!cell.taken) cell.reason = reasonOf(tableEntry.refusals[0].line, row, language);

      Outcome patch;
      patch.image = start;
      PatchOptions options;
      options.language = language;
      const PatchResult applied =
          applyCodeplugPatch(patch.image, "[" + channelSectionTitle(number, language) + "]\n" + label + " = " + value + "\n", options);
      patch.taken = applied.errors.empty() && applied.warnings.empty();
      if (!applied.errors.empty()) patch.reason = reasonOf(applied.errors[0], row, language);

      EXPECT_EQ(cell.taken, patch.taken) << cell.reason << " | " << patch.reason;
      EXPECT_EQ(page.taken, patch.taken) << page.reason << " | " << patch.reason;
      if (patch.taken) {
        EXPECT_TRUE(cell.image == patch.image);
        EXPECT_TRUE(page.image == patch.image) << [&] {
          std::string diff;
          for (std::size_t i = 0; i < page.image.size(); ++i)
            if (page.image[i] != patch.image[i])
              diff += " @" + std::to_string(i) + ":" + std::to_string(start[i]) + "/" + std::to_string(opened[i]) + "/" +
                      std::to_string(page.image[i]) + "/" + std::to_string(patch.image[i]);
          return diff;
        }();
        ++takenOf[fieldLabel(field, 0)];
      } else {
        EXPECT_EQ(cell.reason, patch.reason);
        EXPECT_EQ(page.reason, patch.reason);
        ++refusedOf[fieldLabel(field, 0)];
      }
    }
  }
  // Every field of the table was both taken and refused some time.
  for (const OverviewColumn& column : columns) {
    if (column.editor == OverviewEditor::Kind) continue;
    EXPECT_GT(takenOf[column.label], 0) << column.label;
    EXPECT_GT(refusedOf[column.label], 0) << column.label;
  }
}

}  // namespace
