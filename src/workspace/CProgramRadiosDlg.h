// Device > Program Several Radios: every connected cable with its radio's
// model, serial number and Radio ID, each with a tick box (a radio unticked
// is left out); the codeplug (the open one or a file), the Radio ID plan (own
// IDs, counting up, or a Radio ID file), verify and the programming log. The
// list shows the plan before Start: each radio's new Radio ID (or why the
// plan does not fit it), whether it is cloned or, being the codeplug's own
// radio, written, and radios that report one serial number. Start programs
// the ticked radios at once (FleetProgramming.h) with a bar and a result per
// radio, shown as each radio ends, and an overall bar of the radios
// finished; Retry Failed runs the radios that failed again. The radios are
// asked and programmed on a thread of the dialog; the dialog cannot be
// closed while it runs.
#pragma once
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "CodeplugImage.h"
#include "FleetRequest.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CProgramRadiosDlg : public QDialog {
  Q_OBJECT

 public:
  // `openCodeplug`: the codeplug of the active window (none: only a file
  // can be chosen), named `openTitle`.
  CProgramRadiosDlg(QWidget* parent, const std::optional<ImageBytes>& openCodeplug, const QString& openTitle);
  ~CProgramRadiosDlg() override;

  // The columns of the radio list.
  // The Port column holds the tick box.
  enum Column {
    ColumnPort,
    ColumnModel,
    ColumnSerial,
    ColumnRadioId,
    ColumnNewRadioId,
    ColumnTransfer,
    ColumnProgress,
    ColumnResult
  };

  QTableWidget* radioList() const { return list_; }
  QProgressBar* overallBar() const { return overall_; }
  bool busy() const { return busy_; }
  const std::vector<FleetRadio>& radios() const { return radios_; }

 public slots:
  void refresh();       // find the cables and ask each radio who it is
  void start();         // program every radio listed
  void retryFailed();   // program the radios that failed once more
  void reject() override;

 protected:
  // Closing the window during a run stops every radio at its next safe
  // point; each row then says what its radio holds.
  void closeEvent(QCloseEvent* event) override;

 private:
  class RowProgress;
  QWidget* buildCodeplugBox();
  QWidget* buildPlanBox();
  QWidget* buildOptionsBox();
  QString browseFor(QLineEdit* edit, bool save, const char* filter);
  // The run Start makes of the inputs; each refusal is shown and gives none.
  std::optional<FleetRequest> chosenRequest();
  std::optional<ImageBytes> chosenCodeplug();
  // The Radio ID plan as the fields give it.
  RadioIdPlanGiven givenPlan() const;
  // False, the refusal shown, when the plan read is none.
  bool acceptPlan(const RadioIdPlanReading& reading);
  // Sets the request's log when one is asked for; false, the refusal shown,
  // when it is not given or cannot be written.
  bool acceptLog(FleetRequest& request);
  void run(const FleetSelection& selected);
  void finished(std::vector<FleetRadio> radios, const FleetRefusal& refused, const FleetSelection& selected,
                const std::string& log);
  void radioFinished(std::size_t index, const FleetRadio& radio);
  void identified(std::vector<FleetRadio> radios);
  void showRows();
  void showResult(int row, const FleetRadio& radio);
  void showPlanPreview();
  // The codeplug Start would take, read without asking anything (for the
  // preview); none while the choice is incomplete or the file unreadable.
  std::optional<ImageBytes> previewCodeplug() const;
  void fitListToRows();
  void setBusy(bool busy, const QString& status);
  void updateOverall();
  void joinWorker();

  std::optional<ImageBytes> openCodeplug_;
  QTableWidget* list_;
  QPushButton* refresh_;
  QRadioButton* useOpen_;
  QRadioButton* useFile_;
  QLineEdit* codeplugFile_;
  QButtonGroup* plan_;
  QLineEdit* radioIdStart_;
  QLineEdit* radioIdFile_;
  QCheckBox* verify_;
  QCheckBox* writeLog_;
  QLineEdit* logFile_;
  QProgressBar* overall_;
  QLabel* status_;
  QPushButton* start_;
  QPushButton* retry_;
  QPushButton* close_;

  std::vector<FleetRadio> radios_;
  // Per radio, for the overall bar: in the present run, finished, percent.
  std::vector<bool> running_;
  std::vector<bool> done_;
  std::vector<int> percents_;
  std::vector<std::unique_ptr<RowProgress>> progress_;
  std::thread worker_;
  StopRequest stop_{false};
  bool busy_ = false;
};
