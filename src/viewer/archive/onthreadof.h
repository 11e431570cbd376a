#pragma once

#include <functional>

class QObject;

namespace qvl {

// Runs `call` on the thread `owner` belongs to: at once when that is this
// thread, else queued, without waiting. Queued calls keep their order, so what
// a worker reports arrives as it was said.
void OnThreadOf(QObject& owner, std::function<void()> call);

}  // namespace qvl
