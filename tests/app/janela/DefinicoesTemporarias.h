// Points the program's settings at a fresh temporary folder, never at the user's own: the
// window remembers the last folder saved to, and tests must neither read nor change that.
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <vector>

inline void IsolarDefinicoes() {
  // The folders live until the test program ends.
  static std::vector<std::unique_ptr<QTemporaryDir>> pastas;
  pastas.push_back(std::make_unique<QTemporaryDir>());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pastas.back()->path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pastas.back()->path());
}
