#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kalmora::platform {

// Starts program as a process of its own session that outlives this one and
// is nobody's zombie, and writes input to its standard input, which then
// ends (a secret passed this way never shows in the process list). True
// when the program was started and took the whole input.
bool StartDetachedWithInput(const QString &program, const QStringList &arguments, const QByteArray &input);

} // namespace kalmora::platform
