// keltra-radio-sim for a widget test: started with the given arguments, its
// device node read from the first line of its output; stop() ends its input,
// so it saves its memory (when --save was given) and exits.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

class SimRadio {
 public:
  explicit SimRadio(const QStringList& arguments);
  ~SimRadio();
  SimRadio(const SimRadio&) = delete;
  SimRadio& operator=(const SimRadio&) = delete;

  bool started() const { return !m_device.isEmpty(); }
  QString device() const { return m_device; }
  // Ends the simulator; true when it exited normally.
  bool stop();

  // Points the cable discovery at these simulators only (KELTRA_CPS_PORTS).
  static void useOnly(const QList<const SimRadio*>& radios);

 private:
  QProcess m_process;
  QString m_device;
};
