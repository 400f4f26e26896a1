// What the analog and the digital channel page share: the record they edit
// (the tree's current channel), labelled rows, the RX and TX bands with the
// frequency boxes and "Copy >>", the scan list with Auto Scan, RX Only and
// Allow Talkaround, list and call boxes, channel code boxes and squelch boxes.
// Every control is bound to its declared field (ChannelFields.h): it shows
// the field's value and enters a pick or a typed text through the field's
// one rule, so the page takes and refuses what the Channels table and
// `apply` do. Every handler enters inside an Edit, which calls MarkModified
// once when the record's bytes changed; repairs on opening write no Edit.
// Tab goes through the fields in the order they were added, the top rows
// first, then the RX column, "Copy >>" and the TX column.
#pragma once
#include <QHash>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

#include "ChannelFields.h"
#include "ChannelTexts.h"
#include "PageView.h"

class CCommitLineEdit;
class CStepEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

class ChannelPage : public CPageView {
  Q_OBJECT
 public:
  ~ChannelPage() override;
  CCommitLineEdit* frequencyBox(Direction dir) const { return m_frequency[dir == Direction::Rx ? 0 : 1]; }
  QPushButton* copyButton() const { return m_copy; }
  // The label shown beside a field, or nullptr.
  QLabel* labelOf(QWidget* field) const { return m_labelOf.value(field); }

 protected:
  explicit ChannelPage(QWidget* parent);

  // Snapshot of the record; MarkModified at the end of the scope if it changed.
  class Edit {
   public:
    explicit Edit(ChannelPage* page);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

   private:
    std::uint8_t* m_record;
    std::uint8_t m_before[kChannelSize];
  };

  std::uint8_t* record() const;
  int recordNumber() const;
  Model model() const { return m_model; }

  // The declared field's value on the record (a check box 0/1, a list's
  // index, a reference's number), and a pick (a list's index, a check box's
  // 0/1) entered through the field's rule. Call inside an Edit.
  int fieldValueOf(ChannelField field) const;
  void enter(ChannelField field, int index);
  // A control bound to its field: a click or pick is entered inside an
  // Edit, then `then` runs (the page's enables and its talkaround rule).
  void bindField(QCheckBox* box, ChannelField field, std::function<void()> then = {});
  void bindField(QComboBox* box, ChannelField field, std::function<void()> then = {});

  // Rows: a label in the first column, the field in the second. A field
  // joins the keyboard order of its column (a group's fields that of the
  // group's column) after the fields added before it.
  QLabel* addField(QGridLayout* grid, const BiText& label, QWidget* field, const char* name);
  // A list or check box of a declared field, labelled as the field's page label.
  QComboBox* addCombo(QGridLayout* grid, ChannelField field, const char* name);
  QCheckBox* addCheck(QGridLayout* grid, ChannelField field, const char* name);
  CStepEdit* addChannelCode(QGridLayout* grid, const char* name, ChannelField field);
  QGroupBox* addGroup(QGridLayout* grid, const BiText& title, const char* name, QGridLayout** inner);
  void setFieldEnabled(QWidget* field, bool on);

  QGridLayout* topGrid() const { return m_top; }
  QGridLayout* bandGrid(Direction dir) const { return m_band[dir == Direction::Rx ? 0 : 1]; }

  // The scan list rows (Scan List, Auto Scan, RX Only, Allow Talkaround).
  void addScanRows();
  QCheckBox* rxOnlyBox() const { return m_rxOnly; }
  QCheckBox* talkaroundBox() const { return m_talkaround; }

  // Squelch boxes of one direction: type, DPL code, DPL invert, TPL tone.
  struct SquelchBoxes {
    QComboBox* type = nullptr;
    QComboBox* dpl = nullptr;
    QCheckBox* invert = nullptr;
    QComboBox* tpl = nullptr;
    ChannelField typeField, dplField, invertField, tplField;
  };
  SquelchBoxes addSquelchBoxes(QGridLayout* grid, Direction dir);
  // Selects the stored type, code and invert; the enables are the page's.
  void showSquelch(const SquelchBoxes& boxes);
  // Boxes after a type change: the other type's table (and with
  // `keepOwnTable` false also its own) back to entry 0, each table enabled
  // for its own type, DPL Invert enabled and ticked from the bit only for DPL.
  void resetSquelchBoxes(const SquelchBoxes& boxes, int type, bool invertBit, bool keepOwnTable);
  // Fills a box with the items of a field's list in the current language.
  void fillChoices(QComboBox* box, ChannelField field);

  // A list box: "None" then the names of the offered numbers; its item data
  // is the number.
  void fillNumberBox(QComboBox* box, int count, bool (*offered)(const ImageBytes&, int),
                     std::string (*name)(int, int));
  static void selectNumber(QComboBox* box, int number);
  static int selectedNumber(const QComboBox* box);

  // The page's set-up steps shared by both pages: labels, model, frequency
  // texts with the repair of an unset divider form, scan list with its repair.
  void loadFrequencies();
  void loadScanList();
  void loadChannelCode(CStepEdit* box, ChannelField field);
  void refreshTexts();

  // Page rules.
  virtual void applyTalkaroundRule(bool atOpen) = 0;
  virtual void copyRxToTx() = 0;     // what the page copies besides the frequency
  virtual void rxOnlyChanged() = 0;  // enables after RX Only changed
  virtual void channelCodeChanged() {}

  // Allow Talkaround after a change: enabled when `allowed`, otherwise (not at
  // opening) unticked with its bit cleared, and disabled.
  void setTalkaround(bool allowed, bool atOpen);

 private:
  void enterPick(ChannelField field, int index, const std::function<void()>& then);
  void commitFrequency(Direction dir);
  void copyPressed();
  void commitChannelCode(CStepEdit* box, ChannelField field);
  void stepChannelCode(CStepEdit* box, ChannelField field, bool up);
  void setFieldTabChain();

  enum class Area { Top, Rx, Tx };
  QHash<const QGridLayout*, Area> m_areaOf;   // the page column of a grid
  std::vector<QWidget*> m_areaFields[3];      // the fields of each Area, in the order added

  Model m_model = Model::V6k;
  QGridLayout* m_top;
  QGridLayout* m_band[2];
  CCommitLineEdit* m_frequency[2];
  QString m_previousText[2];
  QPushButton* m_copy = nullptr;
  QComboBox* m_scanList = nullptr;
  QCheckBox* m_autoScan = nullptr;
  QCheckBox* m_rxOnly = nullptr;
  QCheckBox* m_talkaround = nullptr;
  QHash<QWidget*, QLabel*> m_labelOf;
  std::vector<std::pair<QLabel*, const BiText*>> m_labels;
  std::vector<std::pair<QGroupBox*, const BiText*>> m_groups;
  std::vector<std::pair<CStepEdit*, ChannelField>> m_channelCodes;
  class CTitleBand* m_bandTitle[2];
};
