/*
 * Lays out a digital channel's rows on the shared channel page and keeps their enables in step
 * with RX Only, the receive squelch type and the Mixed tick. The constructor adds the rows in
 * keyboard order, then connectFields binds each control to its field. loadFromImage refills the
 * lists, runs the reference repairs and shows every stored value, then applies the TX enables and
 * the talkaround rule in opening mode, which clears no bit. The base class calls rxOnlyChanged,
 * copyRxToTx and channelCodeChanged after its own writes, still inside its Edit.
 */
#include "DigitalChannelPage.h"

#include "ChannelEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "CommitLineEdit.h"
#include "StepEdit.h"

using F = ChannelField;

DigitalChannelPage::DigitalChannelPage(QWidget* parent) : ChannelPage(parent) {
  addScanRows();
  QGridLayout* rx = bandGrid(Direction::Rx);
  m_rxCode = addChannelCode(rx, "rxChannelCode", F::RxChannelCode);
  m_groupList = addCombo(rx, F::GroupList, "groupList");
  m_mixed = addCheck(rx, F::Mixed, "mixedChannel");
  QGridLayout* analog = nullptr;
  // The group sits in the RX grid, so its analog squelch, unmute and companding rows follow Mixed
  // in the RX column's keyboard order. addGroup sets `analog` through the out pointer.
  m_mixedGroup = addGroup(rx, ChannelLabels::kAnalogModeGroup, "mixedGroup", &analog);
  m_squelch = addSquelchBoxes(analog, Direction::Rx);
  m_unmute = addCombo(analog, F::UnmuteRule, "unmuteRule");
  m_companding = addCheck(analog, F::Companding, "companding");

  QGridLayout* tx = bandGrid(Direction::Tx);
  m_txCode = addChannelCode(tx, "txChannelCode", F::TxChannelCode);
  m_contact = addCombo(tx, F::ContactName, "contactName");
  m_power = addCombo(tx, F::PowerLevel, "powerLevel");
  m_admit = addCombo(tx, F::AdmitCriteria, "admitCriteria");
  m_individual = addCheck(tx, F::IndividualCallConfirmed, "individualCallConfirmed");
  m_data = addCheck(tx, F::DataCallConfirmed, "dataCallConfirmed");

  connectFields();
}

void DigitalChannelPage::connectFields() {
  for (auto [box, field] : {std::pair{m_squelch.invert, F::RxDplInvert}, std::pair{m_companding, F::Companding},
                            std::pair{m_individual, F::IndividualCallConfirmed},
                            std::pair{m_data, F::DataCallConfirmed}})
    bindField(box, field);
  for (auto [box, field] : {std::pair{m_squelch.tpl, F::RxTplFrequency}, std::pair{m_squelch.dpl, F::RxDplCode},
                            std::pair{m_unmute, F::UnmuteRule}, std::pair{m_power, F::PowerLevel},
                            std::pair{m_admit, F::AdmitCriteria}, std::pair{m_groupList, F::GroupList},
                            std::pair{m_contact, F::ContactName}})
    bindField(box, field);
  // The squelch type is wired by hand. Both tables' boxes go back to entry 0 and Invert is ticked
  // from the stored bit, the type is entered, then the enables are set with keepOwnTable true,
  // which keeps those zeros.
  connect(m_squelch.type, &QComboBox::activated, this, [this](int type) {
    Edit edit(this);
    resetSquelchBoxes(m_squelch, type, fieldValueOf(F::RxDplInvert) != 0, false);
    enter(F::RxSquelchType, type);
    applySquelchEnables(type);
  });
  // After the Mixed entry, the Companding tick is read back from the record, and the analog group
  // is shown only while Mixed is ticked.
  bindField(m_mixed, F::Mixed, [this] {
    m_companding->setChecked(fieldValueOf(F::Companding) != 0);
    m_mixedGroup->setVisible(m_mixed->isChecked());
  });
}

// Texts come first so the lists are filled in the current language. The type list must be filled
// before showSquelch selects the stored type.
void DigitalChannelPage::loadFromImage() {
  refreshTexts();
  for (auto [box, field] : {std::pair{m_unmute, F::UnmuteRule}, std::pair{m_power, F::PowerLevel},
                            std::pair{m_admit, F::AdmitCriteria}, std::pair{m_squelch.type, F::RxSquelchType}})
    fillChoices(box, field);
  fillNumberBox(m_contact, static_cast<int>(kCallCount), contactOffered, callName);
  fillNumberBox(m_groupList, static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName);

  const bool mixed = fieldValueOf(F::Mixed) != 0;
  m_mixed->setChecked(mixed);
  m_mixedGroup->setVisible(mixed);
  // Sets the model that the talkaround rule at the end reads.
  loadFrequencies();

  showSquelch(m_squelch);
  applySquelchEnables(fieldValueOf(F::RxSquelchType));
  m_unmute->setCurrentIndex(fieldValueOf(F::UnmuteRule));
  m_companding->setChecked(fieldValueOf(F::Companding) != 0);
  m_power->setCurrentIndex(fieldValueOf(F::PowerLevel));

  // The repairs run before selectNumber, so the boxes show the repaired references.
  repairRxGroupListReference(CodeplugImage, record());
  repairContactReference(CodeplugImage, record());
  selectNumber(m_groupList, fieldValueOf(F::GroupList));
  selectNumber(m_contact, fieldValueOf(F::ContactName));

  m_individual->setChecked(fieldValueOf(F::IndividualCallConfirmed) != 0);
  m_data->setChecked(fieldValueOf(F::DataCallConfirmed) != 0);
  m_admit->setCurrentIndex(fieldValueOf(F::AdmitCriteria));
  loadChannelCode(m_rxCode, F::RxChannelCode);
  loadChannelCode(m_txCode, F::TxChannelCode);
  loadScanList();
  applyTxEnables();
  applyTalkaroundRule(true);
}

// The current type's table keeps the selection that showSquelch made. Unmute is enabled only for
// types above kSquelchCsq.
void DigitalChannelPage::applySquelchEnables(int type) {
  resetSquelchBoxes(m_squelch, type, m_squelch.invert->isChecked(), true);
  setFieldEnabled(m_unmute, type > kSquelchCsq);
}

// While RX Only is ticked, Copy, the TX frequency and every TX row are disabled.
void DigitalChannelPage::applyTxEnables() {
  const bool on = !rxOnlyBox()->isChecked();
  copyButton()->setEnabled(on);
  setFieldEnabled(frequencyBox(Direction::Tx), on);
  for (QWidget* field : {static_cast<QWidget*>(m_txCode), static_cast<QWidget*>(m_contact),
                         static_cast<QWidget*>(m_power), static_cast<QWidget*>(m_admit),
                         static_cast<QWidget*>(m_individual), static_cast<QWidget*>(m_data)})
    setFieldEnabled(field, on);
}

// Sets enables only; no bit is written here.
void DigitalChannelPage::rxOnlyChanged() {
  applyTxEnables();
  setFieldEnabled(talkaroundBox(), digitalTalkaroundAllowed(record(), model()));
}

void DigitalChannelPage::applyTalkaroundRule(bool atOpen) {
  setTalkaround(digitalTalkaroundAllowed(record(), model()), atOpen);
}

void DigitalChannelPage::channelCodeChanged() { applyTalkaroundRule(false); }

// After the RX code is copied, Talkaround is always cleared: the box is unticked, the bit set to 0
// and the box disabled.
void DigitalChannelPage::copyRxToTx() {
  copyRxChannelCodeToTx(record());
  loadChannelCode(m_txCode, F::TxChannelCode);
  setTalkaround(false, false);
}
