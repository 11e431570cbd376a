#include "setup/wizard/qtsetupprompter.h"

#include <QMessageBox>

namespace qvl {
namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text).replace('\r', '\n');
}

void Box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const std::string& text,
         QMessageBox::StandardButton button) {
    QMessageBox box(icon, title, Text(text), button, parent);
    box.exec();
}

}  // namespace

QString QtSetupPrompter::Title() const {
    return QString::fromStdString(state_.application.empty() ? state_.title : state_.application);
}

bool QtSetupPrompter::AskYesNo(const std::string& text) {
    return QMessageBox::question(parent_, Title(), Text(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtSetupPrompter::ShowError(const std::string& text) {
    Box(parent_, QMessageBox::Critical, Title(), text, QMessageBox::Cancel);
}

void QtSetupPrompter::ShowFailure(const std::string& text) {
    Box(parent_, QMessageBox::Critical, Title(), text, QMessageBox::Abort);
}

void QtSetupPrompter::ShowInformation(const std::string& text) {
    Box(parent_, QMessageBox::Information, Title(), text, QMessageBox::Ok);
}

void QtSetupPrompter::ShowMessage(const std::string& title, const std::string& text) {
    Box(parent_, QMessageBox::NoIcon, QString::fromStdString(title), text, QMessageBox::Ok);
}

}  // namespace qvl
