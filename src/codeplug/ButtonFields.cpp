/*
 * Declares the side-button and one-touch fields as FieldTables whose function pointers read and
 * write an ImageBytes through ButtonSettings. The side-button functions are templates on button
 * and press, so each of the four fields gets its own instantiation, and its list is computed from
 * the other press's stored code. The one-touch functions receive a 1-based record and subtract one
 * to reach entries 0..5. Entering a value matches it against the English or Chinese name; on a
 * match the image is changed through the ButtonSettings choose functions, otherwise a refused
 * result carries one of the reason pairs below.
 */
#include "ButtonFields.h"

#include <algorithm>

#include "CallId.h"
#include "PatchRules.h"
#include "TextMessages.h"

namespace {
using F = FieldDeclaration;
namespace T = ButtonTexts;

const BiText kNotWithOtherPress{"the list does not offer it with the button's other press", "按键另一种按法已选的功能下，列表不提供它"};
const BiText kNoButtonFunction{"no such button function", "没有这个按键功能"};
const BiText kOneTouchCallOffers{"the list offers None and the group and individual calls in use", "列表提供 无 和已使用的组呼与单呼"};
const BiText kCallTypeNotOffered{"the call type list of this entry does not offer it", "此条目的呼叫类型列表不提供它"};
const BiText kNoSuchMessage{"no text message reads so", "没有这样的短信"};

// A typed value is accepted in either language, so "Scan" and "扫描" pick the same function.
bool named(const BiText& name, const std::string& value) { return value == name.en || value == name.zh; }

// ---- Side buttons ----

constexpr Press kOther[] = {Press::Long, Press::Short};

// The codes a press offers, given the same button's other press.
template <int Button, Press P>
std::vector<int> offeredCodes(const ImageBytes& image) {
  // kOther is indexed by the press asked for and gives the opposite one: Short (0) reads the Long
  // byte, Long (1) reads the Short byte.
  const int other = buttonCodeAt(image, Button, kOther[static_cast<int>(P)]);
  return P == Press::Short ? shortPressCodes(other) : longPressCodes(other);
}

template <int Button, Press P>
FieldItems buttonItems(const ImageBytes& image, int language) {
  FieldItems items;
  // Every offered code has a name in kFunctionNames, so the dereference of buttonFunctionName
  // finds a pair.
  for (const int code : sortedByName(offeredCodes<Button, P>(image), language))
    items.emplace_back(buttonFunctionName(code)->in(language));
  return items;
}

template <int Button, Press P>
int buttonValue(const F&, const ImageBytes& image, int) {
  return shownButtonCode(image, Button, P);
}

template <int Button, Press P>
std::string buttonTextOf(const F&, const ImageBytes& image, int, int language) {
  return buttonText(image, Button, P, language);
}

template <int Button, Press P>
RowEntry enterButton(const F&, ImageBytes& image, int, const std::string& value) {
  // The offered list is computed before anything is written, so the check uses the other press as
  // it stands now.
  const std::vector<int> offered = offeredCodes<Button, P>(image);
  for (int code = 0; code <= kButtonFunctionLast; ++code) {
    const BiText* name = buttonFunctionName(code);
    if (name == nullptr || !named(*name, value)) continue;
    // A known name the other press rules out is refused with its own reason, apart from a name
    // that is no function at all.
    if (std::find(offered.begin(), offered.end(), code) == offered.end()) return refused(kNotWithOtherPress);
    // A short press goes through chooseShortPress, which may also rewrite the long press; entering
    // "Monitor" as a short press leaves "Sticky Monitor" as the long press.
    if (P == Press::Short) chooseShortPress(image, Button, code);
    else chooseLongPress(image, Button, code);
    return entered();
  }
  return refused(kNoButtonFunction);
}

// "Side Button 1 / Short Press", as `show` labels the row: the button's
// name and the press's, as the page heads its rows and columns. The texts
// live as long as the program.
BiText buttonLabel(int button, Press press) {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    for (const BiText* name : {&T::kSideButton1, &T::kSideButton2})
      for (const BiText* pressName : {&T::kShortPress, &T::kLongPress})
        for (int language : {0, 1}) made.push_back(std::string(name->in(language)) + " / " + pressName->in(language));
    return made;
  }();
  // texts holds eight strings ordered button, press, language; button 1 with the long press gives
  // 4 + 2 = 6, so texts[6] and texts[7] are "Side Button 2 / Long Press" in English and Chinese.
  // The static vector is never changed, so the c_str pointers stay valid.
  const std::size_t at = 4 * static_cast<std::size_t>(button) + 2 * static_cast<std::size_t>(press);
  return {texts[at].c_str(), texts[at + 1].c_str()};
}

template <int Button, Press P>
F sideButton() {
  return {.label = buttonLabel(Button, P), .kind = FieldKind::Choice,
          .offered = buttonItems<Button, P>, .value = buttonValue<Button, P>, .text = buttonTextOf<Button, P>,
          .enter = enterButton<Button, P>};
}

// ---- One-touch entries (record 1..6) ----

std::string callText(const F&, const ImageBytes& image, int entry, int language) {
  return oneTouchCallText(image, entry - 1, language);
}
std::string typeText(const F&, const ImageBytes& image, int entry, int language) {
  return oneTouchTypeText(image, entry - 1, language);
}
std::string messageText(const F&, const ImageBytes& image, int entry, int language) {
  return oneTouchMessageText(image, entry - 1, language);
}

RowEntry enterCall(const F&, ImageBytes& image, int entry, const std::string& value) {
  // "None" in either language means call 0. The loop that follows lets a matching selectable call
  // override it, and when several calls match, the one with the highest number wins.
  int call = named(noCallText(), value) ? 0 : -1;
  for (int n : selectableCalls(image))
    if (value == callName(n, 0) || value == callName(n, 1)) call = n;
  if (call < 0) return refused(kOneTouchCallOffers);
  chooseOneTouchCall(image, entry - 1, call);
  return entered();
}

RowEntry enterType(const F&, ImageBytes& image, int entry, const std::string& value) {
  // Without a call the cell is grey, but it still shows the stored type: the
  // page changes it by picking a call that offers the type, choosing the
  // type, and going back to None.
  const bool noCall = oneTouchEntry(image, entry - 1).call == 0;
  // Trying a call in place may change the type byte (a group call clears Call Alert), so every
  // failed attempt restores this copy.
  const ImageBytes before = image;
  // With a call set, the loop runs once without changing the call. With no call, each selectable
  // call is set in turn until one offers the typed type.
  for (const int call : noCall ? selectableCalls(image) : std::vector<int>{0}) {
    if (noCall) chooseOneTouchCall(image, entry - 1, call);
    for (int type : offeredCallTypes(image, entry - 1)) {
      if (!named(callTypeName(type), value)) continue;
      chooseOneTouchType(image, entry - 1, type);
      // The entry goes back to no call, so only the type byte differs from `before`.
      if (noCall) chooseOneTouchCall(image, entry - 1, 0);
      return entered();
    }
    image = before;
  }
  if (!noCall) return refused(kCallTypeNotOffered);
  // No call of this codeplug offers it (a codeplug without calls, say): the
  // grey cell still holds any type, as the codeplug it comes from held it.
  for (int type = 0; type < kCallTypeCount; ++type) {
    if (!named(callTypeName(type), value)) continue;
    chooseOneTouchType(image, entry - 1, type);
    return entered();
  }
  return refused(kCallTypeNotOffered);
}

RowEntry enterMessage(const F&, ImageBytes& image, int entry, const std::string& value) {
  // A message can be entered only while the entry has a call, the type is Text Message and the
  // codeplug has at least one message.
  if (!oneTouchMessageApplies(image, entry - 1)) return notEditable();   // the cell is grey
  for (int k = 0; k < textMessageCount(image); ++k) {
    // Messages are compared exactly as typed, and the first equal one is stored by its 0-based
    // index.
    if (textMessage(image, k) != value) continue;
    chooseOneTouchMessage(image, entry - 1, k);
    return entered();
  }
  return refused(kNoSuchMessage);
}

// Record r of the one-touch table starts at entry r - 1, so record 1 is entry 0.
std::size_t oneTouchStart(int entry) { return oneTouchOffset(entry - 1); }
}  // namespace

const FieldTable& sideButtonFields() {
  // The order is button 0 short, button 0 long, button 1 short, button 1 long; sideButtonField
  // indexes into it by that order.
  static const FieldTable table(kWholeImageLayout,
                                {sideButton<0, Press::Short>(), sideButton<0, Press::Long>(),
                                 sideButton<1, Press::Short>(), sideButton<1, Press::Long>()});
  return table;
}

const FieldTable& oneTouchFields() {
  static const FieldTable table(RecordLayout{oneTouchStart},
                                {{.label = T::kCall, .kind = FieldKind::Reference, .text = callText, .enter = enterCall},
                                 {.label = T::kCallType, .kind = FieldKind::Choice, .text = typeText, .enter = enterType},
                                 {.label = T::kTextMessage, .kind = FieldKind::Reference, .form = ValueForm::Verbatim,
                                  .text = messageText, .enter = enterMessage}});
  return table;
}

const FieldDeclaration& sideButtonField(int button, Press press) {
  // Index 2 * button + press: button 1, long press gives 2 + 1 = 3, the last field.
  return sideButtonFields().fields[static_cast<std::size_t>(2 * button + static_cast<int>(press))];
}
