// The fields of a channel record, each declared once (FieldDeclaration.h):
// `show` rows, the `apply` rows, the Channels table's columns and both
// channel pages' controls are taken from this table.
#pragma once
#include <optional>
#include <string>

#include "EntryReasons.h"
#include "FieldDeclaration.h"

// The fields in `show` order.
enum class ChannelField {
  ChannelType,
  Bandwidth,
  ScanList,
  AutoScan,
  RxOnly,
  AllowTalkaround,
  SquelchLevel,
  Companding,
  RxFrequency,
  Mixed,
  RxSquelchType,
  RxDplCode,
  RxDplInvert,
  RxTplFrequency,
  UnmuteRule,
  GroupList,
  RxChannelCode,
  TxFrequency,
  TxSquelchType,
  TxDplCode,
  TxDplInvert,
  TxTplFrequency,
  DplTurnOffCode,
  TplReverseBurst,
  PowerLevel,
  BusyChannelLockout,
  RogerBeep,
  ContactName,
  TxChannelCode,
  AdmitCriteria,
  IndividualCallConfirmed,
  DataCallConfirmed,
};

const FieldTable& channelFields();
// Whether channel `number` (1..16) is analog, as its Channel Type field reads.
bool channelIsAnalog(const ImageBytes& image, int number);
const FieldDeclaration& channelField(ChannelField field);

// A frequency typed into a channel's frequency box (the page's or a table
// cell) that the field's rule refuses, as the box tells it in a message box:
// outside the band "Please enter a number between 403 and 470"; a decimal
// comma, off the radio's grid or not held exactly: the reason after the text
// typed, the nearest values named. None when the field takes it.
std::optional<FrequencyRefusal> frequencyBoxRefusal(const FieldDeclaration& field, const ImageBytes& image,
                                                    const std::string& typed, int language);
