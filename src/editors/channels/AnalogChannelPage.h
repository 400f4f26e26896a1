// One analog channel record: bandwidth, scan, squelch of both directions,
// unmute rule, the digital mode of a mixed channel, and the transmit options.
#pragma once
#include "ChannelPage.h"

class AnalogChannelPage : public ChannelPage {
  Q_OBJECT
 public:
  explicit AnalogChannelPage(QWidget* parent = nullptr);

 protected:
  void loadFromImage() override;
  void applyTalkaroundRule(bool atOpen) override;
  void copyRxToTx() override;
  void rxOnlyChanged() override;

 private:
  void applyTxEnables();
  void rxSquelchTypeChanged(int type);
  void txSquelchTypeChanged(int type);
  void showReverseBurst();
  void connectFields();

  QComboBox* m_bandwidth;
  QComboBox* m_squelchLevel;
  QCheckBox* m_companding;
  SquelchBoxes m_rx;
  SquelchBoxes m_tx;
  QComboBox* m_unmute;
  QCheckBox* m_mixed;
  QGroupBox* m_mixedGroup;
  QComboBox* m_groupList;
  CStepEdit* m_channelCode;
  QCheckBox* m_turnOffCode;
  QComboBox* m_reverseBurst;
  QComboBox* m_power;
  QCheckBox* m_busyLockout;
  QCheckBox* m_rogerBeep;
};
