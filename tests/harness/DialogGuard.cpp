// Linked into every window test program: the dialog guard watches from the
// moment the application object exists.
#include "tests/harness/DialogGuard.h"

#include <QCoreApplication>

namespace {
void installGuard() { kalmora::test::installDialogGuard(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installGuard)
