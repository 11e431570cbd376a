// Fonts and widgets need an application object (QGuiApplication or
// QApplication); the offscreen platform needs no display. Register it once per
// test program.
#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>
#include <memory>

namespace qvl::test {

template <typename Application>
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<Application>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[8] = "qvltest";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> app_;
};

}  // namespace qvl::test
