#include "AnalogChannelPage.h"

#include "ChannelEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "CommitLineEdit.h"
#include "StepEdit.h"

using namespace ChannelBits;
namespace L = ChannelLabels;
namespace C = ChannelChoices;

AnalogChannelPage::AnalogChannelPage(QWidget* parent) : ChannelPage(parent) {
  m_bandwidth = addCombo(topGrid(), L::kBandwidthPage, "bandwidth");
  addScanRows();
  m_squelchLevel = addCombo(topGrid(), L::kSquelchLevel, "squelchLevel");
  m_companding = addCheck(topGrid(), L::kCompanding, "companding");

  QGridLayout* rx = bandGrid(Direction::Rx);
  m_rx = addSquelchBoxes(rx, "rx");
  m_unmute = addCombo(rx, L::kUnmuteRule, "unmuteRule");
  m_mixed = addCheck(rx, L::kMixedChannel, "mixedChannel");
  QGridLayout* mixed = nullptr;
  m_mixedGroup = addGroup(rx, L::kDigitalModeGroup, "mixedGroup", &mixed);
  m_groupList = addCombo(mixed, L::kGroupList, "groupList");
  m_channelCode = addChannelCode(mixed, "rxChannelCode", kChRxChannelCode);

  QGridLayout* tx = bandGrid(Direction::Tx);
  m_tx = addSquelchBoxes(tx, "tx");
  m_turnOffCode = addCheck(tx, L::kDplTurnOffCode, "dplTurnOffCode");
  m_reverseBurst = addCombo(tx, L::kTplReverseBurst, "tplReverseBurst");
  m_power = addCombo(tx, L::kPowerLevel, "powerLevel");
  m_busyLockout = addCheck(tx, L::kBusyChannelLockout, "busyChannelLockout");
  m_rogerBeep = addCheck(tx, L::kRogerBeep, "rogerBeep");

  connectFields();
}

void AnalogChannelPage::connectFields() {
  auto onByte = [this](QCheckBox* box, std::size_t offset, unsigned mask, bool talkaround = false) {
    connect(box, &QCheckBox::clicked, this, [this, offset, mask, talkaround](bool on) {
      Edit edit(this);
      record()[offset] = withBits(record()[offset], mask, on);
      if (talkaround) applyTalkaroundRule(false);
    });
  };
  auto onTriple = [this](QComboBox* box, std::size_t offset, unsigned lowest) {
    connect(box, &QComboBox::activated, this, [this, offset, lowest](int index) {
      Edit edit(this);
      record()[offset] = writeTripleBit(record()[offset], lowest, index == 1);
    });
  };
  connect(m_bandwidth, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChAnalogOptions] = static_cast<std::uint8_t>((record()[kChAnalogOptions] & ~kBandwidthMask) |
                                                           ((index + 1) << kBandwidthShift));
  });
  onTriple(m_squelchLevel, kChSquelchBurst, kSquelchLevelBit);
  onTriple(m_power, kChPower, kTripleBitLow);
  onByte(m_companding, kChAnalogFlags, kCompanding);
  onByte(m_busyLockout, kChAnalogFlags, kBusyChannelLockout);
  onByte(m_turnOffCode, kChAnalogOptions, kDplTurnOffCode);
  onByte(m_rx.invert, kChAnalogOptions, kRxDplInvert, true);
  onByte(m_tx.invert, kChAnalogOptions, kTxDplInvert, true);
  connect(m_rogerBeep, &QCheckBox::clicked, this, [this](bool on) {
    Edit edit(this);
    record()[kChRogerBeep] = writeTripleBit(record()[kChRogerBeep], kTripleBitLow, on);
  });
  connect(m_unmute, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChAnalogOptions] =
        static_cast<std::uint8_t>((record()[kChAnalogOptions] & ~kUnmuteRuleMask) | (index & kUnmuteRuleMask));
  });
  for (auto [boxes, offset] : {std::pair{&m_rx, kChRxSquelch}, std::pair{&m_tx, kChTxSquelch}}) {
    connect(boxes->tpl, &QComboBox::activated, this, [this, offset](int index) {
      Edit edit(this);
      record()[offset] = squelchCodeFor(kSquelchTpl, index);
      applyTalkaroundRule(false);
    });
    connect(boxes->dpl, &QComboBox::activated, this, [this, offset](int index) {
      Edit edit(this);
      record()[offset] = squelchCodeFor(kSquelchDpl, index);
      applyTalkaroundRule(false);
    });
  }
  connect(m_rx.type, &QComboBox::activated, this, [this](int type) {
    Edit edit(this);
    rxSquelchTypeChanged(type);
  });
  connect(m_tx.type, &QComboBox::activated, this, [this](int type) {
    Edit edit(this);
    txSquelchTypeChanged(type);
  });
  connect(m_reverseBurst, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    chooseReverseBurst(record(), index);
  });
  connect(m_mixed, &QCheckBox::clicked, this, [this](bool on) {
    Edit edit(this);
    record()[kChMixed] = writeTripleBit(record()[kChMixed], kTripleBitLow, on);
    m_mixedGroup->setVisible(on);
  });
  connect(m_groupList, &QComboBox::activated, this, [this] {
    Edit edit(this);
    record()[kChRxGroupList] = static_cast<std::uint8_t>(selectedNumber(m_groupList));
  });
}

void AnalogChannelPage::loadFromImage() {
  refreshTexts();
  fillChoices(m_bandwidth, C::kBandwidths);
  fillChoices(m_squelchLevel, C::kSquelchLevels);
  fillChoices(m_unmute, C::kUnmuteRules);
  fillChoices(m_power, C::kPowerLevels);
  fillChoices(m_reverseBurst, C::kReverseBursts);
  fillChoices(m_rx.type, C::kSquelchTypes);
  fillChoices(m_tx.type, C::kSquelchTypes);
  fillNumberBox(m_groupList, static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName);

  std::uint8_t* r = record();
  const bool mixed = readTripleBit(r[kChMixed], kTripleBitLow);
  m_mixed->setChecked(mixed);
  m_mixedGroup->setVisible(mixed);
  loadFrequencies();
  loadScanList();

  const std::uint8_t options = r[kChAnalogOptions];
  showSquelch(m_rx, r[kChRxSquelch], hasBits(options, kRxDplInvert));
  const int rxType = squelchTypeIndex(r[kChRxSquelch]).type;
  setFieldEnabled(m_rx.tpl, rxType == kSquelchTpl);
  setFieldEnabled(m_rx.dpl, rxType == kSquelchDpl);
  setFieldEnabled(m_rx.invert, rxType == kSquelchDpl);
  setFieldEnabled(m_unmute, rxType > kSquelchCsq);
  showSquelch(m_tx, r[kChTxSquelch], hasBits(options, kTxDplInvert));
  applyTxEnables();

  m_power->setCurrentIndex(readTripleBit(r[kChPower], kTripleBitLow));
  m_unmute->setCurrentIndex(unmuteRuleIndex(r));
  m_bandwidth->setCurrentIndex(bandwidthIndex(r));
  m_turnOffCode->setChecked(hasBits(options, kDplTurnOffCode));
  m_busyLockout->setChecked(hasBits(r[kChAnalogFlags], kBusyChannelLockout));
  m_companding->setChecked(hasBits(r[kChAnalogFlags], kCompanding));
  m_squelchLevel->setCurrentIndex(readTripleBit(r[kChSquelchBurst], kSquelchLevelBit));
  showReverseBurst();
  m_rogerBeep->setChecked(readTripleBit(r[kChRogerBeep], kTripleBitLow));

  repairRxGroupListReference(CodeplugImage, r);
  selectNumber(m_groupList, shownRxGroupList(CodeplugImage, r));
  loadChannelCode(m_channelCode, kChRxChannelCode);
  applyTalkaroundRule(true);
}

void AnalogChannelPage::showReverseBurst() { m_reverseBurst->setCurrentIndex(reverseBurstIndex(record())); }

void AnalogChannelPage::applyTxEnables() {
  const bool on = !rxOnlyBox()->isChecked();
  const int type = squelchTypeIndex(record()[kChTxSquelch]).type;
  copyButton()->setEnabled(on);
  setFieldEnabled(frequencyBox(Direction::Tx), on);
  setFieldEnabled(m_tx.type, on);
  setFieldEnabled(m_tx.tpl, on && type == kSquelchTpl);
  setFieldEnabled(m_tx.dpl, on && type == kSquelchDpl);
  setFieldEnabled(m_tx.invert, on && type == kSquelchDpl);
  setFieldEnabled(m_turnOffCode, on && type == kSquelchDpl);
  setFieldEnabled(m_reverseBurst, on && type != kSquelchDpl);
  for (QWidget* field : {static_cast<QWidget*>(m_power), static_cast<QWidget*>(m_busyLockout),
                         static_cast<QWidget*>(m_rogerBeep)})
    setFieldEnabled(field, on);
}

void AnalogChannelPage::rxOnlyChanged() {
  applyTxEnables();
  if (!rxOnlyBox()->isChecked()) applyTalkaroundRule(false);
  else setFieldEnabled(talkaroundBox(), false);
}

void AnalogChannelPage::applyTalkaroundRule(bool atOpen) { setTalkaround(analogTalkaroundAllowed(record(), model()), atOpen); }

void AnalogChannelPage::rxSquelchTypeChanged(int type) {
  std::uint8_t* r = record();
  resetSquelchBoxes(m_rx, type, hasBits(r[kChAnalogOptions], kRxDplInvert), false);
  chooseRxSquelchType(r, type);
  setFieldEnabled(m_unmute, type != kSquelchCsq);
  applyTalkaroundRule(false);
}

void AnalogChannelPage::txSquelchTypeChanged(int type) {
  std::uint8_t* r = record();
  chooseTxSquelchType(r, type);
  resetSquelchBoxes(m_tx, type, hasBits(r[kChAnalogOptions], kTxDplInvert), true);
  const bool dpl = type == kSquelchDpl;
  applyTxEnables();
  if (type == kSquelchCsq) setFieldEnabled(m_reverseBurst, false);
  m_turnOffCode->setChecked(dpl);
  showReverseBurst();
  applyTalkaroundRule(false);
}

void AnalogChannelPage::copyRxToTx() {
  std::uint8_t* r = record();
  r[kChTxSquelch] = r[kChRxSquelch];
  const int type = squelchTypeIndex(r[kChTxSquelch]).type;
  if (type == kSquelchDpl)
    r[kChAnalogOptions] = withBits(r[kChAnalogOptions], kTxDplInvert, hasBits(r[kChAnalogOptions], kRxDplInvert));
  showSquelch(m_tx, r[kChTxSquelch], hasBits(r[kChAnalogOptions], kTxDplInvert));
  if (type >= 0) txSquelchTypeChanged(type);
  setTalkaround(false, false);
}
