#include "FleetProgramming.h"

#include <ctime>
#include <thread>

#include "GeneralSettings.h"
#include "RadioMessages.h"
#include "RadioTransfer.h"

namespace {
template <class T>
T hookAt(const std::vector<T>& hooks, std::size_t index) {
  return index < hooks.size() ? hooks[index] : nullptr;
}

// Runs `work(index)` for every selected radio, each on its own thread, and
// waits for them all.
template <class Work>
void onEveryRadio(std::size_t count, const FleetSelection& selected, Work work) {
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < count; ++i)
    if (selected.empty() || (i < selected.size() && selected[i])) workers.emplace_back([&work, i] { work(i); });
  for (std::thread& worker : workers) worker.join();
}

SerialPort::MessageHandler watcherMessages(const FleetHooks& hooks, std::size_t index) {
  if (!hooks.onMessage) return nullptr;
  return [&hooks, index](const std::string& text) { hooks.onMessage(index, text); };
}

std::string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The image bytes of a Radio ID text, by the Digital Settings page's rule.
RadioIdBytes radioIdBytes(const std::string& id) {
  ImageBytes scratch{};
  commitRadioId(scratch, id);
  RadioIdBytes bytes{};
  std::copy_n(scratch.begin() + kRadioId, kRadioIdSize, bytes.begin());
  return bytes;
}

std::string radioIdOf(const RadioIdBytes& bytes) {
  ImageBytes scratch{};
  std::copy(bytes.begin(), bytes.end(), scratch.begin() + kRadioId);
  return radioIdText(scratch);
}
}  // namespace

bool FleetRadio::succeeded() const {
  return programmed && (verify.status == VerifyStatus::NotRun || verify.status == VerifyStatus::Verified);
}

std::vector<FleetRadio> fleetOnDevices(const std::vector<std::string>& devices) {
  std::vector<FleetRadio> radios(devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) radios[i].device = devices[i];
  return radios;
}

void identifyFleet(std::vector<FleetRadio>& radios, const FleetHooks& hooks, const FleetSelection& selected) {
  onEveryRadio(radios.size(), selected, [&](std::size_t i) {
    FleetRadio& radio = radios[i];
    radio.identity.reset();
    radio.programmed = false;
    radio.blocksWritten = 0;
    radio.verify = VerifyOutcome{};
    radio.radioIdAfter.clear();
    RadioIdentity identity;
    radio.error = queryRadioIdentity(radio.device, identity, watcherMessages(hooks, i), hookAt(hooks.traces, i));
    if (!radio.error) radio.identity = identity;
    radio.finishedAt = localTimeNow();
  });
}

BiString planFleetRadioIds(std::vector<FleetRadio>& radios, const RadioIdChoice& choice) {
  RadioIdAssignment plan;
  switch (choice.kind) {
    case RadioIdPlanKind::KeepOwn: plan.ids.assign(radios.size(), std::nullopt); break;
    case RadioIdPlanKind::CountUp: plan = countUpRadioIds(choice.start, radios.size()); break;
    case RadioIdPlanKind::FromFile: {
      std::vector<PlannedRadio> planned;
      for (const FleetRadio& radio : radios)
        planned.push_back({radio.device, radio.identity ? std::optional<std::string>(radio.identity->serial)
                                                        : std::nullopt});
      plan = radioIdsFromFile(choice.file, planned);
      break;
    }
  }
  if (!plan.ok()) return plan.error;
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i].radioIdToGive = plan.ids[i];
  return {};
}

void cloneFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, bool verify, const FleetHooks& hooks,
                const FleetSelection& selected) {
  onEveryRadio(radios.size(), selected, [&](std::size_t i) {
    FleetRadio& radio = radios[i];
    if (!radio.identity) return;   // it did not answer: its error stands
    ImageBytes copy = image;       // the clone swaps in this radio's ID
    CloneRadioId cloneId;
    if (radio.radioIdToGive) cloneId.give = radioIdBytes(*radio.radioIdToGive);
    radio.verify = VerifyOutcome{};
    TransferControl control{hooks.stop};
    radio.error = runTransfer(radio.device, kTransferClone, copy, hookAt(hooks.progress, i), watcherMessages(hooks, i),
                              hookAt(hooks.traces, i), verify ? &radio.verify : nullptr, &cloneId, &control);
    radio.programmed = radio.error == nullptr;
    radio.blocksWritten = control.blocksWritten;
    radio.radioIdAfter = radio.programmed ? radioIdOf(cloneId.give ? *cloneId.give : cloneId.found) : std::string();
    radio.finishedAt = localTimeNow();
  });
}

BiString programFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, const RadioIdChoice& choice,
                      bool verify, const FleetHooks& hooks, const FleetSelection& selected) {
  if (choice.kind == RadioIdPlanKind::CountUp) {
    const BiString refused = planFleetRadioIds(radios, choice);
    if (!refused.empty()) return refused;
  }
  identifyFleet(radios, hooks, selected);
  const BiString refused = planFleetRadioIds(radios, choice);
  if (!refused.empty()) return refused;
  cloneFleet(radios, image, verify, hooks, selected);
  return {};
}

std::string fleetVerifyText(const FleetRadio& radio, int language) {
  return messageOnOneLine(verifyResultText(radio.verify, language).c_str());
}

std::string fleetResultText(const FleetRadio& radio, int language) {
  if (!radio.error) return "ok";
  std::string text = messageOnOneLine(radio.error->in(language));
  if (radio.error == &TransferTexts::kStopped || radio.blocksWritten > 0)
    text += " " + writeStateText(radio.blocksWritten, language);
  return text;
}
