/*
 * Programs one codeplug onto several radios in parallel. identifyFleet asks each selected radio
 * who it is and clears what an earlier run found. sameSerialText groups the included radios that
 * report one serial. planFleetRadioIds fills radioIdToGive from the chosen plan. cloneFleet then
 * writes or clones each answered radio on its own thread, using its own FleetRadio entry and its
 * own copy of the image. programFleet calls these in that order and returns before any write when
 * a step refuses.
 */
#include "FleetProgramming.h"

#include <ctime>
#include <map>
#include <thread>

#include "DeviceInfo.h"
#include "GeneralSettings.h"
#include "RadioMessages.h"
#include "RadioTransfer.h"

namespace {
template <class T>
T hookAt(const std::vector<T>& hooks, std::size_t index) {
  // An empty or short hook vector gives nullptr, so callers may leave progress and traces empty.
  return index < hooks.size() ? hooks[index] : nullptr;
}

// Runs `work(index)` for every selected included radio, each on its own
// thread, and waits for them all.
template <class Work>
void onEveryRadio(const std::vector<FleetRadio>& radios, const FleetSelection& selected, Work work) {
  std::vector<std::thread> workers;
  // A selection shorter than the list leaves out the radios past its end. For example,
  // {true,false} over three included radios runs only radio 0.
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i].included && (selected.empty() || (i < selected.size() && selected[i])))
      workers.emplace_back([&work, i] { work(i); });
  // Joining every worker before returning keeps the captured reference to work valid and lets the
  // caller read every radio's results.
  for (std::thread& worker : workers) worker.join();
}

SerialPort::MessageHandler watcherMessages(const FleetHooks& hooks, std::size_t index) {
  if (!hooks.onMessage) return nullptr;
  // The lambda holds a reference to hooks, so hooks must outlive the port's watcher.
  return [&hooks, index](const std::string& text) { hooks.onMessage(index, text); };
}

std::string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  // If localtime_r fails, the text stays empty; a success fills 19 characters, well inside the
  // 32-byte buffer.
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The image bytes of a Radio ID text, by the Digital Settings page's rule.
RadioIdBytes radioIdBytes(const std::string& id) {
  // The ID is encoded into a zeroed scratch image by commitRadioId and only its field is copied
  // out, so the encoding lives in one place.
  ImageBytes scratch{};
  commitRadioId(scratch, id);
  RadioIdBytes bytes{};
  std::copy_n(scratch.begin() + kRadioId, kRadioIdSize, bytes.begin());
  return bytes;
}

std::string radioIdOf(const RadioIdBytes& bytes) {
  ImageBytes scratch{};
  // This is the reverse of radioIdBytes: the bytes are placed at kRadioId in a zeroed image so
  // radioIdText can read them.
  std::copy(bytes.begin(), bytes.end(), scratch.begin() + kRadioId);
  return radioIdText(scratch);
}

void reportFinished(const FleetHooks& hooks, std::size_t index, const FleetRadio& radio) {
  if (hooks.onFinished) hooks.onFinished(index, radio);
}

// Write onto the radio the codeplug came from, with the Radio ID the plan
// gives it or else the one it holds; notes the ID written.
TransferResult writeOwnRadio(FleetRadio& radio, const ImageBytes& image, bool verify, const FleetHooks& hooks,
                             std::size_t index, TransferControl& control) {
  ImageBytes copy = image;
  // This dereferences identity, which cloneFleet checks first. An empty ID leaves the image's own
  // Radio ID untouched.
  const std::string id = radio.radioIdToGive.value_or(radio.identity->radioId);
  if (!id.empty()) commitRadioId(copy, id);
  const TransferResult error =
      runTransfer(radio.device, kTransferWrite, copy, hookAt(hooks.progress, index), watcherMessages(hooks, index),
                  hookAt(hooks.traces, index), verify ? &radio.verify : nullptr, nullptr, &control);
  // radioIdAfter stays empty on a failed write; otherwise it is read back from the copy that was
  // sent.
  radio.radioIdAfter = error ? std::string() : radioIdText(copy);
  return error;
}

TransferResult cloneOntoRadio(FleetRadio& radio, const ImageBytes& image, bool verify, const FleetHooks& hooks,
                              std::size_t index, TransferControl& control) {
  ImageBytes copy = image;   // the clone swaps in this radio's ID
  CloneRadioId cloneId;
  // Without a planned ID, give stays empty and the clone keeps the radio's own ID, which it
  // reports in cloneId.found.
  if (radio.radioIdToGive) cloneId.give = radioIdBytes(*radio.radioIdToGive);
  const TransferResult error =
      runTransfer(radio.device, kTransferClone, copy, hookAt(hooks.progress, index), watcherMessages(hooks, index),
                  hookAt(hooks.traces, index), verify ? &radio.verify : nullptr, &cloneId, &control);
  radio.radioIdAfter = error ? std::string() : radioIdOf(cloneId.give ? *cloneId.give : cloneId.found);
  return error;
}

std::string joinedPorts(const std::vector<FleetRadio>& radios, const std::vector<std::size_t>& group, int language) {
  std::string text;
  for (std::size_t k = 0; k < group.size(); ++k) {
    // Commas go between ports and " and " before the last. For example, ports a, b, c give "a, b
    // and c", and two ports give "a and b".
    if (k > 0) text += k + 1 < group.size() ? (language == 1 ? "、" : ", ") : (language == 1 ? " 和 " : " and ");
    text += radios[group[k]].device;
  }
  return text;
}
}  // namespace

bool FleetRadio::succeeded() const {
  // A radio that took the whole codeplug but failed its read-back does not count as succeeded.
  return programmed && (verify.status == VerifyStatus::NotRun || verify.status == VerifyStatus::Verified);
}

std::vector<FleetRadio> fleetOnDevices(const std::vector<std::string>& devices) {
  std::vector<FleetRadio> radios(devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) radios[i].device = devices[i];
  return radios;
}

bool isCodeplugsOwnRadio(const FleetRadio& radio, const ImageBytes& image) {
  return radio.identity && radio.identity->serial == serialNumberText(image);
}

std::vector<std::vector<std::size_t>> radiosSharingSerials(const std::vector<FleetRadio>& radios) {
  std::map<std::string, std::vector<std::size_t>> bySerial;
  // The map sorts groups by serial; order keeps first-seen order, so groups come out in list
  // order.
  std::vector<std::string> order;
  for (std::size_t i = 0; i < radios.size(); ++i) {
    // Excluded radios and radios that did not answer never form a group.
    if (!radios[i].included || !radios[i].identity) continue;
    std::vector<std::size_t>& group = bySerial[radios[i].identity->serial];
    if (group.empty()) order.push_back(radios[i].identity->serial);
    group.push_back(i);
  }
  std::vector<std::vector<std::size_t>> shared;
  for (const std::string& serial : order)
    if (bySerial[serial].size() > 1) shared.push_back(bySerial[serial]);
  return shared;
}

BiString sameSerialText(const std::vector<FleetRadio>& radios) {
  const std::vector<std::vector<std::size_t>> shared = radiosSharingSerials(radios);
  return inBoth([&](int language) {
    std::string text;
    for (const std::vector<std::size_t>& group : shared) {
      if (!text.empty()) text += "\n";
      // Every radio in a group answered, so identity is present here.
      const std::string& serial = radios[group.front()].identity->serial;
      const std::string ports = joinedPorts(radios, group, language);
      text += language == 1 ? ports + " 上的对讲机报告相同的序列号 " + serial
                            : "the radios on " + ports + " report the same serial number " + serial;
    }
    return text;
  });
}

void identifyFleet(std::vector<FleetRadio>& radios, const FleetHooks& hooks, const FleetSelection& selected) {
  onEveryRadio(radios, selected, [&](std::size_t i) {
    FleetRadio& radio = radios[i];
    // Earlier results are cleared so a retry starts fresh; radios not selected keep theirs.
    radio.identity.reset();
    radio.programmed = false;
    radio.blocksWritten = 0;
    radio.verify = VerifyOutcome{};
    radio.radioIdAfter.clear();
    RadioIdentity identity;
    radio.error = queryRadioIdentity(radio.device, identity, watcherMessages(hooks, i), hookAt(hooks.traces, i));
    if (!radio.error) radio.identity = identity;
    // Set even on success; cloneFleet overwrites it when the radio's run ends.
    radio.finishedAt = localTimeNow();
    if (radio.error) reportFinished(hooks, i, radio);   // its part of the run ends here
  });
}

BiString planFleetRadioIds(std::vector<FleetRadio>& radios, const RadioIdChoice& choice,
                           std::vector<BiString>* perRadio) {
  // The plan runs over the included radios, not the selected ones, so a retry gives each radio the
  // same place in a CountUp or FromFile plan.
  std::vector<std::size_t> included;
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i].included) included.push_back(i);
  RadioIdAssignment plan;
  switch (choice.kind) {
    case RadioIdPlanKind::KeepOwn: plan.ids.assign(included.size(), std::nullopt); break;
    case RadioIdPlanKind::CountUp: plan = countUpRadioIds(choice.start, included.size()); break;
    case RadioIdPlanKind::FromFile: {
      std::vector<PlannedRadio> planned;
      for (std::size_t i : included) {
        const FleetRadio& radio = radios[i];
        // A radio that did not answer is planned with no serial.
        planned.push_back({radio.device, radio.identity ? std::optional<std::string>(radio.identity->serial)
                                                        : std::nullopt});
      }
      plan = radioIdsFromFile(choice.file, planned);
      break;
    }
  }
  if (perRadio) {
    perRadio->assign(radios.size(), BiString{});
    // Plan entry k belongs to the k-th included radio, not to radios[k].
    for (std::size_t k = 0; k < plan.radioErrors.size(); ++k) (*perRadio)[included[k]] = plan.radioErrors[k];
  }
  // Every radio is cleared, excluded ones too, so no ID from an earlier plan survives.
  for (FleetRadio& radio : radios) radio.radioIdToGive.reset();
  // IDs are set only when the plan gives exactly one entry per included radio; otherwise all stay
  // empty.
  if (plan.ids.size() == included.size())
    for (std::size_t k = 0; k < included.size(); ++k) radios[included[k]].radioIdToGive = plan.ids[k];
  return plan.error;
}

void cloneFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, bool verify, const FleetHooks& hooks,
                const FleetSelection& selected) {
  onEveryRadio(radios, selected, [&](std::size_t i) {
    FleetRadio& radio = radios[i];
    if (!radio.identity) return;   // it did not answer: its error stands
    radio.verify = VerifyOutcome{};
    // Each radio gets its own control, so blocksWritten is counted per radio while the stop
    // request is shared.
    TransferControl control{hooks.stop};
    // The codeplug's own radio goes by Write, since a clone refuses it.
    radio.error = isCodeplugsOwnRadio(radio, image) ? writeOwnRadio(radio, image, verify, hooks, i, control)
                                                    : cloneOntoRadio(radio, image, verify, hooks, i, control);
    radio.programmed = radio.error == nullptr;
    radio.blocksWritten = control.blocksWritten;
    radio.finishedAt = localTimeNow();
    reportFinished(hooks, i, radio);
  });
}

FleetRefusal programFleet(std::vector<FleetRadio>& radios, const ImageBytes& image, const RadioIdChoice& choice,
                          bool verify, const FleetHooks& hooks, const FleetSelection& selected) {
  // A CountUp plan does not need identities, so a bad start refuses the run before any radio is
  // asked.
  if (choice.kind == RadioIdPlanKind::CountUp) {
    const BiString refused = planFleetRadioIds(radios, choice);
    if (!refused.empty()) return {FleetRefusal::Kind::Plan, refused};
  }
  identifyFleet(radios, hooks, selected);
  if (const BiString shared = sameSerialText(radios); !shared.empty())
    return {FleetRefusal::Kind::SameSerial, shared};
  // This is planned again after identification because a FromFile plan matches by the serials the
  // radios just reported.
  const BiString refused = planFleetRadioIds(radios, choice);
  if (!refused.empty()) return {FleetRefusal::Kind::Plan, refused};
  cloneFleet(radios, image, verify, hooks, selected);
  return {};
}

std::string fleetVerifyText(const FleetRadio& radio, int language) {
  return messageOnOneLine(verifyResultText(radio.verify, language).c_str());
}

std::string fleetResultText(const FleetRadio& radio, int language) {
  if (!radio.error) return "ok";
  std::string text = messageOnOneLine(radio.error->in(language));
  // The write state is added only for a stop or a write that reached the radio. A query failure
  // with zero blocks shows only its message.
  if (radio.error == &TransferTexts::kStopped || radio.blocksWritten > 0)
    text += " " + writeStateText(radio.blocksWritten, language);
  return text;
}
