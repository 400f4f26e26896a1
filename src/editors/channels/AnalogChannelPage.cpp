/*
 * Builds the analog channel editor on top of ChannelPage. The constructor creates the widgets in
 * the top, receive and transmit grids, and connectFields then binds each one to its channel field.
 * loadFromImage fills the choices and sets the values and enables from the current record, then
 * applies the talkaround rule with atOpen true. A change of squelch type, of receive-only, or a
 * copy from receive to transmit works out again which transmit fields are enabled and re-applies
 * the talkaround rule.
 */
#include "AnalogChannelPage.h"

#include "ChannelEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "CommitLineEdit.h"
#include "StepEdit.h"

using F = ChannelField;

AnalogChannelPage::AnalogChannelPage(QWidget* parent) : ChannelPage(parent) {
  m_bandwidth = addCombo(topGrid(), F::Bandwidth, "bandwidth");
  addScanRows();
  m_squelchLevel = addCombo(topGrid(), F::SquelchLevel, "squelchLevel");
  m_companding = addCheck(topGrid(), F::Companding, "companding");

  QGridLayout* rx = bandGrid(Direction::Rx);
  m_rx = addSquelchBoxes(rx, Direction::Rx);
  m_unmute = addCombo(rx, F::UnmuteRule, "unmuteRule");
  m_mixed = addCheck(rx, F::Mixed, "mixedChannel");
  QGridLayout* mixed = nullptr;
  // addGroup hands back the group's grid through `mixed`. The group-list and channel-code fields
  // go into that grid, so hiding the group hides them too.
  m_mixedGroup = addGroup(rx, ChannelLabels::kDigitalModeGroup, "mixedGroup", &mixed);
  m_groupList = addCombo(mixed, F::GroupList, "groupList");
  m_channelCode = addChannelCode(mixed, "rxChannelCode", F::RxChannelCode);

  QGridLayout* tx = bandGrid(Direction::Tx);
  m_tx = addSquelchBoxes(tx, Direction::Tx);
  m_turnOffCode = addCheck(tx, F::DplTurnOffCode, "dplTurnOffCode");
  m_reverseBurst = addCombo(tx, F::TplReverseBurst, "tplReverseBurst");
  m_power = addCombo(tx, F::PowerLevel, "powerLevel");
  m_busyLockout = addCheck(tx, F::BusyChannelLockout, "busyChannelLockout");
  m_rogerBeep = addCheck(tx, F::RogerBeep, "rogerBeep");

  // This runs last because the bindings read every widget member created above.
  connectFields();
}

void AnalogChannelPage::connectFields() {
  for (auto [box, field] : {std::pair{m_bandwidth, F::Bandwidth}, std::pair{m_squelchLevel, F::SquelchLevel},
                            std::pair{m_power, F::PowerLevel}, std::pair{m_unmute, F::UnmuteRule},
                            std::pair{m_reverseBurst, F::TplReverseBurst}, std::pair{m_groupList, F::GroupList}})
    bindField(box, field);
  for (auto [box, field] : {std::pair{m_companding, F::Companding}, std::pair{m_busyLockout, F::BusyChannelLockout},
                            std::pair{m_turnOffCode, F::DplTurnOffCode}, std::pair{m_rogerBeep, F::RogerBeep}})
    bindField(box, field);
  // The talkaround rule looks at the squelch codes and the DPL invert.
  const auto talkaround = [this] { applyTalkaroundRule(false); };
  for (const SquelchBoxes* boxes : {&m_rx, &m_tx}) {
    bindField(boxes->invert, boxes->invertField, talkaround);
    bindField(boxes->tpl, boxes->tplField, talkaround);
    bindField(boxes->dpl, boxes->dplField, talkaround);
  }
  // Qt emits activated only when the user picks an entry, not when code calls setCurrentIndex, so
  // loading a record does not run this handler.
  connect(m_rx.type, &QComboBox::activated, this, [this](int type) {
    Edit edit(this);
    rxSquelchTypeChanged(type);
  });
  connect(m_tx.type, &QComboBox::activated, this, [this](int type) {
    Edit edit(this);
    txSquelchTypeChanged(type);
  });
  // Ticking the mixed box shows the digital-mode group and unticking it hides the group.
  bindField(m_mixed, F::Mixed, [this] { m_mixedGroup->setVisible(m_mixed->isChecked()); });
}

void AnalogChannelPage::loadFromImage() {
  refreshTexts();
  for (auto [box, field] : {std::pair{m_bandwidth, F::Bandwidth}, std::pair{m_squelchLevel, F::SquelchLevel},
                            std::pair{m_unmute, F::UnmuteRule}, std::pair{m_power, F::PowerLevel},
                            std::pair{m_reverseBurst, F::TplReverseBurst}, std::pair{m_rx.type, F::RxSquelchType},
                            std::pair{m_tx.type, F::TxSquelchType}})
    fillChoices(box, field);
  // The group-list box offers numbers up to kRxGroupListCount.
  fillNumberBox(m_groupList, static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName);

  const bool mixed = fieldValueOf(F::Mixed) != 0;
  m_mixed->setChecked(mixed);
  m_mixedGroup->setVisible(mixed);
  loadFrequencies();
  loadScanList();

  showSquelch(m_rx);
  const int rxType = fieldValueOf(F::RxSquelchType);
  // The receive squelch type sets the enables: the TPL box only for TPL, the DPL and invert boxes
  // only for DPL, and the unmute rule for any type above CSQ.
  setFieldEnabled(m_rx.tpl, rxType == kSquelchTpl);
  setFieldEnabled(m_rx.dpl, rxType == kSquelchDpl);
  setFieldEnabled(m_rx.invert, rxType == kSquelchDpl);
  setFieldEnabled(m_unmute, rxType > kSquelchCsq);
  showSquelch(m_tx);
  applyTxEnables();

  m_power->setCurrentIndex(fieldValueOf(F::PowerLevel));
  m_unmute->setCurrentIndex(fieldValueOf(F::UnmuteRule));
  m_bandwidth->setCurrentIndex(fieldValueOf(F::Bandwidth));
  m_turnOffCode->setChecked(fieldValueOf(F::DplTurnOffCode) != 0);
  m_busyLockout->setChecked(fieldValueOf(F::BusyChannelLockout) != 0);
  m_companding->setChecked(fieldValueOf(F::Companding) != 0);
  m_squelchLevel->setCurrentIndex(fieldValueOf(F::SquelchLevel));
  showReverseBurst();
  m_rogerBeep->setChecked(fieldValueOf(F::RogerBeep) != 0);

  // The group-list reference is repaired before the box is set, so the box shows the repaired
  // value.
  repairRxGroupListReference(CodeplugImage, record());
  selectNumber(m_groupList, fieldValueOf(F::GroupList));
  loadChannelCode(m_channelCode, F::RxChannelCode);
  applyTalkaroundRule(true);
}

void AnalogChannelPage::showReverseBurst() { m_reverseBurst->setCurrentIndex(fieldValueOf(F::TplReverseBurst)); }

void AnalogChannelPage::applyTxEnables() {
  // Receive-only turns off every transmit field. Otherwise the transmit type decides: DPL enables
  // the DPL, invert and turn-off-code boxes and disables reverse burst, while TPL enables the TPL
  // box and reverse burst.
  const bool on = !rxOnlyBox()->isChecked();
  const int type = fieldValueOf(F::TxSquelchType);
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
  // With receive-only on, talkaround is simply disabled and the rule is not evaluated.
  if (!rxOnlyBox()->isChecked()) applyTalkaroundRule(false);
  else setFieldEnabled(talkaroundBox(), false);
}

void AnalogChannelPage::applyTalkaroundRule(bool atOpen) { setTalkaround(analogTalkaroundAllowed(record(), model()), atOpen); }

void AnalogChannelPage::rxSquelchTypeChanged(int type) {
  resetSquelchBoxes(m_rx, type, fieldValueOf(F::RxDplInvert) != 0, false);
  enter(F::RxSquelchType, type);
  setFieldEnabled(m_unmute, type != kSquelchCsq);
  applyTalkaroundRule(false);
}

void AnalogChannelPage::txSquelchTypeChanged(int type) {
  enter(F::TxSquelchType, type);
  resetSquelchBoxes(m_tx, type, fieldValueOf(F::TxDplInvert) != 0, true);
  const bool dpl = type == kSquelchDpl;
  applyTxEnables();
  // applyTxEnables enables reverse burst for every type except DPL; for CSQ this turns it back
  // off.
  if (type == kSquelchCsq) setFieldEnabled(m_reverseBurst, false);
  // The turn-off-code box is ticked when DPL is chosen and cleared for any other type.
  m_turnOffCode->setChecked(dpl);
  showReverseBurst();
  applyTalkaroundRule(false);
}

void AnalogChannelPage::copyRxToTx() {
  copyRxSquelchToTx(record());
  const int type = fieldValueOf(F::TxSquelchType);
  showSquelch(m_tx);
  // A negative transmit type skips re-applying the type's enables.
  if (type >= 0) txSquelchTypeChanged(type);
  setTalkaround(false, false);
}
