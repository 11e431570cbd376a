/*
 * A modeless find window: a line edit beside a vertical column holding the find button, captioned
 * by the caller, and Close.
 */
#include "viewer/entrywidgets/textfinddialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qvl {

TextFindDialog::TextFindDialog(const QString& title, const QString& findCaption, QWidget* parent)
    : QDialog(parent), findText_(new QLineEdit(this)) {
    setObjectName("search");
    setWindowTitle(title);
    setModal(false);
    findText_->setObjectName("findtext");
    findText_->setMinimumWidth(220);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Vertical, this);
    QPushButton* next = buttons->addButton(findCaption, QDialogButtonBox::ActionRole);
    next->setObjectName("findnext");
    // As the default button it is pressed by Return in the line edit, which sends FindNext with
    // the current text.
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { emit FindNext(Text()); });
    // Close has the reject role, so it only hides the window and the typed text remains for the
    // next search.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(findText_, 1, Qt::AlignTop);
    layout->addWidget(buttons);
}

QString TextFindDialog::Text() const {
    return findText_->text();
}

}  // namespace qvl
