// A window's control by its objectName, failing the test with the name when
// the control is missing instead of dereferencing nothing.
#pragma once

#include <QObject>
#include <stdexcept>
#include <string>

namespace qvl::test {

template <typename T>
T& Child(const QObject& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (child == nullptr) {
        throw std::runtime_error("no control named " + name.toStdString());
    }
    return *child;
}

}  // namespace qvl::test
