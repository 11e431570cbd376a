#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace qvl {

// The about box: logo, product line, program version and the issue of the
// current system's module. Opened modally, or for two seconds as the splash
// at start-up, shortened so that its OK button is out of sight.
class Tabout : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kWidth = 387;
    static constexpr int kHeight = 551;
    static constexpr int kSplashShortening = 40;
    static constexpr int kSplashMs = 2000;
    static constexpr const char* kWebAddress = "http://www.quorvel.example/";

    explicit Tabout(QWidget* parent = nullptr);

    void SetLines(const QString& engine, const QString& issue);
    // Shows the shortened box without waiting; the timer ends the splash.
    void ShowSplash();
    // Who opens the maker's web address.
    void SetAddressOpener(std::function<void(const QString&)> opener) {
        openAddress_ = std::move(opener);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Shorten(int pixels);
    void EndSplash();
    QLabel* AddLine(const char* name, int top, const QString& text);

    QFrame* bevel_;
    QFrame* bevel1_;
    QFrame* bevel2_;
    QLabel* bottomLine_;
    QLabel* address_;
    QPushButton* button_;
    QLabel* engine_;
    QLabel* issue_;
    QTimer timer_;
    bool splash_ = false;
    std::function<void(const QString&)> openAddress_;
};

}  // namespace qvl
