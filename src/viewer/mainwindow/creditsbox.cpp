/*
 * Scrolls a label of text up inside a black box. Start puts the label just below the box, and the
 * timer moves it one pixel per tick through Step; once the label is wholly above the box, it wraps
 * back to the bottom. A click toggles the timer, and resizing keeps the label as wide as the box.
 */
#include "viewer/mainwindow/creditsbox.h"

#include <QLabel>
#include <QMouseEvent>

namespace qvl {

CreditsBox::CreditsBox(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {
    setObjectName("credz");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    label_->setObjectName("credztext");
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Clicks pass through the label to the box, so its mousePressEvent can toggle the scrolling.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label_->font();
    font.setPixelSize(kLineHeight);
    label_->setFont(font);
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &CreditsBox::Step);
}

void CreditsBox::Start(const QString& text, int lines) {
    label_->setText(text);
    // The height is 16 pixels per line: for example, 10 lines give a 160-pixel label whose top
    // starts at the box's height, out of sight.
    label_->setGeometry(0, height(), width(), kLineHeight * lines);
    timer_.start();
}

void CreditsBox::Step() {
    int top = label_->y() - 1;
    // Wraps only once the label's bottom edge is above the box: a 160-pixel label wraps when its
    // top would reach -161.
    if (top + label_->height() < 0) {
        top = height();
    }
    label_->move(0, top);
}

void CreditsBox::mousePressEvent(QMouseEvent* event) {
    if (timer_.isActive()) {
        timer_.stop();
    } else {
        timer_.start();
    }
    event->accept();
}

void CreditsBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width follows the box; the height set by Start is kept.
    label_->resize(width(), label_->height());
}

}  // namespace qvl
