// Answers the next modal box while a test waits on it, and remembers what it
// said and which buttons it had.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace qvl::test {

class BoxWatcher {
  public:
    // Clicks `button` on the next message box.
    explicit BoxWatcher(QMessageBox::StandardButton button) {
        Poll([this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                return false;
            }
            text_ = box->text();
            buttons_ = box->standardButtons();
            icon_ = box->icon();
            box->button(button)->click();
            return true;
        });
    }
    // Enters `answer` into the next input box and accepts it.
    explicit BoxWatcher(const QString& answer) {
        Poll([this, answer](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            if (dialog == nullptr) {
                return false;
            }
            text_ = dialog->labelText();
            dialog->setTextValue(answer);
            dialog->accept();
            return true;
        });
    }

    bool Seen() const { return seen_; }
    const QString& Text() const { return text_; }
    QMessageBox::StandardButtons Buttons() const { return buttons_; }
    QMessageBox::Icon Icon() const { return icon_; }

  private:
    template <typename Handler>
    void Poll(Handler handler) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, handler] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && handler(modal)) {
                seen_ = true;
                timer_.stop();
            }
        });
        timer_.start();
    }

    QTimer timer_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
    bool seen_ = false;
    QString text_;
    QMessageBox::StandardButtons buttons_;
};

}  // namespace qvl::test
