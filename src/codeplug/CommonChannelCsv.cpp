// The common channel CSV layout many programming tools share: one analog channel
// a row, its slot in Location, frequencies as RX plus a duplex and offset,
// squelch as a tone mode with its tones and codes. A row is turned into the
// rows of `show` it stands for, entered as `apply` enters them; an export
// writes the same columns from the rows `show` prints.
#include <algorithm>
#include <cctype>
#include <set>

#include "ChannelTexts.h"
#include "CsvLayouts.h"
#include "EntryReasons.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "MessagePlaces.h"
#include "PatchRules.h"

namespace {
namespace L = ChannelLabels;
namespace C = ChannelChoices;

// The columns, in the order the layout writes them.
const char* const kLocation = "Location";
const char* const kName = "Name";
const char* const kFrequency = "Frequency";
const char* const kDuplex = "Duplex";
const char* const kOffset = "Offset";
const char* const kTone = "Tone";
const char* const kRToneFreq = "rToneFreq";
const char* const kCToneFreq = "cToneFreq";
const char* const kDtcsCode = "DtcsCode";
const char* const kDtcsPolarity = "DtcsPolarity";
const char* const kRxDtcsCode = "RxDtcsCode";
const char* const kCrossMode = "CrossMode";
const char* const kMode = "Mode";
const char* const kTStep = "TStep";
const char* const kSkip = "Skip";
const char* const kPower = "Power";
const char* const kComment = "Comment";
const char* const kColumns[] = {kLocation, kName, kFrequency, kDuplex, kOffset, kTone, kRToneFreq, kCToneFreq, kDtcsCode,
                                kDtcsPolarity, kRxDtcsCode, kCrossMode, kMode, kTStep, kSkip, kPower, kComment};
// The columns an import reads; the others have no place in this radio.
const std::set<std::string> kReadColumns = {kLocation, kFrequency, kDuplex, kOffset, kTone, kRToneFreq, kCToneFreq,
                                            kDtcsCode, kDtcsPolarity, kRxDtcsCode, kCrossMode, kMode, kPower};

// Duplex values.
const char* const kSimplex = "";
const char* const kPlus = "+";
const char* const kMinus = "-";
const char* const kSplit = "split";
const char* const kOff = "off";
// Tone modes, and the sides of a cross mode ("Tone->DTCS").
const char* const kNoTone = "";
const char* const kToneMode = "Tone";
const char* const kTsql = "TSQL";
const char* const kDtcs = "DTCS";
const char* const kCross = "Cross";
const char* const kTsqlReverse = "TSQL-R";
const char* const kDtcsReverse = "DTCS-R";
const char* const kCrossArrow = "->";
// Modes and what the radio's bandwidth list calls them.
const char* const kFm = "FM";
const char* const kNfm = "NFM";
// The bandwidths as `show` prints them.
const char* const kShown25kHz = "25KHz";
const char* const kShown12kHz = "12.5KHz";
const char* const kPolarityNormal = "N";
const char* const kPolarityReversed = "R";
// Below this many watts a power is the radio's Low.
constexpr double kHighPowerWatts = 2.0;
// The values the layout writes where a column does not apply.
const char* const kDefaultTone = "88.5";
const char* const kDefaultCode = "023";
const char* const kDefaultPolarity = "NN";
const char* const kDefaultCrossMode = "Tone->Tone";
const char* const kTuningStep = "5.00";
const char* const kNoOffset = "0.000000";
constexpr std::size_t kDplDigits = 3;

// Why a row's cell is refused.
const BiText kModes{"this radio takes FM (25 kHz) and NFM (12.5 kHz)", "此电台支持 FM (25 kHz) 和 NFM (12.5 kHz)"};
const BiText kOffsetNotHeld{"the TX frequency this offset gives: ", "此频差得出的发射频率："};
const BiText kOffsetDigits{"an offset in MHz: digits and one point (5.000000)", "以 MHz 为单位的频差：数字和一个小数点 (5.000000)"};
const BiText kBelowZero{"the TX frequency would be below 0 MHz", "发射频率将低于 0 MHz"};
const BiText kDuplexValues{"the layout's Duplex is empty, +, -, split or off", "此格式的 Duplex 为空、+、-、split 或 off"};
const BiText kCrossModes{"a cross mode is TX->RX, each side empty, Tone or DTCS (Tone->DTCS)",
                         "交叉模式写作 发射->接收，每一侧为空、Tone 或 DTCS (Tone->DTCS)"};
const BiText kNoReverse{"this radio has no reverse squelch (a tone or code that mutes the receiver)",
                        "此电台没有反向静噪 (使接收机静音的音调或代码)"};
const BiText kToneValues{"the layout's Tone is empty, Tone, TSQL, DTCS or Cross", "此格式的 Tone 为空、Tone、TSQL、DTCS 或 Cross"};
const BiText kPolarities{"the polarity is two letters, TX then RX, N normal or R inverted (NR)",
                         "极性为两个字母，先发射后接收，N 为正常，R 为反转 (NR)"};
const BiText kPowerValues{"High, Low or watts (5.0W)", "High、Low 或瓦数 (5.0W)"};
// The warnings.
const BiText kIgnoredColumns{"columns with no place in this radio, ignored: ", "此电台没有对应位置的列，已忽略："};
const BiText kChannelLeftOut{"Channel %1 left out: ", "信道 %1 未导出："};
const BiText kNoFrequency{"a frequency is not set", "频率未设置"};
const BiText kNoBandwidth{"the layout has no bandwidth ", "此格式没有带宽 "};
const BiText kNoSquelchType{"the layout has no squelch type ", "此格式没有降噪类型 "};
const BiText kDigitalLeftOut{"the layout holds analog channels; digital channels left out: ", "此格式只容纳模拟信道；未导出数字信道："};

// The text with "%1" replaced by the number.
std::string numbered(std::string text, int number) { return text.replace(text.find("%1"), 2, std::to_string(number)); }

std::string label(const BiText& text) { return text.en; }
std::string label(Direction dir, const BiText& text) { return channelGroupPrefix(dir, 0) + text.en; }

// One side of the squelch: none (CSQ), a TPL tone or a DPL code, and the
// column its value comes from.
enum class Squelch { None, Tone, Code };
struct SquelchSide {
  Squelch kind = Squelch::None;
  const char* column = nullptr;
};

// A row of the file turned into the rows of `show` it stands for.
class RowReader {
 public:
  RowReader(const std::map<std::string, int>& columns, const CsvRecord& row, CsvReading& reading, Model model,
            int language)
      : m_columns(columns), m_row(row), m_reading(reading), m_model(model), m_language(language) {}

  // A refused cell is left out of the record, whose other cells are
  // entered all the same, so that their errors come with its own.
  void read(CsvSlotColumn& slots) {
    const int slot = slots.read(place(kLocation), kLocation, *cell(kLocation), order(kLocation), m_reading.errors);
    if (slot == 0) return;
    m_record = {place(kLocation), channelSectionTitle(slot, 0), {}};
    give(label(L::kChannelType), L::kAnalog.en, kLocation);
    readMode();
    readFrequencies();
    readSquelch();
    readPower();
    m_reading.add(std::move(m_record), order(kLocation), std::move(m_orders));
  }

 private:
  // The cell of a column, or null when the header has no such column.
  const std::string* cell(const char* column) const {
    const auto at = m_columns.find(column);
    return at == m_columns.end() ? nullptr : &m_row.cells[static_cast<std::size_t>(at->second)];
  }
  // A cell's value without the spaces a spreadsheet pads it with.
  std::string value(const char* column) const { return cell(column) ? trimmedSpaces(*cell(column)) : std::string(); }
  MessageOrder order(const char* column) const { return {m_row.line, m_columns.at(column) + 1}; }
  std::string place(const char* column) const {
    return csvPlace(m_row.line, m_columns.at(column) + 1, m_language) + " (" + column + ")";
  }
  void refuse(const char* column, const BiString& reason) {
    m_reading.errors.push_back(
        order(column), messageLine({place(column), csvCellText(column, value(column)), reason.in(m_language)}, m_language));
  }
  // A column `column`'s value needs and the header lacks.
  bool need(const char* needed, const char* column) {
    if (cell(needed)) return true;
    refuse(column, {std::string("needs the column ") + needed, std::string("需要 ") + needed + " 列"});
    return false;
  }
  void give(const std::string& rowLabel, const std::string& rowValue, const char* column) {
    m_record.cells.push_back({place(column), rowLabel, rowValue});
    m_orders.push_back(order(column));
  }

  void readMode() {
    if (!cell(kMode)) return;
    const std::string mode = value(kMode);
    if (mode == kFm) give(label(L::kBandwidthReport), kShown25kHz, kMode);
    else if (mode == kNfm) give(label(L::kBandwidthReport), kShown12kHz, kMode);
    else refuse(kMode, kModes);
  }

  void readFrequencies() {
    const std::string duplex = value(kDuplex);
    const char* duplexColumn = cell(kDuplex) ? kDuplex : kFrequency;
    const std::string rx = value(kFrequency);
    give(label(L::kRxOnly), checkText(duplex == kOff, 0), duplexColumn);
    give(label(Direction::Rx, L::kFrequency), rx, kFrequency);
    if (duplex == kSimplex) {
      give(label(Direction::Tx, L::kFrequency), rx, kFrequency);
    } else if (duplex == kPlus || duplex == kMinus) {
      if (!need(kOffset, kDuplex)) return;
      const std::string offset = value(kOffset);
      if (const auto comma = decimalCommaRefusal(ValueForm::Number, offset)) return refuse(kOffset, *comma);
      if (!isDecimalText(offset)) return refuse(kOffset, kOffsetDigits);
      if (!isDecimalText(rx)) return;   // the RX frequency's own entry says why
      const MilliHz step = parseFrequencyText(offset).milliHz;
      const MilliHz tx = parseFrequencyText(rx).milliHz + (duplex == kPlus ? step : -step);
      if (tx < 0) return refuse(kOffset, kBelowZero);
      // A TX frequency off the whole hertz has no text to enter: refused
      // with the nearest ones the radio holds, never rounded to one.
      if (tx % kMilliHzPerHz != 0)
        return refuse(kOffset, BiString(kOffsetNotHeld) + inBoth([&](int language) {
                                 return frequencyNotHeldReason(tx, Direction::Tx, m_model, language);
                               }));
      give(label(Direction::Tx, L::kFrequency), formatFrequency(tx), kOffset);
    } else if (duplex == kSplit) {
      if (need(kOffset, kDuplex)) give(label(Direction::Tx, L::kFrequency), value(kOffset), kOffset);
    } else if (duplex != kOff) {
      refuse(kDuplex, kDuplexValues);
    }
  }

  // The TX and RX sides of the tone mode; false after refusing it.
  bool squelchSides(SquelchSide& tx, SquelchSide& rx) {
    const std::string tone = value(kTone);
    const char* rxCode = cell(kRxDtcsCode) ? kRxDtcsCode : kDtcsCode;
    if (tone == kNoTone) return true;
    if (tone == kToneMode) {
      tx = {Squelch::Tone, kRToneFreq};
    } else if (tone == kTsql) {
      tx = rx = {Squelch::Tone, kCToneFreq};
    } else if (tone == kDtcs) {
      tx = {Squelch::Code, kDtcsCode};
      rx = {Squelch::Code, rxCode};
    } else if (tone == kCross) {
      if (!need(kCrossMode, kTone)) return false;
      const std::string mode = value(kCrossMode);
      const std::size_t arrow = mode.find(kCrossArrow);
      const auto side = [&](const std::string& name, const char* toneColumn, const char* codeColumn, SquelchSide& out) {
        if (name == kToneMode) out = {Squelch::Tone, toneColumn};
        else if (name == kDtcs) out = {Squelch::Code, codeColumn};
        return name == kToneMode || name == kDtcs || name.empty();
      };
      if (arrow == std::string::npos || !side(mode.substr(0, arrow), kRToneFreq, kDtcsCode, tx) ||
          !side(mode.substr(arrow + 2), kCToneFreq, rxCode, rx)) {
        refuse(kCrossMode, kCrossModes);
        return false;
      }
    } else if (tone == kTsqlReverse || tone == kDtcsReverse) {
      refuse(kTone, kNoReverse);
      return false;
    } else {
      refuse(kTone, kToneValues);
      return false;
    }
    return (tx.kind == Squelch::None || need(tx.column, kTone)) && (rx.kind == Squelch::None || need(rx.column, kTone));
  }

  void readSquelch() {
    SquelchSide tx, rx;
    if (!squelchSides(tx, rx)) return;
    std::string polarity = cell(kDtcsPolarity) ? value(kDtcsPolarity) : kDefaultPolarity;
    const bool usesPolarity = tx.kind == Squelch::Code || rx.kind == Squelch::Code;
    const auto isLetter = [](char c) { return c == kPolarityNormal[0] || c == kPolarityReversed[0]; };
    if (usesPolarity && (polarity.size() != 2 || !isLetter(polarity[0]) || !isLetter(polarity[1])))
      return refuse(kDtcsPolarity, kPolarities);
    if (!usesPolarity) polarity = kDefaultPolarity;
    giveSquelch(Direction::Rx, rx, polarity[1]);
    giveSquelch(Direction::Tx, tx, polarity[0]);
  }

  void giveSquelch(Direction dir, const SquelchSide& side, char polarity) {
    static const int types[] = {kSquelchCsq, kSquelchTpl, kSquelchDpl};
    const char* typeColumn = cell(kTone) ? kTone : kFrequency;
    give(label(dir, L::kSquelchType), C::kSquelchTypes[types[static_cast<int>(side.kind)]].en, typeColumn);
    if (side.kind == Squelch::Tone) give(label(dir, L::kTplFrequency), value(side.column), side.column);
    if (side.kind != Squelch::Code) return;
    // The layout may write a code without its leading zeros.
    std::string code = value(side.column);
    if (!code.empty() && code.size() < kDplDigits && wholeNumber(code) >= 0) code.insert(0, kDplDigits - code.size(), '0');
    give(label(dir, L::kDplCode), code, side.column);
    give(label(dir, L::kDplInvert), checkText(polarity == kPolarityReversed[0], 0),
         cell(kDtcsPolarity) ? kDtcsPolarity : side.column);
  }

  void readPower() {
    std::string power = value(kPower);
    if (power.empty()) return;   // the channel's own power stays
    std::string lower;
    for (const char c : power) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto level = [&](int index) { give(label(Direction::Tx, L::kPowerLevel), C::kPowerLevels[index].en, kPower); };
    if (lower == "low" || lower == "high") return level(lower == "low" ? 0 : 1);
    // Watts: "5.0W", "0.5 W", "4".
    std::string watts = lower;
    if (!watts.empty() && watts.back() == 'w') watts.pop_back();
    while (!watts.empty() && watts.back() == ' ') watts.pop_back();
    if (const auto comma = decimalCommaRefusal(ValueForm::Number, watts)) return refuse(kPower, *comma);
    if (!isDecimalText(watts)) return refuse(kPower, kPowerValues);
    level(std::stod(watts) < kHighPowerWatts ? 0 : 1);
  }

  const std::map<std::string, int>& m_columns;
  const CsvRecord& m_row;
  CsvReading& m_reading;
  Model m_model;
  int m_language;
  PatchRecord m_record;
  std::vector<MessageOrder> m_orders;   // of the record's cells
};

// A channel's rows as `show` prints them in English, by label.
class ShownChannel {
 public:
  ShownChannel(const ImageBytes& image, int number) : m_rows(channelRows(image, number, 0)) {}
  std::string operator()(const std::string& rowLabel) const {
    for (const TextRow& row : m_rows)
      if (row.label == rowLabel) return row.value;
    return {};
  }
  std::string operator()(Direction dir, const BiText& text) const { return (*this)(label(dir, text)); }

 private:
  std::vector<TextRow> m_rows;
};

// The tone mode column of one side's squelch type: "" (CSQ), "Tone" (TPL)
// or "DTCS" (DPL); false for a type the layout has no word for.
bool crossSide(const std::string& type, std::string& side) {
  if (type == C::kSquelchTypes[kSquelchCsq].en) side = kNoTone;
  else if (type == C::kSquelchTypes[kSquelchTpl].en) side = kToneMode;
  else if (type == C::kSquelchTypes[kSquelchDpl].en) side = kDtcs;
  else return false;
  return true;
}

// The cells of an analog channel, or the reason the layout cannot hold it.
BiString commonCells(const ShownChannel& shown, int number, std::vector<std::string>& cells) {
  const std::string rx = shown(Direction::Rx, L::kFrequency), tx = shown(Direction::Tx, L::kFrequency);
  if (rx.empty() || tx.empty()) return kNoFrequency;
  std::string mode;
  const std::string bandwidth = shown(label(L::kBandwidthReport));
  if (bandwidth == kShown25kHz) mode = kFm;
  else if (bandwidth == kShown12kHz) mode = kNfm;
  else return BiString(kNoBandwidth) + sameInBoth(quoted(bandwidth));
  std::string txSide, rxSide;
  const std::string txType = shown(Direction::Tx, L::kSquelchType), rxType = shown(Direction::Rx, L::kSquelchType);
  if (!crossSide(txType, txSide)) return BiString(kNoSquelchType) + sameInBoth(txType);
  if (!crossSide(rxType, rxSide)) return BiString(kNoSquelchType) + sameInBoth(rxType);

  std::string duplex = kSimplex, offset = kNoOffset;
  const MilliHz rxHz = parseFrequencyText(rx).milliHz, txHz = parseFrequencyText(tx).milliHz;
  if (shown(label(L::kRxOnly)) == checkText(true, 0)) {
    duplex = kOff;
  } else if (txHz != rxHz) {
    duplex = txHz > rxHz ? kPlus : kMinus;
    offset = formatFrequency(txHz > rxHz ? txHz - rxHz : rxHz - txHz);
  }
  const std::string txTone = shown(Direction::Tx, L::kTplFrequency), rxTone = shown(Direction::Rx, L::kTplFrequency);
  const std::string txCode = shown(Direction::Tx, L::kDplCode), rxCode = shown(Direction::Rx, L::kDplCode);
  std::string tone = kCross, rToneFreq = kDefaultTone, cToneFreq = kDefaultTone, dtcsCode = kDefaultCode,
              rxDtcsCode = kDefaultCode, crossMode = kDefaultCrossMode;
  if (txSide == kToneMode) rToneFreq = txTone;
  if (rxSide == kToneMode) cToneFreq = rxTone;
  if (txSide == kDtcs) dtcsCode = txCode;
  if (rxSide == kDtcs) rxDtcsCode = rxCode;
  if (txSide == kNoTone && rxSide == kNoTone) tone = kNoTone;
  else if (txSide == kToneMode && rxSide == kNoTone) tone = kToneMode;
  else if (txSide == kToneMode && rxSide == kToneMode && txTone == rxTone) tone = kTsql;
  else if (txSide == kDtcs && rxSide == kDtcs && txCode == rxCode) tone = kDtcs;
  else crossMode = txSide + kCrossArrow + rxSide;
  const auto polarity = [&](Direction dir) {
    return shown(dir, L::kDplInvert) == checkText(true, 0) ? kPolarityReversed : kPolarityNormal;
  };
  const std::string power = shown(Direction::Tx, L::kPowerLevel);
  cells = {std::to_string(number), "", rx, duplex, offset, tone, rToneFreq, cToneFreq, dtcsCode,
           std::string(polarity(Direction::Tx)) + polarity(Direction::Rx), rxDtcsCode, crossMode, mode, kTuningStep,
           std::string(), power, std::string()};
  return {};
}

}  // namespace

bool isCommonChannelHeader(const CsvRecord& header) {
  const auto has = [&](const char* column) {
    return std::find(header.cells.begin(), header.cells.end(), column) != header.cells.end();
  };
  return has(kLocation) && has(kFrequency);
}

namespace {
class CommonChannelCsvReader final : public CsvLayoutReader {
 public:
  CommonChannelCsvReader(const ImageBytes& image, const CsvRecord& header, int language)
      : CsvLayoutReader(header, CsvLayout::CommonChannels, language), m_model(modelOf(image)),
        m_used(header.cells.size(), false) {
    // A column the import reads is named once; another tool's columns may
    // repeat (they are ignored).
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
      const auto [first, isNew] = m_columns.emplace(header.cells[c], static_cast<int>(c));
      const int column = static_cast<int>(c) + 1;
      if (!isNew && kReadColumns.count(header.cells[c]) != 0)
        refuseRepeatedColumn({header.line, column}, csvPlace(header.line, column, language),
                             quoted(cutEchoed(header.cells[c])), first->second + 1);
    }
  }

  // One warning for the columns whose values have no place in this radio.
  void finish() override {
    std::string ignored;
    for (std::size_t c = 0; c < m_header.cells.size(); ++c)
      if (m_used[c] && !kReadColumns.count(m_header.cells[c])) ignored += (ignored.empty() ? "" : ", ") + cutEchoed(m_header.cells[c]);
    if (!ignored.empty()) reading.warnings.push_back(kIgnoredColumns.in(m_language) + ignored);
  }

 private:
  void read(const CsvRecord& row) override {
    for (std::size_t c = 0; c < row.cells.size(); ++c)
      if (!row.cells[c].empty()) m_used[c] = true;
    RowReader(m_columns, row, reading, m_model, m_language).read(m_slots);
  }

  Model m_model;
  std::map<std::string, int> m_columns;
  std::vector<bool> m_used;   // the columns that hold a value in any record
  CsvSlotColumn m_slots{tableCapacity(RecordTable::Channels), m_language};
};
}  // namespace

std::unique_ptr<CsvLayoutReader> commonChannelCsvReader(const ImageBytes& image, const CsvRecord& header, int language) {
  return std::make_unique<CommonChannelCsvReader>(image, header, language);
}

std::string writeCommonChannelCsv(const ImageBytes& image, std::vector<std::string>& warnings, int language) {
  std::string text = csvLine(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)));
  std::string digital;
  for (int number = 1; number <= tableCapacity(RecordTable::Channels); ++number) {
    if (!channelInUse(image, number - 1)) continue;
    const ShownChannel shown(image, number);
    if (shown(label(L::kChannelType)) != L::kAnalog.en) {
      digital += (digital.empty() ? "" : ", ") + std::to_string(number);
      continue;
    }
    std::vector<std::string> cells;
    const BiString reason = commonCells(shown, number, cells);
    if (reason.empty()) text += csvLine(cells);
    else warnings.push_back(numbered(kChannelLeftOut.in(language), number) + reason.in(language));
  }
  if (!digital.empty()) warnings.push_back(kDigitalLeftOut.in(language) + digital);
  return text;
}
