#pragma once

#include "common/Hook.h"

#include <QWidget>

#include <functional>

// The Medula screen's pipe messages in the main copy: midLoadRecete shows
// the prescription of Param1 in the open prescription window (else in a new
// one, owned by aSahip()); midCloseRecete starts a new document in each open
// prescription window, so that none keeps the prescription Medula changes.
namespace ReceteMesajlari {

[[nodiscard]] THookRegistrations Register(std::function<QWidget *()> aSahip);

} // namespace ReceteMesajlari
