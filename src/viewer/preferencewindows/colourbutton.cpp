/*
 * Builds a colour button whose drop-down menu is rebuilt each time it opens: a grid of fixed
 * swatches, a grid of the colour dialog's custom colours, and a button that opens the full colour
 * dialog. Swatch paints a filled pixmap with a black outline, both for the button's own icon and
 * for each menu entry. Picking a swatch, or a valid colour from the dialog, closes the menu, shows
 * the colour and emits ColourChosen. SetColour on its own only changes what the button shows.
 */
#include "viewer/preferencewindows/colourbutton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "viewer/dialogs/errorreport.h"

namespace qvl {
namespace {

// Swatches per grid row: index 9 lands in row 2, column 1.
constexpr int kColumns = 4;
constexpr int kSwatch = 16;
constexpr QRgb kPalette[ColourButton::kPaletteColours] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF,
    0x00FFFF, 0xFFFFFF, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4,
};

QIcon Swatch(const QColor& colour, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The outline spans width−1 by height−1, so the one-pixel pen stays inside the pixmap.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

}  // namespace

ColourButton::ColourButton(QWidget* parent) : QToolButton(parent), menu_(new QMenu(this)) {
    setPopupMode(QToolButton::InstantPopup);
    // The button's swatch is three swatches wide and one tall, so 48 by 16.
    setIconSize(QSize(3 * kSwatch, kSwatch));
    setMenu(menu_);
    // The custom colours change in the colour dialog, so the palette is
    // made anew each time it drops down.
    connect(menu_, &QMenu::aboutToShow, this, Guarded([this] { FillPalette(); }));
}

void ColourButton::SetColour(const QColor& colour) {
    colour_ = colour;
    setIcon(Swatch(colour, iconSize()));
}

void ColourButton::FillPalette() {
    // Each opening starts from an empty menu and builds the whole panel again.
    menu_->clear();
    auto* panel = new QWidget(menu_);
    auto* layout = new QVBoxLayout(panel);
    auto* fixed = new QGridLayout;
    auto* custom = new QGridLayout;
    for (int i = 0; i < kPaletteColours; ++i) {
        AddSwatch(*fixed, i, QColor(kPalette[i]));
    }
    // The custom colours get their own grid from index 0, so they always start on a new row below
    // the fixed ones.
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        AddSwatch(*custom, i, QColorDialog::customColor(i));
    }
    auto* other = new QToolButton(panel);
    other->setObjectName("othercolour");
    other->setText("...");
    connect(other, &QToolButton::clicked, this, Guarded([this] { ChooseOther(); }));
    layout->addLayout(fixed);
    layout->addLayout(custom);
    layout->addWidget(other);
    auto* action = new QWidgetAction(menu_);
    action->setDefaultWidget(panel);
    menu_->addAction(action);
}

void ColourButton::AddSwatch(QGridLayout& grid, int index, const QColor& colour) {
    // Made without a parent; it is reparented to the panel once its grid is added to the panel's
    // layout.
    auto* swatch = new QToolButton;
    swatch->setIcon(Swatch(colour, QSize(kSwatch, kSwatch)));
    swatch->setAutoRaise(true);
    // The colour is captured by value, so each swatch keeps its own colour.
    connect(swatch, &QToolButton::clicked, this, Guarded([this, colour] { Choose(colour); }));
    grid.addWidget(swatch, index / kColumns, index % kColumns);
}

void ColourButton::Choose(const QColor& colour) {
    // The menu closes whether the colour came from a swatch or from the dialog.
    menu_->close();
    SetColour(colour);
    emit ColourChosen(colour);
}

void ColourButton::ChooseOther() {
    menu_->close();
    // The dialog starts at the current colour. Cancelling returns an invalid colour, so nothing
    // changes and nothing is emitted.
    const QColor colour = QColorDialog::getColor(colour_, window());
    if (colour.isValid()) {
        Choose(colour);
    }
}

}  // namespace qvl
