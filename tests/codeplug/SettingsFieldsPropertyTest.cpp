// Every radio-wide settings field and side button entered two ways on random valid images
// of both models: through its declared rule, as the page's control enters it
// after the page opened, and as an `apply` row of its section. A value taken
// by one is taken by the other and gives the same bytes; a value refused by
// one is refused by the other with the same reason, in both languages.
#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "ButtonFields.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "PatchRules.h"
#include "RadioSettingsFields.h"
#include "RandomImages.h"

namespace {

struct Section {
  const FieldTable& fields;
  std::string (*title)(int language);
};

std::string generalTitle(int language) { return RadioSectionTitles::kGeneralSettings.in(language); }
std::string analogTitle(int language) { return RadioSectionTitles::kAnalogSettings.in(language); }
std::string digitalTitle(int language) { return RadioSectionTitles::kDigitalSettings.in(language); }
std::string buttonsTitle(int language) { return RadioSectionTitles::kButtons.in(language); }

// The `apply` rule of a section, for the repairs its page makes when it opens.
const PatchSectionRule& ruleOf(const Section& section) {
  for (const PatchSectionRule& rule : patchRules())
    if (rule.records == 0 && rule.title(0, 0) == section.title(0)) return rule;
  throw std::logic_error("no rule " + section.title(0));
}

// A number near the field's range: on its step, off it, past either end,
// the no-limit sign, a decimal comma.
std::string randomNumber(Random& r, const NumericRange& range) {
  if (r.chance(10)) return r.pick(std::vector<std::string>{kNoLimitText, "0", "1,5", "00" + std::to_string(range.max)});
  const int steps = range.max / range.step + 2;
  return std::to_string(r.below(steps) * range.step + (r.chance(15) ? 1 : 0));
}

// A tone in tenths of a hertz around its range, or a text its box would
// take that is no number.
std::string randomTone(Random& r) {
  if (r.chance(15)) return r.pick(std::vector<std::string>{"100..", "1.0.0", ".", "67,5", "255.10"});
  const int tenths = 600 + r.below(2000);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string randomValue(Random& r, const FieldDeclaration& field, const ImageBytes& image, int language) {
  if (r.chance(8)) return r.pick(std::vector<std::string>{"X", "", "12,5", "None", "-1"});
  if (field.range != nullptr) return randomNumber(r, *field.range);
  if (&field == &settingsField(DigitalField::RadioId)) return std::to_string(r.below(12000000) / (r.chance(50) ? 1 : 1000));
  if (field.kind == FieldKind::Text) return randomTone(r);
  // A side button: sometimes a function the list does not offer with the
  // button's other press.
  if (field.offered != nullptr && r.chance(30)) {
    const BiText* name = buttonFunctionName(r.below(kButtonFunctionLast + 1));
    return name == nullptr ? "X" : name->in(language);
  }
  return r.pick(fieldItems(field, image, r.chance(50) ? language : 1 - language));
}

// Whether a message line reads "<row><colon><reason>", the colon as the
// language writes it.
bool namesReason(const std::string& line, const std::string& row, const std::string& reason) {
  for (const char* colon : {": ", "\xEF\xBC\x9A"}) {   // "：" in Chinese
    const std::string tail = row + colon + reason;
    if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

TEST(SettingsFieldsProperty, PageAndApplyTakeAndRefuseTheSameValuesWithTheSameReasons) {
  const Section sections[] = {{generalSettingsFields(), generalTitle},
                              {analogSettingsFields(), analogTitle},
                              {digitalSettingsFields(), digitalTitle},
                              {scanSettingsFields(), scanSettingsTitle},
                              {sideButtonFields(), buttonsTitle}};
  Random r{std::mt19937(35)};
  std::map<std::string, int> takenOf, refusedOf;
  for (int round = 0; round < 40; ++round) {
    const Model model = round % 2 == 0 ? Model::V6k : Model::V6M;
    const ImageBytes start = randomImage(r, model);
    for (int trial = 0; trial < 60; ++trial) {
      const Section& section = sections[r.below(static_cast<int>(std::size(sections)))];
      const std::vector<FieldDeclaration>& fields = section.fields.fields;
      const FieldDeclaration& field = fields[static_cast<std::size_t>(r.below(static_cast<int>(fields.size())))];
      if (!fieldApplies(field, start, 0)) continue;   // the page hides it
      const int language = r.below(2);
      const std::string value = randomValue(r, field, start, language);
      const std::string label = fieldLabel(field, language);
      const std::string row = label + " = " + value;
      const std::string name = section.title(0) + ": " + fieldLabel(field, 0);
      SCOPED_TRACE(section.title(0) + ": " + row + (model == Model::V6k ? " (V6k)" : " (V6M)"));

      // The page: opened, then the value through the field's rule.
      ImageBytes page = start;
      if (ruleOf(section).open) ruleOf(section).open(page, 0);
      const ImageBytes opened = page;
      // A value the field shows already: `apply` leaves the row alone, the
      // page's box shows it unchanged, whatever the rule would say of it.
      if (sameValueInForm(field.form, value, fieldText(field, opened, 0, 0)) ||
          sameValueInForm(field.form, value, fieldText(field, opened, 0, 1)))
        continue;
      const RowEntry entry = enterField(field, page, 0, value);
      const bool pageTook = entry.kind == RowEntry::Entered;
      // A value that changes nothing: `apply` opens nothing.
      if (pageTook && page == opened) page = start;

      ImageBytes patched = start;
      PatchOptions options;
      options.language = language;
      const PatchResult applied =
          applyCodeplugPatch(patched, "[" + section.title(language) + "]\n" + row + "\n", options);
      const bool patchTook = applied.errors.empty() && applied.warnings.empty();

      ASSERT_EQ(pageTook, patchTook) << entry.reason.in(language) << " | "
                                     << (applied.errors.empty() ? "" : applied.errors[0]);
      if (patchTook) {
        EXPECT_TRUE(page == patched);
        ++takenOf[name];
      } else {
        EXPECT_TRUE(namesReason(applied.errors[0], row, entry.reason.in(language)))
            << entry.reason.in(language) << " | " << applied.errors[0];
        ++refusedOf[name];
      }
    }
  }
  // Every field was both taken and refused some time.
  for (const Section& section : sections) {
    for (const FieldDeclaration& field : section.fields.fields) {
      const std::string name = section.title(0) + ": " + fieldLabel(field, 0);
      EXPECT_GT(takenOf[name], 0) << name;
      EXPECT_GT(refusedOf[name], 0) << name;
    }
  }
}

}  // namespace
