// Widgets need an application object; the offscreen platform needs no
// display. Include once per test program.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace qvl::test {

class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[8] = "widgets";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace qvl::test
