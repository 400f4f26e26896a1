/*
 * Asks for a codeplug's password in a modal dialog and reports the answer through the shared flag
 * PasswordAccepted. passwordGate skips the prompt when the image has no password, clears the flag,
 * runs the dialog and reads the flag back. accept sets the flag to 1 and closes only when
 * passwordMatches agrees; otherwise it shows an error, empties the box and keeps the dialog open.
 * reject sets the flag to 0.
 */
#include "CPasswordDlg.h"
#include "ButtonTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BiText.h"
#include "MessageBox.h"
#include "Messages.h"
#include "Password.h"

namespace {
const BiText kTitle{"Password", "密码"};
const BiText kPrompt{"Enter Codeplug Password", "输入写频数据密码"};
using ButtonTexts::kOk;
using ButtonTexts::kCancel;
}  // namespace

// m_image is a reference, so the image passed in must outlive the dialog; passwordGate keeps both
// alive for the whole exec.
CPasswordDlg::CPasswordDlg(const ImageBytes& image, QWidget* parent) : QDialog(parent), m_image(image) {
  setWindowTitle(fromUtf8(kTitle.text()));
  setObjectName("CPasswordDlg");
  setMinimumWidth(280);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(fromUtf8(kPrompt.text()), this));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName("passwordBox");
  m_edit->setEchoMode(QLineEdit::Password);
  // The box takes at most kPasswordSize characters, so a longer entry cannot be typed at all.
  m_edit->setMaxLength(static_cast<int>(kPasswordSize));
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(fromUtf8(kOk.text()));
  buttons->button(QDialogButtonBox::Cancel)->setText(fromUtf8(kCancel.text()));
  connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordDlg::reject);
  layout->addWidget(buttons);
  m_edit->setFocus();
}

void CPasswordDlg::accept() {
  // The typed text is checked against the image as a std::string built from the QString.
  if (passwordMatches(m_image, m_edit->text().toStdString())) {
    PasswordAccepted = 1;
    QDialog::accept();
    return;
  }
  showMessage(this, FileErrors::kPassword, QMessageBox::Critical);
  m_edit->clear();
  m_edit->setFocus();
}

void CPasswordDlg::reject() {
  PasswordAccepted = 0;
  QDialog::reject();
}

bool passwordGate(QWidget* parent, const ImageBytes& image) {
  if (!hasPassword(image)) return true;
  // Cleared first so a 1 left over from an earlier prompt cannot let this image through.
  PasswordAccepted = 0;
  CPasswordDlg dlg(image, parent);
  dlg.exec();
  return PasswordAccepted == 1;
}
