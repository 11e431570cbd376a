/*
 * Shows the setup's questions and messages as modal Qt message boxes. Box builds each one, labels
 * its buttons from the setup's texts and returns the button pressed. The title is the application
 * name, or the setup title when that is empty.
 */
#include "setup/wizard/qtsetupprompter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <utility>

namespace qvl {
namespace {

QString Text(const std::string& text) {
    // Carriage returns become line breaks: "a\rb" shows on two lines.
    return QString::fromStdString(text).replace('\r', '\n');
}

}  // namespace

// The buttons are named in the setup's language, whatever translations Qt
// has at hand.
QMessageBox::StandardButton QtSetupPrompter::Box(QMessageBox::Icon icon, const QString& title,
                                                 const std::string& text,
                                                 QMessageBox::StandardButtons buttons) const {
    const SetupTexts& texts = TextsFor(state_.language);
    QMessageBox box(icon, title, Text(text), buttons, parent_);
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Yes, texts.yes},
        {QMessageBox::No, texts.no},
        {QMessageBox::Cancel, texts.cancel},
        {QMessageBox::Abort, texts.abort}};
    // Only buttons the box holds are relabelled, because button() gives null for the others. Ok is
    // not in the list and keeps Qt's own label.
    for (const auto& [button, name] : names) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(QString::fromUtf8(name));
        }
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtSetupPrompter::Title() const {
    return QString::fromStdString(state_.application.empty() ? state_.title : state_.application);
}

bool QtSetupPrompter::AskYesNo(const std::string& text) {
    // Any answer but Yes counts as No.
    return Box(QMessageBox::Question, Title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtSetupPrompter::ShowError(const std::string& text) {
    Box(QMessageBox::Critical, Title(), text, QMessageBox::Cancel);
}

void QtSetupPrompter::ShowFailure(const std::string& text) {
    Box(QMessageBox::Critical, Title(), text, QMessageBox::Abort);
}

void QtSetupPrompter::ShowInformation(const std::string& text) {
    Box(QMessageBox::Information, Title(), text, QMessageBox::Ok);
}

void QtSetupPrompter::ShowMessage(const std::string& title, const std::string& text) {
    // Titled with the caller's text rather than Title().
    Box(QMessageBox::NoIcon, QString::fromStdString(title), text, QMessageBox::Ok);
}

}  // namespace qvl
