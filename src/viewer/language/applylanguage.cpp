/*
 * Walks a window and every object below it and gives each tagged object its text in the language,
 * converted from Windows-1252. Item views also get their column headers from their list of column
 * tags. Which property takes the text depends on the control's kind, tested in a fixed order.
 */
#include "viewer/language/applylanguage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "common/codepage.h"

namespace qvl {
namespace {

// The number an object carries, or 0 when it carries none to apply.
int TagOf(const QObject* object) {
    bool ok = false;
    const int tag = object->property(kTagProperty).toInt(&ok);
    // A missing or non-numeric tag gives ok false. Tags below kFirstLanguageString are design
    // texts; both cases return 0 and are skipped.
    return ok && tag >= kFirstLanguageString ? tag : 0;
}

// A page of a tab widget sits in the tab widget's private stack.
QTabWidget* TabWidgetOfPage(const QWidget* page) {
    const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
    // A page of a stack that is not inside a tab widget gives null, and no tab text is set.
    return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

bool IsHintControl(const QWidget* widget) {
    if (qobject_cast<const QToolButton*>(widget) != nullptr ||
        qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
        qobject_cast<const QTextEdit*>(widget) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(widget) != nullptr) {
        return true;
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    // A label counts as a hint control only while it shows a picture; a text label gets the text
    // as its caption.
    return label != nullptr && !label->pixmap().isNull();
}

void ApplyToWidget(QWidget* widget, const QString& text, bool showHints) {
    // A menu is a window of its own too, so it goes first.
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);
    } else if (qobject_cast<QFileDialog*>(widget) != nullptr || widget->isWindow()) {
        widget->setWindowTitle(text);
    } else if (IsHintControl(widget)) {
        widget->setToolTip(showHints ? text : QString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (QTabWidget* tabs = TabWidgetOfPage(widget)) {
        // indexOf finds the tab that shows this page.
        tabs->setTabText(tabs->indexOf(widget), text);
    }
}

void ApplyColumnCaptions(QAbstractItemView* view, const Language& language) {
    const QVariantList tags = view->property(kColumnTagsProperty).toList();
    // A view without a model has no headers to set.
    if (view->model() == nullptr) {
        return;
    }
    for (int column = 0; column < tags.size(); ++column) {
        view->model()->setHeaderData(column, Qt::Horizontal,
                                     QStringFromAnsi(language.LangText(tags[column].toInt())));
    }
}

void ApplyToObject(QObject* object, const Language& language, bool showHints) {
    // Column captions are applied even when the view itself carries no tag.
    if (auto* view = qobject_cast<QAbstractItemView*>(object)) {
        ApplyColumnCaptions(view, language);
    }
    const int tag = TagOf(object);
    if (tag == 0) {
        return;
    }
    const QString text = QStringFromAnsi(language.LangText(tag));
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        ApplyToWidget(widget, text, showHints);
    }
}

}  // namespace

QString QStringFromAnsi(std::string_view ansi) {
    QString text = QString::fromStdString(Utf8FromAnsi(ansi));
    // Every carriage return becomes a line break, so "a\r\nb" shows as "a", an empty line and "b".
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void ApplyLanguageTo(QWidget* window, const Language& language, bool showHints) {
    ApplyToObject(window, language, showHints);
    // findChildren searches recursively, so every descendant is reached after the window itself.
    for (QObject* object : window->findChildren<QObject*>()) {
        ApplyToObject(object, language, showHints);
    }
}

void ApplyLanguage(const Language& language, bool showHints) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ApplyLanguageTo(window, language, showHints);
    }
}

}  // namespace qvl
