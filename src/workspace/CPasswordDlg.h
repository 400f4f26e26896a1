// The codeplug password prompt: one masked text box of at most 8 characters.
// OK with the stored password sets PasswordAccepted to 1 and closes; a wrong
// one shows File Error #20, clears the box and stays open; Cancel (or closing
// the dialog) sets PasswordAccepted to 0.
#pragma once
#include <QDialog>

#include "CodeplugImage.h"

class QLineEdit;

class CPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  // `image` is the codeplug whose password is asked for (it may still be a
  // staging copy that is not yet the CodeplugImage).
  explicit CPasswordDlg(const ImageBytes& image, QWidget* parent = nullptr);

  QLineEdit* passwordEdit() const { return m_edit; }

  void accept() override;
  void reject() override;

 private:
  const ImageBytes& m_image;
  QLineEdit* m_edit = nullptr;
};

// The password gate of Open and Read: true when `image` has no password, or
// when the prompt ended with PasswordAccepted == 1.
bool passwordGate(QWidget* parent, const ImageBytes& image);
