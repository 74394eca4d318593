#pragma once
// The QApplication of the trainer. Without a display Qt would abort; the trainer says so in one
// line on standard error instead and ends with status 1.

#include <QApplication>
#include <memory>

namespace tambril::qt {

inline constexpr int kNoDisplayStatus = 1;

// `argc` must outlive the application, as QApplication requires.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

}  // namespace tambril::qt
