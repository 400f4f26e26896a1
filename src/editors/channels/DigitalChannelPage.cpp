#include "DigitalChannelPage.h"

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

DigitalChannelPage::DigitalChannelPage(QWidget* parent) : ChannelPage(parent) {
  addScanRows();
  QGridLayout* rx = bandGrid(Direction::Rx);
  m_rxCode = addChannelCode(rx, "rxChannelCode", kChRxChannelCode);
  m_groupList = addCombo(rx, L::kGroupList, "groupList");
  m_mixed = addCheck(rx, L::kMixedChannel, "mixedChannel");
  QGridLayout* analog = nullptr;
  m_mixedGroup = addGroup(rx, L::kAnalogModeGroup, "mixedGroup", &analog);
  m_squelch = addSquelchBoxes(analog, "rx");
  m_unmute = addCombo(analog, L::kUnmuteRule, "unmuteRule");
  m_companding = addCheck(analog, L::kCompanding, "companding");

  QGridLayout* tx = bandGrid(Direction::Tx);
  m_txCode = addChannelCode(tx, "txChannelCode", kChTxChannelCode);
  m_contact = addCombo(tx, L::kContactName, "contactName");
  m_power = addCombo(tx, L::kPowerLevel, "powerLevel");
  m_admit = addCombo(tx, L::kAdmitCriteriaPage, "admitCriteria");
  m_individual = addCheck(tx, L::kIndividualCallConfirmed, "individualCallConfirmed");
  m_data = addCheck(tx, L::kDataCallConfirmed, "dataCallConfirmed");

  connectFields();
}

void DigitalChannelPage::connectFields() {
  auto onByte = [this](QCheckBox* box, std::size_t offset, unsigned mask) {
    connect(box, &QCheckBox::clicked, this, [this, offset, mask](bool on) {
      Edit edit(this);
      record()[offset] = withBits(record()[offset], mask, on);
    });
  };
  onByte(m_squelch.invert, kChAnalogOptions, kRxDplInvert);
  onByte(m_companding, kChAnalogFlags, kCompanding);
  onByte(m_individual, kChDigitalOptions, kIndividualCallConfirmed);
  onByte(m_data, kChDigitalOptions, kDataCallConfirmed);
  connect(m_squelch.tpl, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChRxSquelch] = squelchCodeFor(kSquelchTpl, index);
  });
  connect(m_squelch.dpl, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChRxSquelch] = squelchCodeFor(kSquelchDpl, index);
  });
  connect(m_squelch.type, &QComboBox::activated, this, [this](int type) {
    Edit edit(this);
    resetSquelchBoxes(m_squelch, type, hasBits(record()[kChAnalogOptions], kRxDplInvert), false);
    chooseRxSquelchType(record(), type);
    applySquelchEnables(type);
  });
  connect(m_unmute, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChAnalogOptions] =
        static_cast<std::uint8_t>((record()[kChAnalogOptions] & ~kUnmuteRuleMask) | (index & kUnmuteRuleMask));
  });
  connect(m_power, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChPower] = writeTripleBit(record()[kChPower], kTripleBitLow, index == 1);
  });
  connect(m_admit, &QComboBox::activated, this, [this](int index) {
    Edit edit(this);
    record()[kChDigitalOptions] = static_cast<std::uint8_t>((record()[kChDigitalOptions] & ~kAdmitCriteriaMask) |
                                                            ((index << kAdmitCriteriaShift) & kAdmitCriteriaMask));
  });
  connect(m_groupList, &QComboBox::activated, this, [this] {
    Edit edit(this);
    record()[kChRxGroupList] = static_cast<std::uint8_t>(selectedNumber(m_groupList));
  });
  connect(m_contact, &QComboBox::activated, this, [this] {
    Edit edit(this);
    record()[kChContact] = static_cast<std::uint8_t>(selectedNumber(m_contact));
  });
  connect(m_mixed, &QCheckBox::clicked, this, [this](bool on) {
    Edit edit(this);
    std::uint8_t* r = record();
    chooseDigitalMixed(r, on);
    m_companding->setChecked(hasBits(r[kChAnalogFlags], kCompanding));
    m_mixedGroup->setVisible(on);
  });
}

void DigitalChannelPage::loadFromImage() {
  refreshTexts();
  fillChoices(m_unmute, C::kUnmuteRules);
  fillChoices(m_power, C::kPowerLevels);
  fillChoices(m_admit, C::kAdmitCriteria);
  fillChoices(m_squelch.type, C::kSquelchTypes);
  fillNumberBox(m_contact, static_cast<int>(kCallCount), contactOffered, callName);
  fillNumberBox(m_groupList, static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName);

  std::uint8_t* r = record();
  const bool mixed = readTripleBit(r[kChMixed], kTripleBitLow);
  m_mixed->setChecked(mixed);
  m_mixedGroup->setVisible(mixed);
  loadFrequencies();

  showSquelch(m_squelch, r[kChRxSquelch], hasBits(r[kChAnalogOptions], kRxDplInvert));
  applySquelchEnables(squelchTypeIndex(r[kChRxSquelch]).type);
  m_unmute->setCurrentIndex(unmuteRuleIndex(r));
  m_companding->setChecked(hasBits(r[kChAnalogFlags], kCompanding));
  m_power->setCurrentIndex(readTripleBit(r[kChPower], kTripleBitLow));

  repairRxGroupListReference(CodeplugImage, r);
  repairContactReference(CodeplugImage, r);
  selectNumber(m_groupList, shownRxGroupList(CodeplugImage, r));
  selectNumber(m_contact, shownContact(CodeplugImage, r));

  m_individual->setChecked(hasBits(r[kChDigitalOptions], kIndividualCallConfirmed));
  m_data->setChecked(hasBits(r[kChDigitalOptions], kDataCallConfirmed));
  m_admit->setCurrentIndex(admitCriteriaIndex(r));
  loadChannelCode(m_rxCode, kChRxChannelCode);
  loadChannelCode(m_txCode, kChTxChannelCode);
  loadScanList();
  applyTxEnables();
  applyTalkaroundRule(true);
}

void DigitalChannelPage::applySquelchEnables(int type) {
  resetSquelchBoxes(m_squelch, type, m_squelch.invert->isChecked(), true);
  setFieldEnabled(m_unmute, type > kSquelchCsq);
}

void DigitalChannelPage::applyTxEnables() {
  const bool on = !rxOnlyBox()->isChecked();
  copyButton()->setEnabled(on);
  setFieldEnabled(frequencyBox(Direction::Tx), on);
  for (QWidget* field : {static_cast<QWidget*>(m_txCode), static_cast<QWidget*>(m_contact),
                         static_cast<QWidget*>(m_power), static_cast<QWidget*>(m_admit),
                         static_cast<QWidget*>(m_individual), static_cast<QWidget*>(m_data)})
    setFieldEnabled(field, on);
}

void DigitalChannelPage::rxOnlyChanged() {
  applyTxEnables();
  setFieldEnabled(talkaroundBox(), digitalTalkaroundAllowed(record(), model()));
}

void DigitalChannelPage::applyTalkaroundRule(bool atOpen) {
  setTalkaround(digitalTalkaroundAllowed(record(), model()), atOpen);
}

void DigitalChannelPage::channelCodeChanged() { applyTalkaroundRule(false); }

void DigitalChannelPage::copyRxToTx() {
  std::uint8_t* r = record();
  r[kChTxChannelCode] = r[kChRxChannelCode];
  loadChannelCode(m_txCode, kChTxChannelCode);
  setTalkaround(false, false);
}
