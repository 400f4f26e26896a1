// The radio-wide general settings: common options at the top, the analog
// column on the left and the digital column on the right. Every field is
// written into the image when it is committed (leaving a text box, Enter,
// an arrow, a list selection, a check box); the value rules live in
// codeplug/GeneralSettings.h. The S key opens the standby-current dialog
// from the page itself, its title, an arrow or the lists and check box that
// first move the focus to the title.
#pragma once
#include <QPointer>
#include <array>

#include "CommitLineEdit.h"
#include "GeneralSettings.h"
#include "PageView.h"

class CNumericArrowBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class CTitleBand;

class GeneralSettingsPage : public CPageView {
  Q_OBJECT
 public:
  explicit GeneralSettingsPage(QWidget* parent = nullptr);
  ~GeneralSettingsPage() override;

  CNumericArrowBox* numericBox(NumericField field) const { return m_numeric[static_cast<std::size_t>(field)].box; }
  QLabel* numericLabel(NumericField field) const { return m_numeric[static_cast<std::size_t>(field)].label; }
  CCommitLineEdit* passwordEdit() const { return m_password; }
  CCommitLineEdit* radioIdEdit() const { return m_radioId; }
  CCommitLineEdit* tplEdit(int tone) const { return m_tpl[static_cast<std::size_t>(tone)]; }
  QComboBox* batteryTypeList() const { return m_batteryType; }
  QComboBox* talkPermitToneList() const { return m_talkPermit; }
  QComboBox* analogSaverList() const { return m_analogSaver; }
  QComboBox* digitalSaverList() const { return m_digitalSaver; }
  QComboBox* micSensitivityList() const { return m_mic; }
  QComboBox* rxEqualizerList() const { return m_rxEqualizer; }
  QLabel* micSensitivityLabel() const { return m_micLabel; }
  QLabel* rxEqualizerLabel() const { return m_rxEqualizerLabel; }
  QLabel* talkPermitToneLabel() const { return m_talkPermitLabel; }
  // The check box of a declared field (codeplug/RadioSettingsFields.h).
  QCheckBox* checkBox(const FieldDeclaration& field) const;
  bool commitSuppressed() const { return m_commitSuppressed; }

 protected:
  void loadFromImage() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct NumericRow {
    QLabel* label = nullptr;
    CNumericArrowBox* box = nullptr;
  };
  struct CheckRow {
    const FieldDeclaration* field = nullptr;
    QCheckBox* box = nullptr;
  };
  struct ListRow {
    const FieldDeclaration* field = nullptr;
    QComboBox* list = nullptr;
  };
  // A typed field and the page's line for a refused entry.
  struct TextRow {
    const FieldDeclaration* field = nullptr;
    CCommitLineEdit* edit = nullptr;
    std::string (*reason)(const BiText& label, int language) = nullptr;
  };

  void buildNumericRows();
  QWidget* buildCommonArea();
  QWidget* buildAnalogColumn();
  QWidget* buildDigitalColumn();
  void retranslate();
  void alignLabelColumns();
  QCheckBox* addCheck(const FieldDeclaration& field);
  QComboBox* addList(const FieldDeclaration& field);
  CCommitLineEdit* addTextField(int maxLength, const QString& pattern, bool guarded);
  CCommitLineEdit* addDeclaredField(const FieldDeclaration& field, std::string (*reason)(const BiText&, int));
  bool mayCommitOnLeaving() const;
  void onTextCommitted(CCommitLineEdit* edit, CommitTrigger trigger);
  void onNumericCommitted(const NumericFieldRule& rule, int value, CommitTrigger trigger);
  void onNumericRefused(const NumericFieldRule& rule, CommitTrigger trigger);
  void updateGreying();
  bool isStandbyKeyPlace(QWidget* widget) const;
  void openStandbyDialog();

  std::array<NumericRow, kNumericFieldCount> m_numeric;
  std::vector<CheckRow> m_checks;
  std::vector<ListRow> m_lists;
  std::vector<TextRow> m_texts;
  CCommitLineEdit* m_password = nullptr;
  CCommitLineEdit* m_radioId = nullptr;
  std::array<CCommitLineEdit*, kUserTplCount> m_tpl{};
  std::array<QLabel*, kUserTplCount> m_tplLabels{};
  QComboBox* m_batteryType = nullptr;
  QComboBox* m_talkPermit = nullptr;
  QComboBox* m_mic = nullptr;
  QComboBox* m_analogSaver = nullptr;
  QComboBox* m_digitalSaver = nullptr;
  QComboBox* m_rxEqualizer = nullptr;
  QLabel* m_passwordLabel = nullptr;
  QLabel* m_batteryTypeLabel = nullptr;
  QLabel* m_talkPermitLabel = nullptr;
  QLabel* m_micLabel = nullptr;
  QLabel* m_analogSaverLabel = nullptr;
  QLabel* m_radioIdLabel = nullptr;
  QLabel* m_digitalSaverLabel = nullptr;
  QLabel* m_rxEqualizerLabel = nullptr;
  CTitleBand* m_analogHeading = nullptr;
  CTitleBand* m_digitalHeading = nullptr;
  QGroupBox* m_analogTotGroup = nullptr;
  QGroupBox* m_tplGroup = nullptr;
  QGroupBox* m_digitalTotGroup = nullptr;
  std::vector<QLabel*> m_analogLabels, m_digitalLabels, m_commonLabels;

  bool m_commitSuppressed = true;
};
