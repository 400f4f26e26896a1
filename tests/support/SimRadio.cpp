/*
 * Runs the radio simulator as a child process owned by the object and reads its device node from
 * the first output line. It is stopped by closing its input, then terminate and then kill if
 * needed.
 */
#include "SimRadio.h"

#include <QDeadlineTimer>

namespace {
constexpr int kStartMs = 10000;
constexpr int kStopMs = 10000;
}

SimRadio::SimRadio(const QStringList& arguments) {
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  m_process.setReadChannel(QProcess::StandardOutput);
  m_process.start(QStringLiteral(KELTRA_RADIO_SIM), arguments);
  if (!m_process.waitForStarted(kStartMs)) return;
  QDeadlineTimer deadline(kStartMs);
  // Waits for a complete line within the start deadline; on a time-out or a failed start the
  // device stays empty, so started() is false.
  while (!m_process.canReadLine() && !deadline.hasExpired())
    if (!m_process.waitForReadyRead(int(deadline.remainingTime()))) break;
  if (m_process.canReadLine()) m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimRadio::~SimRadio() {
  if (m_process.state() != QProcess::NotRunning) {
    stop();
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(kStopMs);
    }
  }
}

bool SimRadio::stop() {
  if (m_process.state() == QProcess::NotRunning) return m_process.exitStatus() == QProcess::NormalExit;
  m_process.closeWriteChannel();
  // Closing the input is the normal way to end it; terminate is used only when it has not exited
  // within the stop time.
  if (!m_process.waitForFinished(kStopMs)) m_process.terminate();
  m_process.waitForFinished(kStopMs);
  return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void SimRadio::useOnly(const QList<const SimRadio*>& radios) {
  QStringList devices;
  for (const SimRadio* radio : radios) devices << radio->device();
  qputenv("KELTRA_CPS_PORTS", devices.join(QLatin1Char(':')).toLocal8Bit());
}
