// What the analog and the digital channel page share: the record they edit
// (the tree's current channel), labelled rows, the RX and TX bands with the
// frequency boxes and "Copy >>", the scan list with Auto Scan, RX Only and
// Allow Talkaround, list and call boxes, channel code boxes and squelch boxes.
// Every handler writes the record inside an Edit, which calls MarkModified
// once when the record's bytes changed; repairs on opening write no Edit.
// Tab goes through the fields in the order they were added, the top rows
// first, then the RX column, "Copy >>" and the TX column.
#pragma once
#include <QHash>
#include <QPointer>
#include <cstdint>
#include <vector>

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
  Model model() const { return m_model; }

  // Rows: a label in the first column, the field in the second. A field
  // joins the keyboard order of its column (a group's fields that of the
  // group's column) after the fields added before it.
  QLabel* addField(QGridLayout* grid, const BiText& label, QWidget* field, const char* name);
  QComboBox* addCombo(QGridLayout* grid, const BiText& label, const char* name);
  QCheckBox* addCheck(QGridLayout* grid, const BiText& label, const char* name);
  CStepEdit* addChannelCode(QGridLayout* grid, const char* name, std::size_t offset);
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
  };
  SquelchBoxes addSquelchBoxes(QGridLayout* grid, const char* prefix);
  // Selects the stored code; the enables are the page's.
  void showSquelch(const SquelchBoxes& boxes, std::uint8_t code, bool invertTick);
  // Boxes after a type change: the other type's table (and with
  // `keepOwnTable` false also its own) back to entry 0, each table enabled
  // for its own type, DPL Invert enabled and ticked from the bit only for DPL.
  void resetSquelchBoxes(const SquelchBoxes& boxes, int type, bool invertBit, bool keepOwnTable);
  // Fills a box with the items of a choice table in the current language.
  template <std::size_t N>
  static void fillChoices(QComboBox* box, const BiText (&table)[N]) {
    fillChoiceTexts(box, table, static_cast<int>(N));
  }
  static void fillChoiceTexts(QComboBox* box, const BiText* table, int count);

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
  void loadChannelCode(CStepEdit* box, std::size_t offset);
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
  void commitFrequency(Direction dir);
  void copyPressed();
  void commitChannelCode(CStepEdit* box, std::size_t offset);
  void stepChannelCode(CStepEdit* box, std::size_t offset, bool up);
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
  std::vector<std::pair<CStepEdit*, std::size_t>> m_channelCodes;
  class CTitleBand* m_bandTitle[2];
};
