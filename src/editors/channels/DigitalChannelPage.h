// One digital channel record: scan, channel codes, group list, contact,
// power, admit criteria and call confirmations, and the analog mode of a
// mixed channel.
#pragma once
#include "ChannelPage.h"

class DigitalChannelPage : public ChannelPage {
  Q_OBJECT
 public:
  explicit DigitalChannelPage(QWidget* parent = nullptr);

 protected:
  void loadFromImage() override;
  void applyTalkaroundRule(bool atOpen) override;
  void copyRxToTx() override;
  void rxOnlyChanged() override;
  void channelCodeChanged() override;

 private:
  void applySquelchEnables(int type);
  void applyTxEnables();
  void connectFields();

  CStepEdit* m_rxCode;
  CStepEdit* m_txCode;
  QComboBox* m_groupList;
  QCheckBox* m_mixed;
  QGroupBox* m_mixedGroup;
  SquelchBoxes m_squelch;
  QComboBox* m_unmute;
  QCheckBox* m_companding;
  QComboBox* m_contact;
  QComboBox* m_power;
  QComboBox* m_admit;
  QCheckBox* m_individual;
  QCheckBox* m_data;
};
