/*
 * Builds a modal dialog with one check box bound to the standby-current setting field and a
 * default Close button. The box starts from the field's value in the codeplug image. Each toggle
 * writes the new state straight back into that image through enterSetting, and Close only accepts
 * the dialog.
 */
#include "StandbyCurrentDialog.h"
#include "ButtonTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "BiText.h"
#include "CodeplugImage.h"
#include "RadioSettingsFields.h"

namespace {
const BiText kTitle{"Optimization of Standby Current", "待机电流优化"};
using ButtonTexts::kClose;
}  // namespace

StandbyCurrentDialog::StandbyCurrentDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StandbyCurrentDialog"));
  setWindowTitle(QString::fromUtf8(kTitle.text()));
  setModal(true);
  const FieldDeclaration& field = settingsField(GeneralField::StandbyCurrentOff);
  m_check = new QCheckBox(QString::fromUtf8(fieldPageLabel(field).text()), this);
  // Only a stored value of zero shows as unchecked; any nonzero value shows as checked.
  m_check->setChecked(fieldValue(field, CodeplugImage, 0) != 0);
  m_close = new QPushButton(QString::fromUtf8(kClose.text()), this);
  m_close->setDefault(true);
  m_close->setAutoDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->setSpacing(16);
  layout->addWidget(m_check);
  layout->addLayout(buttons);
  setMinimumWidth(360);

  // The option is not part of the edited codeplug's state that Save asks
  // about: the bit changes at once and nothing is marked modified.
  connect(m_check, &QCheckBox::toggled, this, [&field](bool on) { enterSetting(field, CodeplugImage, on); });
  connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}
