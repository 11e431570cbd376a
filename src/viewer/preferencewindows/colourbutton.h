#pragma once

#include <QColor>
#include <QToolButton>

class QGridLayout;
class QMenu;

namespace qvl {

// A button showing a colour that drops down a palette: 20 fixed colours,
// the 16 custom colours of the colour dialog, and a button for the full
// colour dialog.
class ColourButton : public QToolButton {
    Q_OBJECT
  public:
    static constexpr int kPaletteColours = 20;

    explicit ColourButton(QWidget* parent = nullptr);

    QColor Colour() const { return colour_; }
    // Shows the colour without telling anyone.
    void SetColour(const QColor& colour);

  signals:
    // The user chose a colour.
    void ColourChosen(const QColor& colour);

  private:
    void FillPalette();
    void AddSwatch(QGridLayout& grid, int index, const QColor& colour);
    void Choose(const QColor& colour);
    void ChooseOther();

    QMenu* menu_;
    QColor colour_;
};

}  // namespace qvl
