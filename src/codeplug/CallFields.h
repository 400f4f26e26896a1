// The fields of a call record, each declared once (FieldDeclaration.h):
// `show` rows, the `apply` rows, the Contacts table's columns and the call
// page's controls are taken from this table.
#pragma once
#include "FieldDeclaration.h"

// The fields in `show` order.
enum class CallField { CallType, CallId, ReceiveTone };

const FieldTable& callFields();
const FieldDeclaration& callField(CallField field);
