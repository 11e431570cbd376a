#pragma once

#include <QDialog>

class QLineEdit;

namespace qvl {

// The search of the text view: a text and a button for the next match,
// downwards only. It stays open beside the window while the user reads.
class TextFindDialog : public QDialog {
    Q_OBJECT
  public:
    TextFindDialog(const QString& title, const QString& findCaption, QWidget* parent = nullptr);

    QString Text() const;

  signals:
    void FindNext(const QString& text);

  private:
    QLineEdit* findText_;
};

}  // namespace qvl
